// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the rasteriser on its own, pixel by pixel: straight lines, dotted rows and polylines of every
// pen width, on a logical picture and on device pictures of the ratios that screens and scaled desktops
// use, where every device pixel takes the colour of the logical pixel that holds its centre.
#include "unitmain/engine/rasteriser.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

// A small picture; every case fits with a margin.
constexpr int PictureW = 16;
constexpr int PictureH = 14;
constexpr std::uint32_t Background = 0xFFFFFFFFu;
constexpr std::uint32_t Ink = 0xFF2040C0u;

enum TShape { StraightLine, DottedRow, Polyline };

// A picture of the given ratio (of the small picture's size unless given) with one shape painted on it,
// as the graph painter sets it up, and where the rasteriser recorded painting; written at once, or
// through a queue.
QImage Paint(TShape shape, const QPolygon &points, int width, double ratio, TPaintedArea &painted,
             TPaintQueue *queue = nullptr, QSize size = QSize(PictureW, PictureH)) {
    QImage picture(static_cast<int>(std::floor(ratio * size.width() + 0.5)),
                   static_cast<int>(std::floor(ratio * size.height() + 0.5)), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Background);
    painted.Reset(picture.width(), picture.height());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    TCanvas canvas{painter,
                   reinterpret_cast<std::uint32_t *>(picture.bits()),
                   picture.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t)),
                   picture.width(),
                   picture.height(),
                   ratio,
                   &painted,
                   queue};
    switch (shape) {
    case StraightLine: FillStraightLine(canvas, QLine(points[0], points[1]), width, Ink); break;
    case DottedRow: FillDottedRow(canvas, points[0].x(), points[1].x(), points[0].y(), Ink); break;
    case Polyline: {
        QList<int> xs;
        QList<int> ys;
        for (const QPoint &point : points) {
            xs.append(point.x());
            ys.append(point.y());
        }
        const QPen pen(QColor::fromRgb(Ink), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        DrawCurve(canvas, xs.constData(), ys.constData(), static_cast<int>(points.size()), width, pen);
        break;
    }
    }
    canvas.Flush();
    return picture;
}

// The logical pixel that holds the centre of a device pixel.
int Logical(int device, double ratio) { return static_cast<int>(std::floor((device + 0.5) / ratio)); }

bool Covers(const QList<QRect> &rects, int x, int y) {
    for (const QRect &rect : rects)
        if (rect.contains(x, y))
            return true;
    return false;
}

// The logical picture as text, one line per row, '#' for ink: what a failure shows.
QString Drawing(const QImage &picture) {
    QString text;
    for (int y = 0; y < picture.height(); ++y) {
        text += u'\n';
        for (int x = 0; x < picture.width(); ++x)
            text += picture.pixel(x, y) == Ink ? u'#' : u'.';
    }
    return text;
}

} // namespace

class TestRasteriser : public QObject {
    Q_OBJECT
private slots:
    void shapes_data();
    void shapes();
    void paintedAreaRestoresItsTiles_data();
    void paintedAreaRestoresItsTiles();
    void longThinLinesMarkTheirTilesOnly_data();
    void longThinLinesMarkTheirTilesOnly();
    void bandsHoldEveryMarkedTile_data();
    void bandsHoldEveryMarkedTile();
};

