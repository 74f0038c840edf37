// SPDX-License-Identifier: GPL-3.0-or-later
// The rasteriser of the graph painter: straight lines, wide polylines and one-pixel polylines, written
// into a 32-bit picture at its own resolution. It knows nothing of the program state; the graph painter
// and its tests call it.
//
// Pixel conventions. Aliasing is off everywhere: the picture is meant to be pixel-exact. An integer point
// (x, y) names pixel (x, y). A one-pixel line (pen width 0 or 1, drawn by QPainter's cosmetic stroker)
// lights exactly the pixels it passes through; with a flat cap it stops one pixel short of its end point,
// with a round cap it includes it. A wider line of width w along row y covers rows y − w div 2 up to
// y + (w − 1) div 2, so odd widths sit centred on the row and even ones reach one row further up (and the
// same for columns); QPainter's wide aliased pens follow that rule, and so do the wide polylines here.
//
// Device pixels. A picture for a screen with more device pixels per logical pixel (scale s > 1) keeps the
// layout of the logical picture: every element covers the device pixels of the logical pixels it covers
// there, only finer: a device pixel belongs to the logical pixel that holds its centre, at whole and at
// fractional ratios alike. Axis-aligned lines are therefore filled as the rectangles of logical pixels
// they cover, scaled; polylines are rasterised around the scaled points with the scaled pen, a point of
// an odd-width pen standing for the centre of its pixel and a point of an even-width pen for the pixel's
// top-left corner (which is where the rule above puts them).
#pragma once

#include <QLine>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <array>
#include <cstdint>
#include <vector>

// The most points a polyline may have: every sample of a curve of the graph.
inline constexpr int MaxPolylinePoints = 1001;

// The parts of a picture painted over its background since the background was last laid, in tiles of
// TileWidth × TileHeight device pixels. A repaint then lays the background again on those tiles only,
// instead of on the whole picture: most of a graph is background, and a device picture is several times
// the size of the logical one. Every writer of a TCanvas marks what it paints; whatever paints by other
// means marks it through TCanvas::MarkPainted.
class TPaintedArea {
public:
    static constexpr int TileWidth = 16;
    static constexpr int TileHeight = 4;

    // Nothing painted, on a picture of width × height device pixels.
    void Reset(int width, int height);
    // Whether this is the record of a picture of that size.
    bool Fits(int width, int height) const { return width == Width && height == Height; }
    // Marks the device pixels [left, right) × [top, bottom), clipped to the picture.
    void Mark(long long left, long long top, long long right, long long bottom);
    // Lays the background pixel again on every painted tile of the picture and forgets them.
    void Restore(std::uint32_t *bits, qsizetype stride, std::uint32_t background);
    // Lays the background pixel again on the painted tiles within [left, right) × [top, bottom), whose
    // edges are those of tiles or of the picture, and leaves the record as it is.
    void Restore(std::uint32_t *bits, qsizetype stride, std::uint32_t background, int left, int top, int right,
                 int bottom) const;
    // The smallest rectangle holding every marked tile: [Left, Right) × [Top, Bottom), empty when
    // nothing is marked.
    int Left() const { return MarkedLeft; }
    int Top() const { return MarkedTop; }
    int Right() const { return MarkedRight; }
    int Bottom() const { return MarkedBottom; }
    // Sets `bands` to the tiles marked here or in `other`, a record of the same picture, as rectangles of
    // device pixels, band by band from the top (BandHeight rows each): in each band its runs of marked tiles
    // from left to right, a gap of fewer than RunGapTiles tiles closed, and a band of more than
    // MaxRunsPerBand runs taken whole from its first marked tile to its last. Few rectangles that
    // hold little more than the marked tiles: what a window showing the picture needs to copy again.
    static constexpr int BandHeight = 32;
    static constexpr int RunGapTiles = 4;
    static constexpr std::size_t MaxRunsPerBand = 4;
    void Bands(const TPaintedArea &other, std::vector<QRect> &bands) const;

private:
    int Width = 0;
    int Height = 0;
    int WordsPerRow = 0;               // of a row of tiles, one bit per tile
    std::vector<std::uint64_t> Tiles;  // row by row of tiles
    int MarkedLeft = 0;
    int MarkedTop = 0;
    int MarkedRight = 0;
    int MarkedBottom = 0;
};

// Sixteen neighbouring columns of a wide polyline (one cache line of a row of pixels) with the run of
// rows each of them covers: the unit in which polylines are written.
struct TRunBlock {
    static constexpr int Columns = 16;
    int Left;           // the first column, a multiple of Columns
    int First, Last;    // the columns of the polyline in the block
    int RowMin, RowMax; // the rows of their runs
    // Column Left + i covers the rows Tops[i]..Bottoms[i], none when Tops[i] > Bottoms[i].
    std::array<int, Columns> Tops;
    std::array<int, Columns> Bottoms;
};

