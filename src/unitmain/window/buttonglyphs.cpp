// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's button and menu pictures: one period of each preset waveform (and a free curve
// for the user-defined set), a gear for the settings, a circular arrow for the reset, a question mark
// for the help, a loudspeaker, an open folder and floppy disks for the file buttons; sheets, a picture
// and a table for the graph menu's commands, a tick and a cross for OK and Cancel. Each is drawn from
// paths and rectangles only (a text would look up a font at start), at the pixel size asked for, so it
// stays sharp on a screen of device pixel ratio 2. The main window's buttons are designed on a 20 × 20
// grid, the menus' and dialogs' pictures on a 16 × 16 one, the size they are shown at, so that their
// straight edges lie on whole pixels there; the reset arrow and the floppy disk have a design for each.
#include "unitmain/window/buttonglyphs.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

namespace {
// The main window's buttons show 20 pixels; menus and the small buttons of dialogs show 16.
constexpr int ButtonGrid = 20;
constexpr int MenuGrid = 16;
const QColor Outline(0x40, 0x40, 0x40);
const QColor MetalGrey(0x90, 0x90, 0x98);
const QColor DiskBlue(0x3C, 0x68, 0xAC);
const QColor DiskDark(0x30, 0x38, 0x48);
const QColor ShutterGrey(0xD8, 0xD8, 0xE0);
const QColor CurveGreen(0x00, 0x80, 0x00);

int PicturesDrawn = 0;

// Draws a glyph on its design grid; the painter comes scaled to the picture asked for.
using TGlyphPaint = std::function<void(QPainter &painter)>;

// One drawing of a glyph, designed on a square grid of so many units.
struct TGlyphDesign {
    int Grid;
    TGlyphPaint Paint;
};

// An icon engine that draws its glyph when Qt first asks for a picture of a size, and keeps each picture
// it made. Making the icon draws nothing, so the window's start pays only for the pictures it shows.
class TGlyphIconEngine : public QIconEngine {
public:
    explicit TGlyphIconEngine(std::vector<TGlyphDesign> designs) : Designs(std::move(designs)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        if (picture.isNull())
            return;
        QRectF target(QPointF(), QSizeF(picture.size()) / ratio);
        target.moveCenter(QRectF(rect).center());
        painter->drawPixmap(target, picture, QRectF(picture.rect()));
    }

    // A square picture as large as the size asked for allows, in pixels.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return side > 0 ? QSize(side, side) : QSize();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        const QSize pictureSize = actualSize(size, mode, state);
        if (pictureSize.isEmpty())
            return QPixmap();
        const std::pair<int, QIcon::Mode> key(pictureSize.width(), mode);
        if (const auto made = Pictures.find(key); made != Pictures.end())
            return made->second;

        QPixmap picture;
        if (mode == QIcon::Normal) {
            picture = QPixmap(pictureSize);
            picture.fill(Qt::transparent);
            const TGlyphDesign &design = DesignFor(pictureSize.width());
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(double(pictureSize.width()) / design.Grid, double(pictureSize.height()) / design.Grid);
            design.Paint(painter);
            ++PicturesDrawn;
        } else {
            // Greyed out (or tinted) by the style from the normal picture, as Qt does for an icon of pixmaps.
            picture = pixmap(pictureSize, QIcon::Normal, state);
            if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
                QStyleOption option(0);
                option.palette = QGuiApplication::palette();
                picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
            }
        }
        Pictures.emplace(key, picture);
        return picture;
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return pixmap(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const TGlyphDesign &design : Designs)
            sizes.append(QSize(design.Grid, design.Grid));
        return sizes;
    }

    QIconEngine *clone() const override { return new TGlyphIconEngine(*this); }
    QString key() const override { return QStringLiteral("TGlyphIconEngine"); }

private:
    // The design for a picture of the side given: the first whose grid goes into the side a whole number
    // of times, so that its edges fall on whole pixels; else the largest grid below the side; else the
    // smallest grid.
    const TGlyphDesign &DesignFor(int side) const {
        for (const TGlyphDesign &design : Designs)
            if (side % design.Grid == 0)
                return design;
        const TGlyphDesign *below = nullptr;
        for (const TGlyphDesign &design : Designs)
            if (design.Grid < side && (!below || design.Grid > below->Grid))
                below = &design;
        if (below)
            return *below;
        return *std::min_element(Designs.begin(), Designs.end(),
                                 [](const TGlyphDesign &a, const TGlyphDesign &b) { return a.Grid < b.Grid; });
    }

    std::vector<TGlyphDesign> Designs; // at least one
    std::map<std::pair<int, QIcon::Mode>, QPixmap> Pictures; // by side in pixels and mode
};

