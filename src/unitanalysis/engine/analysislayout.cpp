// SPDX-License-Identifier: GPL-3.0-or-later
// The layouts of the spectrum, of E(n) and of the overshoot.
#include "unitanalysis/engine/analysislayout.h"

#include "unitanalysis/engine/analysisstate.h"
#include "unitanalysis/engine/analysistexts.h"
#include "unitanalysis/engine/convergence.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/state.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// The plot area's margins as designed: room for the y labels on the left, the title above, the x labels
// below; and the labels' cell height. Both grow with the graph text size, as the labels do.
constexpr int DesignedMarginLeft = 62;
constexpr int DesignedMarginTop = 26;
constexpr int DesignedMarginRight = 14;
constexpr int DesignedMarginBottom = 24;
constexpr int DesignedLabelCellHeight = 14;
// Harmonic numbers under the spectrum stand at least this far apart.
constexpr int DesignedXLabelDistance = 48;

int MarginLeft() { return ScaledByGraphText(DesignedMarginLeft); }
int MarginTop() { return ScaledByGraphText(DesignedMarginTop); }
int MarginRight() { return ScaledByGraphText(DesignedMarginRight); }
int MarginBottom() { return ScaledByGraphText(DesignedMarginBottom); }
int LabelCellHeight() { return ScaledByGraphText(DesignedLabelCellHeight); }
// Below this size a picture gets its background only.
int MinPictureWidth() { return MarginLeft() + MarginRight() + 40; }
int MinPictureHeight() { return MarginTop() + MarginBottom() + 30; }

bool HasFonts() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }

// The metrics of the label font as the picture's painter measures it.
QFontMetrics LabelMetrics(const QImage &picture) { return QFontMetrics(AnalysisLabelFont(), &picture); }

// A layout started afresh for the picture (its lists keep their storage): its title, and whether it has
// room for a plot.
bool StartLayout(TPlotLayout &plot, const QImage &picture, const QString &title) {
    plot.Shown = false;
    plot.Axes = false;
    plot.YLabels.clear();
    plot.XLabels.clear();
    plot.AxisName = {};
    plot.GridRows.clear();
    plot.Message.clear();
    if (picture.width() < MinPictureWidth() || picture.height() < MinPictureHeight() || !HasFonts())
        return false;
    plot.Shown = true;
    plot.Title = {6, 5, title, TPlotColour::Axes};
    plot.Area = {MarginLeft(), MarginTop(), picture.width() - MarginRight(), picture.height() - MarginBottom()};
    return true;
}

void SetMessage(TPlotLayout &plot, const QImage &picture, const QString &text) {
    plot.Message = text;
    plot.MessageRect = QRect(10, 0, picture.width() - 20, picture.height());
}

// The y label at a row, right-aligned left of the axis, with its tick.
void AddYLabel(TPlotLayout &plot, const QFontMetrics &metrics, int row, const QString &text) {
    const int right = plot.Area.L - 6;
    plot.YLabels.push_back({row, {right - metrics.horizontalAdvance(text), row - LabelCellHeight() / 2, text}});
}

// The x label under its tick, centred, but kept inside the picture's width.
void AddXLabel(TPlotLayout &plot, const QFontMetrics &metrics, const QImage &picture, int column, const QString &text) {
    const int width = metrics.horizontalAdvance(text);
    const int right = picture.width() - 2;
    plot.XLabels.push_back({column, {std::min(column - width / 2, right - width), plot.Area.B + 6, text}});
}

// The name of the x axis, right of its end.
void SetAxisName(TPlotLayout &plot, const QString &name) {
    plot.AxisName = {plot.Area.R + 3, plot.Area.B - LabelCellHeight() + 2, name};
}

TPlotText RightAligned(const QFontMetrics &metrics, int right, int top, const QString &text, TPlotColour colour) {
    return {right - metrics.horizontalAdvance(text), top, text, colour};
}

