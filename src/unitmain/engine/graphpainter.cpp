// The graph painter: DrawGraph paints the whole graph into GraphBitmap from the sampled curves; every
// action that changes the picture (zoom, view options, coefficients, window size, settings) ends in it.
//
// Pixel conventions. Aliasing is off everywhere: the picture is meant to be pixel-exact. An integer point
// (x, y) names pixel (x, y). A one-pixel line (pen width 0 or 1, drawn by QPainter's cosmetic stroker)
// lights exactly the pixels it passes through; with a flat cap it stops one pixel short of its end point,
// with a round cap it includes it. A wider line of width w along row y covers rows y − w div 2 up to
// y + (w − 1) div 2, so odd widths sit centred on the row and even ones reach one row further up (and the
// same for columns); QPainter's wide aliased pens follow that rule, and so does our own rasteriser for
// the wide curves below.
//
// Speed. QPainter strokes a wide polyline as one self-intersecting outline, which is very slow for a curve
// that swings over the full height between neighbouring samples (hundreds of milliseconds), and even as
// separate round-capped segments it costs about 10 ms per curve at 1600 × 900. So curves of width 2 and
// more are rasterised here, column by column: the pen covers the union of one capsule (all points within
// w/2 of a segment) per segment, and for a polyline whose x never decreases the capsules that meet one
// pixel column overlap each other on it, so their union there is one vertical run. Every column is
// written once, as a single run.
//
// Device pixels. On a screen with more device pixels per logical pixel (devicePixelRatio s > 1) the same
// graph is painted a second time at the screen's resolution, into GraphDeviceBitmap, with the layout of
// the logical picture: every element covers the device pixels of the logical pixels it covers there,
// only finer: a device pixel belongs to the logical pixel that holds its centre, at whole and at
// fractional ratios alike. Axis-aligned lines and the grid are therefore filled as the rectangles of
// logical pixels they cover, scaled; curves are rasterised around the scaled points with the scaled
// pen, a point of an odd-width pen standing for the centre of its pixel and a point of an even-width
// pen for the pixel's top-left corner (which is where the rule above puts them); text and arrowheads
// are drawn by QPainter at the device resolution. GraphBitmap stays the logical picture: copying and
// saving take it.
#include "graph.h"

#include "evaluation.h"
#include "exactfunction.h"
#include "state.h"
#include "texts.h"
#include "windowseam.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPoint>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

QImage GraphBitmap;
QImage GraphDeviceBitmap;

QFont FontWithCellHeight(const QString &family, int cellHeight, bool bold) {
    // Fonts are asked for by name (fontconfig maps "Arial" to the metric-compatible Liberation Sans);
    // the largest pixel size whose line height fits the cell wins.
    QFont font(family);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    for (int pixelSize = cellHeight; pixelSize > 1; --pixelSize) {
        font.setPixelSize(pixelSize);
        if (QFontMetrics(font).height() <= cellHeight)
            break;
    }
    return font;
}

namespace {

constexpr int GraphLeft = 30;
constexpr int GraphTop = 30;
// Below this size the graph area is empty; such a bitmap only gets its background.
constexpr int MinPictureWidth = 71;
constexpr int MinPictureHeight = 61;

// Label font heights: the full character cell in pixels, internal leading included.
constexpr int LabelFontCellHeight = 16;
constexpr int BoldLabelFontCellHeight = 17;

// The densest screen the graph is painted for: a larger device pixel ratio is painted at this one and
// scaled by the toolkit, so that a bogus ratio cannot ask for a huge picture.
constexpr double MaxDevicePixelRatio = 8;

// Pixel rows and columns are held within ±2^22: far outside any bitmap, so a curve of absurd size still
// gives defined integer arithmetic and is simply clipped.
constexpr double PixelLimit = 4194304.0;

// Round to the nearest integer, ties to even (the default rounding mode of the FPU), as every pixel
// position of a value is rounded.
int Round(double value) {
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::nearbyint(std::clamp(value, -PixelLimit, PixelLimit)));
}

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


// The label fonts: regular or bold labels, and the bold axis names at the label height.
struct TGraphFonts {
    QFont Regular;
    QFont Bold;
    QFont BoldAtRegularSize;
};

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

// The painter's working storage, kept from call to call so that a repaint allocates nothing: the pens,
// the label fonts (chosen on first use, when the font database is there), the points of a one-pixel
// curve and the text of the approximation error. ResetGraphPainter gives all of it its start value.
struct TGraphPainterStore {
    TGraphPens Pens = StartGraphPens();
    std::optional<TGraphFonts> Fonts;
    std::array<QPoint, NumSamplePoints> Points{};
    QString ApproximationErrorString;
};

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