void TestRasteriser::shapes_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QPolygon>("points");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<QRect>>("ink");  // the logical pixels painted, worked out by hand
    QTest::addColumn<QRect>("straight");    // where the device picture is the logical one scaled
    QTest::addColumn<double>("ratio");

    struct TCase {
        const char *name;
        TShape shape;
        QPolygon points;
        int width;
        QList<QRect> ink;
        QRect straight;
    };
    const QRect whole(0, 0, PictureW, PictureH);
    const QPolygon across{QPoint(3, 6), QPoint(10, 6)};
    const QPolygon down{QPoint(7, 10), QPoint(7, 3)};
    const QPolygon polylineDown{QPoint(7, 3), QPoint(7, 10)};
    const QPolygon dot{QPoint(7, 6), QPoint(7, 6)};
    const QPolygon diagonal{QPoint(3, 3), QPoint(9, 9)};
    const QPolygon corner{QPoint(3, 9), QPoint(3, 4), QPoint(10, 4)};
    // Straight lines end one pixel short of their larger end; a line of width w on row (column) p covers
    // p − w div 2 .. p + (w − 1) div 2. Polylines have round caps of radius w/2: a pixel is painted when
    // its centre lies in the pen's area, rows counted half-open (top edge in, bottom edge out), so the
    // caps of an even pen reach one row further up than down. Width 1 is QPainter's cosmetic pen, which
    // includes both end points.
    const TCase cases[] = {
        {"line across, width 1", StraightLine, across, 1, {QRect(3, 6, 7, 1)}, whole},
        {"line across, width 2", StraightLine, across, 2, {QRect(3, 5, 7, 2)}, whole},
        {"line across, width 3", StraightLine, across, 3, {QRect(3, 5, 7, 3)}, whole},
        {"line across, width 4", StraightLine, across, 4, {QRect(3, 4, 7, 4)}, whole},
        {"line across, width 5", StraightLine, across, 5, {QRect(3, 4, 7, 5)}, whole},
        {"line up, width 0", StraightLine, down, 0, {QRect(7, 3, 1, 7)}, whole},
        {"line up, width 1", StraightLine, down, 1, {QRect(7, 3, 1, 7)}, whole},
        {"line up, width 2", StraightLine, down, 2, {QRect(6, 3, 2, 7)}, whole},
        {"line up, width 3", StraightLine, down, 3, {QRect(6, 3, 3, 7)}, whole},
        {"line up, width 4", StraightLine, down, 4, {QRect(5, 3, 4, 7)}, whole},
        {"line up, width 5", StraightLine, down, 5, {QRect(5, 3, 5, 7)}, whole},
        {"line of no length, width 1", StraightLine, dot, 1, {QRect(7, 6, 1, 1)}, whole},
        {"line of no length, width 2", StraightLine, dot, 2, {}, whole},
        {"slanted line", StraightLine, diagonal, 1, {}, whole},
        {"line beyond the picture", StraightLine, {QPoint(-5, 0), QPoint(20, 0)}, 3, {QRect(0, 0, 16, 2)}, whole},
        {"dotted row", DottedRow, across, 1,
         {QRect(3, 6, 1, 1), QRect(5, 6, 1, 1), QRect(7, 6, 1, 1), QRect(9, 6, 1, 1)}, whole},
        {"dotted row of no length", DottedRow, dot, 1, {QRect(7, 6, 1, 1)}, whole},

        {"polyline across, width 1", Polyline, across, 1, {QRect(3, 6, 8, 1)}, QRect(4, 0, 6, PictureH)},
        {"polyline across, width 2", Polyline, across, 2, {QRect(3, 5, 8, 2)}, QRect(4, 0, 6, PictureH)},
        {"polyline across, width 3", Polyline, across, 3, {QRect(2, 5, 10, 3)}, QRect(4, 0, 6, PictureH)},
        {"polyline across, width 4", Polyline, across, 4,
         {QRect(3, 4, 8, 4), QRect(2, 5, 1, 3), QRect(11, 5, 1, 3)}, QRect(4, 0, 6, PictureH)},
        {"polyline across, width 5", Polyline, across, 5,
         {QRect(2, 4, 10, 5), QRect(1, 5, 1, 3), QRect(12, 5, 1, 3)}, QRect(4, 0, 6, PictureH)},
        {"polyline down, width 1", Polyline, polylineDown, 1, {QRect(7, 3, 1, 8)}, QRect(0, 4, PictureW, 6)},
        {"polyline down, width 2", Polyline, polylineDown, 2, {QRect(6, 3, 1, 7), QRect(7, 2, 1, 9)},
         QRect(0, 4, PictureW, 6)},
        {"polyline down, width 3", Polyline, polylineDown, 3, {QRect(6, 2, 3, 10)}, QRect(0, 4, PictureW, 6)},
        {"polyline down, width 4", Polyline, polylineDown, 4,
         {QRect(5, 3, 1, 7), QRect(6, 2, 1, 10), QRect(7, 1, 1, 11), QRect(8, 2, 1, 10)}, QRect(0, 4, PictureW, 6)},
        {"polyline down, width 5", Polyline, polylineDown, 5,
         {QRect(6, 1, 3, 12), QRect(5, 2, 1, 10), QRect(9, 2, 1, 10)}, QRect(0, 4, PictureW, 6)},
        {"dot, width 1", Polyline, dot, 1, {QRect(7, 6, 1, 1)}, {}},
        {"dot, width 2", Polyline, dot, 2, {QRect(7, 5, 1, 2)}, {}},
        {"dot, width 3", Polyline, dot, 3, {QRect(6, 5, 3, 3)}, {}},
        {"dot, width 4", Polyline, dot, 4, {QRect(7, 4, 1, 4), QRect(6, 5, 1, 3), QRect(8, 5, 1, 3)}, {}},
        {"dot, width 5", Polyline, dot, 5, {QRect(6, 4, 3, 5), QRect(5, 5, 1, 3), QRect(9, 5, 1, 3)}, {}},
        {"diagonal, width 1", Polyline, diagonal, 1,
         {QRect(3, 3, 1, 1), QRect(4, 4, 1, 1), QRect(5, 5, 1, 1), QRect(6, 6, 1, 1), QRect(7, 7, 1, 1),
          QRect(8, 8, 1, 1), QRect(9, 9, 1, 1)}, {}},
        {"diagonal, width 2", Polyline, diagonal, 2,
         {QRect(3, 2, 1, 3), QRect(4, 3, 1, 3), QRect(5, 4, 1, 3), QRect(6, 5, 1, 3), QRect(7, 6, 1, 3),
          QRect(8, 7, 1, 3), QRect(9, 8, 1, 2)}, {}},
        {"diagonal, width 3", Polyline, diagonal, 3,
         {QRect(2, 2, 1, 3), QRect(3, 2, 1, 4), QRect(4, 2, 1, 5), QRect(5, 3, 1, 5), QRect(6, 4, 1, 5),
          QRect(7, 5, 1, 5), QRect(8, 6, 1, 5), QRect(9, 7, 1, 4), QRect(10, 8, 1, 3)}, {}},
        // A corner as the square wave has them: the caps of the first segment reach past the corner.
        {"corner, width 3", Polyline, corner, 3, {QRect(2, 3, 3, 8), QRect(5, 3, 7, 3)}, QRect(0, 6, PictureW, 3)},
        {"corner, width 4", Polyline, corner, 4,
         {QRect(1, 4, 1, 5), QRect(2, 3, 1, 8), QRect(3, 2, 2, 9), QRect(5, 2, 6, 4), QRect(11, 3, 1, 3)},
         QRect(0, 6, PictureW, 3)},
        // Six points in one column: the one-pixel pen merges them into first, lowest, highest and last,
        // which light the same pixels.
        {"up and down one column, then across, width 1", Polyline,
         {QPoint(5, 2), QPoint(5, 9), QPoint(5, 4), QPoint(5, 11), QPoint(5, 3), QPoint(5, 7), QPoint(9, 7)}, 1,
         {QRect(5, 2, 1, 10), QRect(5, 7, 5, 1)}, {}},
        {"polyline beyond the picture, width 3", Polyline, {QPoint(-5, 0), QPoint(20, 0)}, 3, {QRect(0, 0, 16, 2)},
         whole},
    };
    for (const TCase &c : cases)
        for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
            QTest::addRow("%s, ratio %g", c.name, ratio)
                << int(c.shape) << c.points << c.width << c.ink << (ratio == 1 ? whole : c.straight) << ratio;
}

