// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the graph: geometry, vertical scale, label level, what is drawn, and the texts with
// their places.
#include "unitmain/engine/graphlayout.h"

#include "StdUnits/UnitCharConv/unitcharconv.h"
#include "unitmain/engine/evaluation.h"
#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/seriesextension.h"
#include "unitmain/engine/texts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Below this size the graph area is empty; such a bitmap only gets its background.
constexpr int MinPictureWidth = 71;
constexpr int MinPictureHeight = 61;

// Label font heights: the full character cell in pixels, internal leading included.
constexpr int LabelFontCellHeight = 16;
constexpr int BoldLabelFontCellHeight = 17;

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

// The label fonts: regular or bold labels, and the bold axis names at the label height, for one graph
// text size.
struct TGraphFonts {
    int TextSize = 0;
    QFont Regular;
    QFont Bold;
    QFont BoldAtRegularSize;
};

// The layout of the last painting and the label fonts (chosen on first use, when the font database is
// there), kept from call to call: a repaint reuses the texts' storage instead of allocating.
struct TLayoutStore {
    TGraphLayout Layout;
    bool LaidOut = false;
    std::optional<TGraphFonts> Fonts;
};

TLayoutStore &Store() {
    static TLayoutStore store;
    return store;
}

// A designed distance or size in pixels at the graph text size of the layout.
int Scaled(const TGraphLayout &g, int designed) { return static_cast<int>(std::lround(designed * g.TextScale)); }

const TGraphFonts &GraphFonts(const TGraphLayout &g) {
    std::optional<TGraphFonts> &fonts = Store().Fonts;
    if (!fonts || fonts->TextSize != Settings.GraphTextSize) {
        const QString arial = QStringLiteral("Arial");
        fonts = TGraphFonts{Settings.GraphTextSize, FontWithCellHeight(arial, Scaled(g, LabelFontCellHeight), false),
                            FontWithCellHeight(arial, Scaled(g, BoldLabelFontCellHeight), true),
                            FontWithCellHeight(arial, Scaled(g, LabelFontCellHeight), true)};
    }
    return *fonts;
}

bool HasFonts() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }

// The rows of the graph area: its top, bottom and the x axis between them.
void LayOutRows(TGraphLayout &g) {
    g.PictureWidth = Geometry.PictureWidth;
    g.PictureHeight = Geometry.PictureHeight;
    g.GraphTop = Scaled(g, DesignedGraphTop);
    g.GraphBottom = g.PictureHeight - g.GraphTop;
    g.GraphHeight = g.GraphBottom - g.GraphTop + 1;
    g.HalfGraphHeight = g.GraphHeight / 2;
    g.GraphCenterY = g.GraphTop + g.HalfGraphHeight;
}

// The y labels, "–level", "0" and "+level", with their widths and where they start left of the y axis:
// "+1" 21 pixels left of it, "–1" 20 (21 in bold) and "0" 13 (14 in bold), the bold digits being
// wider; labels of a larger level end where "+1" and "–1" end. Without fonts, none.
struct TYLabels {
    bool Measured = false;
    QString Minus;
    QString Plus;
    int MinusAdvance = 0;
    int PlusAdvance = 0;
    int ZeroAdvance = 0;
    int MinusOffset = 0; // the label's left column less the y axis' column
    int PlusOffset = 0;
    int ZeroOffset = 0;
};