// The smallest of 1, 2, 5 times a power of ten that is at least value.
double NiceCeiling(double value) {
    if (!(value > 0))
        return 1;
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (const double mantissa : {1.0, 2.0, 5.0, 10.0})
        if (mantissa * decade >= value * (1 - 1e-12))
            return mantissa * decade;
    return 10 * decade;
}

// A step of 1, 2 or 5 times a power of ten for labels at least minPixels apart, one unit being
// pixelsPerUnit pixels; at least minStep.
double LabelStep(double pixelsPerUnit, double minPixels, double minStep) {
    double step = minStep;
    for (double decade = minStep; decade < 1e12; decade *= 10)
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            step = mantissa * decade;
            if (step * pixelsPerUnit >= minPixels)
                return step;
        }
    return step;
}

// A short number for an axis: up to three significant digits, the user's decimal separator.
QString AxisNumber(double value) {
    QString text = QString::number(value, 'g', 3);
    return text.replace(u'.', MainWindow.MyFormatSettings.DecimalSeparator);
}

// The harmonic selected in the grid, or −1.
int SelectedHarmonic(int n) {
    const auto &e = Editor;
    if (!e.HarmonicsColRowValid)
        return -1;
    const int k = e.HarmonicsRow - 1;
    return k >= 0 && k <= n ? k : -1;
}

struct TLayouts {
    TSpectrumLayout Spectrum;
    TConvergenceLayout Convergence;
    TOvershootLayout Overshoot;
};

TLayouts &Layouts() {
    static TLayouts layouts;
    return layouts;
}

// ----- the spectrum --------------------------------------------------------------------------------

// The vertical scale. Linear: from 0 to a round value at or above the largest amplitude. In dB:
// 20·log10(A) from a multiple of 20 at or above the largest down to the smallest non-zero one, at most
// 160 dB below the top. Phase: −π to π. False for amplitudes beyond any scale (coefficients typed as
// 1e300), which leave the plot empty.
bool LayOutSpectrumScale(TSpectrumLayout &l, const TSpectrum &sp) {
    l.Phase = Analysis.SpectrumView == SpectrumViewPhase;
    l.Decibel = !l.Phase && Analysis.SpectrumDecibelFlag;
    if (l.Phase) {
        l.Top = Pi;
        l.Bottom = -Pi;
    } else if (l.Decibel) {
        const double maxDb = sp.MaxAmplitude > 0 ? 20 * std::log10(sp.MaxAmplitude) : 0;
        l.Top = 20 * std::ceil(maxDb / 20 - 1e-9);
        const double minDb = sp.MinNonZeroAmplitude > 0 ? 20 * std::log10(sp.MinNonZeroAmplitude) : l.Top - 20;
        l.Bottom = std::clamp(20 * std::floor(minDb / 20), l.Top - 160, l.Top - 20);
    } else {
        l.Top = NiceCeiling(sp.MaxAmplitude);
        l.Bottom = 0;
    }
    return std::isfinite(l.Top) && std::isfinite(l.Bottom) && l.Top > l.Bottom;
}

void LayOutSpectrumYLabels(TSpectrumLayout &l, const QFontMetrics &metrics, const auto &rowOf) {
    TPlotLayout &plot = l.Plot;
    if (l.Phase) {
        AddYLabel(plot, metrics, rowOf(Pi), QStringLiteral(u"π"));
        AddYLabel(plot, metrics, rowOf(0), QStringLiteral("0"));
        AddYLabel(plot, metrics, rowOf(-Pi), QStringLiteral(u"−π"));
        plot.GridRows.push_back(rowOf(0));
    } else if (l.Decibel) {
        const double rowsPerUnit = plot.Area.Height() / (l.Top - l.Bottom);
        double labelStep = 20;
        while (labelStep * rowsPerUnit < 1.5 * LabelCellHeight() && labelStep < l.Top - l.Bottom)
            labelStep *= 2;
        for (double level = l.Top; level >= l.Bottom - 1e-9; level -= labelStep)
            AddYLabel(plot, metrics, rowOf(level), AxisNumber(level) + QStringLiteral(" dB"));
    } else {
        AddYLabel(plot, metrics, rowOf(0), QStringLiteral("0"));
        AddYLabel(plot, metrics, rowOf(l.Top / 2), AxisNumber(l.Top / 2));
        AddYLabel(plot, metrics, rowOf(l.Top), AxisNumber(l.Top));
    }
}

