// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the window "Spectrum and convergence": spectrum, error against n, overshoot.
#include "analysispainter.h"

#include "analysisstate.h"
#include "analysistexts.h"
#include "convergence.h"
#include "graph.h"
#include "state.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

QImage SpectrumBitmap;
QImage ConvergenceBitmap;
QImage OvershootBitmap;

namespace {

constexpr double Pi = std::numbers::pi;
// The plot area's margins: room for the y labels on the left, the title above, the x labels below.
constexpr int MarginLeft = 62;
constexpr int MarginTop = 26;
constexpr int MarginRight = 14;
constexpr int MarginBottom = 24;
constexpr int LabelCellHeight = 14;
// Below this size a picture gets its background only.
constexpr int MinPictureWidth = MarginLeft + MarginRight + 40;
constexpr int MinPictureHeight = MarginTop + MarginBottom + 30;

struct TPlotArea {
    int L = 0;
    int T = 0;
    int R = 0; // exclusive
    int B = 0; // the x axis' row
    int Width() const { return R - L; }
    int Height() const { return B - T; }
};

// What the spectrum's last painting put where, for clicks: the plot's left edge and width, the
// harmonics shown, and for each pixel column the harmonic drawn there (narrow bars share a column).
struct TSpectrumLayout {
    bool Valid = false;
    int L = 0;
    int Width = 0;
    int N = -1;
    bool Wide = false;
    std::vector<int> ColumnHarmonic;
};

TSpectrumLayout &SpectrumLayout() {
    static TSpectrumLayout layout;
    return layout;
}

QColor ColorOf(TColor color) { return QColorOf(color); }

bool HasFonts() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }

const QFont &LabelFont() {
    static const QFont font = FontWithCellHeight(QStringLiteral("Arial"), LabelCellHeight, false);
    return font;
}

const QFont &TitleFont() {
    static const QFont font = FontWithCellHeight(QStringLiteral("Arial"), LabelCellHeight, true);
    return font;
}

// A picture of the given size, with the background painted; false when it is too small for a plot.
bool StartPicture(QImage &picture, QSize size) {
    size = size.expandedTo(QSize(1, 1));
    if (picture.size() != size || picture.format() != QImage::Format_RGB32)
        picture = QImage(size, QImage::Format_RGB32);
    picture.fill(ColorOf(Settings.BackgroundColor));
    return size.width() >= MinPictureWidth && size.height() >= MinPictureHeight;
}

TPlotArea PlotArea(const QImage &picture) {
    return {MarginLeft, MarginTop, picture.width() - MarginRight, picture.height() - MarginBottom};
}

void DrawText(QPainter &painter, int left, int top, const QString &text) {
    painter.drawText(left, top + painter.fontMetrics().ascent(), text);
}

void DrawTextRightAligned(QPainter &painter, int right, int top, const QString &text) {
    DrawText(painter, right - painter.fontMetrics().horizontalAdvance(text), top, text);
}

void DrawTitle(QPainter &painter, const QString &title) {
    painter.setFont(TitleFont());
    painter.setPen(ColorOf(Settings.AxesColor));
    DrawText(painter, 6, 5, title);
    painter.setFont(LabelFont());
}

