// The graph painter: draws the whole graph into GraphBitmap from the sampled curves.
#include "graph.h"

#include "state.h"
#include "windowseam.h"

QImage GraphBitmap;

void DrawGraph() {
    if (GraphBitmap.width() != Geometry.PictureWidth || GraphBitmap.height() != Geometry.PictureHeight)
        GraphBitmap = QImage(Geometry.PictureWidth, Geometry.PictureHeight, QImage::Format_RGB32);
    GraphBitmap.fill(Qt::white);
    if (MainWindowSeam)
        MainWindowSeam->GraphRepainted();
}
