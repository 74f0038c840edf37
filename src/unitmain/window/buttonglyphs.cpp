// SPDX-License-Identifier: GPL-3.0-or-later
// Draws button pictures of 20 × 20 pixels: one period of each preset waveform (and a free curve for
// the user-defined set), and a gear for the settings.
#include "buttonglyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace {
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
} // namespace

QIcon WaveformGlyph(TFourierCoefficientSet set) {
    constexpr int Size = 20;
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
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
    return QIcon(pixmap);
}

QIcon SettingsGlyph() {
    constexpr int Size = 20;
    constexpr int Teeth = 8;
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(Size / 2.0, Size / 2.0);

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
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.setBrush(QColor(0x90, 0x90, 0x98));
    painter.drawPath(gear.simplified().subtracted(hole));
    return QIcon(pixmap);
}
