// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the graph painter, pixel by pixel: scale and grid lines, the corner polylines of the jump
// functions, pen widths, harmonics with their highlight and their all-or-none rule, the constant term,
// axes and arrowheads, labels and the approximation error, and bitmaps too small for a graph.
#include "testsupport.h"

#include "unitmain/engine/graphlayout.h"
#include "unitmain/engine/sound.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace TestSupport;

namespace {

// A picture whose graph area is easy to check by hand: GraphWidth = 1069 − 40 − 30 + 1 = 1000, so sample
// j lies in column 30 + j; GraphHeight = 260 − 60 + 1 = 201, so HalfGraphHeight = 100 pixels per unit.
constexpr int PictureW = 1069;
constexpr int PictureH = 260;
constexpr int L = 30;         // GraphLeft
constexpr int Top = 30;       // GraphTop
constexpr int Rt = 1029;      // GraphRight
constexpr int C = 130;        // GraphCenterY
constexpr int CX = 530;       // GraphCenterX
constexpr int Half = 100;     // HalfGraphHeight
constexpr int Quarter = 250;  // QuarterGraphWidth
constexpr int XTick[5] = {0, 280, 530, 780, 1030}; // XTickPos1..4

// Every role its own colour ($00BBGGRR), so that a pixel tells what painted it.
constexpr TColor Background = 0xFFFFFF;
constexpr TColor Axes = 0x000000;
constexpr TColor Grid = 0x808080;
constexpr TColor Function = 0x008000;
constexpr TColor Series = 0xFF0000; // blue
constexpr TColor Harmonics = 0xA4A0A0;
constexpr TColor Highlighted = 0x0000FF; // red

QRgb Rgb(TColor color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }
QRgb PixelAt(int x, int y) { return GraphBitmap.pixel(x, y); }
bool Is(int x, int y, TColor color) { return PixelAt(x, y) == Rgb(color); }

int CountPixels(TColor color) {
    int count = 0;
    for (int y = 0; y < GraphBitmap.height(); ++y)
        for (int x = 0; x < GraphBitmap.width(); ++x)
            count += PixelAt(x, y) == Rgb(color);
    return count;
}

// How far the ±1 levels lie from the axis for a range whose largest magnitude is yRange: the scale is the
// smaller of 100 and 100 / yRange, each taken in single precision, rounded half to even.
int TickDistance(double yRange) {
    const float scale = std::min(100.0f, static_cast<float>(100 / yRange));
    return static_cast<int>(std::nearbyint(scale));
}
const double SquareWaveRange = 4 / std::numbers::pi;

enum TElement { FunctionElement = 1, SeriesElement = 2, HarmonicsElement = 4 };

void Start(int zoom = 1, QChar decimalSeparator = u'.') {
    StartFresh(decimalSeparator);
    Geometry.PictureWidth = PictureW;
    Geometry.PictureHeight = PictureH;
    View.XZoomFactorIndex = zoom;
    auto &s = Settings;
    s.BackgroundColor = Background;
    s.AxesColor = Axes;
    s.GridLineColor = Grid;
    s.FunctionColor = Function;
    s.FourierSeriesColor = Series;
    s.HarmonicsColor = Harmonics;
    s.HighlightedHarmonicColor = Highlighted;
}

void ShowOnly(int curves) {
    View.ShowFunctionFlag = curves & FunctionElement;
    View.ShowFourierSeriesFlag = curves & SeriesElement;
    View.ShowHarmonicsFlag = curves & HarmonicsElement;
}

void Select(int col, int row) {
    Editor.HarmonicsCol = col;
    Editor.HarmonicsRow = row;
    Editor.HarmonicsColRowValid = true;
}

// The label fonts by their cell heights: 16 pixels regular, 17 bold.
QFont Arial(int cellHeight, bool bold) { return FontWithCellHeight(QStringLiteral("Arial"), cellHeight, bold); }

// The smallest rectangle holding every pixel of the given colour within the area.
QRect InkBox(const QRect &area, TColor color) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Is(x, y, color))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The text as Qt draws it in the font with its top-left corner at topLeft, on a blank bitmap, compared
// pixel by pixel with the graph over the text's cell (up to clipRight, or the whole cell for -1).
void VerifyText(const QString &text, const QFont &font, QPoint topLeft, int clipRight) {
    const QFontMetrics metrics(font);
    QImage expected(GraphBitmap.size(), QImage::Format_RGB32);
    expected.fill(Rgb(Background));
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setPen(QColor(Rgb(Axes)));
        painter.setFont(font);
        painter.drawText(topLeft.x(), topLeft.y() + metrics.ascent(), text);
    }
    QRect cell(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    if (clipRight >= 0)
        cell.setRight(clipRight);
    int ink = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            QVERIFY2(GraphBitmap.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QStringLiteral("\"%1\": x %2 y %3").arg(text).arg(x).arg(y)));
            ink += expected.pixel(x, y) != Rgb(Background);
        }
    }
    QVERIFY2(ink > 0, qPrintable(text));
}

// Records the repaints announced to the main window.
struct TRepaintCounter : TestSupport::TListener {
    int Repaints = 0;
    void GraphRepainted() override { ++Repaints; }
};

// Gathers the changed areas of the repaints announced, as the main window does.
struct TChangedAreas : TestSupport::TListener {
    QRegion Changed;
    int Repaints = 0;
    void GraphRepainted() override {
        Changed += GraphChangedArea();
        ++Repaints;
    }
};

} // namespace

class TestGraphPainter : public QObject {
    Q_OBJECT
private slots:
    void layoutInNumbers_data();
    void layoutInNumbers();
    void fontsFillTheirCell();
    void gridLinesFollowTheScale_data();
    void gridLinesFollowTheScale();
    void widenedScaleSurvivesARedraw();
    void jumpFunctionCorners_data();
    void jumpFunctionCorners();
    void wideCurvesAreCentred_data();
    void wideCurvesAreCentred();
    void axesAndArrowheads_data();
    void axesAndArrowheads();
    void highlightedHarmonic_data();
    void highlightedHarmonic();
    void harmonicsAllOrNone_data();
    void harmonicsAllOrNone();
    void constantTerm_data();
    void constantTerm();
    void userSetHasNoFunctionAndNoError();
    void texts_data();
    void texts();
    void approximationErrorIsRightAligned();
    void textsGrowWithTheGraphTextSize_data();
    void textsGrowWithTheGraphTextSize();
    void windowCentredOnZero();
    void errorTextUsesTheNumberFormatReadAtStart();
    void resetForgetsWhatThePainterKept();
    void yLabelsClearEachOther_data();
    void yLabelsClearEachOther();
    void tooSmallPictureGetsBackgroundOnly_data();
    void tooSmallPictureGetsBackgroundOnly();
    void wildValuesAreClipped();
    void devicePictureKeepsTheLayout_data();
    void devicePictureKeepsTheLayout();
    void devicePictureLeavesTheLogicalPicture();
    void repaintEqualsAFreshPaint_data();
    void repaintEqualsAFreshPaint();
    void keystrokeChangesLittle();
};

// ---------------------------------------------------------------------------------------------------------
// The layout, in numbers worked out by hand from the picture above

void TestGraphPainter::layoutInNumbers_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("tickDistance");
    QTest::addColumn<QList<QPoint>>("corners"); // of the exact function; none: through its samples
    const int R = TickDistance(SquareWaveRange);
    QTest::newRow("cosine, range 1") << int(FourierCoefficientSetCosine) << 1 << false << Half << QList<QPoint>{};
    QTest::newRow("square wave, step 1")
        << int(FourierCoefficientSetSquareWave) << 1 << false << R
        << QList<QPoint>{{L, C}, {L, C - R}, {CX, C - R}, {CX, C + R}, {Rt, C + R}, {Rt, C}};
    QTest::newRow("square wave, step 2, bold labels")
        << int(FourierCoefficientSetSquareWave) << 2 << true << R
        << QList<QPoint>{{L, C}, {L, C - R}, {Rt, C - R}, {Rt, C}};
    QTest::newRow("triangle, step 1") << int(FourierCoefficientSetTriangle) << 1 << false << Half
                                      << QList<QPoint>{{L, C}, {L + Quarter, C - Half}, {Rt - Quarter, C + Half}, {Rt, C}};
}