// The first and the last harmonic that share column c when they are narrower than a column.
void HarmonicsOfColumn(int c, double columnsPerHarmonic, int n, int &first, int &last) {
    first = int(std::floor(c / columnsPerHarmonic));
    last = std::min(n, std::max(first, int(std::ceil((c + 1) / columnsPerHarmonic)) - 1));
}

void LayOutSpectrumColumns(TSpectrumLayout &l, const TSpectrum &sp) {
    const int width = l.Plot.Area.Width();
    const int n = sp.N;
    const double columnsPerHarmonic = double(width) / (n + 1);
    l.Valid = true;
    l.N = n;
    l.Wide = columnsPerHarmonic >= 3;
    l.ColumnHarmonic.assign(std::size_t(std::max(width, 0)), -1);
    for (int c = 0; c < width; ++c) {
        int first = 0, last = 0;
        HarmonicsOfColumn(c, columnsPerHarmonic, n, first, last);
        int best = first;
        for (int k = first; k <= last; ++k)
            if (sp.Amplitude[std::size_t(k)] > sp.Amplitude[std::size_t(best)])
                best = k;
        l.ColumnHarmonic[std::size_t(c)] = std::min(best, n);
    }
}

// The columns [left, right) of harmonic k's bar.
void BarSpan(const TSpectrumLayout &l, int k, int &left, int &right) {
    const TPlotArea &a = l.Plot.Area;
    const double columnsPerHarmonic = double(a.Width()) / (l.N + 1);
    if (l.Wide) {
        const double x0 = a.L + k * columnsPerHarmonic;
        left = int(std::lround(x0 + 0.15 * columnsPerHarmonic));
        right = std::max(left + 1, int(std::lround(x0 + 0.85 * columnsPerHarmonic)));
    } else {
        left = SpectrumColumnOf(l, k);
        right = left + 1;
    }
}

void LayOutSpectrumMarks(TSpectrumLayout &l, const TSpectrum &sp, const auto &rowOf, const auto &scaled) {
    const TPlotArea &a = l.Plot.Area;
    const int n = sp.N;
    const int selected = SelectedHarmonic(n);
    auto bar = [&](int left, int right, double value, TPlotColour colour) {
        l.Bars.push_back({QRect(QPoint(left, rowOf(value)), QPoint(right - 1, a.B - 1)), colour});
    };
    auto harmonicBar = [&](int k, double amplitude, TPlotColour colour) {
        int left = 0, right = 0;
        BarSpan(l, k, left, right);
        if (amplitude > 0 && rowOf(scaled(amplitude)) < a.B)
            bar(left, right, scaled(amplitude), colour);
    };
    auto dot = [&](int k, TPlotColour colour) {
        if (sp.PlainAmplitude[std::size_t(k)] <= 0)
            return;
        int left = 0, right = 0;
        BarSpan(l, k, left, right);
        const int centre = (left + right - 1) / 2;
        l.Dots.push_back({QRect(centre - 1, rowOf(sp.Phase[std::size_t(k)]) - 1, 3, 3), colour});
    };

    if (l.Phase) {
        for (int k = 0; k <= n; ++k)
            if (k != selected)
                dot(k, TPlotColour::Series);
    } else if (l.Wide) {
        for (int k = 0; k <= n; ++k) {
            if (sp.Smoothed)
                harmonicBar(k, sp.PlainAmplitude[std::size_t(k)], TPlotColour::Plain);
            if (k != selected)
                harmonicBar(k, sp.Amplitude[std::size_t(k)], TPlotColour::Series);
        }
    } else {
        // One column each: the plain amplitude behind the smoothed one.
        const double columnsPerHarmonic = double(a.Width()) / (n + 1);
        for (int c = 0; c < a.Width(); ++c) {
            int first = 0, last = 0;
            HarmonicsOfColumn(c, columnsPerHarmonic, n, first, last);
            double plain = 0;
            for (int j = first; j <= last; ++j)
                plain = std::max(plain, sp.PlainAmplitude[std::size_t(j)]);
            if (sp.Smoothed && plain > 0)
                bar(a.L + c, a.L + c + 1, scaled(plain), TPlotColour::Plain);
            const double amplitude = sp.Amplitude[std::size_t(l.ColumnHarmonic[std::size_t(c)])];
            if (amplitude > 0)
                bar(a.L + c, a.L + c + 1, scaled(amplitude), TPlotColour::Series);
        }
    }
    // The selected harmonic over the others, with a mark above it that shows even a tiny bar.
    if (selected >= 0) {
        int left = 0, right = 0;
        BarSpan(l, selected, left, right);
        if (l.Phase) {
            dot(selected, TPlotColour::Highlight);
        } else {
            if (!l.Wide)
                l.Bars.push_back({QRect(QPoint(left, a.T), QPoint(left, a.B - 1)), TPlotColour::Plain});
            harmonicBar(selected, sp.Amplitude[std::size_t(selected)], TPlotColour::Highlight);
        }
        const int centre = (left + right - 1) / 2;
        l.Mark = QPolygon({QPoint(centre - 4, a.T - 8), QPoint(centre + 4, a.T - 8), QPoint(centre, a.T - 2)});
    }
}

