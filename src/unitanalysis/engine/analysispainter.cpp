// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the window "Spectrum and convergence": spectrum, error against n, overshoot, each drawn
// from its layout (analysislayout.h).
#include "unitanalysis/engine/analysispainter.h"

#include "unitanalysis/engine/analysislayout.h"
#include "unitanalysis/engine/analysisstate.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/state.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

QImage SpectrumBitmap;
QImage ConvergenceBitmap;
QImage OvershootBitmap;

namespace {

QColor ColorOf(TPlotColour colour) {
    const auto &s = Settings;
    switch (colour) {
    case TPlotColour::Axes: return QColorOf(s.AxesColor);
    case TPlotColour::Grid: return QColorOf(s.GridLineColor);
    case TPlotColour::Series: return QColorOf(s.FourierSeriesColor);
    case TPlotColour::Plain: return QColorOf(s.HarmonicsColor);
    case TPlotColour::Highlight: return QColorOf(s.HighlightedHarmonicColor);
    case TPlotColour::Function: return QColorOf(s.FunctionColor);
    case TPlotColour::ErrorCurve: return QColorOf(Analysis.ErrorCurveColor);
    }
    return QColorOf(s.AxesColor);
}

// A picture of the given size with the background painted.
void StartPicture(QImage &picture, QSize size) {
    size = size.expandedTo(QSize(1, 1));
    if (picture.size() != size || picture.format() != QImage::Format_RGB32)
        picture = QImage(size, QImage::Format_RGB32);
    picture.fill(QColorOf(Settings.BackgroundColor));
}

void StartPainter(QPainter &painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
}

// Text at its cell's top-left corner in the painter's font and pen.
void DrawText(QPainter &painter, const TPlotText &text) {
    painter.drawText(text.Left, text.Top + painter.fontMetrics().ascent(), text.Text);
}

void DrawColouredText(QPainter &painter, const TPlotText &text) {
    painter.setPen(ColorOf(text.Colour));
    DrawText(painter, text);
}

// The title in its bold font; the label font from then on.
void DrawTitle(QPainter &painter, const TPlotLayout &plot) {
    painter.setFont(AnalysisTitleFont());
    DrawColouredText(painter, plot.Title);
    painter.setFont(AnalysisLabelFont());
}

void DrawAxes(QPainter &painter, const TPlotLayout &plot) {
    const TPlotArea &a = plot.Area;
    painter.setPen(QPen(ColorOf(TPlotColour::Axes), 1));
    painter.drawLine(a.L, a.T - 4, a.L, a.B);
    painter.drawLine(a.L, a.B, a.R, a.B);
}

void DrawMessage(QPainter &painter, const TPlotLayout &plot) {
    painter.setFont(AnalysisLabelFont());
    painter.setPen(ColorOf(TPlotColour::Axes));
    painter.drawText(plot.MessageRect, Qt::AlignCenter | Qt::TextWordWrap, plot.Message);
}

// Each y label with its tick left of the axis, each x label with its tick below it, and the axis name.
void DrawYLabels(QPainter &painter, const TPlotLayout &plot) {
    painter.setPen(ColorOf(TPlotColour::Axes));
    for (const TPlotLabel &label : plot.YLabels) {
        painter.drawLine(plot.Area.L - 4, label.Position, plot.Area.L, label.Position);
        DrawText(painter, label.Text);
    }
}

void DrawXLabels(QPainter &painter, const TPlotLayout &plot) {
    painter.setPen(ColorOf(TPlotColour::Axes));
    for (const TPlotLabel &label : plot.XLabels) {
        painter.drawLine(label.Position, plot.Area.B, label.Position, plot.Area.B + 4);
        DrawText(painter, label.Text);
    }
    DrawText(painter, plot.AxisName);
}

// Pixels written straight into the picture (QPainter's raster engine works on the same memory, as the
// graph painter's own writers do): the dotted grid rows, every other pixel, and the bars, column by
// column. A thousand one-pixel rectangles through QPainter cost far more than the pixels themselves.
void DrawGridRows(QImage &picture, const TPlotLayout &plot) {
    const QRgb pixel = ColorOf(TPlotColour::Grid).rgb();
    for (const int y : plot.GridRows) {
        if (y < 0 || y >= picture.height())
            continue;
        QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = std::max(plot.Area.L + 1, 0); x <= std::min(plot.Area.R, picture.width() - 1); x += 2)
            line[x] = pixel;
    }
}

