// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the main window's button pictures: one period of each preset waveform (and a free curve for
// the user-defined set), a gear for the settings, a circular arrow for the reset, a question mark for
// the help, a loudspeaker, an open folder and floppy disks for the file buttons. Each is designed on a
// 20 × 20 grid and drawn from paths only (a text would look up a font at start), at the pixel size a
// button asks for, so it stays sharp on a screen of device pixel ratio 2.
#include "buttonglyphs.h"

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

namespace {
constexpr double DesignSize = 20;
const QColor Outline(0x40, 0x40, 0x40);
const QColor MetalGrey(0x90, 0x90, 0x98);

int PicturesDrawn = 0;

// Draws a glyph on the 20 × 20 design grid; the painter comes scaled to the picture asked for.
using TGlyphPaint = std::function<void(QPainter &painter)>;

// An icon engine that draws its glyph when Qt first asks for a picture of a size, and keeps each picture
// it made. Making the icon draws nothing, so the window's start pays only for the pictures it shows.
class TGlyphIconEngine : public QIconEngine {
public:
    explicit TGlyphIconEngine(TGlyphPaint paint) : Paint(std::move(paint)) {}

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
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(pictureSize.width() / DesignSize, pictureSize.height() / DesignSize);
            Paint(painter);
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
        return {QSize(int(DesignSize), int(DesignSize))};
    }

    QIconEngine *clone() const override { return new TGlyphIconEngine(*this); }
    QString key() const override { return QStringLiteral("TGlyphIconEngine"); }

private:
    TGlyphPaint Paint;
    std::map<std::pair<int, QIcon::Mode>, QPixmap> Pictures; // by side in pixels and mode
};

QIcon GlyphIcon(TGlyphPaint paint) { return QIcon(new TGlyphIconEngine(std::move(paint))); }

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
    constexpr double Size = DesignSize;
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
    painter.translate(DesignSize / 2, DesignSize / 2);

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
// arrowhead points back to where it began.
void PaintReset(QPainter &painter) {
    const QPointF centre(10, 10.5);
    constexpr double Radius = 5.4;
    QPainterPath arc;
    arc.arcMoveTo(QRectF(centre.x() - Radius, centre.y() - Radius, 2 * Radius, 2 * Radius), 180);
    arc.arcTo(QRectF(centre.x() - Radius, centre.y() - Radius, 2 * Radius, 2 * Radius), 180, 270);
    QPainterPathStroker stroker;
    stroker.setWidth(2.6);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath arrow = stroker.createStroke(arc);
    const double top = centre.y() - Radius;
    QPainterPath head;
    head.addPolygon(QPolygonF{QPointF(10.5, top - 3.6), QPointF(10.5, top + 3.6), QPointF(6, top)});
    head.closeSubpath();
    arrow = arrow.united(head);
    painter.setPen(QPen(Outline, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(QColor(0x38, 0x84, 0xD8));
    painter.drawPath(arrow.simplified());
}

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
    const QColor dark(0x30, 0x38, 0x48);
    painter.setPen(QPen(dark, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(QColor(0x3C, 0x68, 0xAC));
    painter.drawPolygon(QPolygonF{QPointF(2.5, 2.5), QPointF(15, 2.5), QPointF(17.5, 5), QPointF(17.5, 17.5),
                                  QPointF(2.5, 17.5)});
    painter.setBrush(QColor(0xD8, 0xD8, 0xE0));
    painter.drawRect(QRectF(5.5, 2.5, 8, 5));
    painter.fillRect(QRectF(10.5, 3.5, 2, 3), dark);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4.5, 10.5, 11, 7));
}

// The floppy disk with one period of a green sine on its label: the sound, not the coefficients.
void PaintSoundFile(QPainter &painter) {
    PaintDisk(painter);
    QPainterPath wave;
    constexpr int Steps = 24;
    for (int s = 0; s <= Steps; ++s) {
        const QPointF point(6 + 8.0 * s / Steps, 14 - 1.9 * std::sin(2 * std::numbers::pi * s / Steps));
        if (s == 0)
            wave.moveTo(point);
        else
            wave.lineTo(point);
    }
    painter.setPen(QPen(QColor(0x00, 0x80, 0x00), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(wave);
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
} // namespace

QIcon WaveformGlyph(TFourierCoefficientSet set) {
    return GlyphIcon([set](QPainter &painter) { PaintWaveform(painter, set); });
}

QIcon SettingsGlyph() { return GlyphIcon(PaintGear); }
QIcon ResetGlyph() { return GlyphIcon(PaintReset); }
QIcon HelpGlyph() { return GlyphIcon(PaintHelp); }
QIcon SoundGlyph() { return GlyphIcon(PaintSound); }
QIcon SoundFileGlyph() { return GlyphIcon(PaintSoundFile); }
QIcon OpenFileGlyph() { return GlyphIcon(PaintOpenFile); }
QIcon SaveFileGlyph() { return GlyphIcon(PaintDisk); }

int GlyphPicturesDrawn() { return PicturesDrawn; }