// The geometry of one call, in bitmap pixels (origin top left, y downward).
struct TGraphFrame {
    int GraphRight = 0;
    int GraphBottom = 0;
    int GraphWidth = 0;
    int GraphHeight = 0;
    int QuarterGraphWidth = 0;
    int HalfGraphWidth = 0;
    int HalfGraphHeight = 0;
    int GraphCenterX = 0;
    int GraphCenterY = 0;
    std::array<int, 5> XTickPos{}; // [1..4]
    float YScaleFactor = 0;
    int YTickDistance = 0; // the pixel height of 1
    // The level of the grid lines, the y ticks and their labels, and its pixel distance from the axis:
    // ±1 and YTickDistance unless a large sum brings ±1 too close to the axis (ComputeLabelLevel).
    double LabelLevel = 1;
    int LabelLevelDistance = 0;

    // The row of value v.
    int Row(double v) const { return GraphCenterY - Round(static_cast<double>(YScaleFactor) * v); }
};

TGraphFrame ComputeGeometry(int pictureWidth, int pictureHeight) {
    TGraphFrame g;
    g.GraphRight = pictureWidth - GraphLeft - 10;
    g.GraphBottom = pictureHeight - GraphTop;
    g.GraphWidth = g.GraphRight - GraphLeft + 1;
    g.GraphHeight = g.GraphBottom - GraphTop + 1;
    g.QuarterGraphWidth = g.GraphWidth / 4;
    g.HalfGraphWidth = g.GraphWidth / 2;
    g.HalfGraphHeight = g.GraphHeight / 2;
    g.GraphCenterX = GraphLeft + g.HalfGraphWidth;
    g.GraphCenterY = GraphTop + g.HalfGraphHeight;
    g.XTickPos[1] = GraphLeft + g.GraphWidth / 4;
    g.XTickPos[2] = GraphLeft + g.GraphWidth / 2;
    g.XTickPos[3] = GraphLeft + (3 * static_cast<long long>(g.GraphWidth)) / 4;
    g.XTickPos[4] = GraphLeft + g.GraphWidth;
    return g;
}

// Widens YMin/YMax over the harmonic curves (when they are shown) and fixes the vertical scale. The two
// candidates are compared in single precision, and the scale is kept as a float, so that a range a hair
// above 1 still gives the fixed scale of HalfGraphHeight pixels per unit.
void ComputeVerticalScale(TGraphFrame &g) {
    auto &s = Samples;
    if (View.ShowHarmonicsFlag) {
        const int count = std::clamp(s.HarmonicsGraphCount, 0, MaxHarmonicsGraphSlots);
        for (int i = 1; i <= count; ++i) {
            for (const double value : s.YHarmonicsFlt[i]) {
                s.YMin = std::min(s.YMin, value);
                s.YMax = std::max(s.YMax, value);
            }
        }
    }
    const double yRange = std::max(std::abs(s.YMax), std::abs(s.YMin));
    if (yRange < 1e-20) {
        g.YScaleFactor = static_cast<float>(g.HalfGraphHeight);
    } else {
        const float whole = static_cast<float>(g.HalfGraphHeight);
        const float shrunk = static_cast<float>(g.HalfGraphHeight / yRange);
        g.YScaleFactor = shrunk < whole ? shrunk : whole;
    }
    g.YTickDistance = Round(g.YScaleFactor);
}

// The grid lines, ticks and labels stand at ±1. A large sum shrinks the scale until "+1", "0" and "–1"
// would overlap beside the axis; then they move to the smallest level of the series 1, 2, 5, 10, 20, 50,
// ... that lies a label's height or more from the axis, and that still lies inside the graph area.
// While ±1 is far enough from the axis, nothing changes.
void ComputeLabelLevel(TGraphFrame &g) {
    g.LabelLevel = 1;
    g.LabelLevelDistance = g.YTickDistance;
    const int labelHeight = Settings.GraphFontBold ? BoldLabelFontCellHeight : LabelFontCellHeight;
    if (g.YTickDistance >= labelHeight)
        return;
    for (double decade = 1; decade < 1e300; decade *= 10) {
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            const double level = mantissa * decade;
            const int distance = Round(static_cast<double>(g.YScaleFactor) * level);
            if (distance > g.HalfGraphHeight)
                return;
            if (distance >= labelHeight) {
                g.LabelLevel = level;
                g.LabelLevelDistance = distance;
                return;
            }
        }
    }
}

// "+1" or "–1" (en dash), and the same for another level, written as a whole number.
QString LevelLabel(QChar sign, double level) {
    QString text(sign);
    if (level < 1e15)
        text += QString::number(static_cast<qint64>(level));
    else
        text += QString::number(level, 'g', 1);
    return text;
}