void TestRasteriser::shapes() {
    QFETCH(int, shape);
    QFETCH(QPolygon, points);
    QFETCH(int, width);
    QFETCH(QList<QRect>, ink);
    QFETCH(QRect, straight);
    QFETCH(double, ratio);

    TPaintedArea painted;
    QImage picture = Paint(TShape(shape), points, width, ratio, painted);

    // The same through a queue, flushed at the end.
    TPaintedArea queuedPainted;
    TPaintQueue queue;
    QVERIFY(Paint(TShape(shape), points, width, ratio, queuedPainted, &queue) == picture);
    QVERIFY(queue.IsEmpty());

    // Everything painted was recorded: laying the background again on the recorded tiles leaves no ink.
    QImage restored = picture.copy();
    painted.Restore(reinterpret_cast<std::uint32_t *>(restored.bits()),
                    restored.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t)), Background);
    QImage blank(picture.size(), QImage::Format_RGB32);
    blank.fill(Background);
    QVERIFY(restored == blank);

    if (ratio == 1) {
        QImage expected(picture.size(), QImage::Format_RGB32);
        for (int y = 0; y < PictureH; ++y)
            for (int x = 0; x < PictureW; ++x)
                expected.setPixel(x, y, Covers(ink, x, y) ? Ink : Background);
        QVERIFY2(picture == expected, qPrintable(QStringLiteral("painted:%1\nexpected:%2")
                                                     .arg(Drawing(picture), Drawing(expected))));
        return;
    }

    // Where the shape runs straight, every device pixel has the colour of its logical pixel: the same
    // layout, only finer. Elsewhere (round caps are rounder at the finer resolution) nothing is painted
    // farther than one logical pixel from the logical ink, and something is painted if anything is.
    bool anyInk = false;
    for (int r = 0; r < picture.height(); ++r) {
        const int y = Logical(r, ratio);
        for (int c = 0; c < picture.width(); ++c) {
            const int x = Logical(c, ratio);
            const bool painted = picture.pixel(c, r) == Ink;
            anyInk |= painted;
            const QString where = QStringLiteral("device pixel (%1, %2), logical (%3, %4)").arg(c).arg(r).arg(x).arg(y);
            if (straight.contains(x, y))
                QVERIFY2(painted == Covers(ink, x, y), qPrintable(where));
            else if (painted)
                QVERIFY2(Covers(ink, x, y) || Covers(ink, x - 1, y) || Covers(ink, x + 1, y) ||
                             Covers(ink, x, y - 1) || Covers(ink, x, y + 1) || Covers(ink, x - 1, y - 1) ||
                             Covers(ink, x + 1, y - 1) || Covers(ink, x - 1, y + 1) || Covers(ink, x + 1, y + 1),
                         qPrintable(where));
        }
    }
    QCOMPARE(anyInk, !ink.isEmpty());
}