const QString &MinusOneText() {
    static const QString text = QStringLiteral(u"\u20131"); // en dash, then 1
    return text;
}
const QString &PlusOneText() {
    static const QString text = QStringLiteral("+1");
    return text;
}
const QString &ZeroText() {
    static const QString text = QStringLiteral("0");
    return text;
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

TYLabels MeasureYLabels(const TGraphLayout &g) {
    TYLabels labels;
    if (!HasFonts())
        return labels;
    const TGraphFonts &fonts = GraphFonts(g);
    const bool bold = Settings.GraphFontBold;
    const QFontMetrics metrics(bold ? fonts.Bold : fonts.Regular);
    const bool designedLevel = g.LabelLevel == 1;
    labels.Measured = true;
    labels.Minus = designedLevel ? MinusOneText() : LevelLabel(MinusOneText()[0], g.LabelLevel);
    labels.Plus = designedLevel ? PlusOneText() : LevelLabel(PlusOneText()[0], g.LabelLevel);
    labels.MinusAdvance = metrics.horizontalAdvance(labels.Minus);
    labels.PlusAdvance = metrics.horizontalAdvance(labels.Plus);
    labels.ZeroAdvance = metrics.horizontalAdvance(ZeroText());
    const int minusShift = designedLevel ? 0 : labels.MinusAdvance - metrics.horizontalAdvance(MinusOneText());
    const int plusShift = designedLevel ? 0 : labels.PlusAdvance - metrics.horizontalAdvance(PlusOneText());
    labels.MinusOffset = -Scaled(g, bold ? 21 : 20) - minusShift;
    labels.PlusOffset = -Scaled(g, 21) - plusShift;
    labels.ZeroOffset = -Scaled(g, bold ? 14 : 13);
    return labels;
}

// The columns: the window's left end, its width and quarters, XInt[0..1000], and the y axis. The window
// keeps its designed left end (times the text scale) unless the y labels beside the axis there need
// more room: each starts 2 pixels or more right of the picture's left edge. The right margin is the
// designed left end's and 10 pixels more, whatever the labels need.
void LayOutColumns(TGraphLayout &g, const TYLabels &labels, bool centred) {
    const int designedLeft = Scaled(g, DesignedGraphLeft);
    g.GraphLeft = designedLeft;
    if (labels.Measured && !centred)
        g.GraphLeft = std::max({designedLeft, 2 - labels.MinusOffset, 2 - labels.PlusOffset, 2 - labels.ZeroOffset});
    g.GraphRight = g.PictureWidth - designedLeft - 10;
    g.GraphWidth = g.GraphRight - g.GraphLeft + 1;
    g.QuarterGraphWidth = g.GraphWidth / 4;
    g.HalfGraphWidth = g.GraphWidth / 2;
    g.GraphCenterX = g.GraphLeft + g.HalfGraphWidth;
    g.XTickPos[1] = g.GraphLeft + g.GraphWidth / 4;
    g.XTickPos[2] = g.GraphLeft + g.GraphWidth / 2;
    g.XTickPos[3] = g.GraphLeft + (3 * static_cast<long long>(g.GraphWidth)) / 4;
    g.XTickPos[4] = g.GraphLeft + g.GraphWidth;
    g.YAxisLeft = centred ? g.GraphCenterX : g.GraphLeft;
    g.HasGraphArea = g.PictureWidth >= MinPictureWidth && g.PictureHeight >= MinPictureHeight && g.GraphWidth > 0 &&
                     g.GraphHeight > 0;
    for (int j = 0; j < NumSamplePoints; ++j)
        Geometry.XInt[j] =
            g.GraphLeft + static_cast<int>((j * static_cast<long long>(g.GraphWidth)) / NumFunctionValues);
}

// Widens YMin/YMax over the harmonic curves (when they are shown) and fixes the vertical scale. The two
// candidates are compared in single precision, and the scale is kept as a float, so that a range a hair
// above 1 still gives the fixed scale of HalfGraphHeight pixels per unit.
void LayOutVerticalScale(TGraphLayout &g) {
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

// The grid lines, ticks and labels stand at ±1 while the curves stay within ±1, at the fixed scale. A
// larger range shrinks the scale, and the lines and labels then stand at the largest level of the
// series 1, 2, 5, 10, 20, 50, ... that still lies inside the graph area: x² over a period (up to 39.5)
// is labelled ±20, a coefficient of 13 ±10, each level at least two fifths of the half height from the
// axis, where "0" leaves its label room. A range below 2 keeps ±1.
void LayOutLabelLevel(TGraphLayout &g) {
    g.LabelLevel = 1;
    g.LabelLevelDistance = g.YTickDistance;
    [&] {
        if (g.HalfGraphHeight <= 0)
            return;
        for (double decade = 1; decade < 1e300; decade *= 10) {
            for (const double mantissa : {1.0, 2.0, 5.0}) {
                const double level = mantissa * decade;
                const int distance = Round(static_cast<double>(g.YScaleFactor) * level);
                if (distance > g.HalfGraphHeight)
                    return;
                g.LabelLevel = level;
                g.LabelLevelDistance = distance;
            }
        }
    }();
    g.GridRows = {g.GraphCenterY + g.LabelLevelDistance, g.GraphCenterY - g.LabelLevelDistance};
}

// The exact function where it is known: cosine, sine and |sine| through their samples, and so is the
// function a user-defined set was made from; triangle, sawtooth and square wave as their exact corner
// polylines, which keep the jumps vertical and the corners sharp. The polylines end at GraphRight, one
// pixel left of XInt[1000].
void LayOutFunction(TGraphLayout &g) {
    const auto set = Coefficients.FourierCoefficientSet;
    g.FunctionDrawn = View.ShowFunctionFlag && ExactFunction(set);
    g.FunctionCornerCount = 0;
    if (!g.FunctionDrawn)
        return;
    const int L = g.GraphLeft;
    const int Rt = g.GraphRight;
    const int C = g.GraphCenterY;
    const int CX = g.GraphCenterX;
    const int Q = g.QuarterGraphWidth;
    const int H = g.HalfGraphWidth;
    const int R = g.YTickDistance;
    const int E = Round(Samples.FFlt[NumFunctionValues] * static_cast<double>(g.YScaleFactor));
    const int zoom = View.XZoomFactorIndex;
    auto point = [&g](int x, int y) {
        g.FunctionCornerX[std::size_t(g.FunctionCornerCount)] = x;
        g.FunctionCornerY[std::size_t(g.FunctionCornerCount)] = y;
        ++g.FunctionCornerCount;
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
}

// The harmonic curves and the constant term. All of them or none: when more coefficients are non-zero
// than curves may be drawn, a selection of them would mislead. The selected cell's harmonic is drawn last,
// over the others.
void LayOutHarmonics(TGraphLayout &g) {
    const auto &s = Samples;
    const auto &e = Editor;
    g.HarmonicCount = 0;
    g.HighlightedHarmonic = 0;
    g.ConstantDrawn = false;
    g.HarmonicsDrawn = View.ShowHarmonicsFlag && Settings.MaxHarmonicsGraphCount > 0 &&
                       Coefficients.LastMaxHarmonic > -1 &&
                       GetPotentialHarmonicsGraphCount() <= s.EffectiveMaxHarmonicsGraphCount;
    if (!g.HarmonicsDrawn)
        return;
    const int count = std::clamp(s.HarmonicsGraphCount, 0, MaxHarmonicsGraphSlots);
    for (int i = 1; i <= count; ++i) {
        if (e.HarmonicsColRowValid && s.HarmonicsGraphCol[i] == e.HarmonicsCol && s.HarmonicsGraphRow[i] == e.HarmonicsRow)
            g.HighlightedHarmonic = i;
        else
            g.HarmonicOrder[std::size_t(g.HarmonicCount++)] = i;
    }
    if (g.HighlightedHarmonic > 0)
        g.HarmonicOrder[std::size_t(g.HarmonicCount++)] = g.HighlightedHarmonic;
    g.HighlightPen = View.HighlightSelectedHarmonicFlag;
    // The a[0] cell has no curve of its own; selecting it highlights this line, whatever the highlight
    // flag says.
    const double a0 = Coefficients.A[0];
    if (a0 != 0) {
        g.ConstantDrawn = true;
        g.ConstantRow = g.Row(a0 * Coefficients.ForeFactor);
        g.ConstantSelected = e.HarmonicsColRowValid && e.HarmonicsCol == 1 && e.HarmonicsRow == 1;
    }
}

// Axes with flat ends; the x axis sticks out 10 pixels right of the window, the y axis 10 pixels above and
// below the graph area. Arrowheads are filled triangles that grow with the axes width; ticks at ±level and
// at the quarters of the x window, and at its left end when the y axis stands in the middle.
void LayOutAxes(TGraphLayout &g, bool centred) {
    const int C = g.GraphCenterY;
    const int T = g.LabelLevelDistance;
    const int Y = g.YAxisLeft;
    const int axesWidth = std::max(0, Settings.AxesWidth);
    const int w = 2 * (axesWidth / 2);
    g.AxesWidth = axesWidth;
    g.XAxis = QLine(g.GraphRight + 10, C, g.GraphLeft - 5, C);
    g.YAxis = QLine(Y, g.GraphBottom + 10, Y, g.GraphTop - 10);
    g.XArrow = {QPoint(g.GraphRight + 20, C), QPoint(g.GraphRight + 10, C - 2 - w),
                QPoint(g.GraphRight + 10, C + 1 + axesWidth)};
    g.YArrow = {QPoint(Y, g.GraphTop - 20), QPoint(Y - 2 - w, g.GraphTop - 10), QPoint(Y + 1 + axesWidth, g.GraphTop - 10)};
    g.YTicks = {QLine(Y - 5, C + T, Y, C + T), QLine(Y - 5, C - T, Y, C - T)};
    for (int k = 1; k <= 4; ++k)
        g.XTicks[std::size_t(k - 1)] = QLine(g.XTickPos[k], C + 5, g.XTickPos[k], C);
    g.LeftEndTickShown = centred;
    g.LeftEndTick = QLine(g.GraphLeft, C + 5, g.GraphLeft, C);
}

// The error in the pattern "0.000000" after the text: at least one integer digit, six decimals, the
// user's decimal separator (the number format read at start). The number is correctly rounded and
// independent of the C locale, which QCoreApplication sets from the environment.
void AppendApproximationErrorNumber(QString &text) {
    std::array<char, 400> digits{}; // 309 integer digits of DBL_MAX, the point and six decimals
    const auto result = UnitCharConv::ToCharsFixed(digits.data(), digits.data() + digits.size(),
                                                   Samples.ApproximationError, 6);
    if (result.ec != std::errc())
        return;
    const QChar decimalSeparator = MainWindow.MyFormatSettings.DecimalSeparator;
    for (const char *c = digits.data(); c != result.ptr; ++c)
        text.append(*c == '.' ? decimalSeparator : QChar::fromLatin1(*c));
}

// ApproximationErrorText followed by the error, written into the kept text, whose storage stays from
// call to call.
void WriteApproximationErrorString(QString &text) {
    if (text.capacity() < 80)
        text.reserve(80);
    text.resize(0);
    text.append(ApproximationErrorText[Language]);
    AppendApproximationErrorNumber(text);
}

void PlaceText(TGraphText &item, const QFont &font, const QFontMetrics &metrics, int left, int top, int advance) {
    item.Shown = true;
    item.Font = &font;
    item.Left = left;
    item.Top = top;
    item.Advance = advance;
    item.Ascent = metrics.ascent();
    item.Height = metrics.height();
}

// Every text at its place, in the label font of the graph text size; the distances from the lines they
// label grow with it.
void LayOutTexts(TGraphLayout &g, const TYLabels &labels) {
    static const QString NameX = QStringLiteral("x");
    static const QString NameY = QStringLiteral("y");

    for (TGraphText &text : g.Texts)
        text.Shown = false;
    // Text needs the font database of a GUI application; a computation run without one (as some tests
    // do) gets the picture without its labels.
    if (!g.HasGraphArea || !labels.Measured)
        return;
    const TGraphFonts &fonts = GraphFonts(g);
    const bool bold = Settings.GraphFontBold;
    const QFont &labelFont = bold ? fonts.Bold : fonts.Regular;
    const QFontMetrics labelMetrics(labelFont);
    auto place = [&](TGraphTextSlot slot, const QString &text, int left, int top, int advance) {
        TGraphText &item = g.Texts[slot];
        item.Text = text;
        PlaceText(item, labelFont, labelMetrics, left, top, advance);
    };

    // y labels beside the y axis, each centred on its row as the designed 16-pixel cell is 8 above it.
    const int C = g.GraphCenterY;
    const int T = g.LabelLevelDistance;
    const int Y = g.YAxisLeft;
    const int halfCell = Scaled(g, 8);
    place(GraphTextMinusOne, labels.Minus, Y + labels.MinusOffset, C + T - halfCell, labels.MinusAdvance);
    place(GraphTextZero, ZeroText(), Y + labels.ZeroOffset, C - halfCell, labels.ZeroAdvance);
    place(GraphTextPlusOne, labels.Plus, Y + labels.PlusOffset, C - T - halfCell, labels.PlusAdvance);

    // x labels, centred under their ticks; none where the y axis stands.
    const int xLabelTop = C + Scaled(g, 7);
    for (int k = 0; k <= 4; ++k) {
        const QString &label = Geometry.XAxisLabel[k];
        if (label.isEmpty())
            continue;
        const int column = k == 0 ? g.GraphLeft : g.XTickPos[k];
        const int advance = labelMetrics.horizontalAdvance(label);
        place(TGraphTextSlot(GraphTextXLabel0 + k), label, column - advance / 2, xLabelTop, advance);
    }

    // The approximation error, right-aligned 10 pixels from the right edge, its cell ending 8 pixels
    // above the bottom edge. Only a set whose exact function is known has one (not typed or loaded
    // coefficients).
    const int errorTop = g.PictureHeight - Scaled(g, 8) - labelMetrics.height();
    int noteRight = g.PictureWidth - Scaled(g, 10);
    if (View.ShowApproximationErrorFlag && ExactFunction(Coefficients.FourierCoefficientSet)) {
        TGraphText &error = g.Texts[GraphTextApproximationError];
        WriteApproximationErrorString(error.Text);
        const int advance = labelMetrics.horizontalAdvance(error.Text);
        PlaceText(error, labelFont, labelMetrics, noteRight - advance, errorTop, advance);
        noteRight -= advance + Scaled(g, 16);
    }
    // A smoothing in force is named beside the error, so that the picture is never taken for the plain
    // sum; on the error's row when it fits right of the y axis, else one row above.
    const QString note = GraphNote(Language);
    if (!note.isEmpty()) {
        const int width = labelMetrics.horizontalAdvance(note);
        if (noteRight - width >= g.GraphLeft + Scaled(g, 10))
            place(GraphTextNote, note, noteRight - width, errorTop, width);
        else
            place(GraphTextNote, note, g.PictureWidth - Scaled(g, 10) - width, errorTop - labelMetrics.height(), width);
    }

    // Axis names, always bold: "x" right of the x axis' arrowhead, "y" left of the y axis' tip.
    const QFont &nameFont = bold ? fonts.Bold : fonts.BoldAtRegularSize;
    const QFontMetrics nameMetrics(nameFont);
    g.Texts[GraphTextNameX].Text = NameX;
    PlaceText(g.Texts[GraphTextNameX], nameFont, nameMetrics, g.GraphRight + 24, C - Scaled(g, 9),
              nameMetrics.horizontalAdvance(NameX));
    g.Texts[GraphTextNameY].Text = NameY;
    PlaceText(g.Texts[GraphTextNameY], nameFont, nameMetrics, Y - Scaled(g, 17), g.GraphTop - Scaled(g, 25),
              nameMetrics.horizontalAdvance(NameY));
}

} // namespace

int TGraphLayout::Row(double v) const { return GraphCenterY - Round(static_cast<double>(YScaleFactor) * v); }

// The rows and the vertical scale come first: the widening of YMin/YMax is part of every call, and the
// label level decides how much room the y labels take left of the window.
const TGraphLayout &ComputeGraphLayout() {
    TGraphLayout &g = Store().Layout;
    g.TextScale = GraphTextScale();
    const bool centred = XWindowCentred();
    LayOutRows(g);
    LayOutVerticalScale(g);
    LayOutLabelLevel(g);
    const TYLabels labels = MeasureYLabels(g);
    LayOutColumns(g, labels, centred);
    LayOutFunction(g);
    LayOutHarmonics(g);
    g.SeriesDrawn = View.ShowFourierSeriesFlag;
    LayOutAxes(g, centred);
    LayOutTexts(g, labels);
    Store().LaidOut = true;
    return g;
}

const TGraphLayout &LastGraphLayout() { return Store().Layout; }

TGraphPlacement LastGraphPlacement() {
    if (!Store().LaidOut)
        return {};
    const TGraphLayout &g = Store().Layout;
    return {g.GraphLeft, g.GraphWidth, g.GraphTop, g.GraphBottom, g.GraphCenterY, g.YScaleFactor};
}

void ResetGraphLayout() { Store() = TLayoutStore(); }

QString GraphDescription(TLanguage L) {
    const TGraphLayout &g = LastGraphLayout();
    const auto &c = Coefficients;
    const auto &e = Editor;
    QStringList parts;
    if (c.FourierCoefficientSet != FourierCoefficientSetUserFunction) {
        parts << WaveformName[c.FourierCoefficientSet][L];
    } else if (const TExactFunction *f = ExactFunction(c.FourierCoefficientSet)) {
        parts << f->Name(L);
    } else {
        const QString &file = FourierCoefficientSetName[FourierCoefficientSetUserFunction][L];
        parts << (c.FourierCoefficientSetFileLoaded && !file.isEmpty()
                      ? GraphDescriptionUserCoefficients[L] + QStringLiteral(" (") + file + u')'
                      : GraphDescriptionUserCoefficients[L]);
    }
    parts << GraphDescriptionHighestHarmonic[L].arg(c.N);
    // The term that stands out: the highlighted harmonic, or the constant line of a selected a[0].
    const bool harmonic = g.HarmonicsDrawn && g.HighlightedHarmonic > 0 && g.HighlightPen;
    const bool constant = g.HarmonicsDrawn && g.ConstantDrawn && g.ConstantSelected;
    if (e.HarmonicsColRowValid && (harmonic || constant))
        parts << GraphDescriptionHighlighted[L].arg((e.HarmonicsCol == 1 ? QStringLiteral("a[") : QStringLiteral("b[")) +
                                                     QString::number(e.HarmonicsRow - 1) + u']');
    if (g.Texts[GraphTextApproximationError].Shown) {
        QString number;
        AppendApproximationErrorNumber(number);
        parts << GraphDescriptionApproximationError[L].arg(number);
    }
    const QString note = GraphNote(L);
    if (!note.isEmpty())
        parts << note;
    if (View.XZoomFactorIndex != 1 || XWindowCentred())
        parts << GraphDescriptionXWindow[L].arg(XWindowCentred() ? Geometry.XAxisLabel[0] : QStringLiteral("0"),
                                                Geometry.XAxisLabel[4]);
    return parts.join(QStringLiteral(", "));
}