// A picture as painted by both QPainter and our own pixel writers. QPainter's raster engine writes straight
// into the image memory, so both can work on it in turn while the painter is active. Positions are
// logical pixels; Scale device pixels make one logical pixel (1 for GraphBitmap).
struct TCanvas {
    QPainter &Painter;
    std::uint32_t *Bits;
    qsizetype Stride; // in pixels
    int Width;        // device pixels
    int Height;
    double Scale;

    // The device column (or row) where logical pixel v begins: the first whose centre lies at or after
    // the logical edge, as the curves' rasteriser counts it too, so that a curve and a line on the same
    // logical row cover the same device rows at every ratio.
    long long DeviceEdge(long long v) const {
        return Scale == 1 ? v : static_cast<long long>(std::ceil(Scale * static_cast<double>(v) - 0.5));
    }

    // Fills the logical pixels [left, right) × [top, bottom), clipped to the picture.
    void FillRect(long long left, long long top, long long right, long long bottom, std::uint32_t pixel) {
        const long long x0 = std::max(0LL, DeviceEdge(left));
        const long long x1 = std::min<long long>(Width, DeviceEdge(right));
        const long long y0 = std::max(0LL, DeviceEdge(top));
        const long long y1 = std::min<long long>(Height, DeviceEdge(bottom));
        for (long long y = y0; y < y1; ++y)
            std::fill(Bits + y * Stride + x0, Bits + y * Stride + std::max(x0, x1), pixel);
    }
};

// A horizontal or vertical line from a to b with flat ends, as QPainter's aliased pens draw it: along the
// line the pixels from the smaller end up to, not including, the larger one; across it a line of width w
// on row (column) p covers p − w div 2 .. p + (w − 1) div 2, width 0 being the one-pixel line. A line of
// no length is one pixel for the thinnest pens and nothing for wider ones.
void FillStraightLine(TCanvas &canvas, QLine line, int width, std::uint32_t pixel) {
    const long long w = std::max(width, 1);
    const long long x0 = std::min(line.x1(), line.x2());
    const long long x1 = std::max(line.x1(), line.x2());
    const long long y0 = std::min(line.y1(), line.y2());
    const long long y1 = std::max(line.y1(), line.y2());
    if (x0 == x1 && y0 == y1) {
        if (width <= 1)
            canvas.FillRect(x0, y0, x0 + 1, y0 + 1, pixel);
    } else if (y0 == y1) {
        canvas.FillRect(x0, y0 - w / 2, x1, y0 - w / 2 + w, pixel);
    } else if (x0 == x1) {
        canvas.FillRect(x0 - w / 2, y0, x0 - w / 2 + w, y1, pixel);
    }
}

// A dotted one-pixel row from (left, y) rightwards to right, not included: every other pixel, the first
// one lit, as QPainter's dash pattern {1, 1} draws it; a row of no length is its one pixel.
void FillDottedRow(TCanvas &canvas, int left, int right, int y, std::uint32_t pixel) {
    if (left == right)
        canvas.FillRect(left, y, left + 1, y + 1, pixel);
    for (int x = left; x < right; x += 2)
        canvas.FillRect(x, y, x + 1, y + 1, pixel);
}

// The rows [lo, hi) (as real numbers) of column X covered by the capsule of radius r around the segment
// from (xa, ya) to (xb, yb), xa ≤ xb, merged into [lo, hi]. The capsule is the strip around the segment's
// line cut to the segment's length, plus a disc at each end. Pieces of no height (a column that only
// touches the capsule's edge) cover no pixel and are left out, so that they cannot join two runs.
inline void MergeCapsuleColumn(double X, double xa, double ya, double xb, double yb, double r, double &lo,
                               double &hi) {
    auto merge = [&](double top, double bottom) {
        if (top < bottom) {
            lo = std::min(lo, top);
            hi = std::max(hi, bottom);
        }
    };
    auto disc = [&](double cx, double cy) {
        const double d = X - cx;
        if (d > -r && d < r) {
            const double h = std::sqrt(r * r - d * d);
            merge(cy - h, cy + h);
        }
    };
    disc(xa, ya);
    disc(xb, yb);

    const double dx = xb - xa;
    const double dy = yb - ya;
    if (dx == 0) {
        // A vertical segment: its strip covers the columns [xa − r, xa + r).
        if (X - xa >= -r && X - xa < r)
            merge(std::min(ya, yb), std::max(ya, yb));
        return;
    }
    const double slope = dy / dx;
    const double centre = ya + slope * (X - xa);
    const double halfHeight = r * std::sqrt(1 + slope * slope);
    double top = centre - halfHeight;
    double bottom = centre + halfHeight;
    // Cut to the segment's length: 0 ≤ (X − xa)·dx + (y − ya)·dy ≤ dx² + dy².
    const double u = (X - xa) * dx;
    const double lengthSquared = dx * dx + dy * dy;
    if (dy == 0) {
        if (u < 0 || u > lengthSquared)
            return;
    } else {
        double y1 = ya - u / dy;
        double y2 = ya + (lengthSquared - u) / dy;
        if (y1 > y2)
            std::swap(y1, y2);
        top = std::max(top, y1);
        bottom = std::min(bottom, y2);
    }
    merge(top, bottom);
}

