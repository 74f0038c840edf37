// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing mode's layer over the graph.
#include "unitfunction/window/drawmode.h"

#include "unitfunction/engine/functiontexts.h"
#include "unitmain/engine/graph.h"
#include "unitmain/window/mainwindow.h"
#include "unitmain/engine/state.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace {
constexpr int InstructionLeft = 44; // right of the "y" at the top of the y axis
constexpr int InstructionTop = 4;
} // namespace

// As a child of the graph image that fills its rect, the layer has the image's coordinates, so
// mouse positions and the last graph placement can be used together without conversion. Before
// takes its snapshot while the members are initialised, ahead of any stroke that could change the
// set.
TFunctionDrawMode::TFunctionDrawMode(TFormMain &form)
    : QWidget(form.ImageGraph), Form(form),
      Interval(XWindowCentred() ? TPeriodInterval::MinusPiToPi : TPeriodInterval::ZeroToTwoPi) {
    // Without a system background the graph stays visible beneath the strokes.
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(form.ImageGraph->rect());
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(DrawFunctionAreaAccessibleName[Language]);
    setAccessibleDescription(DrawFunctionInstruction[Language]);
    // The image's size changes with the window; a click elsewhere ends the mode.
    qApp->installEventFilter(this);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    show();
    setFocus(Qt::OtherFocusReason);
}

// Finish has already removed the filter in the usual case; this covers a layer destroyed together
// with its parent, and removing twice does no harm.
TFunctionDrawMode::~TFunctionDrawMode() { qApp->removeEventFilter(this); }

// Rows are held to the graph area, so a value never leaves the visible range; columns are not
// limited here and can lie outside the period. With Left 50, Width 500 and 1000 columns, x = 300
// gives column 500; with CenterY 200 and YScaleFactor 50, row 100 gives the value 2.
bool TFunctionDrawMode::ColumnAndValue(QPointF position, QPointF &columnValue) const {
    const TGraphPlacement p = LastGraphPlacement();
    if (p.Width <= 0 || p.YScaleFactor <= 0 || p.Bottom <= p.Top)
        return false;
    const double row = std::clamp(position.y(), double(p.Top), double(p.Bottom));
    columnValue = QPointF((position.x() - p.Left) * TFunctionDrawing::ColumnCount / p.Width,
                          (p.CenterY - row) / p.YScaleFactor);
    return true;
}

// A stroke can run in any direction, hence normalized; the aligned rectangle rounds outwards. The
// margin exceeds half the pen's width and also gives a single point, whose rectangle has no size,
// an area to repaint.
QRect TFunctionDrawMode::StrokeRect(QPointF from, QPointF to) const {
    const int margin = Settings.FunctionWidth + 4;
    const TGraphPlacement p = LastGraphPlacement();
    // Columns are held to the period, so the stroke may be drawn a little away from the pointer.
    const double scale = double(p.Width) / TFunctionDrawing::ColumnCount;
    auto x = [&](double column) {
        return p.Left + std::clamp(column, 0.0, double(TFunctionDrawing::ColumnCount - 1)) * scale;
    };
    auto y = [&](double value) { return p.CenterY - value * p.YScaleFactor; };
    return QRectF(QPointF(x(from.x()), y(from.y())), QPointF(x(to.x()), y(to.y())))
        .normalized()
        .toAlignedRect()
        .adjusted(-margin, -margin, margin, margin);
}