// Everything the painter draws stands in the layout first: the design's geometry, the scale, the grid
// rows, the corner polylines, the harmonics' order, the axes with their arrowheads and ticks, and the
// texts' places.
void TestGraphPainter::layoutInNumbers() {
    QFETCH(int, set);
    QFETCH(int, zoom);
    QFETCH(bool, bold);
    QFETCH(int, tickDistance);
    QFETCH(QList<QPoint>, corners);
    Start(zoom);
    Settings.GraphFontBold = bold;
    Select(2, 4); // b[3], the square wave's and the triangle's second harmonic
    ShowSet(TFourierCoefficientSet(set), 9);
    DrawGraph(); // with the harmonics, which the set assignment leaves out until N is stepped
    const TGraphLayout &g = LastGraphLayout();

    QCOMPARE(g.GraphRight, Rt);
    QCOMPARE(g.GraphBottom, PictureH - Top);
    QCOMPARE(g.GraphWidth, 1000);
    QCOMPARE(g.GraphHeight, 201);
    QCOMPARE(g.HalfGraphHeight, Half);
    QCOMPARE(g.QuarterGraphWidth, Quarter);
    QCOMPARE(g.GraphCenterX, CX);
    QCOMPARE(g.GraphCenterY, C);
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(g.XTickPos[k], XTick[k]);
    QVERIFY(g.HasGraphArea);
    QCOMPARE(g.YTickDistance, tickDistance);
    QCOMPARE(g.LabelLevel, 1.0);
    QCOMPARE(g.GridRows, (std::array<int, 2>{C + tickDistance, C - tickDistance}));

    QVERIFY(g.FunctionDrawn);
    QCOMPARE(g.FunctionCornerCount, int(corners.size()));
    for (int i = 0; i < corners.size(); ++i)
        QCOMPARE(QPoint(g.FunctionCornerX[std::size_t(i)], g.FunctionCornerY[std::size_t(i)]), corners[i]);

    // The set's non-zero harmonics up to 9, the selected b[3] drawn last in the highlight pen.
    QVERIFY(g.HarmonicsDrawn);
    const int harmonics = set == FourierCoefficientSetCosine ? 1 : 5;
    QCOMPARE(g.HarmonicCount, harmonics);
    if (set != FourierCoefficientSetCosine) {
        QCOMPARE(g.HighlightedHarmonic, g.HarmonicOrder[std::size_t(harmonics - 1)]);
        QCOMPARE(Samples.HarmonicsGraphRow[g.HighlightedHarmonic], 4);
        QVERIFY(g.HighlightPen);
    }
    QVERIFY(!g.ConstantDrawn);
    QVERIFY(g.SeriesDrawn);

    // Axes 2 wide, w = 2: the x axis from GraphRight + 10 to GraphLeft − 5, the y axis 10 beyond the area.
    QCOMPARE(g.AxesWidth, 2);
    QCOMPARE(g.XAxis, QLine(Rt + 10, C, L - 5, C));
    QCOMPARE(g.YAxis, QLine(L, PictureH - Top + 10, L, Top - 10));
    QCOMPARE(g.XArrow, (std::array<QPoint, 3>{QPoint(Rt + 20, C), QPoint(Rt + 10, C - 4), QPoint(Rt + 10, C + 3)}));
    QCOMPARE(g.YArrow, (std::array<QPoint, 3>{QPoint(L, Top - 20), QPoint(L - 4, Top - 10), QPoint(L + 3, Top - 10)}));
    QCOMPARE(g.YTicks[0], QLine(L - 5, C + tickDistance, L, C + tickDistance));
    QCOMPARE(g.YTicks[1], QLine(L - 5, C - tickDistance, L, C - tickDistance));
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(g.XTicks[std::size_t(k - 1)], QLine(XTick[k], C + 5, XTick[k], C));

    // The y labels 8 above their rows, "–1" and "0" a pixel further left in bold; the x labels centred
    // under their ticks 7 below the axis; the error right-aligned 10 from the right edge, its cell ending 8
    // above the bottom edge; the axis names bold.
    const QFont label = Arial(bold ? 17 : 16, bold);
    auto text = [&g](TGraphTextSlot slot) { return g.Texts[std::size_t(slot)]; };
    QCOMPARE(QPoint(text(GraphTextMinusOne).Left, text(GraphTextMinusOne).Top), QPoint(bold ? L - 21 : L - 20, C + tickDistance - 8));
    QCOMPARE(text(GraphTextMinusOne).Text, QStringLiteral(u"\u20131"));
    QCOMPARE(QPoint(text(GraphTextZero).Left, text(GraphTextZero).Top), QPoint(bold ? L - 14 : L - 13, C - 8));
    QCOMPARE(QPoint(text(GraphTextPlusOne).Left, text(GraphTextPlusOne).Top), QPoint(L - 21, C - tickDistance - 8));
    for (int k = 1; k <= 4; ++k) {
        const TGraphText x = text(TGraphTextSlot(GraphTextXLabel1 + k - 1));
        QCOMPARE(x.Text, Geometry.XAxisLabel[k]);
        QCOMPARE(x.Advance, QFontMetrics(label).horizontalAdvance(x.Text));
        QCOMPARE(x.Left + x.Advance / 2, XTick[k]);
        QCOMPARE(x.Top, C + 7);
    }
    const TGraphText error = text(GraphTextApproximationError);
    QVERIFY(error.Shown);
    QVERIFY(error.Text.startsWith(QStringLiteral("Approximation Error = ")));
    QCOMPARE(error.Left + error.Advance, PictureW - 10);
    QCOMPARE(error.Top + error.Height, PictureH - 8);
    QCOMPARE(*error.Font, label);
    QVERIFY(!text(GraphTextNote).Shown);
    QCOMPARE(QPoint(text(GraphTextNameX).Left, text(GraphTextNameX).Top), QPoint(Rt + 24, C - 9));
    QCOMPARE(QPoint(text(GraphTextNameY).Left, text(GraphTextNameY).Top), QPoint(L - 17, Top - 25));
    QVERIFY(text(GraphTextNameX).Font->bold());
}