void TestRasteriser::paintedAreaRestoresItsTiles_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QRect>>("marks");
    QTest::addColumn<QList<QRect>>("restored"); // the tiles that hold a marked pixel

    // A picture of 3½ × 3½ tiles: the last column and row of tiles are cut in half.
    constexpr int W = TPaintedArea::TileWidth;
    constexpr int H = TPaintedArea::TileHeight;
    const QSize small(3 * W + W / 2, 3 * H + H / 2);
    auto tiles = [](int column, int row, int columns, int rows) {
        return QRect(column * W, row * H, columns * W, rows * H);
    };
    QTest::newRow("nothing") << small << QList<QRect>{} << QList<QRect>{};
    QTest::newRow("an empty rectangle") << small << QList<QRect>{QRect(1, 1, 0, 3)} << QList<QRect>{};
    QTest::newRow("the first pixel") << small << QList<QRect>{QRect(0, 0, 1, 1)} << QList<QRect>{tiles(0, 0, 1, 1)};
    QTest::newRow("the last pixel of the first tile")
        << small << QList<QRect>{QRect(W - 1, H - 1, 1, 1)} << QList<QRect>{tiles(0, 0, 1, 1)};
    QTest::newRow("the first pixel of the next row and column of tiles")
        << small << QList<QRect>{QRect(W, H, 1, 1)} << QList<QRect>{tiles(1, 1, 1, 1)};
    QTest::newRow("across four tiles")
        << small << QList<QRect>{QRect(W - 1, H - 1, 2, 2)} << QList<QRect>{tiles(0, 0, 2, 2)};
    QTest::newRow("beyond the right and bottom edges")
        << small << QList<QRect>{QRect(3 * W - 1, 3 * H, 10 * W, 10 * H)}
        << QList<QRect>{QRect(2 * W, 3 * H, W + W / 2, H / 2)};
    QTest::newRow("beyond the left and top edges")
        << small << QList<QRect>{QRect(-10, -10, 11, 11)} << QList<QRect>{tiles(0, 0, 1, 1)};
    QTest::newRow("outside the picture")
        << small << QList<QRect>{QRect(small.width(), 0, 5, 5), QRect(0, -9, 5, 9)} << QList<QRect>{};
    QTest::newRow("three apart")
        << small << QList<QRect>{QRect(1, 1, 1, 1), QRect(small.width() - 1, 1, 1, 1), QRect(2 * W + 1, 3 * H, 1, 1)}
        << QList<QRect>{tiles(0, 0, 1, 1), QRect(3 * W, 0, W / 2, H),
                        tiles(2, 3, 1, 1).intersected(QRect(QPoint(), small))};
    // More than 64 tiles in a row: the mark spans two words of the record.
    QTest::newRow("tiles 63 and 64 of a wide picture")
        << QSize(70 * W, H) << QList<QRect>{QRect(63 * W + 1, 0, W, 1)} << QList<QRect>{tiles(63, 0, 2, 1)};
}