// The work of the pixel writers of a TCanvas, held back until Flush: laying the background again on the
// tiles painted last time, filled rectangles, dotted rows and wide polylines. Flush does it in the order
// given, but a piece of the picture at a time (128 columns by 16 rows, a few kilobytes), so that every
// part of the picture is fetched into the processor's cache once, however many of them cover it: a
// repaint of curves over the whole graph area costs one pass over the picture instead of one for the
// background and one for each curve. Its storage is kept from flush to flush.
class TPaintQueue {
public:
    void Restore(const TPaintedArea &area, std::uint32_t background);
    // Device pixels [left, right) × [top, bottom), within the picture.
    void FillRect(int left, int top, int right, int bottom, std::uint32_t pixel);
    // The dots of FillDottedRow: logical columns left, left + 2, ... below right (or left alone when
    // left = right) at the scale, each filling its device columns within [deviceLeft, deviceRight) on
    // the device rows [top, bottom).
    void FillDottedRow(int left, int right, int deviceLeft, int top, int deviceRight, int bottom, double scale,
                       std::uint32_t pixel);
    // A wide polyline: BeginPolyline, then its blocks from left to right.
    void BeginPolyline(std::uint32_t pixel);
    void AddBlock(const TRunBlock &block);
    // Does everything held back and forgets it.
    void Flush(std::uint32_t *bits, qsizetype stride, int width, int height);
    bool IsEmpty() const { return Ops.empty(); }

private:
    enum TKind { RestoreOp, RectOp, DottedRowOp, PolylineOp };
    struct TOp {
        TKind Kind;
        std::uint32_t Pixel;
        int Left, Top, Right, Bottom; // the device pixels it may write
        int DotLeft, DotRight;        // a dotted row's logical columns
        double Scale;
        int FirstBlock, EndBlock;     // a polyline's blocks
    };
    // During Flush: the blocks of a polyline in the columns of one piece, and their rows.
    struct TPieceBlocks {
        int First, End;
        int RowMin, RowMax;
    };
    std::vector<TOp> Ops;
    std::vector<TRunBlock> Blocks;
    std::vector<TPieceBlocks> Pieces;
    const TPaintedArea *Area = nullptr;
};

// A picture as painted by both QPainter and our own pixel writers. QPainter's raster engine writes straight
// into the image memory, so both can work on it in turn while the painter is active. Positions are
// logical pixels; Scale device pixels make one logical pixel (1 for a logical picture). The pixels are
// 0xAARRGGBB, Stride pixels apart from row to row.
struct TCanvas {
    QPainter &Painter;
    std::uint32_t *Bits;
    qsizetype Stride; // in pixels
    int Width;        // device pixels
    int Height;
    double Scale;
    // Where the painted pixels are recorded; none when nobody asks.
    TPaintedArea *Painted = nullptr;
    // Where the pixel writers' work waits for Flush; none to write at once.
    TPaintQueue *Queue = nullptr;

    // The device column (or row) where logical pixel v begins: the first whose centre lies at or after
    // the logical edge, as the polylines' rasteriser counts it too, so that a polyline and a straight line
    // on the same logical row cover the same device rows at every ratio.
    long long DeviceEdge(long long v) const;

    // Fills the logical pixels [left, right) × [top, bottom), clipped to the picture.
    void FillRect(long long left, long long top, long long right, long long bottom, std::uint32_t pixel);

    // Records that QPainter may have painted within the logical rectangle (its device pixels, and
    // two more all round for the rounding of a scaled picture).
    void MarkPainted(const QRect &logical);

    // Writes what the queue holds; QPainter may paint after that. DrawThinPolyline flushes by itself.
    void Flush();
};

// A horizontal or vertical line from a to b with flat ends, as QPainter's aliased pens draw it: along the
// line the pixels from the smaller end up to, not including, the larger one; across it a line of width w
// on row (column) p covers p − w div 2 .. p + (w − 1) div 2, width 0 being the one-pixel line. A line of
// no length is one pixel for the thinnest pens and nothing for wider ones. A slanted line draws nothing.
void FillStraightLine(TCanvas &canvas, QLine line, int width, std::uint32_t pixel);

// A dotted one-pixel row from (left, y) rightwards to right, not included: every other pixel, the first
// one lit, as QPainter's dash pattern {1, 1} draws it; a row of no length is its one pixel.
void FillDottedRow(TCanvas &canvas, int left, int right, int y, std::uint32_t pixel);

// Strokes the polyline (xs[k], ys[k]), k = 0..count−1, given in device pixels, whose x never decreases,
// with a round-capped, round-joined pen of radius r: the union of one capsule (all points within r of a
// segment) per segment. Device pixel (c, row) is painted when the point (c, row) lies inside the pen's
// area, rows counted half-open: in column c with the pen's area reaching from lo to hi, lo ≤ row < hi.
// Clipped to the picture.
void FillWidePolyline(TCanvas &canvas, const double *xs, const double *ys, int count, double r,
                      std::uint32_t pixel);

// Strokes the polyline through (xs[k], ys[k]) (logical pixels, at most MaxPolylinePoints of them) with a
// one-pixel pen through QPainter's cosmetic stroker, in the pen's colour and caps.
void DrawThinPolyline(TCanvas &canvas, const int *xs, const int *ys, int count, const QPen &pen);

// A curve or line of the graph through (xs[k], ys[k]) (logical pixels, x never decreasing, at most
// MaxPolylinePoints points): solid, round end caps and joins, width pixels wide, in the pen's colour. A
// logical picture leaves one-pixel curves (width 0 or 1) to QPainter's cosmetic stroker; every other
// curve, and every curve of a device picture, goes through FillWidePolyline at the device resolution.
void DrawCurve(TCanvas &canvas, const int *xs, const int *ys, int count, int width, const QPen &pen);