// Strokes the polyline (xs[k], ys[k]), k = 0..count−1, in device pixels, whose x never decreases, with a
// round-capped, round-joined pen of radius r. Pixel (c, row) is painted when the point (c, row) lies
// inside the pen's area, rows counted half-open: lo ≤ row < hi. The runs of a few neighbouring columns
// are found first and then written row by row, which keeps the writes of a tall curve within a few
// cache lines instead of one per row and column.
void FillWidePolyline(TCanvas &canvas, const double *xs, const double *ys, int count, double r,
                      std::uint32_t pixel) {
    if (count < 2)
        return;
    constexpr int BatchColumns = 16;
    std::array<int, BatchColumns> tops{};
    std::array<int, BatchColumns> bottoms{};
    const int segments = count - 1;
    const int firstColumn = std::max(0, static_cast<int>(std::ceil(xs[0] - r)));
    const int lastColumn = std::min(canvas.Width - 1, static_cast<int>(std::floor(xs[count - 1] + r)));
    int firstSegment = 0;
    for (int batch = firstColumn; batch <= lastColumn; batch += BatchColumns) {
        const int columns = std::min(BatchColumns, lastColumn - batch + 1);
        int rowMin = canvas.Height;
        int rowMax = -1;
        for (int i = 0; i < columns; ++i) {
            const int c = batch + i;
            // Segments whose capsule ends left of this column never return.
            while (firstSegment < segments - 1 && xs[firstSegment + 1] + r < c)
                ++firstSegment;
            double lo = HUGE_VAL;
            double hi = -HUGE_VAL;
            for (int k = firstSegment; k < segments && xs[k] - r <= c; ++k)
                MergeCapsuleColumn(c, xs[k], ys[k], xs[k + 1], ys[k + 1], r, lo, hi);
            tops[i] = 0;
            bottoms[i] = -1;
            if (!(lo < hi))
                continue;
            tops[i] = std::max(0, static_cast<int>(std::ceil(lo)));
            bottoms[i] = std::min(canvas.Height - 1, static_cast<int>(std::ceil(hi)) - 1);
            if (tops[i] <= bottoms[i]) {
                rowMin = std::min(rowMin, tops[i]);
                rowMax = std::max(rowMax, bottoms[i]);
            }
        }
        for (int row = rowMin; row <= rowMax; ++row) {
            std::uint32_t *p = canvas.Bits + row * canvas.Stride + batch;
            for (int i = 0; i < columns; ++i)
                if (row >= tops[i] && row <= bottoms[i])
                    p[i] = pixel;
        }
    }
}

// Strokes the polyline with a one-pixel pen through QPainter's cosmetic stroker. Four or more neighbouring
// points in the same column (a picture narrower than the 1001 samples) are merged into one vertical run:
// first, lowest, highest and last point of the run light the same pixels as all of them. So no run adds
// more points than it has, and the fixed array of 1001 points always suffices.
void DrawThinPolyline(TCanvas &canvas, const int *xs, const int *ys, int count, const QPen &pen) {
    std::array<QPoint, NumSamplePoints> &points = Store().Points;
    int n = 0;
    auto addPoint = [&](int x, int y) {
        if (n == 0 || points[n - 1] != QPoint(x, y))
            points[n++] = QPoint(x, y);
    };
    for (int j = 0; j < count;) {
        const int x = xs[j];
        int k = j;
        int yMin = ys[j];
        int yMax = ys[j];
        while (k + 1 < count && xs[k + 1] == x) {
            ++k;
            yMin = std::min(yMin, ys[k]);
            yMax = std::max(yMax, ys[k]);
        }
        if (k - j < 3) {
            for (int m = j; m <= k; ++m)
                addPoint(x, ys[m]);
        } else {
            addPoint(x, ys[j]);
            addPoint(x, yMin);
            addPoint(x, yMax);
            addPoint(x, ys[k]);
        }
        j = k + 1;
    }
    canvas.Painter.setPen(pen);
    if (n == 1)
        canvas.Painter.drawPoint(points[0]);
    else
        canvas.Painter.drawPolyline(points.data(), n);
}

