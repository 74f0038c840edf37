// SPDX-License-Identifier: GPL-3.0-or-later
// The graph painter: DrawGraph paints the whole graph into GraphBitmap from the sampled curves; every
// action that changes the picture (zoom, view options, coefficients, window size, settings) ends in it.
// It lays the graph out first (graphlayout.h: positions, scale, texts) and then draws that layout.
//
// The lines and curves are written by the rasteriser (rasteriser.h), whose comment gives the pixel
// conventions; every element of the graph follows them.
//
// Device pixels. On a screen with more device pixels per logical pixel (devicePixelRatio s > 1) the same
// graph is painted a second time at the screen's resolution, into GraphDeviceBitmap, with the layout of
// the logical picture: every element covers the device pixels of the logical pixels it covers there,
// only finer. Axis-aligned lines and the grid are filled as the rectangles of logical pixels they cover,
// scaled; curves are rasterised around the scaled points with the scaled pen; text and arrowheads are
// drawn by QPainter at the device resolution. GraphBitmap stays the logical picture: copying and saving
// take it.
#include "unitmain/engine/graph.h"

#include "unitmain/engine/graphlayout.h"
#include "unitmain/engine/mainnotices.h"
#include "unitmain/engine/rasteriser.h"
#include "unitmain/engine/seriesextension.h"

#include <QFont>
#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRawFont>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

QImage GraphBitmap;
QImage GraphDeviceBitmap;

QFont FontWithCellHeight(const QString &family, int cellHeight, bool bold) {
    // Fonts are asked for by name (fontconfig maps "Arial" to the metric-compatible Liberation Sans);
    // the largest pixel size whose line height fits the cell wins. The sizes are tried on copies of the
    // font's engine at the cell's size (QRawFont), which the font database does not set up anew: only
    // the cell's size and the size found get engines of their own.
    QFont font(family);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPixelSize(cellHeight);
    QRawFont sizes = QRawFont::fromFont(font);
    for (int pixelSize = cellHeight; pixelSize > 1; --pixelSize) {
        font.setPixelSize(pixelSize);
        int height = 0;
        if (sizes.isValid()) {
            sizes.setPixelSize(pixelSize);
            height = qRound(sizes.ascent()) + qRound(sizes.descent()); // as QFontMetrics::height() rounds
        } else {
            height = QFontMetrics(font).height();
        }
        if (height <= cellHeight)
            break;
    }
    return font;
}