// The label fonts take the largest pixel size whose line height (as the font's own metrics measure it)
// fits the cell: one size more would not.
void TestGraphPainter::fontsFillTheirCell() {
    for (const QString &family : {QStringLiteral("Arial"), QStringLiteral("Arial Narrow"), QStringLiteral("Courier New")}) {
        for (const bool bold : {false, true}) {
            for (int cell = 8; cell <= 30; ++cell) {
                const QFont font = FontWithCellHeight(family, cell, bold);
                const QString what = QStringLiteral("%1 %2 cell %3").arg(family).arg(bold).arg(cell);
                QVERIFY2(QFontMetrics(font).height() <= cell, qPrintable(what));
                QFont larger = font;
                larger.setPixelSize(font.pixelSize() + 1);
                QVERIFY2(font.pixelSize() == cell || QFontMetrics(larger).height() > cell, qPrintable(what));
                QCOMPARE(font.bold(), bold);
                QCOMPARE(font.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Scale and grid lines

void TestGraphPainter::gridLinesFollowTheScale_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<double>("a1"); // a[1] of the user-defined set
    QTest::addColumn<bool>("dotted");
    QTest::addColumn<int>("tickDistance");

    QTest::newRow("cosine, range 1: +1 and -1 on the graph's edges")
        << int(FourierCoefficientSetCosine) << 0.0 << true << Half;
    QTest::newRow("square wave, range 4/pi") << int(FourierCoefficientSetSquareWave) << 0.0 << true
                                             << TickDistance(SquareWaveRange);
    QTest::newRow("range 4: level 2, half the half height")
        << int(FourierCoefficientSetUserFunction) << 4.0 << true << Half / 2;
    QTest::newRow("range 0.5: small curves keep the scale")
        << int(FourierCoefficientSetUserFunction) << 0.5 << false << Half;
    QTest::newRow("range 0: all coefficients zero") << int(FourierCoefficientSetUserFunction) << 0.0 << false
                                                    << Half;
}

void TestGraphPainter::gridLinesFollowTheScale() {
    QFETCH(int, set);
    QFETCH(double, a1);
    QFETCH(bool, dotted);
    QFETCH(int, tickDistance);
    QCOMPARE(TickDistance(SquareWaveRange), 79);

    Start();
    Settings.GridLineDotted = dotted;
    ShowOnly(0);
    if (set == FourierCoefficientSetUserFunction)
        ShowUserSet({{1, 1, a1}}, 1);
    else
        ShowSet(TFourierCoefficientSet(set), 5);

    for (const int row : {C - tickDistance, C + tickDistance}) {
        for (int x = L + 1; x < Rt; ++x) {
            const bool dot = !dotted || (x - (L + 1)) % 2 == 0;
            QVERIFY2(Is(x, row, Grid) == dot, qPrintable(QStringLiteral("x %1 row %2").arg(x).arg(row)));
            QVERIFY(!Is(x, row - 1, Grid) && !Is(x, row + 1, Grid));
        }
        // A one-pixel line with flat ends stops short of its end point.
        QVERIFY(!Is(Rt, row, Grid));
        // The y tick of the level, from five pixels left of the axis.
        QVERIFY(Is(L - 5, row, Axes));
        QVERIFY(Is(L - 2, row, Axes));
    }
}

void TestGraphPainter::widenedScaleSurvivesARedraw() {
    // The harmonic 2·sin x reaches 2, the sum 2·sin x + (2/3)·sin 3x only about 1.886.
    Start();
    ShowOnly(SeriesElement | HarmonicsElement);
    ShowUserSet({{2, 1, 2.0}, {2, 3, 2.0 / 3}}, 3);
    // Range 2: ±1 at 50 pixels, the grid lines at level 2 on the graph's edges.
    QCOMPARE(Samples.YMax, 2.0);
    QVERIFY(Is(L + 1, C - 100, Grid));

    // Hiding the harmonics and repainting keeps the wider range.
    View.ShowHarmonicsFlag = false;
    DrawGraph();
    QCOMPARE(Samples.YMax, 2.0);
    QVERIFY(Is(L + 1, C - 100, Grid));

    // Recomputing the sum gives its own range back.
    CalculateFourierSeries();
    double sumRange = 0;
    for (const double value : Samples.YFlt)
        sumRange = std::max(sumRange, std::abs(value));
    QVERIFY(sumRange > 1.8 && sumRange < 1.9);
    DrawGraph();
    const int tickDistance = TickDistance(sumRange);
    QCOMPARE(tickDistance, 53);
    QVERIFY(Is(L + 1, C - tickDistance, Grid));
    QVERIFY(!Is(L + 1, C - 100, Grid));
}

// ---------------------------------------------------------------------------------------------------------
// Curves

void TestGraphPainter::jumpFunctionCorners_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("painted");

    const int sq = FourierCoefficientSetSquareWave;
    const int R = TickDistance(SquareWaveRange);
    // Step 1: up at the left edge, along +1 to the centre, down the jump, along -1, up at the right end.
    QTest::newRow("square 1: jump at the centre, upper half") << sq << 1 << 1 << QPoint(CX, C - 40) << true;
    QTest::newRow("square 1: jump at the centre, lower half") << sq << 1 << 1 << QPoint(CX, C + 40) << true;
    QTest::newRow("square 1: the jump is one pixel wide") << sq << 1 << 1 << QPoint(CX + 1, C + 40) << false;
    QTest::newRow("square 1: +1 left of the jump") << sq << 1 << 1 << QPoint(L + 100, C - R) << true;
    QTest::newRow("square 1: not +1 right of it") << sq << 1 << 1 << QPoint(L + 600, C - R) << false;
    QTest::newRow("square 1: -1 right of the jump") << sq << 1 << 1 << QPoint(L + 600, C + R) << true;
    QTest::newRow("square 1: back to the axis at the right end") << sq << 1 << 1 << QPoint(Rt, C + 40) << true;
    QTest::newRow("square 1: ends at GraphRight") << sq << 1 << 1 << QPoint(Rt + 1, C + 40) << false;
    // Step 2: +1 all the way, down to the axis at the right end.
    QTest::newRow("square 2: no jump at the centre") << sq << 2 << 1 << QPoint(CX, C + 40) << false;
    QTest::newRow("square 2: +1 to the right") << sq << 2 << 1 << QPoint(L + 600, C - R) << true;
    QTest::newRow("square 2: down at the right end") << sq << 2 << 1 << QPoint(Rt, C - 40) << true;
    // Other steps: three points, ending at (GraphRight, C - R).
    QTest::newRow("square 5: no jump at the centre") << sq << 5 << 1 << QPoint(CX, C - 40) << false;
    QTest::newRow("square 5: +1 to the end point") << sq << 5 << 1 << QPoint(Rt, C - R) << true;
    QTest::newRow("square 5: no drop at the right end") << sq << 5 << 1 << QPoint(Rt, C - 40) << false;
    QTest::newRow("square 5: round cap of width 5 reaches two past the end")
        << sq << 5 << 5 << QPoint(Rt + 2, C - R) << true;
    QTest::newRow("square 5: and no further") << sq << 5 << 5 << QPoint(Rt + 3, C - R) << false;

    const int tri = FourierCoefficientSetTriangle;
    QTest::newRow("triangle 1: peak at a quarter") << tri << 1 << 1 << QPoint(L + Quarter, C - Half) << true;
    QTest::newRow("triangle 1: trough a quarter from the end")
        << tri << 1 << 1 << QPoint(Rt - Quarter, C + Half) << true;
    QTest::newRow("triangle 2: apex at the centre") << tri << 2 << 1 << QPoint(CX, C - Half) << true;

    // Sawtooth at step 5 (x window 2π/20): it ends at f = 0.1 - 1 = -0.9, E = Round(-0.9 · 84.8...) = -76.
    const int saw = FourierCoefficientSetSawtooth;
    QTest::newRow("sawtooth 1: drop at the right end") << saw << 1 << 1 << QPoint(Rt, C - 40) << true;
    QTest::newRow("sawtooth 5: ends at C - E") << saw << 5 << 1 << QPoint(Rt, C + 76) << true;
    QTest::newRow("sawtooth 5: no drop at the end") << saw << 5 << 1 << QPoint(Rt, C + 40) << false;
}

void TestGraphPainter::jumpFunctionCorners() {
    QFETCH(int, set);
    QFETCH(int, zoom);
    QFETCH(int, width);
    QFETCH(QPoint, pixel);
    QFETCH(bool, painted);

    Start(zoom);
    ShowOnly(FunctionElement);
    Settings.FunctionWidth = width;
    ShowSet(TFourierCoefficientSet(set), 5);
    QCOMPARE(Is(pixel.x(), pixel.y(), Function), painted);
}

void TestGraphPainter::wideCurvesAreCentred_data() {
    QTest::addColumn<int>("width");
    // A line of width w along row (or column) p covers p - w div 2 .. p + (w - 1) div 2.
    for (int width = 1; width <= 6; ++width)
        QTest::addRow("width %d", width) << width;
}

void TestGraphPainter::wideCurvesAreCentred() {
    QFETCH(int, width);
    const int before = width / 2;
    const int after = (width - 1) / 2;

    // The square wave's jump at the centre column and its +1 run along row C - R.
    Start();
    ShowOnly(FunctionElement);
    Settings.FunctionWidth = width;
    ShowSet(FourierCoefficientSetSquareWave, 5);
    const int R = TickDistance(SquareWaveRange);
    for (int x = CX - 5; x <= CX + 5; ++x)
        QCOMPARE(Is(x, C - 40, Function), x >= CX - before && x <= CX + after);
    for (int y = C - R - 5; y <= C - R + 5; ++y)
        QCOMPARE(Is(L + 100, y, Function), y >= C - R - before && y <= C - R + after);

    // A curve of 1000 full-height strokes (b[500] at step 2: rows 130, 30, 130, 230, ... at columns
    // 30, 31, 32, ...): with a wide pen each column holds one unbroken run from its own sample at least
    // halfway to the samples on either side. The x axis, painted later, counts as covered; the columns of
    // the y axis and of the x labels are left out. (One-pixel curves are Qt's cosmetic strokes.)
    if (width == 1)
        return;
    Start(2);
    ShowOnly(SeriesElement);
    Settings.FourierSeriesWidth = width;
    ShowUserSet({{2, 500, 1.0}}, 500);
    auto sampleRow = [](int j) { return C - Half * ((j % 2 == 0) ? 0 : (j % 4 == 1 ? 1 : -1)); };
    for (int j = 10; j < 1000; j += 3) {
        const int x = L + j;
        if (std::abs(x - XTick[1]) < 40 || std::abs(x - XTick[2]) < 40 || std::abs(x - XTick[3]) < 40 ||
            std::abs(x - XTick[4]) < 40)
            continue;
        int first = -1;
        int last = -1;
        for (int y = 0; y < PictureH; ++y) {
            if (!Is(x, y, Series) && !(Is(x, y, Axes) && std::abs(y - C) <= 3))
                continue;
            if (first < 0)
                first = y;
            QVERIFY2(last < 0 || last == y - 1, qPrintable(QStringLiteral("gap in column %1 at %2").arg(x).arg(y)));
            last = y;
        }
        const int own = sampleRow(j);
        const int towardPrevious = (own + sampleRow(j - 1)) / 2;
        const int towardNext = (own + sampleRow(j + 1)) / 2;
        QVERIFY(first <= std::min({own, towardPrevious, towardNext}) + 1);
        QVERIFY(last >= std::max({own, towardPrevious, towardNext}) - 1);
    }
    QVERIFY(!Is(L + 101, Top - 1 - before, Series));
    QVERIFY(Is(L + 101, Top - before, Series));
}

void TestGraphPainter::axesAndArrowheads_data() {
    QTest::addColumn<int>("axesWidth");
    for (const int width : {1, 2, 3, 5})
        QTest::addRow("axes width %d", width) << width;
}

void TestGraphPainter::axesAndArrowheads() {
    QFETCH(int, axesWidth);
    Start();
    ShowOnly(0);
    Settings.AxesWidth = axesWidth;
    ShowSet(FourierCoefficientSetCosine, 1);

    const int before = axesWidth / 2;
    const int after = (axesWidth - 1) / 2;
    // x axis along row C, y axis along column L, centred as every wide line.
    for (int y = C - 4; y <= C + 4; ++y)
        QCOMPARE(Is(L + 100, y, Axes), y >= C - before && y <= C + after);
    for (int x = L - 4; x <= L + 4; ++x)
        QCOMPARE(Is(x, C + 50, Axes), x >= L - before && x <= L + after);
    // The x axis starts five pixels left of the y axis and the y axis sticks out below the graph.
    QVERIFY(Is(L - 4, C, Axes));
    QVERIFY(Is(L, PictureH - Top + 8, Axes));

    // Filled arrowheads: tips 20 pixels beyond GraphRight and above GraphTop, bases 10 pixels beyond.
    QVERIFY(Is(Rt + 12, C - 1, Axes) && Is(Rt + 12, C + 1, Axes) && Is(Rt + 18, C, Axes));
    QVERIFY(!Is(Rt + 22, C, Axes) && !Is(Rt + 12, C - 6 - axesWidth, Axes));
    QVERIFY(Is(L - 1, Top - 12, Axes) && Is(L + 1, Top - 12, Axes) && Is(L, Top - 18, Axes));
    QVERIFY(!Is(L, Top - 22, Axes) && !Is(L + 6 + axesWidth, Top - 12, Axes));

    // x ticks at the quarters, five pixels down from the axis.
    for (int k = 1; k <= 4; ++k) {
        QVERIFY(Is(XTick[k], C + 4, Axes));
        QVERIFY(!Is(XTick[k], C + 6, Axes));
        QVERIFY(!Is(XTick[k] + 20, C + 4, Axes));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Harmonics and the constant term

void TestGraphPainter::highlightedHarmonic_data() {
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("highlightFlag");
    QTest::addColumn<bool>("expectHighlight");

    QTest::newRow("b[1] selected") << true << 2 << 2 << true << true;
    QTest::newRow("b[1] selected, highlighting off") << true << 2 << 2 << false << false;
    QTest::newRow("b[3] selected") << true << 2 << 4 << true << false;
    QTest::newRow("a[1] selected, it has no curve") << true << 1 << 2 << true << false;
    QTest::newRow("selection not valid") << false << 2 << 2 << true << false;
}

void TestGraphPainter::highlightedHarmonic() {
    QFETCH(bool, valid);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, highlightFlag);
    QFETCH(bool, expectHighlight);

    // Square wave, N = 19: b[1] = 4/π is the widest curve, its peak at x = π/2 (sample 250) exactly on
    // the top row of the graph area, where no other curve comes.
    Start();
    ShowOnly(HarmonicsElement);
    View.HighlightSelectedHarmonicFlag = highlightFlag;
    ShowSet(FourierCoefficientSetSquareWave, 19);
    Select(col, row);
    Editor.HarmonicsColRowValid = valid;
    DrawGraph();

    const QPoint peak(L + 250, Top);
    QCOMPARE(Is(peak.x(), peak.y(), Highlighted), expectHighlight);
    QCOMPARE(Is(peak.x(), peak.y(), Harmonics), !expectHighlight);
    // The highlight pen is two pixels wide: the row above the peak as well.
    QCOMPARE(Is(peak.x(), peak.y() - 1, Highlighted), expectHighlight);
    // Near x = 0 all ten curves run through the same pixels; a highlighted one is drawn last, on top.
    const bool b3Highlighted = valid && col == 2 && row == 4 && highlightFlag;
    QCOMPARE(Is(L + 3, C - 2, Highlighted), expectHighlight || b3Highlighted);
    QCOMPARE(CountPixels(Highlighted) > 0, expectHighlight || b3Highlighted);
}

void TestGraphPainter::harmonicsAllOrNone_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<bool>("resetLastMaxHarmonic");
    QTest::addColumn<bool>("show");
    QTest::addColumn<bool>("drawn");

    QTest::newRow("N = 19: ten curves, ten allowed") << 19 << 10 << false << true << true;
    QTest::newRow("N = 999: more non-zero terms than curves") << 999 << 10 << false << true << false;
    QTest::newRow("N = 19 with three allowed") << 19 << 3 << false << true << false;
    QTest::newRow("no curves allowed") << 19 << 0 << false << true << false;
    QTest::newRow("set just assigned (LastMaxHarmonic -1)") << 19 << 10 << true << true << false;
    QTest::newRow("harmonics hidden") << 19 << 10 << false << false << false;
}

void TestGraphPainter::harmonicsAllOrNone() {
    QFETCH(int, n);
    QFETCH(int, maxCount);
    QFETCH(bool, resetLastMaxHarmonic);
    QFETCH(bool, show);
    QFETCH(bool, drawn);

    Start();
    ShowOnly(show ? HarmonicsElement : 0);
    Settings.MaxHarmonicsGraphCount = maxCount;
    ShowSet(FourierCoefficientSetSquareWave, n);
    if (resetLastMaxHarmonic)
        Coefficients.LastMaxHarmonic = -1;

    // Highlighting each of the square wave's first ten terms b[1], b[3], ..., b[19] in turn shows that
    // its own curve is drawn.
    for (int i = 1; i <= 19; i += 2) {
        Select(2, i + 1);
        DrawGraph();
        QVERIFY2((CountPixels(Highlighted) > 0) == drawn, qPrintable(QStringLiteral("b[%1]").arg(i)));
        QCOMPARE(CountPixels(Harmonics) > 0, drawn);
    }
}

void TestGraphPainter::constantTerm_data() {
    QTest::addColumn<bool>("selectA0");
    QTest::addColumn<bool>("highlightFlag");
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<int>("lastMaxHarmonic");
    QTest::addColumn<int>("expected"); // 0 none, 1 ordinary pen, 2 highlight pen

    QTest::newRow("ordinary pen") << false << true << 10 << 0 << 1;
    QTest::newRow("a[0] selected") << true << true << 10 << 0 << 2;
    QTest::newRow("a[0] selected, highlighting off") << true << false << 10 << 0 << 2;
    QTest::newRow("no curves allowed") << false << true << 0 << 0 << 0;
    QTest::newRow("LastMaxHarmonic -1") << false << true << 10 << -1 << 0;
}

void TestGraphPainter::constantTerm() {
    QFETCH(bool, selectA0);
    QFETCH(bool, highlightFlag);
    QFETCH(int, maxCount);
    QFETCH(int, lastMaxHarmonic);
    QFETCH(int, expected);

    // N = 0, a[0] = 0.25, c = 2: no harmonic curve, the constant line at c · a[0] = 0.5, row C - 50.
    Start();
    ShowOnly(HarmonicsElement);
    Settings.MaxHarmonicsGraphCount = maxCount;
    View.HighlightSelectedHarmonicFlag = highlightFlag;
    ShowUserSet({{1, 0, 0.25}}, 0, 2.0);
    if (selectA0)
        Select(1, 1);
    Coefficients.LastMaxHarmonic = lastMaxHarmonic;
    DrawGraph();

    const int row = C - 50;
    const TColor color = expected == 2 ? Highlighted : Harmonics;
    for (const int x : {L + 10, CX, L + 1000}) {
        QCOMPARE(Is(x, row, color), expected != 0);
        QCOMPARE(Is(x, row - 1, color), expected == 2); // the highlight pen is two wide
        QVERIFY(!Is(x, row + 1, color));
    }
    // From XInt[0] to XInt[1000] = GraphRight + 1, round ends.
    QVERIFY(!Is(L + 1000 + 2, row, color));
    if (expected == 0)
        QCOMPARE(CountPixels(Harmonics) + CountPixels(Highlighted), 0);
}

void TestGraphPainter::userSetHasNoFunctionAndNoError() {
    // The exact function keeps the square wave's samples, but the user-defined set never shows them.
    Start();
    ShowSet(FourierCoefficientSetSquareWave, 19);
    const QRect errorBand(L + 5, PictureH - 30, PictureW - L - 5, 30);
    QVERIFY(CountPixels(Function) > 0);
    QVERIFY(InkBox(errorBand, Axes).isValid());

    ShowUserSet({{2, 1, 1.0}}, 19);
    QVERIFY(View.ShowFunctionFlag && View.ShowApproximationErrorFlag);
    QCOMPARE(CountPixels(Function), 0);
    QVERIFY(!InkBox(errorBand, Axes).isValid());
    QVERIFY(CountPixels(Series) > 0);
}

// ---------------------------------------------------------------------------------------------------------
// Texts. Each is compared with the same text drawn by Qt on a blank bitmap in the expected font, its
// top-left corner at the expected point, over the text's cell (clipped where a tick or axis enters it).

void TestGraphPainter::texts_data() {
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("language");
    QTest::addColumn<QChar>("decimalSeparator");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<int>("clipRight"); // last column compared, or -1 for the whole cell

    const QFont regular = Arial(16, false);
    const QFont bold = Arial(17, true);
    const QFont boldRegularSize = Arial(16, true);
    const int T = TickDistance(SquareWaveRange);
    const int en = int(English);
    const int de = int(German);
    const QString minusOne = QStringLiteral("\u2013") + QStringLiteral("1");

    QTest::newRow("0") << false << en << QChar('.') << 1 << 0.0 << "0" << regular << QPoint(L - 13, C - 8)
                       << L - 6;
    QTest::newRow("0 bold") << true << en << QChar('.') << 1 << 0.0 << "0" << bold << QPoint(L - 14, C - 8)
                            << L - 6;
    QTest::newRow("+1") << false << en << QChar('.') << 1 << 0.0 << "+1" << regular << QPoint(L - 21, C - T - 8)
                        << L - 6;
    QTest::newRow("+1 bold") << true << en << QChar('.') << 1 << 0.0 << "+1" << bold << QPoint(L - 21, C - T - 8)
                             << L - 6;
    QTest::newRow("-1 (en dash)") << false << en << QChar('.') << 1 << 0.0 << minusOne << regular
                                  << QPoint(L - 20, C + T - 8) << L - 6;
    QTest::newRow("-1 bold") << true << en << QChar('.') << 1 << 0.0 << minusOne << bold
                             << QPoint(L - 21, C + T - 8) << L - 6;

    // x labels, centred under their ticks by their measured width.
    const QStringList step1{"", QStringLiteral("π/2"), QStringLiteral("π"), QStringLiteral("3π/2"),
                            QStringLiteral("2π")};
    for (int k = 1; k <= 4; ++k) {
        const int left = XTick[k] - QFontMetrics(regular).horizontalAdvance(step1[k]) / 2;
        QTest::addRow("x label %d", k) << false << en << QChar('.') << 1 << 0.0 << step1[k] << regular
                                       << QPoint(left, C + 7) << -1;
    }
    const QString longLabel = QStringLiteral("1.00·π");
    QTest::newRow("x label 4 at step 2, bold")
        << true << en << QChar('.') << 2 << 0.0 << longLabel << bold
        << QPoint(XTick[4] - QFontMetrics(bold).horizontalAdvance(longLabel) / 2, C + 7) << -1;

    // Axis names: bold in both cases, at the label height.
    QTest::newRow("x") << false << en << QChar('.') << 1 << 0.0 << "x" << boldRegularSize << QPoint(Rt + 24, C - 9)
                       << -1;
    QTest::newRow("x, bold labels") << true << en << QChar('.') << 1 << 0.0 << "x" << bold << QPoint(Rt + 24, C - 9)
                                    << -1;
    QTest::newRow("y") << false << en << QChar('.') << 1 << 0.0 << "y" << boldRegularSize
                       << QPoint(L - 17, Top - 25) << L - 5;

    // The approximation error: six decimals, the locale's separator, the language's words; right-aligned
    // 10 pixels from the right edge, its cell ending 8 pixels above the bottom edge.
    auto errorRow = [&](const char *name, bool isBold, int language, QChar separator, double value,
                        const QString &text) {
        const QFont &font = isBold ? bold : regular;
        const QFontMetrics metrics(font);
        const QPoint topLeft(PictureW - 10 - metrics.horizontalAdvance(text), PictureH - 8 - metrics.height());
        QTest::newRow(name) << isBold << language << separator << 1 << value << text << font << topLeft << -1;
    };
    errorRow("error, English", false, en, '.', 0.25, QStringLiteral("Approximation Error = 0.250000"));
    errorRow("error, German", false, de, ',', 12.3456789, QStringLiteral("Approximations-Fehler = 12,345679"));
    errorRow("error, English words, German number format", false, en, ',', 0.0000004,
             QStringLiteral("Approximation Error = 0,000000"));
    errorRow("error, bold", true, en, '.', 0.1234567, QStringLiteral("Approximation Error = 0.123457"));
}

void TestGraphPainter::texts() {
    QFETCH(bool, bold);
    QFETCH(int, language);
    QFETCH(QChar, decimalSeparator);
    QFETCH(int, zoom);
    QFETCH(double, error);
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(QPoint, topLeft);
    QFETCH(int, clipRight);

    Start(zoom, decimalSeparator);
    Language = TLanguage(language);
    Settings.GraphFontBold = bold;
    ShowOnly(0);
    ShowSet(FourierCoefficientSetSquareWave, 19);
    Samples.ApproximationError = error;
    DrawGraph();

    // The fonts are the labels' own: their full character cell is 16 pixels, 17 for bold labels (the
    // axis names are bold at the height of the labels).
    QCOMPARE(QFontMetrics(font).height(), bold ? 17 : 16);
    QCOMPARE(QFontInfo(font).family(), QString("Liberation Sans"));
    VerifyText(text, font, topLeft, clipRight);
}

void TestGraphPainter::approximationErrorIsRightAligned() {
    // Whatever the words and the number, the text's ink ends just left of PictureWidth - 10 and inside
    // its cell, which ends 8 pixels above the bottom edge.
    const int cellHeight = QFontMetrics(Arial(16, false)).height();
    int englishLeft = 0;
    for (const TLanguage language : {English, German}) {
        Start();
        Language = language;
        ShowSet(FourierCoefficientSetSquareWave, 19);
        const QRect box = InkBox(QRect(L + 5, PictureH - 8 - cellHeight, PictureW - L - 5, 8 + cellHeight), Axes);
        QVERIFY(box.isValid());
        QVERIFY2(box.right() >= PictureW - 10 - 3 && box.right() < PictureW - 10,
                 qPrintable(QString::number(box.right())));
        QVERIFY(box.bottom() < PictureH - 8);
        if (language == English)
            englishLeft = box.left();
        else
            QVERIFY(box.left() < englishLeft); // "Approximations-Fehler = " is the longer text
    }
}

void TestGraphPainter::textsGrowWithTheGraphTextSize_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("bold");
    QTest::newRow("100 %, as designed") << 100 << false;
    QTest::newRow("150 %") << 150 << false;
    QTest::newRow("200 %") << 200 << false;
    QTest::newRow("200 %, bold") << 200 << true;
    QTest::newRow("300 %") << 300 << false;
}

// The graph text size scales every text of the graph, their distances from the lines they label and the
// margins around the graph area that hold them; the lines keep their widths. Every text stays inside the
// picture, the y labels left of the y axis, the x labels below the x axis and apart.
void TestGraphPainter::textsGrowWithTheGraphTextSize() {
    QFETCH(int, size);
    QFETCH(bool, bold);
    constexpr int Width = 1400;
    constexpr int Height = 800;
    Start();
    Geometry.PictureWidth = Width;
    Geometry.PictureHeight = Height;
    Settings.GraphTextSize = size;
    Settings.GraphFontBold = bold;
    ShowSet(FourierCoefficientSetSquareWave, 9);
    const TGraphLayout &g = LastGraphLayout();
    const double s = size / 100.0;
    auto scaled = [s](int designed) { return int(std::lround(designed * s)); };

    QCOMPARE(g.TextScale, s);
    QCOMPARE(g.GraphLeft, scaled(30));
    QCOMPARE(g.GraphTop, scaled(30));
    QCOMPARE(g.GraphRight, Width - scaled(30) - 10);
    QCOMPARE(g.GraphBottom, Height - scaled(30));
    QCOMPARE(g.AxesWidth, Settings.AxesWidth);

    const int cell = QFontMetrics(Arial(scaled(bold ? 17 : 16), bold)).height();
    QVERIFY(cell <= scaled(bold ? 17 : 16) && cell >= scaled(bold ? 17 : 16) - 2);
    const TGraphText &error = g.Texts[GraphTextApproximationError];
    QVERIFY(error.Shown);
    QCOMPARE(error.Height, cell);
    QCOMPARE(error.Left + error.Advance, Width - scaled(10));
    QCOMPARE(error.Top + error.Height, Height - scaled(8));
    const QRect picture(0, 0, Width, Height);
    for (const TGraphText &text : g.Texts) {
        if (!text.Shown)
            continue;
        QVERIFY2(picture.contains(QRect(text.Left, text.Top, text.Advance, text.Height)), qPrintable(text.Text));
        QCOMPARE(text.Height, cell);
    }
    for (const TGraphTextSlot slot : {GraphTextMinusOne, GraphTextZero, GraphTextPlusOne})
        QVERIFY(g.Texts[slot].Left + g.Texts[slot].Advance < g.GraphLeft);
    for (int k = 1; k <= 4; ++k) {
        const TGraphText &label = g.Texts[GraphTextXLabel1 + k - 1];
        QVERIFY(label.Top > g.GraphCenterY + 5);
        if (k > 1) {
            const TGraphText &before = g.Texts[GraphTextXLabel1 + k - 2];
            QVERIFY(before.Left + before.Advance < label.Left);
        }
    }
    // The pixels: the error's ink as tall as its digits in the larger font.
    const QRect ink = InkBox(QRect(error.Left, error.Top, error.Advance, error.Height), Axes);
    QVERIFY(ink.height() >= QFontMetrics(Arial(scaled(16), bold)).capHeight());
}


// A window centred on 0: the y axis, its arrowhead, ticks and labels stand in the middle, at x = 0; the
// window's left end has a tick and the label "–π", the quarters "–π/2", "π/2" and "π", and the middle
// tick, where the y axis stands, no label of its own. The rest is the designed geometry.
void TestGraphPainter::windowCentredOnZero() {
    Start();
    ShowCentredSine(1);
    const TGraphLayout &g = LastGraphLayout();
    QCOMPARE(g.GraphLeft, L);
    QCOMPARE(g.GraphRight, Rt);
    QCOMPARE(g.YAxisLeft, CX);
    QCOMPARE(g.YAxis, QLine(CX, PictureH - Top + 10, CX, Top - 10));
    QCOMPARE(g.XAxis, QLine(Rt + 10, C, L - 5, C));
    QCOMPARE(g.YArrow[0], QPoint(CX, Top - 20));
    QCOMPARE(g.YTicks[1], QLine(CX - 5, C - Half, CX, C - Half));
    QVERIFY(g.LeftEndTickShown);
    QCOMPARE(g.LeftEndTick, QLine(L, C + 5, L, C));
    QCOMPARE(g.Texts[GraphTextPlusOne].Left, CX - 21);
    QCOMPARE(g.Texts[GraphTextZero].Left, CX - 13);
    QCOMPARE(g.Texts[GraphTextNameY].Left, CX - 17);
    const QFontMetrics metrics(Arial(16, false));
    const QStringList labels{QStringLiteral("–π"), QStringLiteral("–π/2"), QString(), QStringLiteral("π/2"),
                             QStringLiteral("π")};
    const int columns[] = {L, XTick[1], XTick[2], XTick[3], XTick[4]};
    for (int k = 0; k <= 4; ++k) {
        const TGraphText &text = g.Texts[GraphTextXLabel0 + k];
        QCOMPARE(text.Shown, !labels[k].isEmpty());
        if (text.Shown) {
            QCOMPARE(text.Text, labels[k]);
            QCOMPARE(text.Left, columns[k] - metrics.horizontalAdvance(labels[k]) / 2);
        }
    }
    // The pixels: the y axis through the middle, none at the left end but its tick; sin x from −π on.
    for (const int row : {Top, C - 50, C + 50, PictureH - Top})
        QVERIFY2(Is(CX, row, Axes), qPrintable(QString::number(row)));
    QVERIFY(!Is(L, C - 50, Axes));
    QVERIFY(Is(L, C + 3, Axes));
    QCOMPARE(LastGraphPlacement().Left, L);
    // The designed window again for a preset.
    ShowSet(FourierCoefficientSetSquareWave, 9);
    QCOMPARE(LastGraphLayout().YAxisLeft, L);
    QVERIFY(!LastGraphLayout().LeftEndTickShown);
    QVERIFY(!LastGraphLayout().Texts[GraphTextXLabel0].Shown);
}

// The painter takes the decimal separator from the number format the program read at start, as the
// grid does, not from the system on every repaint.
void TestGraphPainter::errorTextUsesTheNumberFormatReadAtStart() {
    Start(1, u',');
    Platform::SetUserNumberFormatForTesting(Platform::TNumberFormat{u'.', u','});
    ShowOnly(0);
    ShowSet(FourierCoefficientSetSquareWave, 19);
    Samples.ApproximationError = 0.25;
    DrawGraph();
    const QString text = QStringLiteral("Approximation Error = 0,250000");
    const QFont font = Arial(16, false);
    const QFontMetrics metrics(font);
    VerifyText(text, font, QPoint(PictureW - 10 - metrics.horizontalAdvance(text), PictureH - 8 - metrics.height()), -1);
}

// After ResetProgramState nothing of an earlier picture or tone is left, and the same state paints the
// same picture whatever was painted before.
void TestGraphPainter::resetForgetsWhatThePainterKept() {
    Start();
    ShowSet(FourierCoefficientSetSquareWave, 19);
    const QImage first = GraphBitmap.copy();
    QVERIFY(!MemWavFile.isEmpty());

    Start(3, u',');
    Language = German;
    Settings.GraphFontBold = true;
    Settings.AxesWidth = 5;
    Settings.GridLineDotted = false;
    ShowUserSet({{1, 3, 27}}, 3);
    QVERIFY(GraphBitmap != first);

    ResetProgramState();
    QVERIFY(GraphBitmap.isNull());
    QVERIFY(MemWavFile.isEmpty());
    Start();
    ShowSet(FourierCoefficientSetSquareWave, 19);
    QCOMPARE(GraphBitmap, first);
}

void TestGraphPainter::yLabelsClearEachOther_data() {
    QTest::addColumn<double>("a3"); // s(x) = a3 · cos 3x: the range is |a3|
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("distance"); // of the level from the axis, in pixels

    // 100 pixels per unit up to range 1, 100 / range above; the level is the largest of 1, 2, 5, 10, ...
    // whose row lies inside the graph area, at most 100 pixels from the axis.
    QTest::newRow("range 1: +1 and -1 on the edges, as designed") << 1.0 << false << 1 << 100;
    QTest::newRow("range 1.99: +1 and -1 as designed") << 1.99 << false << 1 << 50;
    QTest::newRow("range 2: level 2 on the edges") << 2.0 << false << 2 << 100;
    QTest::newRow("range 4: level 2") << 4.0 << false << 2 << 50;
    QTest::newRow("range 6.25, bold: level 5") << 6.25 << true << 5 << 80;
    QTest::newRow("a[3] = 13: level 10") << 13.0 << false << 10 << 77;
    QTest::newRow("a[3] = 27: level 20") << 27.0 << false << 20 << 74;
    QTest::newRow("x squared up to 39.5: level 20") << 39.5 << false << 20 << 51;
    QTest::newRow("range 200: level 200 on the edges") << -200.0 << false << 200 << 100;
    QTest::newRow("range 490: level 200") << 490.0 << false << 200 << 41;
}

// Up to range 1 the grid lines, ticks and labels stand at ±1 as designed; above, at the largest level
// of 1, 2, 5, 10, ... that lies inside the graph area, never crowded next to "0".
void TestGraphPainter::yLabelsClearEachOther() {
    QFETCH(double, a3);
    QFETCH(bool, bold);
    QFETCH(int, level);
    QFETCH(int, distance);

    Start();
    Settings.GraphFontBold = bold;
    Settings.GridLineDotted = false;
    ShowOnly(0);
    ShowUserSet({{1, 3, a3}}, 3);
    QCOMPARE(LastGraphLayout().LabelLevel, double(level));
    QCOMPARE(LastGraphLayout().LabelLevelDistance, distance);

    const QFont font = Arial(bold ? 17 : 16, bold);
    const QFontMetrics metrics(font);
    const QString plus = "+" + QString::number(level);
    const QString minus = QStringLiteral("\u2013") + QString::number(level);
    // Labels of larger levels end where "+1" and "-1" end; the window keeps its designed left end unless
    // they would then start less than 2 pixels from the picture's edge ("+10" and more).
    const int plusShift = metrics.horizontalAdvance(plus) - metrics.horizontalAdvance("+1");
    const int minusShift = metrics.horizontalAdvance(minus) - metrics.horizontalAdvance(QStringLiteral("\u20131"));
    const int left = std::max({L, 2 + 21 + plusShift, 2 + (bold ? 21 : 20) + minusShift});
    QCOMPARE(LastGraphLayout().GraphLeft, left);
    if (level < 10)
        QCOMPARE(left, L);

    const int oneDistance = TickDistance(std::abs(a3));
    for (const int row : {C - distance, C + distance}) {
        QVERIFY2(Is(left + 1, row, Grid) && Is(left + 100, row, Grid), qPrintable(QString::number(row)));
        QVERIFY(Is(left - 5, row, Axes) && Is(left - 1, row, Axes));
    }
    if (oneDistance != distance && oneDistance > 0) { // (a distance of 0 is the x axis)
        for (const int row : {C - oneDistance, C + oneDistance})
            QVERIFY(!Is(left + 1, row, Grid) && !Is(left - 5, row, Axes));
    }

    const int plusLeft = left - 21 - plusShift;
    const int minusLeft = left + (bold ? -21 : -20) - minusShift;
    QVERIFY(plusLeft >= 2 && minusLeft >= 2);
    VerifyText(plus, font, QPoint(plusLeft, C - distance - 8), left - 6);
    VerifyText("0", font, QPoint(left + (bold ? -14 : -13), C - 8), left - 6);
    VerifyText(minus, font, QPoint(minusLeft, C + distance - 8), left - 6);
    // The three cells do not overlap.
    QVERIFY(distance >= metrics.height());
}

// ---------------------------------------------------------------------------------------------------------
// Bitmaps too small for a graph area

void TestGraphPainter::tooSmallPictureGetsBackgroundOnly_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("graph");
    QTest::newRow("0 x 0") << QSize(0, 0) << false;
    QTest::newRow("1 x 1") << QSize(1, 1) << false;
    QTest::newRow("70 x 61") << QSize(70, 61) << false;
    QTest::newRow("71 x 60") << QSize(71, 60) << false;
    QTest::newRow("71 x 61, the smallest graph") << QSize(71, 61) << true;
}

void TestGraphPainter::tooSmallPictureGetsBackgroundOnly() {
    QFETCH(QSize, size);
    QFETCH(bool, graph);

    Start();
    ShowSet(FourierCoefficientSetSquareWave, 19);
    TRepaintCounter window;
    Settings.BackgroundColor = 0x123456;
    Geometry.PictureWidth = size.width();
    Geometry.PictureHeight = size.height();
    DrawGraph();

    QCOMPARE(GraphBitmap.size(), size);
    QCOMPARE(window.Repaints, 1);
    int other = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            other += GraphBitmap.pixel(x, y) != Rgb(0x123456);
    QCOMPARE(other > 0, graph);
}

void TestGraphPainter::wildValuesAreClipped() {
    // Samples far outside the picture, infinite or not a number, with wide pens, are clipped to the
    // bitmap; the rest of the curve is drawn as usual. Run under the sanitizers, this also shows that no
    // pixel position overflows.
    Start();
    ShowOnly(SeriesElement | HarmonicsElement);
    Settings.FourierSeriesWidth = 5;
    Settings.HarmonicsWidth = 3;
    ShowUserSet({{1, 0, 0.5}, {2, 1, 0.5}}, 1); // s(x) = 0.5 + 0.5 sin x, range 1
    Samples.YFlt[500] = 1e300;
    Samples.YFlt[501] = -HUGE_VAL;
    Samples.YFlt[502] = std::nan("");
    Samples.YHarmonicsFlt[1][10] = std::nan("");
    Coefficients.A[0] = 1e300;
    DrawGraph();
    QVERIFY(Is(L + 100, C - std::lround(Half * (0.5 + 0.5 * std::sin(100 * 2 * std::numbers::pi / 1000))), Series));
    QVERIFY(Is(L + 500, 0, Series) && Is(L + 500, PictureH - 1, Series));
    QVERIFY(CountPixels(Harmonics) > 0);

    // The same through the one-pixel pen.
    Settings.FourierSeriesWidth = 1;
    DrawGraph();
    QVERIFY(Is(L + 100, C - std::lround(Half * (0.5 + 0.5 * std::sin(100 * 2 * std::numbers::pi / 1000))), Series));
    QVERIFY(Is(L + 500, 0, Series) || Is(L + 501, 0, Series));

    // And on a device picture, whose pixel positions are scaled once more.
    Geometry.PictureDevicePixelRatio = 3;
    Settings.FourierSeriesWidth = 5;
    DrawGraph();
    QVERIFY(GraphDeviceBitmap.pixel(3 * (L + 500) + 1, 0) == Rgb(Series));
}

// ---------------------------------------------------------------------------------------------------------
// The picture for a screen with more device pixels than logical ones

void TestGraphPainter::devicePictureKeepsTheLayout_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("dotted");
    // Axis-aligned lines of every width: the grid, the axes and ticks, the square wave's runs at ±1 and
    // the constant term's line; at whole ratios and at the fractional ones of scaled desktops.
    for (const double ratio : {1.25, 1.5, 1.75, 2.0, 3.0})
        for (int width = 1; width <= 5; ++width)
            QTest::addRow("ratio %g, width %d", ratio, width) << ratio << width << (width % 2 == 1);
}