// A curve or line of the graph: solid, round end caps, the colour of its role's pen. The logical picture
// leaves one-pixel curves to QPainter's cosmetic stroker; every other curve, and every curve of a device
// picture, is rasterised here at the device resolution.
void DrawCurve(TCanvas &canvas, const int *xs, const int *ys, int count, int width, const QPen &pen) {
    if (count < 1)
        return;
    if (width <= 1 && canvas.Scale == 1) {
        DrawThinPolyline(canvas, xs, ys, count, pen);
        return;
    }
    // The rasteriser tests each pixel at its integer position, which stands for the pixel's centre, half
    // a pixel in. On a device picture a point of an odd-width pen is the centre of its logical pixel,
    // s · (x + 1/2) device units in, and a point of an even-width pen the pixel's top-left corner, s · x;
    // both go half a device pixel back to meet the rasteriser (at a fractional ratio that half pixel
    // decides on which device row a line's edge falls). The logical picture (s = 1) leaves the even pen's
    // point on the pixel: on straight runs that lights the same pixels, and its slanted curves stay put.
    static std::array<double, NumSamplePoints> deviceXs;
    static std::array<double, NumSamplePoints> deviceYs;
    const int w = std::max(width, 1);
    const double s = canvas.Scale;
    const double offset = w % 2 == 1 ? (s - 1) / 2 : (s == 1 ? 0 : -0.5);
    const int n = std::min(count, NumSamplePoints);
    for (int k = 0; k < n; ++k) {
        deviceXs[k] = s * xs[k] + offset;
        deviceYs[k] = s * ys[k] + offset;
    }
    FillWidePolyline(canvas, deviceXs.data(), deviceYs.data(), n, s * w / 2, 0xFF000000u | pen.color().rgb());
}

void DrawSampledCurve(TCanvas &canvas, const TSamplePixels &rows, int width, const QPen &pen) {
    DrawCurve(canvas, Geometry.XInt.data(), rows.data(), NumSamplePoints, width, pen);
}

// The exact function. Cosine, sine and |sine| are drawn through their samples, and so is the function
// a user-defined set was made from; triangle, sawtooth and square wave as their exact corner
// polylines, which keep the jumps vertical and the corners sharp.
void DrawFunction(TCanvas &canvas, const TGraphFrame &g) {
    const auto set = Coefficients.FourierCoefficientSet;
    const int width = Settings.FunctionWidth;
    const QPen &pen = GraphPens().Function;
    if (set == FourierCoefficientSetCosine || set == FourierCoefficientSetSine ||
        set == FourierCoefficientSetSineAbsolute || set == FourierCoefficientSetUserFunction) {
        for (int j = 0; j < NumSamplePoints; ++j)
            Geometry.FInt[j] = g.Row(Samples.FFlt[j]);
        DrawSampledCurve(canvas, Geometry.FInt, width, pen);
        return;
    }

    const int L = GraphLeft;
    const int Rt = g.GraphRight;
    const int C = g.GraphCenterY;
    const int CX = g.GraphCenterX;
    const int Q = g.QuarterGraphWidth;
    const int H = g.HalfGraphWidth;
    const int R = g.YTickDistance;
    const int E = Round(Samples.FFlt[NumFunctionValues] * static_cast<double>(g.YScaleFactor));
    const int zoom = View.XZoomFactorIndex;

    std::array<int, 6> xs{};
    std::array<int, 6> ys{};
    int count = 0;
    auto point = [&](int x, int y) {
        xs[count] = x;
        ys[count] = y;
        ++count;
    };
    switch (set) {
    case FourierCoefficientSetTriangle:
        if (zoom == 1) {
            point(L, C); point(L + Q, C - R); point(Rt - Q, C + R); point(Rt, C);
        } else if (zoom == 2) {
            point(L, C); point(L + H, C - R); point(Rt, C);
        } else {
            point(L, C); point(Rt, C - E);
        }
        break;
    case FourierCoefficientSetSawtooth:
        if (zoom == 1) {
            point(L, C); point(L, C + R); point(Rt, C - R); point(Rt, C);
        } else if (zoom == 2) {
            point(L, C); point(L, C + R); point(Rt, C);
        } else {
            point(L, C); point(L, C + R); point(Rt, C - E);
        }
        break;
    case FourierCoefficientSetSquareWave:
        if (zoom == 1) {
            point(L, C); point(L, C - R); point(CX, C - R); point(CX, C + R); point(Rt, C + R); point(Rt, C);
        } else if (zoom == 2) {
            point(L, C); point(L, C - R); point(Rt, C - R); point(Rt, C);
        } else {
            point(L, C); point(L, C - R); point(Rt, C - R);
        }
        break;
    default: break;
    }
    DrawCurve(canvas, xs.data(), ys.data(), count, width, pen);
}

