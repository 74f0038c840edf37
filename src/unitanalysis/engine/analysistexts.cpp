// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis module's texts.
#include "unitanalysis/engine/analysistexts.h"

#include "unitanalysis/engine/convergence.h"
#include "unitmain/engine/evaluation.h"
#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/state.h"

#include <cmath>

// Supplies the wording of the analysis module in English and German and turns computed results
// into finished sentences. ErrorLine, SlopeLine and OvershootLine read a TAnalysisResults,
// GraphErrorLine the graph's own state; each picks a template by the case at hand and fills its %n
// markers. Numbers pass through SignificantNumber or LocaleNumber first, so that both languages
// share one number format. Nothing is kept between calls: the smoothing, the decimal separator and
// the window's state are read afresh, so a line already made goes stale when one of them changes.
const TMultilingualString PopupMenuItemShowErrorCurveCaption{
    {QStringLiteral(u"Show error f(x) − s(x)"), QStringLiteral(u"Fehler f(x) − s(x) anzeigen")}};
const TMultilingualString PopupMenuItemSpectrumAndConvergenceCaption{
    {QStringLiteral("Spectrum and convergence"), QStringLiteral("Spektrum und Konvergenz")}};

const TMultilingualString ErrorCurveSettingCaption{{QStringLiteral("Error curve"), QStringLiteral("Fehlerkurve")}};
// One wording for both languages, a plain char string; it is not indexed by TLanguage as the
// captions are.
const char *const ColorDialogTitleErrorCurve = "Fehlerkurven-Farbe";

const TMultilingualString FormAnalysisCaption{
    {QStringLiteral("Spectrum and convergence"), QStringLiteral("Spektrum und Konvergenz")}};

// Indexed by TSmoothing, so the order must follow the enum. An entry left out still compiles and
// gives an empty name; a new smoothing needs SmoothingCount raised and an entry here and in
// GraphSmoothingNote. The names also stand inside sentences, as in "with Fejér smoothing".
const std::array<TMultilingualString, SmoothingCount> SmoothingName{{
    {{QStringLiteral("none"), QStringLiteral("keine")}},
    {{QStringLiteral(u"Fejér"), QStringLiteral(u"Fejér")}},
    {{QStringLiteral(u"Lanczos σ"), QStringLiteral(u"Lanczos-σ")}},
    {{QStringLiteral("raised cosine (Hann)"), QStringLiteral("Raised-Cosine (Hann)")}},
}};
// The empty entry for SmoothingNone keeps indices 1 to 3 in step with the enum; the seam's
// GraphNote returns before reading it.
const std::array<TMultilingualString, SmoothingCount> GraphSmoothingNote{{
    {{QString(), QString()}},
    {{QStringLiteral(u"Fejér smoothing"), QStringLiteral(u"Fejér-Glättung")}},
    {{QStringLiteral(u"Lanczos σ smoothing"), QStringLiteral(u"Lanczos-σ-Glättung")}},
    {{QStringLiteral("Raised-cosine smoothing"), QStringLiteral("Raised-Cosine-Glättung")}},
}};

// Qt takes the letter after & as the keyboard shortcut, so the captions of one window need
// different letters within each language: S, V, L in English and G, A, L in German.
const TMultilingualString LabelSmoothingCaption{{QStringLiteral("&Smoothing:"), QStringLiteral("&Glättung:")}};
const TMultilingualString ComboBoxSmoothingHint{
    {QStringLiteral("Weights that multiply the coefficients of s(x) wherever s(x) is used: graph, sound, "
                    "values export. Coefficient files keep the plain coefficients."),
     QStringLiteral(u"Gewichte, mit denen die Koeffizienten von s(x) überall multipliziert werden, wo s(x) "
                    u"verwendet wird: Grafik, Sound, Funktionswerte. Koeffizientendateien behalten die "
                    u"ungeglätteten Koeffizienten.")}};