void TestGraphPainter::devicePictureKeepsTheLayout() {
    QFETCH(double, ratio);
    QFETCH(int, width);
    QFETCH(bool, dotted);

    // On a device picture every device pixel takes the colour of the logical pixel that holds its
    // centre, wherever a line runs straight: the lines stay crisp, as wide as the logical ones scaled
    // (to the device pixel), and nothing moves against the logical picture. At ratio 2 each logical
    // pixel becomes a block of 2 × 2 device pixels; at 1.5 the rows and columns of the blocks alternate
    // between 2 and 1. Compared away from the curves' ends and corners (round caps are rounder at the
    // finer resolution) and from the text.
    auto logical = [ratio](int device) { return static_cast<int>(std::floor((device + 0.5) / ratio)); };
    auto compare = [&] {
        QCOMPARE(GraphDeviceBitmap.size(), GraphBitmap.size() * ratio);
        QCOMPARE(GraphDeviceBitmap.devicePixelRatio(), ratio);
        for (int r = 0; r < GraphDeviceBitmap.height(); ++r) {
            const int y = logical(r);
            if (y > PictureH - Top || (y >= C + 6 && y <= C + 26)) // below the graph; the x labels
                continue;
            for (int c = 0; c < GraphDeviceBitmap.width(); ++c) {
                const int x = logical(c);
                if (x < L + 10 || x > Rt - 10 || std::abs(x - CX) < 10)
                    continue;
                if (GraphDeviceBitmap.pixel(c, r) != GraphBitmap.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) differs from logical (%3, %4)")
                                         .arg(c).arg(r).arg(x).arg(y)));
            }
        }
    };

    Start();
    Geometry.PictureDevicePixelRatio = ratio;
    ShowOnly(FunctionElement);
    Settings.FunctionWidth = width;
    Settings.AxesWidth = width;
    Settings.GridLineDotted = dotted;
    ShowSet(FourierCoefficientSetSquareWave, 5);
    QVERIFY(CountPixels(Function) > 0);
    compare();

    Start();
    Geometry.PictureDevicePixelRatio = ratio;
    ShowOnly(HarmonicsElement);
    Settings.HarmonicsWidth = width;
    ShowUserSet({{1, 0, 0.5}}, 0);
    DrawGraph(); // now that the highest harmonic is known
    QVERIFY(Is(L + 100, C - Half / 2, Harmonics));
    compare();
}

