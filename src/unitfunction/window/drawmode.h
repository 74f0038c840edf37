// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing mode of the graph: a transparent layer over the graph image that shows a one-line
// instruction and the strokes, with a cross for the pointer. Dragging with the left button draws f over
// the period in the graph's own y scale (the scale the graph was last painted with); each stroke, when
// the button is released, becomes the user-defined set at once (f and its partial sum). Enter takes
// the drawing as the set ("f(x) = drawn"), Esc brings back everything as it was before the mode; a
// click anywhere else in the program takes it as Enter does. Only at zoom step 1, where the graph shows
// exactly one period: the period it shows, [0, 2π), or [−π, π) while a function given there is shown.
#pragma once

#include "unitfunction/engine/functiondrawing.h"
#include "unitfunction/window/functionpreview.h"

#include <QPointF>
#include <QWidget>

class TFormMain;

class TFunctionDrawMode : public QWidget {
    Q_OBJECT
public:
    // Starts the mode over the main window's graph image and takes the keyboard focus.
    explicit TFunctionDrawMode(TFormMain &form);
    ~TFunctionDrawMode() override;

    const TFunctionDrawing &Drawing() const { return FDrawing; }
    // Ends the mode: take keeps what is drawn as the user-defined set (nothing drawn: nothing changes),
    // otherwise everything comes back as it was before the mode. The layer then goes.
    void Finish(bool take);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TFormMain &Form;
    const TUserSetSnapshot Before;
    // The period the graph showed when the mode began, which the drawing fills.
    const TPeriodInterval Interval;
    TFunctionDrawing FDrawing;
    bool Stroking = false;
    bool Previewed = false;
    bool Finished = false;
    // The last point of the stroke: column and value.
    QPointF Last;

    // The column and value under a point of the graph, in the scale the graph was last painted with;
    // false where the graph has no area.
    bool ColumnAndValue(QPointF position, QPointF &columnValue) const;
    // The rectangle of the layer that a piece of a stroke between two points covers, with the pen.
    QRect StrokeRect(QPointF from, QPointF to) const;
    void ShowDrawing();
};