const TMultilingualString LabelSpectrumViewCaption{{QStringLiteral("Spectrum &view:"), QStringLiteral("Spektrum-&Ansicht:")}};
// Indexed by TSpectrumView; the settings file admits 0 to 1 for it, a range that must grow
// together with this table.
const std::array<TMultilingualString, 2> SpectrumViewName{{
    {{QStringLiteral("Amplitude"), QStringLiteral("Amplitude")}},
    {{QStringLiteral("Phase"), QStringLiteral("Phase")}},
}};
const TMultilingualString ComboBoxSpectrumViewHint{
    {QStringLiteral("Show the amplitude or the phase of every harmonic"),
     QStringLiteral("Amplitude oder Phase jeder Harmonischen anzeigen")}};
const TMultilingualString CheckBoxSpectrumDecibelCaption{
    {QStringLiteral("&Logarithmic (dB)"), QStringLiteral("&Logarithmisch (dB)")}};
// On this scale an amplitude of 1 is 0 dB and 0.1 is −20 dB; an amplitude of 0 has no finite
// value.
const TMultilingualString CheckBoxSpectrumDecibelHint{
    {QStringLiteral("Amplitudes on a logarithmic scale in decibels, 20·log10(A)"),
     QStringLiteral("Amplituden auf logarithmischer Skala in Dezibel, 20·log10(A)")}};
const TMultilingualString ImageSpectrumName{{QStringLiteral("Spectrum"), QStringLiteral("Spektrum")}};
const TMultilingualString ImageSpectrumHint{
    {QStringLiteral("One bar per harmonic k = 0..N. Click a bar to select its coefficient in the grid; "
                    "right-click to copy or save the picture."),
     QStringLiteral(u"Ein Balken je Harmonische k = 0..N. Ein Klick auf einen Balken wählt seinen "
                    u"Koeffizienten im Gitter; Rechtsklick zum Kopieren oder Speichern des Bildes.")}};
const TMultilingualString ImageConvergenceName{
    {QStringLiteral("Convergence: error against n"), QStringLiteral(u"Konvergenz: Fehler über n")}};
const TMultilingualString ImageConvergenceHint{
    {QStringLiteral("RMS error E(n) of the partial sums over one whole period, on log-log axes, with the "
                    "fitted slope; right-click to copy or save the picture."),
     QStringLiteral(u"Effektiver Fehler E(n) der Partialsummen über eine ganze Periode, doppelt "
                    u"logarithmisch, mit der angepassten Steigung; Rechtsklick zum Kopieren oder Speichern "
                    u"des Bildes.")}};
const TMultilingualString ImageOvershootName{{QStringLiteral("Overshoot"), QStringLiteral(u"Überschwingen")}};
const TMultilingualString ImageOvershootHint{
    {QStringLiteral("f(x) and s(x) around the largest value of s(x); right-click to copy or save the picture."),
     QStringLiteral(u"f(x) und s(x) um den größten Wert von s(x); Rechtsklick zum Kopieren oder Speichern des "
                    u"Bildes.")}};

// The common factor c enters by its absolute value, so an amplitude is never negative: c = −2, a =
// 3, b = 4 give 2·5 = 10.
const TMultilingualString SpectrumAmplitudeTitle{
    {QStringLiteral(u"Amplitude |c|·√(a[k]² + b[k]²)"), QStringLiteral(u"Amplitude |c|·√(a[k]² + b[k]²)")}};
const TMultilingualString SpectrumDecibelTitle{
    {QStringLiteral("Amplitude in dB"), QStringLiteral("Amplitude in dB")}};
const TMultilingualString SpectrumPhaseTitle{
    {QStringLiteral(u"Phase φ of c·A·cos(kx + φ)"), QStringLiteral(u"Phase φ von c·A·cos(kx + φ)")}};
const TMultilingualString ConvergenceTitle{
    {QStringLiteral("RMS error E(n) over one period"), QStringLiteral("Effektiver Fehler E(n) über eine Periode")}};
const TMultilingualString OvershootTitle{
    {QStringLiteral("Largest value of s(x), near x = %1"), QStringLiteral(u"Größter Wert von s(x), bei x = %1")}};
const TMultilingualString FunctionUnknownText{
    {QStringLiteral("f(x) is not known for this set: no error and no overshoot."),
     QStringLiteral(u"f(x) ist für diesen Satz nicht bekannt: kein Fehler und kein Überschwingen.")}};