// A message in the middle of the picture, in place of a plot.
void DrawMessage(QPainter &painter, const QImage &picture, const QString &text) {
    painter.setFont(LabelFont());
    painter.setPen(ColorOf(Settings.AxesColor));
    const QRect area(10, 0, picture.width() - 20, picture.height());
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void DrawAxes(QPainter &painter, const TPlotArea &a) {
    painter.setPen(QPen(ColorOf(Settings.AxesColor), 1));
    painter.drawLine(a.L, a.T - 4, a.L, a.B);
    painter.drawLine(a.L, a.B, a.R, a.B);
}

// The y label at a row, right-aligned left of the axis, with its tick.
void DrawYLabel(QPainter &painter, const TPlotArea &a, int row, const QString &text) {
    painter.setPen(ColorOf(Settings.AxesColor));
    painter.drawLine(a.L - 4, row, a.L, row);
    DrawTextRightAligned(painter, a.L - 6, row - LabelCellHeight / 2, text);
}

// The x label under its tick, centred, but kept inside the picture's width.
void DrawXLabel(QPainter &painter, const TPlotArea &a, int column, const QString &text) {
    painter.setPen(ColorOf(Settings.AxesColor));
    painter.drawLine(column, a.B, column, a.B + 4);
    const int width = painter.fontMetrics().horizontalAdvance(text);
    const int right = painter.device()->width() - 2;
    DrawText(painter, std::min(column - width / 2, right - width), a.B + 6, text);
}

// The name of the x axis, right of its end.
void DrawAxisName(QPainter &painter, const TPlotArea &a, const QString &name) {
    painter.setPen(ColorOf(Settings.AxesColor));
    DrawText(painter, a.R + 3, a.B - LabelCellHeight + 2, name);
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

// Pixels written straight into the picture (QPainter's raster engine works on the same memory, as
// the graph painter's own writers do): a column of pixels from row top to row bottom, both included,
// and a dotted row, every other pixel from left to right. A thousand one-pixel rectangles through
// QPainter cost far more than the pixels themselves.
void FillColumn(QImage &picture, int x, int top, int bottom, const QColor &color) {
    if (x < 0 || x >= picture.width())
        return;
    top = std::max(top, 0);
    bottom = std::min(bottom, picture.height() - 1);
    const QRgb pixel = color.rgb();
    for (int y = top; y <= bottom; ++y)
        reinterpret_cast<QRgb *>(picture.scanLine(y))[x] = pixel;
}

void DottedRow(QImage &picture, int left, int right, int y, const QColor &color) {
    if (y < 0 || y >= picture.height())
        return;
    QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
    const QRgb pixel = color.rgb();
    for (int x = std::max(left, 0); x <= std::min(right, picture.width() - 1); x += 2)
        line[x] = pixel;
}

// A polyline two pixels thick: the one-pixel line, and again one row lower. QPainter strokes wide pens
// through its general stroker, which costs a millisecond for a curve of a thousand points; two thin
// lines cost a tenth of that and look the same.
void DrawThickPolyline(QPainter &painter, const QPolygon &points, const QColor &color,
                       Qt::PenStyle style = Qt::SolidLine) {
    painter.setPen(QPen(color, 1, style));
    for (const int dy : {0, 1}) {
        painter.translate(0, dy);
        if (points.size() == 1)
            painter.drawPoint(points.first());
        else
            painter.drawPolyline(points);
        painter.translate(0, -dy);
    }
}

// The harmonic selected in the grid, or −1.
int SelectedHarmonic(int n) {
    const auto &e = Editor;
    if (!e.HarmonicsColRowValid)
        return -1;
    const int k = e.HarmonicsRow - 1;
    return k >= 0 && k <= n ? k : -1;
}

} // namespace

void DrawSpectrum(QSize size) {
    TSpectrumLayout &layout = SpectrumLayout();
    layout.Valid = false;
    if (!StartPicture(SpectrumBitmap, size) || !HasFonts())
        return;
    QPainter painter(&SpectrumBitmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const TSpectrum &sp = AnalysisResults.Spectrum;
    const int n = sp.N;
    const bool phase = Analysis.SpectrumView == SpectrumViewPhase;
    const bool decibel = !phase && Analysis.SpectrumDecibelFlag;
    DrawTitle(painter, phase ? SpectrumPhaseTitle[Language]
                             : decibel ? SpectrumDecibelTitle[Language] : SpectrumAmplitudeTitle[Language]);
    const TPlotArea a = PlotArea(SpectrumBitmap);
    DrawAxes(painter, a);
    if (n < 0)
        return;

    // The vertical scale. Linear: from 0 to a round value at or above the largest amplitude. In dB:
    // 20·log10(A) from a multiple of 20 at or above the largest down to the smallest non-zero one,
    // at most 160 dB below the top. Phase: −π to π.
    double top = 1;
    double bottom = 0;
    if (phase) {
        top = Pi;
        bottom = -Pi;
    } else if (decibel) {
        const double maxDb = sp.MaxAmplitude > 0 ? 20 * std::log10(sp.MaxAmplitude) : 0;
        top = 20 * std::ceil(maxDb / 20 - 1e-9);
        const double minDb = sp.MinNonZeroAmplitude > 0 ? 20 * std::log10(sp.MinNonZeroAmplitude) : top - 20;
        bottom = std::clamp(20 * std::floor(minDb / 20), top - 160, top - 20);
    } else {
        top = NiceCeiling(sp.MaxAmplitude);
    }
    // Amplitudes beyond any scale (coefficients typed as 1e300) leave the plot empty.
    if (!std::isfinite(top) || !std::isfinite(bottom) || !(top > bottom))
        return;
    const double rowsPerUnit = a.Height() / (top - bottom);
    auto rowOf = [&](double value) {
        return a.B - int(std::lround((std::clamp(value, bottom, top) - bottom) * rowsPerUnit));
    };
    auto scaled = [&](double amplitude) {
        if (!decibel)
            return amplitude;
        return amplitude > 0 ? 20 * std::log10(amplitude) : bottom;
    };

    // y labels
    painter.setFont(LabelFont());
    if (phase) {
        DrawYLabel(painter, a, rowOf(Pi), QStringLiteral(u"π"));
        DrawYLabel(painter, a, rowOf(0), QStringLiteral("0"));
        DrawYLabel(painter, a, rowOf(-Pi), QStringLiteral(u"−π"));
        DottedRow(SpectrumBitmap, a.L + 1, a.R, rowOf(0), ColorOf(Settings.GridLineColor));
    } else if (decibel) {
        double labelStep = 20;
        while (labelStep * rowsPerUnit < 1.5 * LabelCellHeight && labelStep < top - bottom)
            labelStep *= 2;
        for (double level = top; level >= bottom - 1e-9; level -= labelStep)
            DrawYLabel(painter, a, rowOf(level), AxisNumber(level) + QStringLiteral(" dB"));
    } else {
        DrawYLabel(painter, a, rowOf(0), QStringLiteral("0"));
        DrawYLabel(painter, a, rowOf(top / 2), AxisNumber(top / 2));
        DrawYLabel(painter, a, rowOf(top), AxisNumber(top));
    }

    // Which harmonic each column shows: with room, one bar per harmonic; else, in every column the
    // harmonic of the largest amplitude among those that share it.
    const int width = a.Width();
    const double columnsPerHarmonic = double(width) / (n + 1);
    layout.Valid = true;
    layout.L = a.L;
    layout.Width = width;
    layout.N = n;
    layout.Wide = columnsPerHarmonic >= 3;
    layout.ColumnHarmonic.assign(std::size_t(std::max(width, 0)), -1);
    for (int c = 0; c < width; ++c) {
        const int first = int(std::floor(c / columnsPerHarmonic));
        const int last = std::min(n, std::max(first, int(std::ceil((c + 1) / columnsPerHarmonic)) - 1));
        int best = first;
        for (int k = first; k <= last; ++k)
            if (sp.Amplitude[std::size_t(k)] > sp.Amplitude[std::size_t(best)])
                best = k;
        layout.ColumnHarmonic[std::size_t(c)] = std::min(best, n);
    }

    const int selected = SelectedHarmonic(n);
    const QColor seriesColor = ColorOf(Settings.FourierSeriesColor);
    const QColor plainColor = ColorOf(Settings.HarmonicsColor);
    const QColor highlightColor = ColorOf(Settings.HighlightedHarmonicColor);
    auto barSpan = [&](int k, int &left, int &right) {
        if (layout.Wide) {
            const double x0 = a.L + k * columnsPerHarmonic;
            left = int(std::lround(x0 + 0.15 * columnsPerHarmonic));
            right = std::max(left + 1, int(std::lround(x0 + 0.85 * columnsPerHarmonic)));
        } else {
            left = SpectrumColumnOf(k);
            right = left + 1;
        }
    };
    auto drawBar = [&](int k, double amplitude, const QColor &color) {
        if (amplitude <= 0)
            return;
        int left = 0, right = 0;
        barSpan(k, left, right);
        const int row = rowOf(scaled(amplitude));
        for (int x = left; x < right && row < a.B; ++x)
            FillColumn(SpectrumBitmap, x, row, a.B - 1, color);
    };
    auto drawDot = [&](int k, const QColor &color) {
        if (sp.PlainAmplitude[std::size_t(k)] <= 0)
            return;
        int left = 0, right = 0;
        barSpan(k, left, right);
        const int centre = (left + right - 1) / 2;
        painter.fillRect(QRect(centre - 1, rowOf(sp.Phase[std::size_t(k)]) - 1, 3, 3), color);
    };

    if (phase) {
        for (int k = 0; k <= n; ++k)
            if (k != selected)
                drawDot(k, seriesColor);
    } else if (layout.Wide) {
        for (int k = 0; k <= n; ++k) {
            if (sp.Smoothed)
                drawBar(k, sp.PlainAmplitude[std::size_t(k)], plainColor);
            if (k != selected)
                drawBar(k, sp.Amplitude[std::size_t(k)], seriesColor);
        }
    } else {
        // One column each: the plain amplitude behind the smoothed one.
        for (int c = 0; c < width; ++c) {
            const int k = layout.ColumnHarmonic[std::size_t(c)];
            const int first = int(std::floor(c / columnsPerHarmonic));
            const int last = std::min(n, std::max(first, int(std::ceil((c + 1) / columnsPerHarmonic)) - 1));
            double plain = 0;
            for (int j = first; j <= last; ++j)
                plain = std::max(plain, sp.PlainAmplitude[std::size_t(j)]);
            if (sp.Smoothed && plain > 0)
                FillColumn(SpectrumBitmap, a.L + c, rowOf(scaled(plain)), a.B - 1, plainColor);
            const double amplitude = sp.Amplitude[std::size_t(k)];
            if (amplitude > 0)
                FillColumn(SpectrumBitmap, a.L + c, rowOf(scaled(amplitude)), a.B - 1, seriesColor);
        }
    }
    // The selected harmonic over the others, with a mark above it that shows even a tiny bar.
    if (selected >= 0) {
        int left = 0, right = 0;
        barSpan(selected, left, right);
        if (phase) {
            drawDot(selected, highlightColor);
        } else {
            if (!layout.Wide)
                FillColumn(SpectrumBitmap, left, a.T, a.B - 1, plainColor);
            drawBar(selected, sp.Amplitude[std::size_t(selected)], highlightColor);
        }
        const int centre = (left + right - 1) / 2;
        const QPolygon mark({QPoint(centre - 4, a.T - 8), QPoint(centre + 4, a.T - 8), QPoint(centre, a.T - 2)});
        painter.setPen(highlightColor);
        painter.setBrush(highlightColor);
        painter.drawPolygon(mark);
        painter.setBrush(Qt::NoBrush);
    }

    // x labels: harmonic numbers at a round step, at least 48 pixels apart.
    painter.setFont(LabelFont());
    const int step = int(LabelStep(columnsPerHarmonic, 48, 1));
    for (int k = 0; k <= n; k += step) {
        int left = 0, right = 0;
        barSpan(k, left, right);
        DrawXLabel(painter, a, (left + right - 1) / 2, QString::number(k));
    }
    DrawAxisName(painter, a, QStringLiteral("k"));
}

int SpectrumHarmonicAt(int x) {
    const TSpectrumLayout &layout = SpectrumLayout();
    if (!layout.Valid || x < layout.L || x >= layout.L + layout.Width)
        return -1;
    return layout.ColumnHarmonic[std::size_t(x - layout.L)];
}

int SpectrumColumnOf(int k) {
    const TSpectrumLayout &layout = SpectrumLayout();
    if (!layout.Valid || k < 0 || k > layout.N || layout.Width <= 0)
        return -1;
    const double columnsPerHarmonic = double(layout.Width) / (layout.N + 1);
    if (layout.Wide)
        return layout.L + int(std::floor((k + 0.5) * columnsPerHarmonic));
    // A narrow harmonic: the column that shows it, else the one it falls in.
    const int first = std::min(layout.Width - 1, int(std::floor(k * columnsPerHarmonic)));
    const int last = std::min(layout.Width - 1, int(std::floor((k + 1) * columnsPerHarmonic)));
    for (int c = first; c <= last; ++c)
        if (layout.ColumnHarmonic[std::size_t(c)] == k)
            return layout.L + c;
    return layout.L + first;
}

void DrawConvergence(QSize size) {
    if (!StartPicture(ConvergenceBitmap, size) || !HasFonts())
        return;
    QPainter painter(&ConvergenceBitmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const TAnalysisResults &r = AnalysisResults;
    DrawTitle(painter, ConvergenceTitle[Language]);
    if (!r.FunctionKnown) {
        DrawMessage(painter, ConvergenceBitmap, FunctionUnknownText[Language]);
        return;
    }
    const int n = r.N;
    // The points n = 1..N with E(n) > 0 and resolved (log n needs n ≥ 1, log E needs E > 0).
    auto plotted = [&r](double e) { return e > 0 && r.Resolved(e); };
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
    const bool smoothed = Analysis.Smoothing != SmoothingNone && n >= 1 && plotted(r.Error);
    if (smoothed) {
        minE = std::min(minE, r.Error);
        maxE = std::max(maxE, r.Error);
    }
    const TPlotArea a = PlotArea(ConvergenceBitmap);
    if (!(maxE > 0) || !std::isfinite(maxE)) {
        DrawAxes(painter, a);
        DrawMessage(painter, ConvergenceBitmap, (anyError ? UnresolvedErrorsText : NoErrorLeftText)[Language]);
        return;
    }
    DrawAxes(painter, a);
    const double xMax = std::log10(std::max(n, 10));
    const int yLow = int(std::floor(std::log10(minE)));
    const int yHigh = std::max(yLow + 1, int(std::ceil(std::log10(maxE))));
    static const std::array<double, NMax + 1> Log10K = [] {
        std::array<double, NMax + 1> logs{};
        for (int k = 1; k <= NMax; ++k)
            logs[std::size_t(k)] = std::log10(double(k));
        return logs;
    }();
    auto column = [&](int k) { return a.L + int(std::lround(Log10K[std::size_t(k)] / xMax * a.Width())); };
    auto row = [&](double e) {
        return a.B - int(std::lround((std::log10(e) - yLow) / (yHigh - yLow) * a.Height()));
    };

    // Decades: grid lines and labels, every decade where there is room.
    painter.setFont(LabelFont());
    const int decadeStep = std::max(1, int(std::ceil(1.3 * LabelCellHeight * (yHigh - yLow) / a.Height())));
    for (int d = yLow; d <= yHigh; d += decadeStep) {
        DottedRow(ConvergenceBitmap, a.L + 1, a.R, row(std::pow(10.0, d)), ColorOf(Settings.GridLineColor));
        DrawYLabel(painter, a, row(std::pow(10.0, d)), PowerOfTen(d));
    }
    for (int d = 0; d <= int(std::floor(xMax + 1e-9)); ++d)
        DrawXLabel(painter, a, a.L + int(std::lround(d / xMax * a.Width())), QString::number(int(std::lround(std::pow(10.0, d)))));
    DrawAxisName(painter, a, QStringLiteral("n"));

    // The curve, one point per column at most.
    QPolygon curve;
    curve.reserve(std::min(n, a.Width() * 2 + 2));
    for (int k = 1; k <= n; ++k) {
        const double e = r.RmsError[std::size_t(k)];
        if (!plotted(e))
            continue;
        const QPoint p(column(k), row(e));
        if (!curve.isEmpty() && curve.last().x() == p.x() && k < n) {
            // Keep the column's last point; the staircase of the odd-only sets shows within it.
            curve.last() = p;
            continue;
        }
        curve << p;
    }
    DrawThickPolyline(painter, curve, ColorOf(Settings.FourierSeriesColor));

    // The fitted line over its range.
    if (r.Slope.Valid) {
        auto fitted = [&](int k) { return std::exp(r.Slope.Intercept + r.Slope.Slope * std::log(double(k))); };
        const QPolygon line({QPoint(column(r.Slope.From), row(fitted(r.Slope.From))),
                             QPoint(column(r.Slope.To), row(fitted(r.Slope.To)))});
        DrawThickPolyline(painter, line, ColorOf(Settings.HighlightedHarmonicColor), Qt::DashLine);
    }
    // E(N) of the plain sum, and of the smoothed one beside it.
    if (n >= 1 && plotted(r.PlainError)) {
        painter.setPen(QPen(ColorOf(Settings.FourierSeriesColor), 1));
        painter.drawRect(column(n) - 3, row(r.PlainError) - 3, 6, 6);
    }
    int textTop = a.T;
    painter.setPen(ColorOf(Settings.AxesColor));
    if (r.Slope.Valid) {
        DrawTextRightAligned(painter, a.R, textTop, SlopeText[Language].arg(LocaleNumber(r.Slope.Slope, 2)));
        textTop += LabelCellHeight + 2;
    }
    if (n >= 1) {
        DrawTextRightAligned(painter, a.R, textTop,
                             QStringLiteral("E(%1) %2").arg(n).arg(ErrorRelationText(r, r.PlainError)));
        textTop += LabelCellHeight + 2;
    }
    if (smoothed) {
        const QColor color = ColorOf(Analysis.ErrorCurveColor);
        painter.setPen(QPen(color, 2));
        painter.drawEllipse(QPoint(column(n), row(r.Error)), 4, 4);
        painter.setPen(color);
        DrawTextRightAligned(painter, a.R, textTop,
                             SmoothedErrorLegend[Language].arg(SmoothingName[Analysis.Smoothing][Language]) +
                                 QStringLiteral(" ") + ErrorRelationText(r, r.Error));
    }
}

void DrawOvershoot(QSize size) {
    if (!StartPicture(OvershootBitmap, size) || !HasFonts())
        return;
    QPainter painter(&OvershootBitmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const TAnalysisResults &r = AnalysisResults;
    if (!r.FunctionKnown || r.NeighbourhoodCount < 2) {
        DrawTitle(painter, OvershootTitle[Language].arg(QStringLiteral("–")));
        if (!r.FunctionKnown)
            DrawMessage(painter, OvershootBitmap, FunctionUnknownText[Language]);
        return;
    }
    const TOvershoot &o = r.Overshoot;
    DrawTitle(painter, OvershootTitle[Language].arg(LocaleNumber(o.X, 4)));
    const TPlotArea a = PlotArea(OvershootBitmap);
    DrawAxes(painter, a);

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
        return;
    if (!(high > low))
        high = low + 1;
    const double margin = 0.08 * (high - low);
    low -= margin;
    high += margin;
    auto column = [&](double x) { return a.L + int(std::lround((x - x0) / (x1 - x0) * (a.Width() - 1))); };
    auto row = [&](double v) {
        return a.B - int(std::lround((std::clamp(v, low, high) - low) / (high - low) * a.Height()));
    };

    painter.setFont(LabelFont());
    DrawYLabel(painter, a, row(o.FMax), AxisNumber(o.FMax));
    if (o.Percent > 0 && row(o.Peak) < row(o.FMax) - LabelCellHeight)
        DrawYLabel(painter, a, row(o.Peak), AxisNumber(o.Peak));
    DrawXLabel(painter, a, column(x0), LocaleNumber(x0, 4));
    DrawXLabel(painter, a, column(x1), LocaleNumber(x1, 4));
    DrawAxisName(painter, a, QStringLiteral("x"));

    // max f, dotted across; f and s; the peak's level.
    DottedRow(OvershootBitmap, a.L + 1, a.R, row(o.FMax), ColorOf(Settings.GridLineColor));
    QPolygon fCurve;
    QPolygon sCurve;
    for (int i = 0; i < count; ++i) {
        const int c = column(r.NeighbourhoodX[std::size_t(i)]);
        const double f = r.NeighbourhoodF[std::size_t(i)];
        const double sum = r.NeighbourhoodS[std::size_t(i)];
        if (std::isfinite(f))
            fCurve << QPoint(c, row(f));
        if (std::isfinite(sum))
            sCurve << QPoint(c, row(sum));
    }
    painter.setPen(QPen(ColorOf(Settings.FunctionColor), 1));
    painter.drawPolyline(fCurve);
    if (!sCurve.isEmpty())
        DrawThickPolyline(painter, sCurve, ColorOf(Settings.FourierSeriesColor));
    if (o.Valid && o.Percent > 0) {
        const QColor color = ColorOf(Settings.HighlightedHarmonicColor);
        painter.setPen(QPen(color, 1, Qt::DashLine));
        painter.drawLine(a.L + 1, row(o.Peak), a.R, row(o.Peak));
        painter.setPen(color);
        // The peak may lie a hair outside the neighbourhood's x range when it sits at its edge.
        const int peakColumn = std::clamp(column(o.X < x0 ? o.X + 2 * Pi : o.X > x1 ? o.X - 2 * Pi : o.X), a.L, a.R - 1);
        painter.drawLine(peakColumn, row(o.Peak) - 5, peakColumn, row(o.Peak) + 5);
        DrawTextRightAligned(painter, a.R, row(o.Peak) - LabelCellHeight - 2,
                             QStringLiteral("+") + SignificantNumber(o.Percent, 2) + QStringLiteral(" %"));
    }
}

void ResetAnalysisPainter() {
    SpectrumBitmap = QImage();
    ConvergenceBitmap = QImage();
    OvershootBitmap = QImage();
    SpectrumLayout() = TSpectrumLayout();
}
