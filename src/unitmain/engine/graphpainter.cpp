// SPDX-License-Identifier: GPL-3.0-or-later
// The graph painter: DrawGraph paints the whole graph into GraphBitmap from the sampled curves; every
// action that changes the picture (zoom, view options, coefficients, window size, settings) ends in it.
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
#include "graph.h"

#include "evaluation.h"
#include "exactfunction.h"
#include "rasteriser.h"
#include "seriesseam.h"
#include "state.h"
#include "texts.h"
#include "unitcharconv.h"
#include "windowseam.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <array>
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

// What the painter knows of a picture it painted: which image it was (QImage::cacheKey, which changes
// whenever anything else writes to it), on which background, and where it painted over that background
// (Painted[Last]; the other record takes the next paint). The queue of its pixel writers.
struct TPictureRecord {
    qint64 CacheKey = 0;
    std::uint32_t Background = 0;
    std::array<TPaintedArea, 2> Painted;
    int Last = 0;
    TPaintQueue Queue;
};

// The painter's working storage, kept from call to call so that a repaint allocates nothing: the pens,
// the label fonts (chosen on first use, when the font database is there), the text of the approximation
// error and the records of the two pictures. ResetGraphPainter gives all of it its start value.
struct TGraphPainterStore {
    TGraphPens Pens = StartGraphPens();
    std::optional<TGraphFonts> Fonts;
    QString ApproximationErrorString;
    TPictureRecord Logical;
    TPictureRecord Device;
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

// Text with its top-left corner at (left, top), advance pixels wide. Glyphs may reach a little beyond
// their cell, so the area recorded as painted has a margin of half the cell height all round.
void DrawTextAt(TCanvas &canvas, const QFontMetrics &metrics, int left, int top, const QString &text, int advance) {
    canvas.Painter.drawText(left, top + metrics.ascent(), text);
    const int margin = metrics.height() / 2 + 1;
    canvas.MarkPainted(QRect(left, top, advance, metrics.height()).adjusted(-margin, -margin, margin, margin));
}

void DrawTextAt(TCanvas &canvas, const QFontMetrics &metrics, int left, int top, const QString &text) {
    DrawTextAt(canvas, metrics, left, top, text, metrics.horizontalAdvance(text));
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
    const auto result = UnitCharConv::ToCharsFixed(digits.data(), digits.data() + digits.size(),
                                                   Samples.ApproximationError, 6);
    if (result.ec != std::errc())
        return text;
    const QChar decimalSeparator = MainWindow.MyFormatSettings.DecimalSeparator;
    for (const char *c = digits.data(); c != result.ptr; ++c)
        text.append(*c == '.' ? decimalSeparator : QChar::fromLatin1(*c));
    return text;
}

void DrawTexts(TCanvas &canvas, const TGraphFrame &g) {
    static const QString MinusOne = QStringLiteral(u"\u20131"); // en dash, then 1
    static const QString Zero = QStringLiteral("0");
    static const QString PlusOne = QStringLiteral("+1");
    static const QString NameX = QStringLiteral("x");
    static const QString NameY = QStringLiteral("y");

    const TGraphFonts &fonts = GraphFonts();
    const bool bold = Settings.GraphFontBold;
    const QFont &labelFont = bold ? fonts.Bold : fonts.Regular;
    const QFontMetrics labelMetrics(labelFont);
    QPainter &painter = canvas.Painter;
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
    DrawTextAt(canvas, labelMetrics, GraphLeft + (bold ? -21 : -20) - minusShift, C + T - 8, minus);
    DrawTextAt(canvas, labelMetrics, GraphLeft + (bold ? -14 : -13), C - 8, Zero);
    DrawTextAt(canvas, labelMetrics, GraphLeft - 21 - plusShift, C - T - 8, plus);

    // x labels, centred under their ticks.
    for (int k = 1; k <= 4; ++k) {
        const QString &label = Geometry.XAxisLabel[k];
        const int advance = labelMetrics.horizontalAdvance(label);
        DrawTextAt(canvas, labelMetrics, g.XTickPos[k] - advance / 2, C + 7, label, advance);
    }

    // The approximation error, right-aligned 10 pixels from the right edge, its cell ending 8 pixels
    // above the bottom edge. Only a set whose exact function is known has one (not typed or loaded
    // coefficients).
    const int errorTop = Geometry.PictureHeight - 8 - labelMetrics.height();
    int noteRight = Geometry.PictureWidth - 10;
    if (View.ShowApproximationErrorFlag && ExactFunction(Coefficients.FourierCoefficientSet)) {
        const QString &text = ApproximationErrorString();
        const int advance = labelMetrics.horizontalAdvance(text);
        DrawTextAt(canvas, labelMetrics, noteRight - advance, errorTop, text, advance);
        noteRight -= advance + 16;
    }
    // A smoothing in force is named beside the error, so that the picture is never taken for the plain
    // sum; on the error's row when it fits right of the y axis, else one row above.
    if (SeriesSeam) {
        const QString note = SeriesSeam->GraphNote(Language);
        if (!note.isEmpty()) {
            const int width = labelMetrics.horizontalAdvance(note);
            if (noteRight - width >= GraphLeft + 10)
                DrawTextAt(canvas, labelMetrics, noteRight - width, errorTop, note, width);
            else
                DrawTextAt(canvas, labelMetrics, Geometry.PictureWidth - 10 - width, errorTop - labelMetrics.height(),
                           note, width);
        }
    }

    // Axis names, always bold.
    const QFont &nameFont = bold ? fonts.Bold : fonts.BoldAtRegularSize;
    const QFontMetrics nameMetrics(nameFont);
    painter.setFont(nameFont);
    DrawTextAt(canvas, nameMetrics, g.GraphRight + 24, C - 9, NameX);
    DrawTextAt(canvas, nameMetrics, GraphLeft - 17, GraphTop - 25, NameY);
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

    // One more curve when another module asks for it (the error f(x) − s(x)), one pixel wide, over the
    // others and over the x axis, along which most of it runs.
    TColor extraColor = 0;
    if (const TSampleValues *extra = SeriesSeam ? SeriesSeam->ExtraCurve(extraColor) : nullptr) {
        for (int j = 0; j < NumSamplePoints; ++j)
            Geometry.YInt[j] = g.Row((*extra)[j]);
        const QPen pen(QColorOf(extraColor), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        DrawSampledCurve(canvas, Geometry.YInt, 1, pen);
    }

    // Arrowheads, filled triangles that grow with the axes width. Their corners name pixels: on a device
    // picture they stand at the centres of those pixels' blocks.
    const int w = 2 * (axesWidth / 2);
    const double centre = (canvas.Scale - 1) / 2 / canvas.Scale;
    canvas.Flush();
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
    for (const auto *arrow : {&xArrow, &yArrow}) {
        QRect box((*arrow)[0], QSize(1, 1));
        for (const QPoint &corner : *arrow)
            box |= QRect(corner, QSize(1, 1));
        canvas.MarkPainted(box.adjusted(-1, -1, 1, 1));
    }

    // Ticks at y = −1 and +1 (or the label level), and at the quarters of the x window.
    FillStraightLine(canvas, QLine(GraphLeft - 5, C + T, GraphLeft, C + T), 1, axesPixel);
    FillStraightLine(canvas, QLine(GraphLeft - 5, C - T, GraphLeft, C - T), 1, axesPixel);
    for (int k = 1; k <= 4; ++k)
        FillStraightLine(canvas, QLine(g.XTickPos[k], C + 5, g.XTickPos[k], C), axesWidth, axesPixel);

    // Text needs the font database of a GUI application; a computation run without one (as some tests
    // do) gets the picture without its labels.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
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
void PaintPicture(QImage &picture, double scale, const TGraphFrame &g, TPictureRecord &record) {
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
    if (Geometry.PictureWidth >= MinPictureWidth && Geometry.PictureHeight >= MinPictureHeight) {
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
        PaintPicture(GraphBitmap, 1, g, Store().Logical);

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
            PaintPicture(GraphDeviceBitmap, ratio, g, Store().Device);
    } else if (!GraphDeviceBitmap.isNull()) {
        GraphDeviceBitmap = QImage();
    }

    if (MainWindowSeam)
        MainWindowSeam->GraphRepainted();
}