void TestGraphPainter::devicePictureLeavesTheLogicalPicture() {
    // Copying and saving take GraphBitmap: whatever the screen, it stays the logical picture, pixel for
    // pixel. At ratio 1 there is no device picture at all.
    Start();
    ShowSet(FourierCoefficientSetSquareWave, 19);
    Select(2, 4);
    DrawGraph();
    QVERIFY(GraphDeviceBitmap.isNull());
    const QImage logical = GraphBitmap.copy();

    TRepaintCounter window;
    Geometry.PictureDevicePixelRatio = 2;
    DrawGraph();
    QCOMPARE(window.Repaints, 1);
    QCOMPARE(GraphBitmap, logical);
    QCOMPARE(GraphBitmap.devicePixelRatio(), 1.0);
    QCOMPARE(GraphDeviceBitmap.size(), QSize(2 * PictureW, 2 * PictureH));

    // A one-pixel curve is two device pixels thick: s(x) = sin x crosses the axis at x = π, column CX,
    // where it falls by about 100 · 2π / 1000 ≈ 0.63 rows per column; its device run there is two pixels
    // tall plus the fall of one device column.
    ShowOnly(SeriesElement);
    Settings.FourierSeriesWidth = 1;
    ShowUserSet({{2, 1, 1.0}}, 1);
    Geometry.PictureDevicePixelRatio = 2;
    DrawGraph();
    const int column = 2 * (CX - 100);
    int run = 0;
    for (int y = 0; y < GraphDeviceBitmap.height(); ++y)
        run += GraphDeviceBitmap.pixel(column, y) == Rgb(Series);
    QVERIFY2(run >= 2 && run <= 3, qPrintable(QString::number(run)));

    // Back on an ordinary screen the device picture is let go.
    Geometry.PictureDevicePixelRatio = 1;
    DrawGraph();
    QVERIFY(GraphDeviceBitmap.isNull());
}