// A zero error has no logarithm and so no place on the log–log axes, which is why a message stands
// in for the curve.
const TMultilingualString NoErrorLeftText{
    {QStringLiteral("No error left to plot: E(n) = 0 for n ≥ 1."),
     QStringLiteral(u"Kein Fehler mehr darzustellen: E(n) = 0 für n ≥ 1.")}};
// Kept apart from NoErrorLeftText: here the errors are not known to be zero, only too small to be
// told from rounding.
const TMultilingualString UnresolvedErrorsText{
    {QStringLiteral(u"E(n) lies below what the computation resolves for every n ≥ 1."),
     QStringLiteral(u"E(n) liegt für jedes n ≥ 1 unter dem, was die Rechnung auflöst.")}};
// The exponent is the slope on log–log axes: with −1, doubling n halves the error; with −0.5 it
// leaves about 71 % of it.
const TMultilingualString SlopeText{{QStringLiteral("error ~ n^%1"), QStringLiteral("Fehler ~ n^%1")}};
const TMultilingualString SmoothedErrorLegend{
    {QStringLiteral("E(N) with %1"), QStringLiteral("E(N) mit %1")}};

// No "=" stands before %2, because ErrorRelationText brings its own sign, "=" or "<".
const TMultilingualString LabelErrorText{
    {QStringLiteral("E(%1) %2: the RMS error of s(x) over one whole period, from Parseval's identity."),
     QStringLiteral(u"E(%1) %2: der Effektivwert des Fehlers von s(x) über eine ganze Periode, nach Parseval.")}};
// Both languages need the same set of markers. QString::arg with several arguments hands them out
// to the markers present in rising order, so a translation without %2 would get the second
// argument at %3.
const TMultilingualString LabelSmoothedErrorText{
    {QStringLiteral("E(%1) %2 with %3 smoothing (plain sum: %4): the RMS error over one whole period, by Parseval."),
     QStringLiteral(u"E(%1) %2 mit Glättung %3 (ungeglättet: %4): Effektivwert des Fehlers über eine Periode, nach "
                    u"Parseval.")}};
// Begins with a space because ErrorLine appends it to a complete sentence.
const TMultilingualString LabelBelowResolutionText{
    {QStringLiteral(u" An error marked “<” lies below what the computation resolves, 10⁻¹² of the largest |f(x)|."),
     QStringLiteral(u" Ein mit „<“ angegebener Fehler liegt unter dem, was die Rechnung auflöst: 10⁻¹² des größten "
                    u"|f(x)|.")}};
// Takes the same two markers as LabelGraphErrorVisiblePartText, so GraphErrorLine can fill either
// with one call.
const TMultilingualString LabelGraphErrorWholePeriodText{
    {QStringLiteral(u"The graph's approximation error: %1, the RMS error over x = 0 … %2, the same as over the whole "
                    u"period."),
     QStringLiteral(u"Approximations-Fehler der Grafik: %1, der Effektivwert über x = 0 … %2, derselbe wie über die "
                    u"ganze Periode.")}};
const TMultilingualString LabelGraphErrorVisiblePartText{
    {QStringLiteral(u"The graph's approximation error: %1, the RMS error over the visible part x = 0 … %2 only, so it "
                    u"differs from E(N), which covers the whole period."),
     QStringLiteral(u"Approximations-Fehler der Grafik: %1, der Effektivwert nur über den sichtbaren Teil x = 0 … %2, "
                    u"daher verschieden von E(N), das die ganze Periode erfasst.")}};
// The lone % after %4 is the percent sign; arg leaves it alone because no digit follows it.
const TMultilingualString LabelSlopeText{
    {QStringLiteral("error ~ n^%1 (fitted over n = %2..%3); energy of f captured up to N: %4 %"),
     QStringLiteral(u"Fehler ~ n^%1 (angepasst über n = %2..%3); bis N erfasster Energieanteil von f: %4 %")}};
const TMultilingualString LabelShareText{
    {QStringLiteral("Energy of f captured up to N: %1 %"), QStringLiteral(u"Bis N erfasster Energieanteil von f: %1 %")}};