void TFunctionDrawMode::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const TGraphPlacement p = LastGraphPlacement();

    // The instruction on a band of the background, above the graph area.
    const QColor background = QColorOf(Settings.BackgroundColor);
    const QColor axes = QColorOf(Settings.AxesColor);
    const QString &instruction = DrawFunctionInstruction[Language];
    const QFontMetrics metrics(font());
    const QRect band(InstructionLeft, InstructionTop, metrics.horizontalAdvance(instruction) + 8, metrics.height() + 2);
    painter.fillRect(band, background);
    painter.setPen(axes);
    painter.drawText(band.adjusted(4, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, instruction);

    // The drawn columns, each run of neighbouring ones as one line.
    if (FDrawing.IsEmpty() || p.Width <= 0)
        return;
    painter.setPen(QPen(QColorOf(Settings.FunctionColor), std::max(2, Settings.FunctionWidth + 1), Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    const double scale = double(p.Width) / TFunctionDrawing::ColumnCount;
    QPolygonF run;
    // A run of one column has no line to draw, so it is painted as a point.
    auto flush = [&] {
        if (run.size() == 1)
            painter.drawPoint(run.front());
        else if (run.size() > 1)
            painter.drawPolyline(run);
        run.clear();
    };
    for (int column = 0; column < TFunctionDrawing::ColumnCount; ++column) {
        if (!FDrawing.IsDrawn(column)) {
            flush();
            continue;
        }
        run << QPointF(p.Left + column * scale, p.CenterY - FDrawing.Value(column) * p.YScaleFactor);
    }
    // A run that reaches the last column meets no gap to end it, so it is painted here.
    flush();
}

void TFunctionDrawMode::mousePressEvent(QMouseEvent *event) {
    QPointF point;
    if (event->button() != Qt::LeftButton || !ColumnAndValue(event->position(), point)) {
        // Accepting keeps the press from going on to the graph image, where the event filter would
        // take it for a click elsewhere and end the mode.
        event->accept();
        return;
    }
    Stroking = true;
    Last = point;
    // A segment of no length lets a plain click leave a mark before the pointer moves.
    FDrawing.DrawSegment(point.x(), point.y(), point.x(), point.y());
    update(StrokeRect(point, point));
}

void TFunctionDrawMode::mouseMoveEvent(QMouseEvent *event) {
    QPointF point;
    if (!Stroking || !ColumnAndValue(event->position(), point))
        return;
    // Move events can skip columns when the pointer is fast, so each one is joined to the point
    // before it. Last may change only after both the segment and its repaint have used it.
    FDrawing.DrawSegment(Last.x(), Last.y(), point.x(), point.y());
    update(StrokeRect(Last, point));
    Last = point;
}

void TFunctionDrawMode::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !Stroking)
        return;
    Stroking = false;
    ShowDrawing();
}

// The drawing as it stands becomes the user-defined set; the graph may change its scale with it, and
// the layer follows.
void TFunctionDrawMode::ShowDrawing() {
    // With nothing drawn Previewed stays false, so Esc has nothing to restore.
    if (FDrawing.IsEmpty())
        return;
    ShowUserFunction(Form, MakeDrawnFunction(FDrawing.Completed(), Interval));
    Previewed = true;
    update();
}

void TFunctionDrawMode::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Finish(true); break;
    case Qt::Key_Escape: Finish(false); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

// No graph menu while drawing: its zoom steps would take away the period being drawn.
void TFunctionDrawMode::contextMenuEvent(QContextMenuEvent *event) { event->accept(); }

// Installed on the application, this sees the events of all its objects. The widget test matters
// because Qt delivers a press to the native window object first, and without it a press on the
// layer itself would end the mode. The event is passed on, so the clicked control still gets its
// click.
bool TFunctionDrawMode::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Form.ImageGraph && event->type() == QEvent::Resize) {
        setGeometry(Form.ImageGraph->rect());
    } else if (event->type() == QEvent::MouseButtonPress && watched != this && watched->isWidgetType() && !Finished) {
        Finish(true);
    }
    return QWidget::eventFilter(watched, event);
}

// Enter, Esc and the filter all lead here, and the object outlives the call until deleteLater
// takes effect, so Finished lets only the first call act. Taking shows the drawing again only if a
// stroke is still under way or nothing was shown yet. Deletion is deferred because the call can
// come from the layer's own event handlers.
void TFunctionDrawMode::Finish(bool take) {
    if (Finished)
        return;
    Finished = true;
    qApp->removeEventFilter(this);
    if (take) {
        if (Stroking || !Previewed)
            ShowDrawing();
    } else if (Previewed) {
        Before.Restore(Form);
    }
    hide();
    deleteLater();
}