// ---------------------------------------------------------------------------------------------------------
// Repaints

namespace {

// Pictures that differ in every element: curves, pens, text, grid, arrowheads and background.
enum TScene {
    SquareWaveScene,
    B500Scene,
    CosineBoldScene,
    LargeSumScene,
    ThinSawtoothScene,
    DarkScene,
    EmptyScene,
    SceneCount
};
const char *const SceneNames[SceneCount] = {"square wave, wide pens",
                                            "b[500] at zoom 2, 5-pixel pens",
                                            "cosine, bold, error, dotted grid",
                                            "large sum at zoom 7",
                                            "sawtooth, one-pixel pens",
                                            "dark background, wide axes",
                                            "no curves"};

void ShowScene(TScene scene) {
    auto &s = Settings;
    switch (scene) {
    case SquareWaveScene:
        ShowOnly(FunctionElement | SeriesElement | HarmonicsElement);
        s.FunctionWidth = 3;
        s.FourierSeriesWidth = 2;
        s.HarmonicsWidth = 1;
        s.HighlightedHarmonicWidth = 4;
        View.XZoomFactorIndex = 1;
        ShowSet(FourierCoefficientSetSquareWave, 19);
        Select(2, 4);
        break;
    case B500Scene:
        ShowOnly(SeriesElement | HarmonicsElement);
        s.AxesWidth = s.FourierSeriesWidth = s.HarmonicsWidth = s.HighlightedHarmonicWidth = 5;
        View.XZoomFactorIndex = 2;
        ShowUserSet({{2, 500, 1.0}}, NMax);
        Select(2, 501);
        break;
    case CosineBoldScene:
        ShowOnly(FunctionElement | SeriesElement);
        s.GraphFontBold = true;
        s.GridLineDotted = true;
        View.ShowApproximationErrorFlag = true;
        View.XZoomFactorIndex = 1;
        ShowSet(FourierCoefficientSetCosine, 3);
        break;
    case LargeSumScene:
        ShowOnly(SeriesElement | HarmonicsElement);
        s.GraphFontBold = false;
        View.XZoomFactorIndex = 7;
        ShowUserSet({{1, 0, 40.0}, {2, 3, 25.0}}, 3);
        break;
    case ThinSawtoothScene:
        // The sawtooth's long lines from corner to corner, one pixel wide.
        ShowOnly(FunctionElement | SeriesElement | HarmonicsElement);
        s.FunctionWidth = s.FourierSeriesWidth = s.HarmonicsWidth = s.HighlightedHarmonicWidth = 1;
        View.XZoomFactorIndex = 1;
        ShowSet(FourierCoefficientSetSawtooth, 3);
        Select(2, 3);
        break;
    case DarkScene:
        s.BackgroundColor = 0x402010;
        s.AxesWidth = 3;
        break;
    case EmptyScene:
        ShowOnly(0);
        View.ShowApproximationErrorFlag = false;
        break;
    case SceneCount: break;
    }
    DrawGraph(); // with the selection and the highest harmonic known
}

} // namespace