namespace {

// The densest screen the graph is painted for: a larger device pixel ratio is painted at this one and
// scaled by the toolkit, so that a bogus ratio cannot ask for a huge picture.
constexpr double MaxDevicePixelRatio = 8;

// $00BBGGRR (red in the low byte) as the 0xAARRGGBB pixel of a 32-bit QImage. The system colour
// clWindow, which only a hand-edited settings file can bring here, paints as white.
std::uint32_t PixelOf(TColor color) {
    if (color == clWindow)
        return 0xFFFFFFFFu;
    const std::uint32_t red = color & 0xFF;
    const std::uint32_t green = (color >> 8) & 0xFF;
    const std::uint32_t blue = (color >> 16) & 0xFF;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

// The pens of the graph, one per role, kept from call to call. They get their colours and widths before
// the painter starts; by then the painter of the previous call has let go of them, so the change reuses
// their storage instead of allocating new pens on every repaint.
// The grid lines, axes and ticks are filled as pixel rectangles and need no pen.
struct TGraphPens {
    // One-pixel curves, round caps: f(x), the harmonics, the highlighted harmonic, s(x).
    QPen Function;
    QPen Harmonics;
    QPen Highlighted;
    QPen Series;
    // The outline of the arrowheads (the thinnest line), and the text.
    QPen Hairline;
    QPen Text;
};

TGraphPens StartGraphPens() {
    const QPen curve(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen flat(Qt::black, 1, Qt::SolidLine, Qt::FlatCap);
    TGraphPens made{curve, curve, curve, curve, flat, flat};
    made.Hairline.setWidth(0);
    return made;
}

// What the painter knows of a picture it painted: which image it was (QImage::cacheKey, which changes
// whenever anything else writes to it), on which background, and where it painted over that background
// (Painted[Last]; the other record takes the next paint). The queue of its pixel writers. What the last
// paint changed, in device pixels: the bands of what the paint before had painted and what it painted,
// or all of the picture when it was laid anew.
struct TPictureRecord {
    qint64 CacheKey = 0;
    std::uint32_t Background = 0;
    std::array<TPaintedArea, 2> Painted;
    int Last = 0;
    TPaintQueue Queue;
    std::vector<QRect> Changed;
};

// The painter's working storage, kept from call to call so that a repaint allocates nothing: the pens,
// the records of the two pictures, and the part of the picture on the screen the last paint changed
// (logical pixels). ResetGraphPainter gives all of it its start value.
struct TGraphPainterStore {
    TGraphPens Pens = StartGraphPens();
    TPictureRecord Logical;
    TPictureRecord Device;
    bool DeviceShown = false;
    QRegion Changed;
};

static_assert(NumSamplePoints <= MaxPolylinePoints, "a curve's samples make one polyline");

TGraphPainterStore &Store() {
    static TGraphPainterStore store;
    return store;
}

TGraphPens &GraphPens() { return Store().Pens; }

void ConfigurePens() {
    const auto &s = Settings;
    TGraphPens &pens = GraphPens();
    const QColor axesColor = QColorOf(s.AxesColor);
    pens.Function.setColor(QColorOf(s.FunctionColor));
    pens.Harmonics.setColor(QColorOf(s.HarmonicsColor));
    pens.Highlighted.setColor(QColorOf(s.HighlightedHarmonicColor));
    pens.Series.setColor(QColorOf(s.FourierSeriesColor));
    pens.Hairline.setColor(axesColor);
    pens.Text.setColor(axesColor);
}

void DrawSampledCurve(TCanvas &canvas, const TSamplePixels &rows, int width, const QPen &pen) {
    DrawCurve(canvas, Geometry.XInt.data(), rows.data(), NumSamplePoints, width, pen);
}

// Values at the sample points as a curve: their rows in the layout's scale, then the polyline.
void DrawValues(TCanvas &canvas, const TGraphLayout &g, const TSampleValues &values, TSamplePixels &rows, int width,
                const QPen &pen) {
    for (int j = 0; j < NumSamplePoints; ++j)
        rows[j] = g.Row(values[j]);
    DrawSampledCurve(canvas, rows, width, pen);
}

// Grid lines at the label level only. A one-pixel flat-capped line stops short of its end point.
void DrawGridLines(TCanvas &canvas, const TGraphLayout &g) {
    const std::uint32_t gridPixel = PixelOf(Settings.GridLineColor);
    for (const int row : g.GridRows) {
        if (Settings.GridLineDotted)
            FillDottedRow(canvas, g.GraphLeft + 1, g.GraphRight, row, gridPixel);
        else
            FillStraightLine(canvas, QLine(g.GraphLeft + 1, row, g.GraphRight, row), 1, gridPixel);
    }
}

void DrawFunction(TCanvas &canvas, const TGraphLayout &g) {
    const QPen &pen = GraphPens().Function;
    if (g.FunctionCornerCount == 0)
        DrawValues(canvas, g, Samples.FFlt, Geometry.FInt, Settings.FunctionWidth, pen);
    else
        DrawCurve(canvas, g.FunctionCornerX.data(), g.FunctionCornerY.data(), g.FunctionCornerCount,
                  Settings.FunctionWidth, pen);
}

void DrawHarmonics(TCanvas &canvas, const TGraphLayout &g) {
    const TGraphPens &pens = GraphPens();
    const auto &s = Settings;
    for (int n = 0; n < g.HarmonicCount; ++n) {
        const int i = g.HarmonicOrder[std::size_t(n)];
        const bool highlight = i == g.HighlightedHarmonic && g.HighlightPen;
        DrawValues(canvas, g, Samples.YHarmonicsFlt[i], Geometry.YInt,
                   highlight ? s.HighlightedHarmonicWidth : s.HarmonicsWidth, highlight ? pens.Highlighted : pens.Harmonics);
    }
    if (g.ConstantDrawn) {
        const std::array<int, 2> xs{Geometry.XInt[0], Geometry.XInt[NumFunctionValues]};
        const std::array<int, 2> ys{g.ConstantRow, g.ConstantRow};
        DrawCurve(canvas, xs.data(), ys.data(), 2, g.ConstantSelected ? s.HighlightedHarmonicWidth : s.HarmonicsWidth,
                  g.ConstantSelected ? pens.Highlighted : pens.Harmonics);
    }
}

// The curves other modules ask for (the error f(x) − s(x)), over the others and over the x axis, along
// which most of them run; one pixel wide unless their module says otherwise.
void DrawExtraCurves(TCanvas &canvas, const TGraphLayout &g) {
    ForEachExtraCurve([&](const TSampleValues &extra, TColor color, int width) {
        const QPen pen(QColorOf(color), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        DrawValues(canvas, g, extra, Geometry.YInt, std::clamp(width, MinLineWidth, MaxCurveWidth), pen);
    });
}

// The arrowheads' corners name pixels: on a device picture they stand at the centres of those pixels'
// blocks.
void DrawArrowheads(TCanvas &canvas, const TGraphLayout &g) {
    QPainter &painter = canvas.Painter;
    const QPen &hairline = GraphPens().Hairline;
    const double centre = (canvas.Scale - 1) / 2 / canvas.Scale;
    canvas.Flush();
    painter.translate(centre, centre);
    painter.setPen(hairline);
    painter.setBrush(hairline.color());
    painter.drawPolygon(g.XArrow.data(), 3, Qt::WindingFill);
    painter.drawPolygon(g.YArrow.data(), 3, Qt::WindingFill);
    painter.setBrush(Qt::NoBrush);
    painter.resetTransform();
    for (const auto *arrow : {&g.XArrow, &g.YArrow}) {
        QRect box((*arrow)[0], QSize(1, 1));
        for (const QPoint &corner : *arrow)
            box |= QRect(corner, QSize(1, 1));
        canvas.MarkPainted(box.adjusted(-1, -1, 1, 1));
    }
}

// Each text with its top-left corner at its place. Glyphs may reach a little beyond their cell, so the
// area recorded as painted has a margin of half the cell height all round.
void DrawTexts(TCanvas &canvas, const TGraphLayout &g) {
    QPainter &painter = canvas.Painter;
    painter.setPen(GraphPens().Text);
    painter.setBrush(Qt::NoBrush);
    const QFont *font = nullptr;
    for (const TGraphText &text : g.Texts) {
        if (!text.Shown)
            continue;
        if (text.Font != font) {
            font = text.Font;
            painter.setFont(*font);
        }
        painter.drawText(text.Left, text.Top + text.Ascent, text.Text);
        const int margin = text.Height / 2 + 1;
        canvas.MarkPainted(
            QRect(text.Left, text.Top, text.Advance, text.Height).adjusted(-margin, -margin, margin, margin));
    }
}

// The drawing of a laid-out graph, back to front: grid lines, f, the harmonics, s, the axes, the extra
// curves, arrowheads, ticks and texts.
void PaintGraph(TCanvas &canvas, const TGraphLayout &g) {
    const std::uint32_t axesPixel = PixelOf(Settings.AxesColor);
    DrawGridLines(canvas, g);
    if (g.FunctionDrawn)
        DrawFunction(canvas, g);
    DrawHarmonics(canvas, g);
    if (g.SeriesDrawn)
        DrawValues(canvas, g, Samples.YFlt, Geometry.YInt, Settings.FourierSeriesWidth, GraphPens().Series);
    FillStraightLine(canvas, g.XAxis, g.AxesWidth, axesPixel);
    FillStraightLine(canvas, g.YAxis, g.AxesWidth, axesPixel);
    DrawExtraCurves(canvas, g);
    DrawArrowheads(canvas, g);
    for (const QLine &tick : g.YTicks)
        FillStraightLine(canvas, tick, 1, axesPixel);
    for (const QLine &tick : g.XTicks)
        FillStraightLine(canvas, tick, g.AxesWidth, axesPixel);
    if (g.LeftEndTickShown)
        FillStraightLine(canvas, g.LeftEndTick, g.AxesWidth, axesPixel);
    if (std::any_of(g.Texts.begin(), g.Texts.end(), [](const TGraphText &text) { return text.Shown; })) {
        canvas.Flush();
        DrawTexts(canvas, g);
    }
}

// Paints one picture of the graph: the logical one at scale 1 or a device one at the screen's ratio.
// QPainter works in logical pixels on both (the device picture carries its ratio); our own pixel writers
// are told the scale.
//
// The background is laid anew only where the last paint of this picture painted (see TPaintedArea),
// when the picture is the one painted then: the same image, untouched since (its cache key changes
// with every change to its pixels), the same size and the same background colour. Otherwise all of it.
//
// The rasteriser's writes (the background, lines, grid and wide curves) wait in the record's queue and
// are done together before QPainter paints over them (TPaintQueue).
void PaintPicture(QImage &picture, double scale, const TGraphLayout &g, TPictureRecord &record) {
    const std::uint32_t background = PixelOf(Settings.BackgroundColor);
    const int width = picture.width();
    const int height = picture.height();
    TPaintedArea &last = record.Painted[record.Last];
    TPaintedArea &next = record.Painted[1 - record.Last];
    const bool known =
        record.CacheKey == picture.cacheKey() && record.Background == background && last.Fits(width, height);
    next.Reset(width, height);
    record.Last = 1 - record.Last;
    record.Background = background;
    const qsizetype stride = picture.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t));
    if (known)
        record.Queue.Restore(last, background);
    else
        record.Queue.FillRect(0, 0, width, height, background);
    if (g.HasGraphArea) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        TCanvas canvas{painter, reinterpret_cast<std::uint32_t *>(picture.bits()), stride, width, height, scale,
                       &next, &record.Queue};
        PaintGraph(canvas, g);
        canvas.Flush();
    } else {
        record.Queue.Flush(reinterpret_cast<std::uint32_t *>(picture.bits()), stride, width, height);
    }
    record.CacheKey = picture.cacheKey();
    if (known)
        last.Bands(next, record.Changed);
    else
        record.Changed.assign(1, QRect(0, 0, width, height));
}

// The changed part of the picture on the screen in logical pixels: a device picture's pixels taken
// outwards to the logical pixels that hold them, and one more all round.
void NoteChangedArea(const TPictureRecord &record, double scale) {
    QRegion &changed = Store().Changed;
    if (scale == 1) {
        changed.setRects(record.Changed.data(), int(record.Changed.size()));
        return;
    }
    changed = QRegion();
    for (const QRect &rect : record.Changed) {
        const int left = int(std::floor(rect.left() / scale)) - 1;
        const int top = int(std::floor(rect.top() / scale)) - 1;
        const int right = int(std::ceil((rect.right() + 1) / scale)) + 1;
        const int bottom = int(std::ceil((rect.bottom() + 1) / scale)) + 1;
        changed += QRect(left, top, right - left, bottom - top);
    }
}

// A bitmap the rasteriser can write to: 32 bits per pixel, 0xAARRGGBB, opaque pixels stored as they are.
bool IsPaintableFormat(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// A bitmap of that size (and device pixel ratio) to paint into, made anew only when it has none.
void FitBitmap(QImage &bitmap, int width, int height, double ratio) {
    if (bitmap.width() != width || bitmap.height() != height || bitmap.devicePixelRatio() != ratio ||
        !IsPaintableFormat(bitmap.format())) {
        bitmap = QImage(width, height, QImage::Format_RGB32);
        bitmap.setDevicePixelRatio(ratio);
    }
}

} // namespace

const QRegion &GraphChangedArea() { return Store().Changed; }

QColor QColorOf(TColor color) { return QColor::fromRgb(PixelOf(color)); }

void ResetGraphPainter() {
    GraphBitmap = QImage();
    GraphDeviceBitmap = QImage();
    Store() = TGraphPainterStore();
    ResetGraphLayout();
}

void DrawGraph() {
    const int width = Geometry.PictureWidth;
    const int height = Geometry.PictureHeight;
    FitBitmap(GraphBitmap, width, height, 1);
    const TGraphLayout &layout = ComputeGraphLayout();
    ConfigurePens();
    TGraphPainterStore &store = Store();
    if (!GraphBitmap.isNull())
        PaintPicture(GraphBitmap, 1, layout, store.Logical);

    // The screen's picture, when the screen has more device pixels than logical ones.
    const double ratio = std::isnan(Geometry.PictureDevicePixelRatio)
                             ? 1
                             : std::min(Geometry.PictureDevicePixelRatio, MaxDevicePixelRatio);
    if (ratio > 1 && !GraphBitmap.isNull()) {
        FitBitmap(GraphDeviceBitmap, int(std::floor(ratio * width + 0.5)), int(std::floor(ratio * height + 0.5)), ratio);
        if (!GraphDeviceBitmap.isNull())
            PaintPicture(GraphDeviceBitmap, ratio, layout, store.Device);
    } else if (!GraphDeviceBitmap.isNull()) {
        GraphDeviceBitmap = QImage();
    }
    const bool deviceShown = !GraphDeviceBitmap.isNull();
    if (deviceShown)
        NoteChangedArea(store.Device, GraphDeviceBitmap.devicePixelRatio());
    else
        NoteChangedArea(store.Logical, 1);
    if (deviceShown != store.DeviceShown)
        store.Changed = QRect(0, 0, width, height);
    store.DeviceShown = deviceShown;

    Announce(&TMainListener::GraphRepainted);
}
