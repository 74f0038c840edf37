// The main window: shows the graph bitmap and repaints it at every new size.
#include "mainwindow.h"

#include "coefficients.h"
#include "evaluation.h"
#include "graph.h"
#include "state.h"

#include <QPainter>

// Prepares the program state and shows the graph from a bitmap: a resize sets the picture's size
// and redraws the bitmap, while a paint event only copies it to the window.
TFormMain::TFormMain(QWidget *parent) : QWidget(parent) {
    MainWindowSeam = this;
    resize(766, 456);
    setMinimumSize(600, 456);

    ApplyDefaultSettings();
    ResetFourierCoefficientSetUserFunction();
    AssignFourierCoefficients(Coefficients.FourierCoefficientSet);
    Samples.HarmonicsGraphCount = GetHarmonicsGraphCount();
    // A margin of 2 pixels on each side: 766 × 456 gives a picture of 762 × 452.
    Geometry.PictureWidth = width() - 4;
    Geometry.PictureHeight = height() - 4;
    ChangeXZoomFactorIndex();
}

// DrawGraph tests this pointer before it calls GraphRepainted, so it must not outlive the window.
TFormMain::~TFormMain() { MainWindowSeam = nullptr; }

void TFormMain::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(2, 2, GraphBitmap);
}

void TFormMain::resizeEvent(QResizeEvent *) {
    Geometry.PictureWidth = width() - 4;
    Geometry.PictureHeight = height() - 4;
    DrawGraph();
}