void TestRasteriser::paintedAreaRestoresItsTiles() {
    QFETCH(QSize, size);
    QFETCH(QList<QRect>, marks);
    QFETCH(QList<QRect>, restored);

    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Ink);
    auto *bits = reinterpret_cast<std::uint32_t *>(picture.bits());
    const qsizetype stride = picture.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t));
    TPaintedArea painted;
    painted.Reset(size.width(), size.height());
    for (const QRect &mark : marks)
        painted.Mark(mark.left(), mark.top(), mark.left() + mark.width(), mark.top() + mark.height());
    painted.Restore(bits, stride, Background);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            QVERIFY2(picture.pixel(x, y) == (Covers(restored, x, y) ? Background : Ink),
                     qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));

    // Restoring forgets: a second time lays nothing.
    QImage again(size, QImage::Format_RGB32);
    again.fill(Ink);
    painted.Restore(reinterpret_cast<std::uint32_t *>(again.bits()), stride, Background);
    QVERIFY(again.pixel(0, 0) == Ink && again.pixel(size.width() - 1, size.height() - 1) == Ink);

    // A queue lays the same tiles, piece by piece, and leaves the record to its owner.
    TPaintedArea queued;
    queued.Reset(size.width(), size.height());
    for (const QRect &mark : marks)
        queued.Mark(mark.left(), mark.top(), mark.left() + mark.width(), mark.top() + mark.height());
    TPaintQueue queue;
    again.fill(Ink);
    queue.Restore(queued, Background);
    queue.Flush(reinterpret_cast<std::uint32_t *>(again.bits()), stride, size.width(), size.height());
    QVERIFY(again == picture);
}

void TestRasteriser::longThinLinesMarkTheirTilesOnly_data() {
    QTest::addColumn<QPolygon>("points");
    QTest::newRow("across") << QPolygon{QPoint(2, 30), QPoint(395, 30)};
    QTest::newRow("back across") << QPolygon{QPoint(395, 31), QPoint(2, 29)};
    QTest::newRow("shallow slope") << QPolygon{QPoint(5, 10), QPoint(390, 50)};
    QTest::newRow("steep slope") << QPolygon{QPoint(100, 2), QPoint(140, 57)};
    QTest::newRow("corners of a square wave")
        << QPolygon{QPoint(3, 30), QPoint(3, 5), QPoint(200, 5), QPoint(200, 55), QPoint(396, 55), QPoint(396, 30)};
    QTest::newRow("sawtooth") << QPolygon{QPoint(3, 30), QPoint(199, 2), QPoint(201, 58), QPoint(396, 30)};
    QTest::newRow("beyond the picture") << QPolygon{QPoint(-50, -20), QPoint(450, 80)};
}

// A one-pixel line over many columns of tiles marks the tiles along it (at most three times the tiles
// it lights), not the whole box of its ends; everything it lights is marked all the same.
void TestRasteriser::longThinLinesMarkTheirTilesOnly() {
    QFETCH(QPolygon, points);

    const QSize size(400, 60);
    TPaintedArea painted;
    const QImage picture = Paint(Polyline, points, 1, 1, painted, nullptr, size);
    const qsizetype stride = picture.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t));
    QImage marked(size, QImage::Format_RGB32);
    marked.fill(Ink);
    painted.Restore(reinterpret_cast<std::uint32_t *>(marked.bits()), stride, Background, 0, 0, size.width(),
                    size.height());
    QImage restored = picture.copy();
    painted.Restore(reinterpret_cast<std::uint32_t *>(restored.bits()), stride, Background);
    QImage blank(size, QImage::Format_RGB32);
    blank.fill(Background);
    QVERIFY(restored == blank);

    // Tiles are counted by their first pixel (marked) and by any pixel (lit).
    int litTiles = 0;
    int markedTiles = 0;
    for (int top = 0; top < size.height(); top += TPaintedArea::TileHeight)
        for (int left = 0; left < size.width(); left += TPaintedArea::TileWidth) {
            markedTiles += marked.pixel(left, top) == Background;
            bool lit = false;
            for (int y = top; y < std::min(top + TPaintedArea::TileHeight, size.height()); ++y)
                for (int x = left; x < std::min(left + TPaintedArea::TileWidth, size.width()); ++x)
                    lit = lit || picture.pixel(x, y) == Ink;
            litTiles += lit;
        }
    QVERIFY(litTiles > 0);
    QVERIFY2(markedTiles <= 3 * litTiles, qPrintable(QStringLiteral("%1 tiles marked, %2 lit").arg(markedTiles).arg(litTiles)));
}