QIcon GlyphIcon(std::vector<TGlyphDesign> designs) { return QIcon(new TGlyphIconEngine(std::move(designs))); }
QIcon GlyphIcon(TGlyphPaint paint, int grid = ButtonGrid) { return GlyphIcon({{grid, std::move(paint)}}); }

double WaveformValue(TFourierCoefficientSet set, double x) {
    constexpr double Pi = std::numbers::pi;
    switch (set) {
    case FourierCoefficientSetCosine: return std::cos(x);
    case FourierCoefficientSetSine: return std::sin(x);
    case FourierCoefficientSetSineAbsolute: return 2 * std::abs(std::sin(x)) - 1;
    case FourierCoefficientSetTriangle: return x <= Pi / 2 ? x / (Pi / 2) : x <= 1.5 * Pi ? 2 - x / (Pi / 2) : x / (Pi / 2) - 4;
    case FourierCoefficientSetSawtooth: return x / Pi - 1;
    case FourierCoefficientSetSquareWave: return x <= Pi ? 1 : -1;
    case FourierCoefficientSetUserFunction: break;
    }
    return 0.6 * std::sin(x) + 0.4 * std::cos(3 * x);
}

void PaintWaveform(QPainter &painter, TFourierCoefficientSet set) {
    constexpr double Size = ButtonGrid;
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    painter.drawLine(QPointF(1, Size / 2.0), QPointF(Size - 1, Size / 2.0));

    QPainterPath path;
    constexpr int Steps = 64;
    for (int s = 0; s <= Steps; ++s) {
        const double x = 2 * std::numbers::pi * s / Steps;
        const QPointF point(2 + (Size - 4) * double(s) / Steps, Size / 2.0 - 7 * WaveformValue(set, x));
        if (s == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    painter.setPen(QPen(set == FourierCoefficientSetUserFunction ? QColor(0x00, 0x60, 0xC0) : QColor(0x00, 0x80, 0x00), 1.6));
    painter.drawPath(path);
}

void PaintGear(QPainter &painter) {
    constexpr int Teeth = 8;
    painter.translate(ButtonGrid / 2.0, ButtonGrid / 2.0);

    // A wheel with eight teeth, each a short trapezoid on the rim, and a hole in the middle.
    QPainterPath gear;
    gear.addEllipse(QPointF(0, 0), 6.5, 6.5);
    for (int tooth = 0; tooth < Teeth; ++tooth) {
        QPainterPath shape;
        shape.addPolygon(QPolygonF{QPointF(-2.0, -6.0), QPointF(2.0, -6.0), QPointF(1.4, -9.0), QPointF(-1.4, -9.0)});
        gear.addPath(QTransform().rotate(360.0 * tooth / Teeth).map(shape));
    }
    gear.setFillRule(Qt::WindingFill);
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), 2.6, 2.6);
    painter.setPen(QPen(Outline, 1));
    painter.setBrush(MetalGrey);
    painter.drawPath(gear.simplified().subtracted(hole));
}