void TestGraphPainter::repaintEqualsAFreshPaint_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("ratio");
    for (int from = 0; from < SceneCount; ++from)
        for (int to = 0; to < SceneCount; ++to)
            if (from != to)
                for (const double ratio : {1.0, 1.5, 2.0})
                    QTest::addRow("%s, then %s, ratio %g", SceneNames[from], SceneNames[to], ratio)
                        << from << to << ratio;
}

void TestGraphPainter::repaintEqualsAFreshPaint() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, ratio);

    // A repaint lays the background again only where the picture before it was painted: whatever it
    // showed, nothing of it may be left, on the logical picture and the device one alike.
    Start();
    Geometry.PictureDevicePixelRatio = ratio;
    ShowScene(TScene(from));
    const QImage before = (ratio > 1 ? GraphDeviceBitmap : GraphBitmap).copy();
    TChangedAreas areas;
    ShowScene(TScene(to));
    const QImage logical = GraphBitmap.copy();
    const QImage device = GraphDeviceBitmap.copy();

    // A window shows again only the changed area of each repaint: every pixel outside them must be as
    // before, on the picture the screen shows (the device one at a ratio above 1, the area in logical
    // pixels).
    const QImage &after = ratio > 1 ? device : logical;
    QCOMPARE(after.size(), before.size());
    int changedPixels = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) == before.pixel(x, y))
                continue;
            ++changedPixels;
            const QPoint shownAt(int(std::floor(x / ratio)), int(std::floor(y / ratio)));
            if (!areas.Changed.contains(shownAt))
                QFAIL(qPrintable(QString("pixel (%1, %2) changed outside the changed area").arg(x).arg(y)));
        }
    QVERIFY(changedPixels > 0);

    ResetGraphPainter();
    DrawGraph();
    QCOMPARE(logical, GraphBitmap);
    QCOMPARE(device, GraphDeviceBitmap);
}

// One step of the highest harmonic of the square wave, far beyond the harmonics' count, on the graph of a
// big screen: only the partial sum's ripples change, and the changed area is a small part of the picture
// (the long straight lines of the square wave, its jumps and the axes count as painted, not the boxes
// between them).
void TestGraphPainter::keystrokeChangesLittle() {
    Start();
    Geometry.PictureWidth = 3480;
    Geometry.PictureHeight = 2154;
    ShowOnly(FunctionElement | SeriesElement);
    ShowSet(FourierCoefficientSetSquareWave, 499);
    TChangedAreas areas;
    ShowSet(FourierCoefficientSetSquareWave, 501);
    QCOMPARE(areas.Repaints, 1);
    long long area = 0;
    for (const QRect &rect : areas.Changed)
        area += static_cast<long long>(rect.width()) * rect.height();
    const double part = double(area) / (double(GraphBitmap.width()) * GraphBitmap.height());
    QVERIFY2(part > 0 && part < 0.15, qPrintable(QString::number(part)));
}

QTEST_MAIN(TestGraphPainter)
#include "test_graphpainter.moc"