// The harmonic curves and the constant term. All of them or none: when more coefficients are non-zero
// than curves may be drawn, a selection of them would mislead.
void DrawHarmonics(TCanvas &canvas, const TGraphFrame &g) {
    const auto &s = Samples;
    const auto &e = Editor;
    const TGraphPens &pens = GraphPens();
    if (!View.ShowHarmonicsFlag || Settings.MaxHarmonicsGraphCount <= 0 || Coefficients.LastMaxHarmonic <= -1 ||
        GetPotentialHarmonicsGraphCount() > s.EffectiveMaxHarmonicsGraphCount)
        return;

    auto fillRows = [&](int i) {
        for (int j = 0; j < NumSamplePoints; ++j)
            Geometry.YInt[j] = g.Row(s.YHarmonicsFlt[i][j]);
    };
    const int count = std::clamp(s.HarmonicsGraphCount, 0, MaxHarmonicsGraphSlots);
    int highlighted = 0;
    for (int i = 1; i <= count; ++i) {
        if (e.HarmonicsColRowValid && s.HarmonicsGraphCol[i] == e.HarmonicsCol &&
            s.HarmonicsGraphRow[i] == e.HarmonicsRow) {
            highlighted = i; // drawn last, over the others
            continue;
        }
        fillRows(i);
        DrawSampledCurve(canvas, Geometry.YInt, Settings.HarmonicsWidth, pens.Harmonics);
    }
    if (highlighted > 0) {
        fillRows(highlighted);
        if (View.HighlightSelectedHarmonicFlag)
            DrawSampledCurve(canvas, Geometry.YInt, Settings.HighlightedHarmonicWidth, pens.Highlighted);
        else
            DrawSampledCurve(canvas, Geometry.YInt, Settings.HarmonicsWidth, pens.Harmonics);
    }

    const double a0 = Coefficients.A[0];
    if (a0 != 0) {
        const int row = g.Row(a0 * Coefficients.ForeFactor);
        const std::array<int, 2> xs{Geometry.XInt[0], Geometry.XInt[NumFunctionValues]};
        const std::array<int, 2> ys{row, row};
        // The a[0] cell has no curve of its own; selecting it highlights this line, whatever the
        // highlight flag says.
        const bool selected = e.HarmonicsColRowValid && e.HarmonicsCol == 1 && e.HarmonicsRow == 1;
        DrawCurve(canvas, xs.data(), ys.data(), 2,
                  selected ? Settings.HighlightedHarmonicWidth : Settings.HarmonicsWidth,
                  selected ? pens.Highlighted : pens.Harmonics);
    }
}

const TGraphFonts &GraphFonts() {
    std::optional<TGraphFonts> &fonts = Store().Fonts;
    if (!fonts) {
        const QString arial = QStringLiteral("Arial");
        fonts = TGraphFonts{FontWithCellHeight(arial, LabelFontCellHeight, false),
                            FontWithCellHeight(arial, BoldLabelFontCellHeight, true),
                            FontWithCellHeight(arial, LabelFontCellHeight, true)};
    }
    return *fonts;
}

// Text with its top-left corner at (left, top).
void DrawTextAt(QPainter &painter, const QFontMetrics &metrics, int left, int top, const QString &text) {
    painter.drawText(left, top + metrics.ascent(), text);
}

// ApproximationErrorText followed by the error in the pattern "0.000000": at least one integer digit,
// six decimals, the user's decimal separator (the number format read at start). std::to_chars rounds
// correctly and ignores the C locale, which QCoreApplication sets from the environment. The string is
// reused from call to call.
const QString &ApproximationErrorString() {
    QString &text = Store().ApproximationErrorString;
    if (text.capacity() < 80)
        text.reserve(80);
    text.resize(0);
    text.append(ApproximationErrorText[Language]);
    std::array<char, 400> digits{}; // 309 integer digits of DBL_MAX, the point and six decimals
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(),
                                      Samples.ApproximationError, std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        return text;
    const QChar decimalSeparator = MainWindow.MyFormatSettings.DecimalSeparator;
    for (const char *c = digits.data(); c != result.ptr; ++c)
        text.append(*c == '.' ? decimalSeparator : QChar::fromLatin1(*c));
    return text;
}