void TestRasteriser::bandsHoldEveryMarkedTile_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QRect>>("marks");      // in the first record
    QTest::addColumn<QList<QRect>>("otherMarks"); // in the second
    QTest::addColumn<QList<QRect>>("bands");

    constexpr int W = TPaintedArea::TileWidth;
    constexpr int B = TPaintedArea::BandHeight;
    constexpr int Gap = TPaintedArea::RunGapTiles;
    const QSize size(100 * W, 2 * B + B / 2);
    QTest::newRow("nothing") << size << QList<QRect>{} << QList<QRect>{} << QList<QRect>{};
    QTest::newRow("one pixel in each record, a band apart")
        << size << QList<QRect>{QRect(W + 1, 1, 1, 1)} << QList<QRect>{QRect(5 * W, B + 3, 1, 1)}
        << QList<QRect>{QRect(W, 0, W, B), QRect(5 * W, B, W, B)};
    QTest::newRow("the records' tiles joined in one band")
        << size << QList<QRect>{QRect(0, 0, W, 1)} << QList<QRect>{QRect(W, B - 1, W, 1)}
        << QList<QRect>{QRect(0, 0, 2 * W, B)};
    QTest::newRow("a gap narrower than the closing width")
        << size << QList<QRect>{QRect(0, 0, 1, 1), QRect((Gap - 1 + 1) * W, 0, 1, 1)} << QList<QRect>{}
        << QList<QRect>{QRect(0, 0, (Gap + 1) * W, B)};
    QTest::newRow("a gap as wide as the closing width")
        << size << QList<QRect>{QRect(0, 0, 1, 1), QRect((Gap + 1) * W, 0, 1, 1)} << QList<QRect>{}
        << QList<QRect>{QRect(0, 0, W, B), QRect((Gap + 1) * W, 0, W, B)};
    QList<QRect> scattered;
    for (int run = 0; run <= int(TPaintedArea::MaxRunsPerBand); ++run)
        scattered.append(QRect(run * 10 * W, B + 1, 1, 1));
    QTest::newRow("more runs than a band takes")
        << size << scattered << QList<QRect>{}
        << QList<QRect>{QRect(0, B, (int(TPaintedArea::MaxRunsPerBand) * 10 + 1) * W, B)};
    QTest::newRow("the last band cut short, the last tile at the right edge")
        << QSize(100 * W - 3, 2 * B + B / 2) << QList<QRect>{QRect(100 * W - 4, 2 * B, 1, 1)} << QList<QRect>{}
        << QList<QRect>{QRect(99 * W, 2 * B, W - 3, B / 2)};
    QTest::newRow("across the words of a row")
        << size << QList<QRect>{QRect(60 * W, 0, 10 * W, 1)} << QList<QRect>{}
        << QList<QRect>{QRect(60 * W, 0, 10 * W, B)};
}

// The bands a window copies again hold every tile either record marked, and little more.
void TestRasteriser::bandsHoldEveryMarkedTile() {
    QFETCH(QSize, size);
    QFETCH(QList<QRect>, marks);
    QFETCH(QList<QRect>, otherMarks);
    QFETCH(QList<QRect>, bands);

    TPaintedArea first;
    TPaintedArea second;
    first.Reset(size.width(), size.height());
    second.Reset(size.width(), size.height());
    for (const QRect &mark : marks)
        first.Mark(mark.left(), mark.top(), mark.left() + mark.width(), mark.top() + mark.height());
    for (const QRect &mark : otherMarks)
        second.Mark(mark.left(), mark.top(), mark.left() + mark.width(), mark.top() + mark.height());
    std::vector<QRect> found{QRect(1, 2, 3, 4)};
    first.Bands(second, found);
    QCOMPARE(QList<QRect>(found.begin(), found.end()), bands);

    // A record of another size has nothing in common with this one.
    TPaintedArea other;
    other.Reset(size.width() + 1, size.height());
    first.Bands(other, found);
    QVERIFY(found.empty());
}

QTEST_GUILESS_MAIN(TestRasteriser)
#include "test_rasteriser.moc"