// ----- E(n) ----------------------------------------------------------------------------------------

const std::array<double, NMax + 1> &Log10K() {
    static const std::array<double, NMax + 1> logs = [] {
        std::array<double, NMax + 1> values{};
        for (int k = 1; k <= NMax; ++k)
            values[std::size_t(k)] = std::log10(double(k));
        return values;
    }();
    return logs;
}

} // namespace

namespace {
// The pictures' fonts for one graph text size, made anew when it changes.
struct TAnalysisFonts {
    int TextSize = 0;
    QFont Label;
    QFont Title;
};
const TAnalysisFonts &AnalysisFonts() {
    static TAnalysisFonts fonts;
    if (fonts.TextSize != Settings.GraphTextSize) {
        fonts = {Settings.GraphTextSize, FontWithCellHeight(QStringLiteral("Arial"), LabelCellHeight(), false),
                 FontWithCellHeight(QStringLiteral("Arial"), LabelCellHeight(), true)};
    }
    return fonts;
}
} // namespace

const QFont &AnalysisLabelFont() { return AnalysisFonts().Label; }

const QFont &AnalysisTitleFont() { return AnalysisFonts().Title; }

// The spectrum's title, its scale and labels, which harmonic each column shows, and its bars or dots.
const TSpectrumLayout &LayOutSpectrum(const QImage &picture) {
    TSpectrumLayout &l = Layouts().Spectrum;
    l.Valid = false;
    l.Bars.clear();
    l.Dots.clear();
    l.Mark.clear();
    const bool phase = Analysis.SpectrumView == SpectrumViewPhase;
    const bool decibel = !phase && Analysis.SpectrumDecibelFlag;
    const QString &title = phase     ? SpectrumPhaseTitle[Language]
                           : decibel ? SpectrumDecibelTitle[Language]
                                     : SpectrumAmplitudeTitle[Language];
    if (!StartLayout(l.Plot, picture, title))
        return l;
    l.Plot.Axes = true;
    const TSpectrum &sp = AnalysisResults.Spectrum;
    if (sp.N < 0 || !LayOutSpectrumScale(l, sp))
        return l;
    const TPlotArea &a = l.Plot.Area;
    const double rowsPerUnit = a.Height() / (l.Top - l.Bottom);
    auto rowOf = [&](double value) {
        return a.B - int(std::lround((std::clamp(value, l.Bottom, l.Top) - l.Bottom) * rowsPerUnit));
    };
    auto scaled = [&](double amplitude) {
        if (!l.Decibel)
            return amplitude;
        return amplitude > 0 ? 20 * std::log10(amplitude) : l.Bottom;
    };
    const QFontMetrics metrics = LabelMetrics(picture);
    LayOutSpectrumYLabels(l, metrics, rowOf);
    LayOutSpectrumColumns(l, sp);
    LayOutSpectrumMarks(l, sp, rowOf, scaled);
    // x labels: harmonic numbers at a round step, at least 48 pixels apart.
    const int step = int(LabelStep(double(a.Width()) / (sp.N + 1), ScaledByGraphText(DesignedXLabelDistance), 1));
    for (int k = 0; k <= sp.N; k += step) {
        int left = 0, right = 0;
        BarSpan(l, k, left, right);
        AddXLabel(l.Plot, metrics, picture, (left + right - 1) / 2, QString::number(k));
    }
    SetAxisName(l.Plot, QStringLiteral("k"));
    return l;
}