void FillBars(QImage &picture, const std::vector<TPlotBox> &bars) {
    for (const TPlotBox &bar : bars) {
        const QRgb pixel = ColorOf(bar.Colour).rgb();
        const int top = std::max(bar.Rect.top(), 0);
        const int bottom = std::min(bar.Rect.bottom(), picture.height() - 1);
        for (int x = std::max(bar.Rect.left(), 0); x <= std::min(bar.Rect.right(), picture.width() - 1); ++x)
            for (int y = top; y <= bottom; ++y)
                reinterpret_cast<QRgb *>(picture.scanLine(y))[x] = pixel;
    }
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

void DrawFilledPolygon(QPainter &painter, const QPolygon &polygon, const QColor &color) {
    painter.setPen(color);
    painter.setBrush(color);
    painter.drawPolygon(polygon);
    painter.setBrush(Qt::NoBrush);
}

} // namespace

void DrawSpectrum(QSize size) {
    StartPicture(SpectrumBitmap, size);
    const TSpectrumLayout &l = LayOutSpectrum(SpectrumBitmap);
    if (!l.Plot.Shown)
        return;
    QPainter painter(&SpectrumBitmap);
    StartPainter(painter);
    DrawTitle(painter, l.Plot);
    DrawAxes(painter, l.Plot);
    DrawYLabels(painter, l.Plot);
    DrawGridRows(SpectrumBitmap, l.Plot);
    FillBars(SpectrumBitmap, l.Bars);
    for (const TPlotBox &dot : l.Dots)
        painter.fillRect(dot.Rect, ColorOf(dot.Colour));
    if (!l.Mark.isEmpty())
        DrawFilledPolygon(painter, l.Mark, ColorOf(TPlotColour::Highlight));
    DrawXLabels(painter, l.Plot);
}

void DrawConvergence(QSize size) {
    StartPicture(ConvergenceBitmap, size);
    const TConvergenceLayout &l = LayOutConvergence(ConvergenceBitmap);
    if (!l.Plot.Shown)
        return;
    QPainter painter(&ConvergenceBitmap);
    StartPainter(painter);
    DrawTitle(painter, l.Plot);
    if (l.Plot.Axes)
        DrawAxes(painter, l.Plot);
    if (!l.Plot.Message.isEmpty()) {
        DrawMessage(painter, l.Plot);
        return;
    }
    DrawGridRows(ConvergenceBitmap, l.Plot);
    DrawYLabels(painter, l.Plot);
    DrawXLabels(painter, l.Plot);
    DrawThickPolyline(painter, l.Curve, ColorOf(TPlotColour::Series));
    if (!l.FittedLine.isEmpty())
        DrawThickPolyline(painter, l.FittedLine, ColorOf(TPlotColour::Highlight), Qt::DashLine);
    if (!l.PlainMark.isNull()) {
        painter.setPen(QPen(ColorOf(TPlotColour::Series), 1));
        painter.drawRect(l.PlainMark);
    }
    // The smoothed E(N)'s circle comes before its number, the last one.
    for (std::size_t i = 0; i < l.Numbers.size(); ++i) {
        if (l.Smoothed && i + 1 == l.Numbers.size()) {
            painter.setPen(QPen(ColorOf(TPlotColour::ErrorCurve), 2));
            painter.drawEllipse(l.SmoothedMark, 4, 4);
        }
        DrawColouredText(painter, l.Numbers[i]);
    }
}

void DrawOvershoot(QSize size) {
    StartPicture(OvershootBitmap, size);
    const TOvershootLayout &l = LayOutOvershoot(OvershootBitmap);
    if (!l.Plot.Shown)
        return;
    QPainter painter(&OvershootBitmap);
    StartPainter(painter);
    DrawTitle(painter, l.Plot);
    if (!l.Plot.Message.isEmpty())
        DrawMessage(painter, l.Plot);
    if (!l.Plot.Axes)
        return;
    DrawAxes(painter, l.Plot);
    DrawYLabels(painter, l.Plot);
    DrawXLabels(painter, l.Plot);
    DrawGridRows(OvershootBitmap, l.Plot);
    painter.setPen(QPen(ColorOf(TPlotColour::Function), 1));
    painter.drawPolyline(l.Function);
    if (!l.Series.isEmpty())
        DrawThickPolyline(painter, l.Series, ColorOf(TPlotColour::Series));
    if (l.Peak) {
        painter.setPen(QPen(ColorOf(TPlotColour::Highlight), 1, Qt::DashLine));
        painter.drawLine(l.PeakLevel);
        painter.setPen(ColorOf(TPlotColour::Highlight));
        painter.drawLine(l.PeakTick);
        DrawColouredText(painter, l.PeakText);
    }
}

int SpectrumHarmonicAt(int x) { return SpectrumHarmonicAt(LastSpectrumLayout(), x); }

int SpectrumColumnOf(int k) { return SpectrumColumnOf(LastSpectrumLayout(), k); }

void ResetAnalysisPainter() {
    SpectrumBitmap = QImage();
    ConvergenceBitmap = QImage();
    OvershootBitmap = QImage();
    ResetAnalysisLayouts();
}