// Without a slope the markers move up: %1 and %2 are the range, %3 the share of energy.
const TMultilingualString LabelSlopeUnresolvedText{
    {QStringLiteral(u"No slope: too few of E(%1) … E(%2) lie above what the computation resolves to fit one; energy "
                    u"of f captured up to N: %3 %"),
     QStringLiteral(u"Keine Steigung: zu wenige von E(%1) … E(%2) liegen über dem, was die Rechnung auflöst; bis N "
                    u"erfasster Energieanteil von f: %3 %")}};
const TMultilingualString LabelOvershootText{
    {QStringLiteral("Overshoot: %1 % of f's swing (max f − min f), at x = %2."),
     QStringLiteral(u"Überschwingen: %1 % des Hubs von f (max f − min f), bei x = %2.")}};
const TMultilingualString LabelNoOvershootText{
    {QStringLiteral("Overshoot: none, s(x) stays at or below the largest value of f(x)."),
     QStringLiteral(u"Überschwingen: keines, s(x) bleibt höchstens beim größten Wert von f(x).")}};
// The overshoot is a percentage of max f − min f, which is 0 for a constant f, so no percentage
// exists.
const TMultilingualString LabelFlatFunctionText{
    {QStringLiteral("Overshoot: f(x) is constant, there is no swing to measure it against."),
     QStringLiteral(u"Überschwingen: f(x) ist konstant, es gibt keinen Hub, an dem es sich messen ließe.")}};

namespace {
// Builds the exponent digit by digit, with the sign set apart first: −12 gives "⁻¹²", 0 gives "⁰".
QString Superscript(int exponent) {
    // A table, since the superscript digits do not lie in one run in Unicode (¹, ² and ³ stand
    // apart from the others). Each is a single UTF-16 unit, so the digit's value is its index.
    static const char16_t digits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString text = exponent < 0 ? QStringLiteral(u"⁻") : QString();
    // The absolute value keeps a minus sign out of the loop, where digitValue would give −1 and
    // index before the table.
    const QString number = QString::number(std::abs(exponent));
    for (const QChar digit : number)
        text += QChar(digits[digit.digitValue()]);
    return text;
}
} // namespace

QString PowerOfTen(int exponent) { return QStringLiteral("10") + Superscript(exponent); }

// Writes the value with the given decimals while that shows three significant digits, else as a
// mantissa with two decimals times a power of ten. With 6 decimals the change comes at 0.0000995:
// 0.00012 gives "0.000120", 0.0000314 gives "3.14·10⁻⁵". Zero and non-finite values take the fixed
// form, as they have no usable logarithm.
QString SignificantNumber(double value, int decimals) {
    const double magnitude = std::abs(value);
    // With d decimals, three significant digits need |v| ≥ 10^(2−d), once rounded.
    if (!std::isfinite(value) || magnitude == 0 || magnitude >= std::pow(10.0, 2 - decimals) - 0.5 * std::pow(10.0, -decimals))
        return LocaleNumber(value, decimals);
    // floor rather than a bare cast, which would round toward zero: log10(0.0000314) is about −4.5
    // and must become −5 for a mantissa of at least 1.
    int exponent = int(std::floor(std::log10(magnitude)));
    // Divides the signed value, so the mantissa carries the sign; the test below therefore takes
    // its absolute value.
    double mantissa = value / std::pow(10.0, exponent);
    // Otherwise 0.000009996 would read "10.00·10⁻⁶"; it becomes 0.9996 with exponent −5, printed
    // "1.00·10⁻⁵".
    if (std::abs(mantissa) >= 9.995) { // rounds up to the next power
        mantissa /= 10;
        ++exponent;
    }
    return LocaleNumber(mantissa, 2) + QStringLiteral(u"·") + PowerOfTen(exponent);
}

QString LocaleNumber(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    // Catches negative values that round to zero: −0.004 with two decimals gives "-0.00", of which
    // nothing is left once zeros and point are taken out. It has to run before the point is
    // replaced by the separator.
    if (text == QLatin1String("-0") || (text.startsWith(u'-') && text.mid(1).remove(u'0').remove(u'.').isEmpty()))
        text.remove(0, 1); // no "-0.00"
    return text.replace(u'.', MainWindow.MyFormatSettings.DecimalSeparator);
}