const TSpectrumLayout &LastSpectrumLayout() { return Layouts().Spectrum; }

int SpectrumHarmonicAt(const TSpectrumLayout &l, int x) {
    const int left = l.Plot.Area.L;
    if (!l.Valid || x < left || x >= left + l.Plot.Area.Width())
        return -1;
    return l.ColumnHarmonic[std::size_t(x - left)];
}

int SpectrumColumnOf(const TSpectrumLayout &l, int k) {
    const int width = l.Plot.Area.Width();
    const int left = l.Plot.Area.L;
    if (!l.Valid || k < 0 || k > l.N || width <= 0)
        return -1;
    const double columnsPerHarmonic = double(width) / (l.N + 1);
    if (l.Wide)
        return left + int(std::floor((k + 0.5) * columnsPerHarmonic));
    // A narrow harmonic: the column that shows it, else the one it falls in.
    const int first = std::min(width - 1, int(std::floor(k * columnsPerHarmonic)));
    const int last = std::min(width - 1, int(std::floor((k + 1) * columnsPerHarmonic)));
    for (int c = first; c <= last; ++c)
        if (l.ColumnHarmonic[std::size_t(c)] == k)
            return left + c;
    return left + first;
}

// E(n) for n = 1..N with E(n) > 0 (log n needs n ≥ 1, log E needs E > 0), the decades it spans, and the
// numbers at the top right.
const TConvergenceLayout &LayOutConvergence(const QImage &picture) {
    TConvergenceLayout &l = Layouts().Convergence;
    l.Curve.clear();
    l.FittedLine.clear();
    l.PlainMark = QRect();
    l.Smoothed = false;
    l.Numbers.clear();
    if (!StartLayout(l.Plot, picture, ConvergenceTitle[Language]))
        return l;
    const TAnalysisResults &r = AnalysisResults;
    if (!r.FunctionKnown) {
        SetMessage(l.Plot, picture, FunctionUnknownText[Language]);
        return l;
    }
    const int n = r.N;
    // The points n = 1..N with E(n) > 0 and resolved (log n needs n ≥ 1, log E needs E > 0).
    auto plotted = [](double e) { return e > 0 && AnalysisResults.Resolved(e); };
    double minE = HUGE_VAL;
    double maxE = 0;
    bool anyError = false;
    for (int k = 1; k <= n; ++k) {
        const double e = r.RmsError[std::size_t(k)];
        anyError = anyError || e > 0;
        if (plotted(e)) {
            minE = std::min(minE, e);
            maxE = std::max(maxE, e);
        }
    }
    l.Smoothed = Analysis.Smoothing != SmoothingNone && n >= 1 && plotted(r.Error);
    if (l.Smoothed) {
        minE = std::min(minE, r.Error);
        maxE = std::max(maxE, r.Error);
    }
    l.Plot.Axes = true;
    if (!(maxE > 0) || !std::isfinite(maxE)) {
        l.Smoothed = false;
        SetMessage(l.Plot, picture, (anyError ? UnresolvedErrorsText : NoErrorLeftText)[Language]);
        return l;
    }
    const TPlotArea &a = l.Plot.Area;
    l.XMax = std::log10(std::max(n, 10));
    l.YLow = int(std::floor(std::log10(minE)));
    l.YHigh = std::max(l.YLow + 1, int(std::ceil(std::log10(maxE))));
    auto column = [&](int k) { return a.L + int(std::lround(Log10K()[std::size_t(k)] / l.XMax * a.Width())); };
    auto row = [&](double e) { return a.B - int(std::lround((std::log10(e) - l.YLow) / (l.YHigh - l.YLow) * a.Height())); };

    // Decades: grid rows and labels, every decade where there is room.
    const QFontMetrics metrics = LabelMetrics(picture);
    const int decadeStep = std::max(1, int(std::ceil(1.3 * LabelCellHeight() * (l.YHigh - l.YLow) / a.Height())));
    for (int d = l.YLow; d <= l.YHigh; d += decadeStep) {
        l.Plot.GridRows.push_back(row(std::pow(10.0, d)));
        AddYLabel(l.Plot, metrics, row(std::pow(10.0, d)), PowerOfTen(d));
    }
    for (int d = 0; d <= int(std::floor(l.XMax + 1e-9)); ++d)
        AddXLabel(l.Plot, metrics, picture, a.L + int(std::lround(d / l.XMax * a.Width())),
                  QString::number(int(std::lround(std::pow(10.0, d)))));
    SetAxisName(l.Plot, QStringLiteral("n"));

    // The curve, one point per column at most.
    l.Curve.reserve(std::min(n, a.Width() * 2 + 2));
    for (int k = 1; k <= n; ++k) {
        const double e = r.RmsError[std::size_t(k)];
        if (!plotted(e))
            continue;
        const QPoint p(column(k), row(e));
        if (!l.Curve.isEmpty() && l.Curve.last().x() == p.x() && k < n) {
            // Keep the column's last point; the staircase of the odd-only sets shows within it.
            l.Curve.last() = p;
            continue;
        }
        l.Curve << p;
    }
    if (r.Slope.Valid) {
        auto fitted = [&](int k) { return std::exp(r.Slope.Intercept + r.Slope.Slope * std::log(double(k))); };
        l.FittedLine = QPolygon({QPoint(column(r.Slope.From), row(fitted(r.Slope.From))),
                                 QPoint(column(r.Slope.To), row(fitted(r.Slope.To)))});
    }
    // E(N) of the plain sum, and of the smoothed one beside it.
    if (n >= 1 && plotted(r.PlainError))
        l.PlainMark = QRect(column(n) - 3, row(r.PlainError) - 3, 6, 6);
    int textTop = a.T;
    if (r.Slope.Valid) {
        l.Numbers.push_back(RightAligned(metrics, a.R, textTop, SlopeText[Language].arg(LocaleNumber(r.Slope.Slope, 2)),
                                         TPlotColour::Axes));
        textTop += LabelCellHeight() + 2;
    }
    if (n >= 1) {
        l.Numbers.push_back(RightAligned(metrics, a.R, textTop,
                                         QStringLiteral("E(%1) %2").arg(n).arg(ErrorRelationText(r, r.PlainError)),
                                         TPlotColour::Axes));
        textTop += LabelCellHeight() + 2;
    }
    if (l.Smoothed) {
        l.SmoothedMark = QPoint(column(n), row(r.Error));
        l.Numbers.push_back(RightAligned(metrics, a.R, textTop,
                                         SmoothedErrorLegend[Language].arg(SmoothingName[Analysis.Smoothing][Language]) +
                                             QStringLiteral(" ") + ErrorRelationText(r, r.Error),
                                         TPlotColour::ErrorCurve));
    }
    return l;
}