void DrawTexts(QPainter &painter, const TGraphFrame &g) {
    static const QString MinusOne = QStringLiteral(u"\u20131"); // en dash, then 1
    static const QString Zero = QStringLiteral("0");
    static const QString PlusOne = QStringLiteral("+1");
    static const QString NameX = QStringLiteral("x");
    static const QString NameY = QStringLiteral("y");

    const TGraphFonts &fonts = GraphFonts();
    const bool bold = Settings.GraphFontBold;
    const QFont &labelFont = bold ? fonts.Bold : fonts.Regular;
    const QFontMetrics labelMetrics(labelFont);
    painter.setPen(GraphPens().Text);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(labelFont);

    // y labels; the bold digits are wider, so "–1" and "0" start one pixel further left. Labels of a
    // larger level end where "+1" and "–1" end.
    const int C = g.GraphCenterY;
    const int T = g.LabelLevelDistance;
    const bool designedLevel = g.LabelLevel == 1;
    const QString minus = designedLevel ? MinusOne : LevelLabel(MinusOne[0], g.LabelLevel);
    const QString plus = designedLevel ? PlusOne : LevelLabel(PlusOne[0], g.LabelLevel);
    const int minusShift = designedLevel ? 0 : labelMetrics.horizontalAdvance(minus) - labelMetrics.horizontalAdvance(MinusOne);
    const int plusShift = designedLevel ? 0 : labelMetrics.horizontalAdvance(plus) - labelMetrics.horizontalAdvance(PlusOne);
    DrawTextAt(painter, labelMetrics, GraphLeft + (bold ? -21 : -20) - minusShift, C + T - 8, minus);
    DrawTextAt(painter, labelMetrics, GraphLeft + (bold ? -14 : -13), C - 8, Zero);
    DrawTextAt(painter, labelMetrics, GraphLeft - 21 - plusShift, C - T - 8, plus);

    // x labels, centred under their ticks.
    for (int k = 1; k <= 4; ++k) {
        const QString &label = Geometry.XAxisLabel[k];
        DrawTextAt(painter, labelMetrics, g.XTickPos[k] - labelMetrics.horizontalAdvance(label) / 2, C + 7, label);
    }

    // The approximation error, right-aligned 10 pixels from the right edge, its cell ending 8 pixels
    // above the bottom edge. Only a set whose exact function is known has one (not typed or loaded
    // coefficients).
    if (View.ShowApproximationErrorFlag && ExactFunction(Coefficients.FourierCoefficientSet)) {
        const QString &text = ApproximationErrorString();
        DrawTextAt(painter, labelMetrics, Geometry.PictureWidth - 10 - labelMetrics.horizontalAdvance(text),
                   Geometry.PictureHeight - 8 - labelMetrics.height(), text);
    }

    // Axis names, always bold.
    const QFont &nameFont = bold ? fonts.Bold : fonts.BoldAtRegularSize;
    const QFontMetrics nameMetrics(nameFont);
    painter.setFont(nameFont);
    DrawTextAt(painter, nameMetrics, g.GraphRight + 24, C - 9, NameX);
    DrawTextAt(painter, nameMetrics, GraphLeft - 17, GraphTop - 25, NameY);
}

void PaintGraph(TCanvas &canvas, const TGraphFrame &g) {
    QPainter &painter = canvas.Painter;
    const int C = g.GraphCenterY;
    const int T = g.LabelLevelDistance;
    const int axesWidth = std::max(0, Settings.AxesWidth);
    const std::uint32_t gridPixel = PixelOf(Settings.GridLineColor);
    const std::uint32_t axesPixel = PixelOf(Settings.AxesColor);
    const TGraphPens &pens = GraphPens();

    // Grid lines at +1 and −1 only (or at the label level, see ComputeLabelLevel). A one-pixel flat-capped line stops short of its end point.
    for (const int row : {C + T, C - T}) {
        if (Settings.GridLineDotted)
            FillDottedRow(canvas, GraphLeft + 1, g.GraphRight, row, gridPixel);
        else
            FillStraightLine(canvas, QLine(GraphLeft + 1, row, g.GraphRight, row), 1, gridPixel);
    }

    if (View.ShowFunctionFlag && ExactFunction(Coefficients.FourierCoefficientSet))
        DrawFunction(canvas, g);

    DrawHarmonics(canvas, g);

    if (View.ShowFourierSeriesFlag) {
        for (int j = 0; j < NumSamplePoints; ++j)
            Geometry.YInt[j] = g.Row(Samples.YFlt[j]);
        DrawSampledCurve(canvas, Geometry.YInt, Settings.FourierSeriesWidth, pens.Series);
    }

    // Axes with flat ends; the x axis sticks out 10 pixels right of the window, the y axis 10 pixels
    // above and below the graph area.
    FillStraightLine(canvas, QLine(g.GraphRight + 10, C, GraphLeft - 5, C), axesWidth, axesPixel);
    FillStraightLine(canvas, QLine(GraphLeft, g.GraphBottom + 10, GraphLeft, GraphTop - 10), axesWidth, axesPixel);

    // Arrowheads, filled triangles that grow with the axes width. Their corners name pixels: on a device
    // picture they stand at the centres of those pixels' blocks.
    const int w = 2 * (axesWidth / 2);
    const double centre = (canvas.Scale - 1) / 2 / canvas.Scale;
    painter.translate(centre, centre);
    painter.setPen(pens.Hairline);
    painter.setBrush(pens.Hairline.color());
    const std::array<QPoint, 3> xArrow{QPoint(g.GraphRight + 20, C), QPoint(g.GraphRight + 10, C - 2 - w),
                                       QPoint(g.GraphRight + 10, C + 1 + axesWidth)};
    const std::array<QPoint, 3> yArrow{QPoint(GraphLeft, GraphTop - 20), QPoint(GraphLeft - 2 - w, GraphTop - 10),
                                       QPoint(GraphLeft + 1 + axesWidth, GraphTop - 10)};
    painter.drawPolygon(xArrow.data(), 3, Qt::WindingFill);
    painter.drawPolygon(yArrow.data(), 3, Qt::WindingFill);
    painter.setBrush(Qt::NoBrush);
    painter.resetTransform();

    // Ticks at y = −1 and +1 (or the label level), and at the quarters of the x window.
    FillStraightLine(canvas, QLine(GraphLeft - 5, C + T, GraphLeft, C + T), 1, axesPixel);
    FillStraightLine(canvas, QLine(GraphLeft - 5, C - T, GraphLeft, C - T), 1, axesPixel);
    for (int k = 1; k <= 4; ++k)
        FillStraightLine(canvas, QLine(g.XTickPos[k], C + 5, g.XTickPos[k], C), axesWidth, axesPixel);

    // Text needs the font database of a GUI application; a computation run without one (as some tests
    // do) gets the picture without its labels.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        DrawTexts(painter, g);
}