// A resolved error is given as itself, an unresolved one only as lying below r.Resolution. A
// non-finite error also takes the "=" form, since no bound can be claimed for it.
QString ErrorRelationText(const TAnalysisResults &r, double error) {
    if (r.Resolved(error) || !std::isfinite(error))
        return QStringLiteral("= ") + SignificantNumber(error, 6);
    return QStringLiteral("< ") + SignificantNumber(r.Resolution, 6);
}

// The smoothing and its name come from Analysis, not from r, so r must have been computed under
// the smoothing now set.
QString ErrorLine(const TAnalysisResults &r, TLanguage language) {
    const QString n = QString::number(r.N);
    QString line;
    if (Analysis.Smoothing == SmoothingNone) {
        line = LabelErrorText[language].arg(n, ErrorRelationText(r, r.Error));
    } else {
        QString plain = ErrorRelationText(r, r.PlainError);
        // Inside the parentheses "plain sum: 0.0123" needs no equals sign, so the two characters
        // "= " go; a "<" stays, because it carries meaning and the added explanation refers to it.
        if (plain.startsWith(u'='))
            plain.remove(0, 2);
        line = LabelSmoothedErrorText[language].arg(n, ErrorRelationText(r, r.Error), SmoothingName[Analysis.Smoothing][language],
                                                    plain);
    }
    // The plain error counts only with smoothing on, as only then does the line show it; the
    // explanation must not speak of a "<" that is not there.
    const bool unresolved = !r.Resolved(r.Error) || (Analysis.Smoothing != SmoothingNone && !r.Resolved(r.PlainError));
    if (unresolved && std::isfinite(r.Error))
        line += LabelBelowResolutionText[language];
    return line;
}

// The window's end as the x axis labels it: a quarter, a half or the whole of the visible window.
QString GraphErrorLine(TLanguage language) {
    const TErrorInterval interval = ApproximationErrorInterval();
    // The result is an index into XAxisLabel, in quarters of the window: 1, 2 or 4. If
    // NumFunctionValues were 1000, up to 250 points would give 1, up to 500 give 2, more give 4.
    const int label = interval.Points <= NumFunctionValues / 4 ? 1 : interval.Points <= NumFunctionValues / 2 ? 2 : 4;
    const TMultilingualString &text = interval.WholePeriod ? LabelGraphErrorWholePeriodText : LabelGraphErrorVisiblePartText;
    // Reuses the axis label's own text, so the sentence names the window's end just as the graph
    // does.
    return text[language].arg(SignificantNumber(Samples.ApproximationError, 6), Geometry.XAxisLabel[std::size_t(label)]);
}

// Prefers the fitted slope, then the reason why none could be fitted, then the share of energy
// alone; the share appears in all three.
QString SlopeLine(const TAnalysisResults &r, TLanguage language) {
    // r.Share is a fraction: 0.99 reads "99.0000". Fixed decimals keep shares close to 100 %
    // comparable.
    const QString share = LocaleNumber(100 * r.Share, 4);
    const TSlopeFit &fit = r.Slope;
    if (fit.Valid)
        return LabelSlopeText[language].arg(LocaleNumber(fit.Slope, 2), QString::number(fit.From), QString::number(fit.To), share);
    if (fit.Unresolved)
        return LabelSlopeUnresolvedText[language].arg(QString::number(fit.From), QString::number(fit.To), share);
    return LabelShareText[language].arg(share);
}

// For display only: the x in the results stays as computed and is moved into the centred period
// just when the graph's window is centred.
double ShownX(double x) { return XWindowCentred() ? InCentredPeriod(x) : x; }

QString OvershootLine(const TAnalysisResults &r, TLanguage language) {
    const TOvershoot &o = r.Overshoot;
    // Must come first: without a swing, Percent has no meaning.
    if (!o.Valid)
        return LabelFlatFunctionText[language];
    // Anything that would round to 0.00 % counts as no overshoot, as does a negative percentage:
    // 0.004 gives the "none" sentence, 8.95 is shown as it is.
    if (o.Percent >= 0.005)
        return LabelOvershootText[language].arg(SignificantNumber(o.Percent, 2), LocaleNumber(ShownX(o.X), 4));
    return LabelNoOvershootText[language];
}