// Three quarters of a ring, running anticlockwise from the left round the bottom to the top, where an
// arrowhead points back to where it began; the arrowhead's back edge lies on headBack, its tip on
// headTip, and it reaches headHalf above and below the ring's top.
void PaintResetArrow(QPainter &painter, QPointF centre, double radius, double width, double headBack,
                     double headHalf, double headTip) {
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    arc.arcMoveTo(ring, 180);
    arc.arcTo(ring, 180, 270);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath arrow = stroker.createStroke(arc);
    const double top = centre.y() - radius;
    QPainterPath head;
    head.addPolygon(QPolygonF{QPointF(headBack, top - headHalf), QPointF(headBack, top + headHalf), QPointF(headTip, top)});
    head.closeSubpath();
    arrow = arrow.united(head);
    painter.setPen(QPen(Outline, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(QColor(0x38, 0x84, 0xD8));
    painter.drawPath(arrow.simplified());
}

void PaintReset(QPainter &painter) { PaintResetArrow(painter, QPointF(10, 10.5), 5.4, 2.6, 10.5, 3.6, 6); }
// The same arrow on the 16-unit grid, its arrowhead's back edge on whole units.
void PaintMenuReset(QPainter &painter) { PaintResetArrow(painter, QPointF(8, 8.5), 4.4, 2.6, 8.5, 3.0, 4.6); }

// A white question mark on a round blue badge.
void PaintHelp(QPainter &painter) {
    painter.setPen(QPen(QColor(0x1C, 0x4C, 0x90), 1));
    painter.setBrush(QColor(0x30, 0x7C, 0xD4));
    painter.drawEllipse(QPointF(10, 10), 8.5, 8.5);

    QPainterPath hook;
    const QRectF bow(7, 4.6, 6, 6);
    hook.arcMoveTo(bow, 180);
    hook.arcTo(bow, 180, -225);
    hook.cubicTo(QPointF(11.0, 10.6), QPointF(10, 10.9), QPointF(10, 12.0));
    hook.lineTo(QPointF(10, 12.8));
    QPainterPathStroker stroker;
    stroker.setWidth(2.2);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath mark = stroker.createStroke(hook);
    mark.addEllipse(QPointF(10, 15.3), 1.35, 1.35);
    mark.setFillRule(Qt::WindingFill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(mark.simplified());
}

// A loudspeaker with two sound waves.
void PaintSound(QPainter &painter) {
    painter.setPen(QPen(Outline, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(MetalGrey);
    painter.drawPolygon(QPolygonF{QPointF(2.5, 7.5), QPointF(5.5, 7.5), QPointF(10, 3.5), QPointF(10, 16.5),
                                  QPointF(5.5, 12.5), QPointF(2.5, 12.5)});
    painter.setPen(QPen(QColor(0x00, 0x60, 0xC0), 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    const QPointF centre(10, 10);
    for (const double radius : {3.3, 6.3})
        painter.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), -45 * 16, 90 * 16);
}

// A floppy disk: a blue case with a cut corner, the metal shutter at the top and a white label below.
void PaintDisk(QPainter &painter) {
    painter.setPen(QPen(DiskDark, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(DiskBlue);
    painter.drawPolygon(QPolygonF{QPointF(2.5, 2.5), QPointF(15, 2.5), QPointF(17.5, 5), QPointF(17.5, 17.5),
                                  QPointF(2.5, 17.5)});
    painter.setBrush(ShutterGrey);
    painter.drawRect(QRectF(5.5, 2.5, 8, 5));
    painter.fillRect(QRectF(10.5, 3.5, 2, 3), DiskDark);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4.5, 10.5, 11, 7));
}

// The same floppy disk on the 16-unit grid: each line one unit wide, on whole units.
void PaintMenuDisk(QPainter &painter) {
    painter.setPen(QPen(DiskDark, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(DiskBlue);
    painter.drawPolygon(QPolygonF{QPointF(1.5, 1.5), QPointF(12, 1.5), QPointF(14.5, 4), QPointF(14.5, 14.5),
                                  QPointF(1.5, 14.5)});
    painter.setBrush(ShutterGrey);
    painter.drawRect(QRectF(4.5, 1.5, 6, 4));
    painter.fillRect(QRectF(7, 2, 2, 3), DiskDark);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(3.5, 8.5, 9, 6));
}

// A floppy disk of 8 × 8 units in the bottom right-hand corner of the 16-unit grid, over a sheet or a
// picture: the sign of saving it.
void PaintCornerDisk(QPainter &painter) {
    painter.setPen(QPen(DiskDark, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(DiskBlue);
    painter.drawPolygon(QPolygonF{QPointF(8.5, 8.5), QPointF(14, 8.5), QPointF(15.5, 10), QPointF(15.5, 15.5),
                                  QPointF(8.5, 15.5)});
    painter.fillRect(QRectF(10, 9, 4, 2), ShutterGrey);
    painter.fillRect(QRectF(12, 9, 1, 2), DiskDark);
    painter.fillRect(QRectF(10, 12, 4, 3), Qt::white);
}

// A curve through the points of a function on [0, 1], from (left, y(0)) to (right, y(1)).
QPainterPath Curve(double left, double right, const std::function<double(double)> &y) {
    QPainterPath path;
    constexpr int Steps = 24;
    for (int s = 0; s <= Steps; ++s) {
        const double t = double(s) / Steps;
        const QPointF point(left + (right - left) * t, y(t));
        if (s == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

// The floppy disk with one period of a green sine on its label: the sound, not the coefficients.
void PaintSoundFile(QPainter &painter) {
    PaintDisk(painter);
    painter.setPen(QPen(CurveGreen, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Curve(6, 14, [](double t) { return 14 - 1.9 * std::sin(2 * std::numbers::pi * t); }));
}

// An open folder: the back with its tab, and the front flap tipped forward.
void PaintOpenFile(QPainter &painter) {
    painter.setPen(QPen(Outline, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(QColor(0xC8, 0x96, 0x34));
    painter.drawPolygon(QPolygonF{QPointF(2.5, 16.5), QPointF(2.5, 3.5), QPointF(7, 3.5), QPointF(8.5, 5.5),
                                  QPointF(15.5, 5.5), QPointF(15.5, 16.5)});
    painter.setBrush(QColor(0xF2, 0xCA, 0x5A));
    painter.drawPolygon(QPolygonF{QPointF(2.5, 16.5), QPointF(5.5, 9.5), QPointF(18.5, 9.5), QPointF(15.5, 16.5)});
}

// Two sheets, the front one showing a period of a green curve: the graph copied.
void PaintCopyGraphic(QPainter &painter) {
    painter.setPen(QPen(Outline, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(QColor(0xDC, 0xE6, 0xF4));
    painter.drawRect(QRectF(1.5, 1.5, 8, 10));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(5.5, 4.5, 9, 10));
    painter.setPen(QPen(CurveGreen, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Curve(7, 13, [](double t) { return 9.5 - 2.5 * std::sin(2 * std::numbers::pi * t); }));
}

// A picture of a green curve over its axis, and the corner disk.
void PaintSaveGraphic(QPainter &painter) {
    painter.setPen(QPen(Outline, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(0.5, 1.5, 13, 9));
    painter.fillRect(QRectF(1, 5, 12, 1), QColor(0xB0, 0xB0, 0xB0));
    painter.setPen(QPen(CurveGreen, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Curve(2, 12, [](double t) { return 5.5 - 2.3 * std::sin(2 * std::numbers::pi * t); }));
    PaintCornerDisk(painter);
}

// A sheet with two columns of numbers, each a bar below a blue header, and the corner disk.
void PaintSaveFunctionValues(QPainter &painter) {
    painter.setPen(QPen(Outline, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(1.5, 0.5, 10, 14));
    painter.fillRect(QRectF(6, 1, 1, 13), QColor(0xC8, 0xC8, 0xC8));
    painter.fillRect(QRectF(3, 2, 3, 1), DiskBlue);
    painter.fillRect(QRectF(7, 2, 3, 1), DiskBlue);
    const QColor figures(0x50, 0x50, 0x50);
    constexpr int RightWidths[] = {3, 2, 3, 2, 3};
    for (int row = 0; row < 5; ++row) {
        const int y = 4 + 2 * row;
        painter.fillRect(QRectF(3, y, 2 + row % 2, 1), figures);
        painter.fillRect(QRectF(10 - RightWidths[row], y, RightWidths[row], 1), figures);
    }
    PaintCornerDisk(painter);
}

// A green tick.
void PaintOk(QPainter &painter) {
    painter.setPen(QPen(QColor(0x1E, 0x96, 0x32), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF{QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4.5)});
}

// A red cross.
void PaintCancel(QPainter &painter) {
    painter.setPen(QPen(QColor(0xD0, 0x28, 0x28), 2.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4, 4), QPointF(12, 12));
    painter.drawLine(QPointF(12, 4), QPointF(4, 12));
}
} // namespace

QIcon WaveformGlyph(TFourierCoefficientSet set) {
    return GlyphIcon([set](QPainter &painter) { PaintWaveform(painter, set); });
}

QIcon SettingsGlyph() { return GlyphIcon(PaintGear); }
QIcon ResetGlyph() { return GlyphIcon({{ButtonGrid, PaintReset}, {MenuGrid, PaintMenuReset}}); }
QIcon HelpGlyph() { return GlyphIcon(PaintHelp); }
QIcon SoundGlyph() { return GlyphIcon(PaintSound); }
QIcon SoundFileGlyph() { return GlyphIcon(PaintSoundFile); }
QIcon OpenFileGlyph() { return GlyphIcon(PaintOpenFile); }
QIcon SaveFileGlyph() { return GlyphIcon({{ButtonGrid, PaintDisk}, {MenuGrid, PaintMenuDisk}}); }
QIcon CopyGraphicGlyph() { return GlyphIcon(PaintCopyGraphic, MenuGrid); }
QIcon SaveGraphicGlyph() { return GlyphIcon(PaintSaveGraphic, MenuGrid); }
QIcon SaveFunctionValuesGlyph() { return GlyphIcon(PaintSaveFunctionValues, MenuGrid); }
QIcon OkGlyph() { return GlyphIcon(PaintOk, MenuGrid); }
QIcon CancelGlyph() { return GlyphIcon(PaintCancel, MenuGrid); }

int GlyphPicturesDrawn() { return PicturesDrawn; }