// s and f on the fine grid around the peak, in a y range with a margin, and the peak's marks.
const TOvershootLayout &LayOutOvershoot(const QImage &picture) {
    TOvershootLayout &l = Layouts().Overshoot;
    l.Function.clear();
    l.Series.clear();
    l.Peak = false;
    const TAnalysisResults &r = AnalysisResults;
    const TOvershoot &o = r.Overshoot;
    const bool curves = r.FunctionKnown && r.NeighbourhoodCount >= 2;
    if (!StartLayout(l.Plot, picture,
                     OvershootTitle[Language].arg(curves ? LocaleNumber(ShownX(o.X), 4) : QStringLiteral("–"))))
        return l;
    if (!curves) {
        if (!r.FunctionKnown)
            SetMessage(l.Plot, picture, FunctionUnknownText[Language]);
        return l;
    }
    l.Plot.Axes = true;
    const TPlotArea &a = l.Plot.Area;
    const int count = r.NeighbourhoodCount;
    const double x0 = r.NeighbourhoodX[0];
    const double x1 = r.NeighbourhoodX[std::size_t(count - 1)];
    double low = HUGE_VAL;
    double high = -HUGE_VAL;
    for (int i = 0; i < count; ++i) {
        for (const double v : {r.NeighbourhoodS[std::size_t(i)], r.NeighbourhoodF[std::size_t(i)]}) {
            if (std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
    }
    high = std::max({high, o.Peak, o.FMax});
    if (!std::isfinite(low) || !std::isfinite(high))
        return l;
    if (!(high > low))
        high = low + 1;
    const double margin = 0.08 * (high - low);
    l.Low = low - margin;
    l.High = high + margin;
    auto column = [&](double x) { return a.L + int(std::lround((x - x0) / (x1 - x0) * (a.Width() - 1))); };
    auto row = [&](double v) {
        return a.B - int(std::lround((std::clamp(v, l.Low, l.High) - l.Low) / (l.High - l.Low) * a.Height()));
    };

    const QFontMetrics metrics = LabelMetrics(picture);
    AddYLabel(l.Plot, metrics, row(o.FMax), AxisNumber(o.FMax));
    if (o.Percent > 0 && row(o.Peak) < row(o.FMax) - LabelCellHeight())
        AddYLabel(l.Plot, metrics, row(o.Peak), AxisNumber(o.Peak));
    // The neighbourhood's ends named as the graph names its places, both moved by the same period.
    const double shownShift = ShownX((x0 + x1) / 2) - (x0 + x1) / 2;
    AddXLabel(l.Plot, metrics, picture, column(x0), LocaleNumber(x0 + shownShift, 4));
    AddXLabel(l.Plot, metrics, picture, column(x1), LocaleNumber(x1 + shownShift, 4));
    SetAxisName(l.Plot, QStringLiteral("x"));
    l.Plot.GridRows.push_back(row(o.FMax));

    for (int i = 0; i < count; ++i) {
        const int c = column(r.NeighbourhoodX[std::size_t(i)]);
        const double f = r.NeighbourhoodF[std::size_t(i)];
        const double sum = r.NeighbourhoodS[std::size_t(i)];
        if (std::isfinite(f))
            l.Function << QPoint(c, row(f));
        if (std::isfinite(sum))
            l.Series << QPoint(c, row(sum));
    }
    if (o.Valid && o.Percent > 0) {
        l.Peak = true;
        l.PeakLevel = QLine(a.L + 1, row(o.Peak), a.R, row(o.Peak));
        // The peak may lie a hair outside the neighbourhood's x range when it sits at its edge.
        const int peakColumn = std::clamp(column(o.X < x0 ? o.X + 2 * Pi : o.X > x1 ? o.X - 2 * Pi : o.X), a.L, a.R - 1);
        l.PeakTick = QLine(peakColumn, row(o.Peak) - 5, peakColumn, row(o.Peak) + 5);
        l.PeakText = RightAligned(metrics, a.R, row(o.Peak) - LabelCellHeight() - 2,
                                  QStringLiteral("+") + SignificantNumber(o.Percent, 2) + QStringLiteral(" %"),
                                  TPlotColour::Highlight);
    }
    return l;
}

void ResetAnalysisLayouts() { Layouts() = TLayouts(); }