// Paints one picture of the graph: the logical one at scale 1 or a device one at the screen's ratio.
// QPainter works in logical pixels on both (the device picture carries its ratio); our own pixel writers
// are told the scale.
void PaintPicture(QImage &picture, double scale, const TGraphFrame &g) {
    picture.fill(PixelOf(Settings.BackgroundColor));
    if (Geometry.PictureWidth < MinPictureWidth || Geometry.PictureHeight < MinPictureHeight)
        return;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    TCanvas canvas{painter,
                   reinterpret_cast<std::uint32_t *>(picture.bits()),
                   picture.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t)),
                   picture.width(),
                   picture.height(),
                   scale};
    PaintGraph(canvas, g);
}

// A bitmap the rasteriser can write to: 32 bits per pixel, 0xAARRGGBB, opaque pixels stored as they are.
bool IsPaintableFormat(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

QColor QColorOf(TColor color) { return QColor::fromRgb(PixelOf(color)); }

// The placement of the last paint, for LastGraphPlacement.
namespace {
TGraphPlacement LastPlacement;
}

void ResetGraphPainter() {
    GraphBitmap = QImage();
    GraphDeviceBitmap = QImage();
    Store() = TGraphPainterStore();
    LastPlacement = {};
}

TGraphPlacement LastGraphPlacement() { return LastPlacement; }

void DrawGraph() {
    const int pictureWidth = Geometry.PictureWidth;
    const int pictureHeight = Geometry.PictureHeight;
    if (GraphBitmap.width() != pictureWidth || GraphBitmap.height() != pictureHeight ||
        !IsPaintableFormat(GraphBitmap.format()))
        GraphBitmap = QImage(pictureWidth, pictureHeight, QImage::Format_RGB32);

    // Geometry and vertical scale come first: the widening of YMin/YMax is part of every call.
    TGraphFrame g = ComputeGeometry(pictureWidth, pictureHeight);
    for (int j = 0; j < NumSamplePoints; ++j)
        Geometry.XInt[j] = GraphLeft + static_cast<int>((j * static_cast<long long>(g.GraphWidth)) / NumFunctionValues);
    ComputeVerticalScale(g);
    ComputeLabelLevel(g);
    LastPlacement = {GraphLeft, g.GraphWidth, GraphTop, g.GraphBottom, g.GraphCenterY, g.YScaleFactor};

    ConfigurePens();
    if (!GraphBitmap.isNull())
        PaintPicture(GraphBitmap, 1, g);

    // The screen's picture, when the screen has more device pixels than logical ones.
    const double ratio = std::isnan(Geometry.PictureDevicePixelRatio)
                             ? 1
                             : std::min(Geometry.PictureDevicePixelRatio, MaxDevicePixelRatio);
    if (ratio > 1 && !GraphBitmap.isNull()) {
        const int deviceWidth = static_cast<int>(std::floor(ratio * pictureWidth + 0.5));
        const int deviceHeight = static_cast<int>(std::floor(ratio * pictureHeight + 0.5));
        if (GraphDeviceBitmap.width() != deviceWidth || GraphDeviceBitmap.height() != deviceHeight ||
            GraphDeviceBitmap.devicePixelRatio() != ratio || !IsPaintableFormat(GraphDeviceBitmap.format())) {
            GraphDeviceBitmap = QImage(deviceWidth, deviceHeight, QImage::Format_RGB32);
            GraphDeviceBitmap.setDevicePixelRatio(ratio);
        }
        if (!GraphDeviceBitmap.isNull())
            PaintPicture(GraphDeviceBitmap, ratio, g);
    } else if (!GraphDeviceBitmap.isNull()) {
        GraphDeviceBitmap = QImage();
    }

    if (MainWindowSeam)
        MainWindowSeam->GraphRepainted();
}
