// SPDX-License-Identifier: GPL-3.0-or-later
// The rasteriser of the graph painter: straight lines and wide polylines written pixel by pixel, one-pixel
// polylines through QPainter.
//
// Speed. QPainter strokes a wide polyline as one self-intersecting outline, which is very slow for a curve
// that swings over the full height between neighbouring samples (hundreds of milliseconds), and even as
// separate round-capped segments it costs about 10 ms per curve at 1600 × 900. So polylines of width 2 and
// more are rasterised here, column by column: the pen covers the union of one capsule (all points within
// w/2 of a segment) per segment, and for a polyline whose x never decreases the capsules that meet one
// pixel column overlap each other on it, so their union there is one vertical run. Every column is
// written once, as a single run. The runs are found for blocks of sixteen columns (a cache line of a row
// of pixels) and written row by row, the sixteen pixels of a row in a few steps without a branch each.
//
// A device picture has several times the pixels of the logical one, and painting it is mostly a matter of
// moving memory. So a repaint lays the background again only on the tiles painted the time before
// (TPaintedArea), and the painter's writes wait in a queue (TPaintQueue) that does them a small piece of
// the picture at a time: each part of the picture is fetched into the cache once per repaint, however
// many curves cover it.
#include "unitmain/engine/rasteriser.h"

#include <QPoint>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The device column (or row) where logical pixel v begins at the scale: the first whose centre lies at
// or after the logical edge.
long long DeviceEdgeAt(double scale, long long v) {
    return scale == 1 ? v : static_cast<long long>(std::ceil(scale * static_cast<double>(v) - 0.5));
}

void FillRows(std::uint32_t *bits, qsizetype stride, long long left, long long top, long long right, long long bottom,
              std::uint32_t pixel) {
    for (long long y = top; y < bottom; ++y)
        std::fill(bits + y * stride + left, bits + y * stride + right, pixel);
}

} // namespace

long long TCanvas::DeviceEdge(long long v) const { return DeviceEdgeAt(Scale, v); }

void TCanvas::FillRect(long long left, long long top, long long right, long long bottom, std::uint32_t pixel) {
    const long long x0 = std::max(0LL, DeviceEdge(left));
    const long long x1 = std::max(x0, std::min<long long>(Width, DeviceEdge(right)));
    const long long y0 = std::max(0LL, DeviceEdge(top));
    const long long y1 = std::min<long long>(Height, DeviceEdge(bottom));
    if (x0 >= x1 || y0 >= y1)
        return;
    if (Queue)
        Queue->FillRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1), pixel);
    else
        FillRows(Bits, Stride, x0, y0, x1, y1, pixel);
    if (Painted)
        Painted->Mark(x0, y0, x1, y1);
}

void TCanvas::Flush() {
    if (Queue)
        Queue->Flush(Bits, Stride, Width, Height);
}

void TCanvas::MarkPainted(const QRect &logical) {
    if (Painted && !logical.isEmpty())
        Painted->Mark(static_cast<long long>(std::floor(Scale * logical.left())) - 2,
                      static_cast<long long>(std::floor(Scale * logical.top())) - 2,
                      static_cast<long long>(std::ceil(Scale * (logical.right() + 1.0))) + 2,
                      static_cast<long long>(std::ceil(Scale * (logical.bottom() + 1.0))) + 2);
}

void TPaintedArea::Reset(int width, int height) {
    MarkedLeft = MarkedTop = MarkedRight = MarkedBottom = 0;
    if (!Fits(width, height)) {
        Width = std::max(width, 0);
        Height = std::max(height, 0);
        const int tilesPerRow = (Width + TileWidth - 1) / TileWidth;
        WordsPerRow = (tilesPerRow + 63) / 64;
        Tiles.assign(static_cast<std::size_t>(WordsPerRow) * ((Height + TileHeight - 1) / TileHeight), 0);
    } else {
        std::fill(Tiles.begin(), Tiles.end(), 0);
    }
}

void TPaintedArea::Bands(const TPaintedArea &other, std::vector<QRect> &bands) const {
    bands.clear();
    if (!other.Fits(Width, Height))
        return;
    constexpr int tileRowsPerBand = BandHeight / TileHeight;
    static_assert(BandHeight % TileHeight == 0, "a band is whole rows of tiles");
    const int tileRows = (Height + TileHeight - 1) / TileHeight;
    for (int firstRow = 0; firstRow < tileRows; firstRow += tileRowsPerBand) {
        const int endRow = std::min(tileRows, firstRow + tileRowsPerBand);
        const int top = firstRow * TileHeight;
        const int bottom = std::min(Height, endRow * TileHeight);
        const std::size_t bandStart = bands.size();
        int runLeft = -1;
        int runEnd = -1;
        auto endRun = [&] {
            if (runLeft >= 0)
                bands.emplace_back(runLeft * TileWidth, top, std::min(Width, runEnd * TileWidth) - runLeft * TileWidth,
                                   bottom - top);
        };
        for (int word = 0; word < WordsPerRow; ++word) {
            std::uint64_t marked = 0;
            for (int row = firstRow; row < endRow; ++row) {
                const std::size_t at = static_cast<std::size_t>(row) * WordsPerRow + word;
                marked |= Tiles[at] | other.Tiles[at];
            }
            while (marked != 0) {
                const int tile = word * 64 + std::countr_zero(marked);
                marked &= marked - 1;
                if (runLeft < 0 || tile - runEnd >= RunGapTiles) {
                    endRun();
                    runLeft = tile;
                }
                runEnd = tile + 1;
            }
        }
        endRun();
        if (bands.size() - bandStart > MaxRunsPerBand) {
            const QRect span = bands[bandStart].united(bands.back());
            bands.resize(bandStart);
            bands.push_back(span);
        }
    }
}

void TPaintedArea::Mark(long long left, long long top, long long right, long long bottom) {
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min<long long>(right, Width);
    bottom = std::min<long long>(bottom, Height);
    if (left >= right || top >= bottom)
        return;
    if (MarkedLeft >= MarkedRight) {
        MarkedLeft = static_cast<int>(left);
        MarkedTop = static_cast<int>(top);
        MarkedRight = static_cast<int>(right);
        MarkedBottom = static_cast<int>(bottom);
    } else {
        MarkedLeft = std::min(MarkedLeft, static_cast<int>(left));
        MarkedTop = std::min(MarkedTop, static_cast<int>(top));
        MarkedRight = std::max(MarkedRight, static_cast<int>(right));
        MarkedBottom = std::max(MarkedBottom, static_cast<int>(bottom));
    }
    const long long firstTile = left / TileWidth;
    const long long lastTile = (right - 1) / TileWidth;
    for (long long tileRow = top / TileHeight; tileRow <= (bottom - 1) / TileHeight; ++tileRow) {
        std::uint64_t *words = Tiles.data() + tileRow * WordsPerRow;
        for (long long tile = firstTile; tile <= lastTile;) {
            // The tiles of one word at a time.
            const long long word = tile / 64;
            const long long end = std::min(lastTile, word * 64 + 63);
            const int from = static_cast<int>(tile % 64);
            const int count = static_cast<int>(end - tile + 1);
            words[word] |= (count == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << count) - 1)) << from;
            tile = end + 1;
        }
    }
}

void TPaintedArea::Restore(std::uint32_t *bits, qsizetype stride, std::uint32_t background) {
    Restore(bits, stride, background, 0, 0, Width, Height);
    Reset(Width, Height);
}

void TPaintedArea::Restore(std::uint32_t *bits, qsizetype stride, std::uint32_t background, int left, int top,
                           int right, int bottom) const {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, Width);
    bottom = std::min(bottom, Height);
    if (left >= right || top >= bottom)
        return;
    const int firstTile = left / TileWidth;
    const int endTile = (right + TileWidth - 1) / TileWidth;
    for (int tileRow = top / TileHeight; tileRow <= (bottom - 1) / TileHeight; ++tileRow) {
        const std::uint64_t *words = Tiles.data() + static_cast<std::size_t>(tileRow) * WordsPerRow;
        const int y0 = std::max(top, tileRow * TileHeight);
        const int y1 = std::min(bottom, tileRow * TileHeight + TileHeight);
        // Each run of painted tiles is laid in one go.
        for (int tile = firstTile; tile < endTile;) {
            const int word = tile / 64;
            const int wordEnd = std::min(endTile, word * 64 + 64);
            std::uint64_t painted = words[word] >> (tile % 64);
            if (wordEnd - word * 64 < 64)
                painted &= (std::uint64_t{1} << (wordEnd - tile)) - 1;
            while (painted != 0) {
                const int skip = std::countr_zero(painted);
                const int count = std::countr_one(painted >> skip);
                const int x0 = std::max(left, (tile + skip) * TileWidth);
                const int x1 = std::min(right, (tile + skip + count) * TileWidth);
                FillRows(bits, stride, x0, y0, x1, y1, background);
                painted = skip + count >= 64 ? 0 : painted >> (skip + count) << (skip + count);
            }
            tile = wordEnd;
        }
    }
}

void FillStraightLine(TCanvas &canvas, QLine line, int width, std::uint32_t pixel) {
    const long long w = std::max(width, 1);
    const long long x0 = std::min(line.x1(), line.x2());
    const long long x1 = std::max(line.x1(), line.x2());
    const long long y0 = std::min(line.y1(), line.y2());
    const long long y1 = std::max(line.y1(), line.y2());
    if (x0 == x1 && y0 == y1) {
        if (width <= 1)
            canvas.FillRect(x0, y0, x0 + 1, y0 + 1, pixel);
    } else if (y0 == y1) {
        canvas.FillRect(x0, y0 - w / 2, x1, y0 - w / 2 + w, pixel);
    } else if (x0 == x1) {
        canvas.FillRect(x0 - w / 2, y0, x0 - w / 2 + w, y1, pixel);
    }
}

namespace {

// The dots of a dotted row within the device columns [clipLeft, clipRight): logical columns left, left + 2,
// ... below right, or left alone when left = right, each filling its device columns on the rows [top,
// bottom).
void FillDots(std::uint32_t *bits, qsizetype stride, double scale, long long left, long long right, long long top,
              long long bottom, long long clipLeft, long long clipRight, std::uint32_t pixel) {
    const long long end = left == right ? left + 1 : right;
    long long x = left;
    // Dots left of the clip are skipped two at a time, from a little before the first that reaches it.
    const long long before = static_cast<long long>(std::floor((static_cast<double>(clipLeft) - 0.5) / scale)) - 2;
    if (before > x)
        x += (before - x) / 2 * 2;
    for (; x < end; x += 2) {
        const long long x0 = std::max(clipLeft, DeviceEdgeAt(scale, x));
        if (x0 >= clipRight)
            break;
        const long long x1 = std::min(clipRight, DeviceEdgeAt(scale, x + 1));
        if (x0 < x1)
            FillRows(bits, stride, x0, top, x1, bottom, pixel);
    }
}

} // namespace

void FillDottedRow(TCanvas &canvas, int left, int right, int y, std::uint32_t pixel) {
    // Every dot fills the device pixels of its logical pixel; the row is recorded as painted once.
    const long long y0 = std::max(0LL, canvas.DeviceEdge(y));
    const long long y1 = std::min<long long>(canvas.Height, canvas.DeviceEdge(y + 1LL));
    if (left > right || y0 >= y1)
        return;
    const long long x0 = std::max(0LL, canvas.DeviceEdge(left));
    const long long x1 = std::min<long long>(canvas.Width, canvas.DeviceEdge(std::max<long long>(right, left + 1LL)));
    if (x0 >= x1)
        return;
    if (canvas.Queue)
        canvas.Queue->FillDottedRow(left, right, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                                    static_cast<int>(y1), canvas.Scale, pixel);
    else
        FillDots(canvas.Bits, canvas.Stride, canvas.Scale, left, right, y0, y1, 0, canvas.Width, pixel);
    if (canvas.Painted)
        canvas.Painted->Mark(x0, y0, x1, y1);
}

namespace {

// One segment of a wide polyline, from (xa, ya) to (xb, yb), xa ≤ xb, with what every column of its strip
// needs worked out once.
struct TSegment {
    double Xa, Ya, Xb, Yb;
    double Dx, Dy;
    double Slope;         // dy / dx, for a segment that is not vertical
    double HalfHeight;    // the half height of the strip around the segment's line in one column
    double LengthSquared; // dx² + dy²

    TSegment(double xa, double ya, double xb, double yb, double r)
        : Xa(xa), Ya(ya), Xb(xb), Yb(yb), Dx(xb - xa), Dy(yb - ya), Slope(0), HalfHeight(0),
          LengthSquared(Dx * Dx + Dy * Dy) {
        if (Dx != 0) {
            Slope = Dy / Dx;
            HalfHeight = r * std::sqrt(1 + Slope * Slope);
        }
    }
};

// Merges the rows [top, bottom) into [lo, hi] where there is such a piece. Pieces of no height (a
// column that only touches the capsule's edge) cover no pixel and are left out, so that they cannot join
// two runs.
inline void Merge(bool piece, double top, double bottom, double &lo, double &hi) {
    piece = piece && top < bottom;
    lo = piece ? std::min(lo, top) : lo;
    hi = piece ? std::max(hi, bottom) : hi;
}

// The capsule of radius r around a segment is the strip around the segment's line cut to the segment's
// length, plus a disc at each end. A polyline's segments share their ends, so each point's disc is
// merged once (MergeDisc) and each segment's strip once (MergeStrip), column by column, into
// [los[X − left], his[X − left]] for the columns X = from..to. No column takes a branch of its own.

// The disc of radius r around (x, y) covers column X where |X − x| < r; at |X − x| = r, r² − d² is zero
// or, rounded, negative, and the disc, taken as of no height there, adds nothing.
void MergeDisc(double x, double y, double r, int from, int to, int left, double *los, double *his) {
    for (int c = from; c <= to; ++c) {
        const double d = c - x;
        const double h = std::sqrt(std::max(r * r - d * d, 0.0));
        Merge(true, y - h, y + h, los[c - left], his[c - left]);
    }
}

// The strip of a segment covers column X between the lines at r from the segment's line, cut by the
// perpendiculars through its ends.
void MergeStrip(const TSegment &s, double r, int from, int to, int left, double *los, double *his) {
    if (s.Dx == 0) {
        // A vertical segment: its strip covers the columns [xa − r, xa + r).
        const double top = std::min(s.Ya, s.Yb);
        const double bottom = std::max(s.Ya, s.Yb);
        for (int c = from; c <= to; ++c) {
            const double X = c;
            const double da = X - s.Xa;
            Merge(da >= -r && da < r, top, bottom, los[c - left], his[c - left]);
        }
    } else if (s.Dy == 0) {
        // A horizontal segment: its strip is cut to the columns where 0 ≤ (X − xa)·dx ≤ dx².
        for (int c = from; c <= to; ++c) {
            const double X = c;
            const double da = X - s.Xa;
            const double centre = s.Ya + s.Slope * da;
            const double u = da * s.Dx;
            Merge(!(u < 0 || u > s.LengthSquared), centre - s.HalfHeight, centre + s.HalfHeight, los[c - left],
                  his[c - left]);
        }
    } else {
        // Cut to the segment's length: 0 ≤ (X − xa)·dx + (y − ya)·dy ≤ dx² + dy².
        for (int c = from; c <= to; ++c) {
            const double X = c;
            const double da = X - s.Xa;
            const double centre = s.Ya + s.Slope * da;
            const double u = da * s.Dx;
            const double y1 = s.Ya - u / s.Dy;
            const double y2 = s.Ya + (s.LengthSquared - u) / s.Dy;
            const double cutTop = y1 > y2 ? y2 : y1;
            const double cutBottom = y1 > y2 ? y1 : y2;
            Merge(true, std::max(centre - s.HalfHeight, cutTop), std::min(centre + s.HalfHeight, cutBottom),
                  los[c - left], his[c - left]);
        }
    }
}

// Writes the rows rowMin..rowMax of a block of sixteen columns starting at bits, column i covered from
// row tops[i] to row bottoms[i]. Every row of the block is written whole, each pixel keeping its colour
// or taking the pen's, four pixels at a time and without a branch per pixel.
void WriteBlockRows(std::uint32_t *bits, qsizetype stride, int rowMin, int rowMax, const int *tops,
                    const int *bottoms, std::uint32_t pixel) {
#if defined(__SSE2__)
    __m128i top[4];
    __m128i bottom[4];
    for (int q = 0; q < 4; ++q) {
        // A row lies outside a column's run when top > row or row > bottom.
        top[q] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(tops + 4 * q));
        bottom[q] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bottoms + 4 * q));
    }
    const __m128i pen = _mm_set1_epi32(static_cast<int>(pixel));
    for (int row = rowMin; row <= rowMax; ++row) {
        const __m128i at = _mm_set1_epi32(row);
        auto *p = reinterpret_cast<__m128i *>(bits + row * stride);
        for (int q = 0; q < 4; ++q) {
            const __m128i outside = _mm_or_si128(_mm_cmpgt_epi32(top[q], at), _mm_cmpgt_epi32(at, bottom[q]));
            const __m128i old = _mm_loadu_si128(p + q);
            _mm_storeu_si128(p + q, _mm_or_si128(_mm_and_si128(outside, old), _mm_andnot_si128(outside, pen)));
        }
    }
#else
    for (int row = rowMin; row <= rowMax; ++row) {
        std::uint32_t *p = bits + row * stride;
        for (int i = 0; i < 16; ++i)
            p[i] = ((row >= tops[i]) & (row <= bottoms[i])) ? pixel : p[i];
    }
#endif
}

// Writes the rows of a block within [top, bottom).
void WriteBlock(std::uint32_t *bits, qsizetype stride, int width, const TRunBlock &b, int top, int bottom,
                std::uint32_t pixel) {
    const int rowMin = std::max(top, b.RowMin);
    const int rowMax = std::min(bottom - 1, b.RowMax);
    if (rowMin > rowMax)
        return;
    if (b.Left + TRunBlock::Columns <= width) {
        WriteBlockRows(bits + b.Left, stride, rowMin, rowMax, b.Tops.data(), b.Bottoms.data(), pixel);
        return;
    }
    // The block reaches past the picture's right edge.
    for (int row = rowMin; row <= rowMax; ++row) {
        std::uint32_t *p = bits + row * stride + b.Left;
        for (int i = b.First - b.Left; i <= b.Last - b.Left; ++i)
            if (row >= b.Tops[i] && row <= b.Bottoms[i])
                p[i] = pixel;
    }
}

// Finds the runs of the polyline's columns, block by block from left to right, and hands every block that
// covers a pixel of the picture to take.
template <class TTake>
void RasteriseWidePolyline(int width, int height, const double *xs, const double *ys, int count, double r,
                           TTake &&take) {
    constexpr int BlockColumns = TRunBlock::Columns;
    TRunBlock b;
    std::array<double, BlockColumns> los;
    std::array<double, BlockColumns> his;
    const int segments = count - 1;
    const int firstColumn = std::max(0, static_cast<int>(std::ceil(xs[0] - r)));
    const int lastColumn = std::min(width - 1, static_cast<int>(std::floor(xs[count - 1] + r)));
    int firstSegment = 0;
    for (int left = firstColumn - firstColumn % BlockColumns; left <= lastColumn; left += BlockColumns) {
        b.Left = left;
        b.First = std::max(left, firstColumn);
        b.Last = std::min(left + BlockColumns - 1, lastColumn);
        los.fill(HUGE_VAL);
        his.fill(-HUGE_VAL);
        // Segments whose capsule ends left of this block never return.
        while (firstSegment < segments - 1 && xs[firstSegment + 1] + r < b.First)
            ++firstSegment;
        // A disc reaches the columns within r of its centre, a strip those from xa − r to xb + r.
        for (int k = firstSegment; k < count && xs[k] - r <= b.Last; ++k) {
            const int from = std::max(b.First, static_cast<int>(std::ceil(xs[k] - r)));
            const int to = std::min(b.Last, static_cast<int>(std::floor(xs[k] + r)));
            MergeDisc(xs[k], ys[k], r, from, to, left, los.data(), his.data());
            if (k == segments)
                break;
            const int stripTo = std::min(b.Last, static_cast<int>(std::floor(xs[k + 1] + r)));
            MergeStrip(TSegment(xs[k], ys[k], xs[k + 1], ys[k + 1], r), r, from, stripTo, left, los.data(),
                       his.data());
        }
        b.RowMin = height;
        b.RowMax = -1;
        for (int i = 0; i < BlockColumns; ++i) {
            b.Tops[i] = 0;
            b.Bottoms[i] = -1;
            if (!(los[i] < his[i]))
                continue;
            b.Tops[i] = std::max(0, static_cast<int>(std::ceil(los[i])));
            b.Bottoms[i] = std::min(height - 1, static_cast<int>(std::ceil(his[i])) - 1);
            if (b.Tops[i] <= b.Bottoms[i]) {
                b.RowMin = std::min(b.RowMin, b.Tops[i]);
                b.RowMax = std::max(b.RowMax, b.Bottoms[i]);
            }
        }
        if (b.RowMin <= b.RowMax)
            take(b);
    }
}

} // namespace

void FillWidePolyline(TCanvas &canvas, const double *xs, const double *ys, int count, double r,
                      std::uint32_t pixel) {
    if (count < 2)
        return;
    auto mark = [&](const TRunBlock &b) {
        if (canvas.Painted)
            canvas.Painted->Mark(b.First, b.RowMin, b.Last + 1, b.RowMax + 1);
    };
    if (canvas.Queue) {
        canvas.Queue->BeginPolyline(pixel);
        RasteriseWidePolyline(canvas.Width, canvas.Height, xs, ys, count, r, [&](const TRunBlock &b) {
            mark(b);
            canvas.Queue->AddBlock(b);
        });
        return;
    }
    // Without a queue, the blocks are written 32 at a time, strip by strip of sixteen rows, each strip
    // block by block: a tall curve is written a few kilobytes at a time along its rows, where the
    // processor's prefetcher follows, instead of one cache line per row.
    constexpr int ChunkBlocks = 32;
    constexpr int StripRows = 16;
    std::array<TRunBlock, ChunkBlocks> chunk;
    int blocks = 0;
    int rowMin = canvas.Height;
    int rowMax = -1;
    auto write = [&] {
        for (int strip = rowMin - rowMin % StripRows; strip <= rowMax; strip += StripRows)
            for (int n = 0; n < blocks; ++n)
                WriteBlock(canvas.Bits, canvas.Stride, canvas.Width, chunk[n], strip, strip + StripRows, pixel);
        blocks = 0;
        rowMin = canvas.Height;
        rowMax = -1;
    };
    RasteriseWidePolyline(canvas.Width, canvas.Height, xs, ys, count, r, [&](const TRunBlock &b) {
        mark(b);
        chunk[blocks++] = b;
        rowMin = std::min(rowMin, b.RowMin);
        rowMax = std::max(rowMax, b.RowMax);
        if (blocks == ChunkBlocks)
            write();
    });
    write();
}

void TPaintQueue::Restore(const TPaintedArea &area, std::uint32_t background) {
    if (area.Left() >= area.Right())
        return;
    Area = &area;
    Ops.push_back(TOp{RestoreOp, background, area.Left(), area.Top(), area.Right(), area.Bottom(), 0, 0, 1, 0, 0});
}

void TPaintQueue::FillRect(int left, int top, int right, int bottom, std::uint32_t pixel) {
    Ops.push_back(TOp{RectOp, pixel, left, top, right, bottom, 0, 0, 1, 0, 0});
}

void TPaintQueue::FillDottedRow(int left, int right, int deviceLeft, int top, int deviceRight, int bottom,
                                double scale, std::uint32_t pixel) {
    Ops.push_back(TOp{DottedRowOp, pixel, deviceLeft, top, deviceRight, bottom, left, right, scale, 0, 0});
}

void TPaintQueue::BeginPolyline(std::uint32_t pixel) {
    const int next = static_cast<int>(Blocks.size());
    // No pixels until a block comes.
    Ops.push_back(TOp{PolylineOp, pixel, 0, 0, 0, 0, 0, 0, 1, next, next});
}

void TPaintQueue::AddBlock(const TRunBlock &block) {
    TOp &op = Ops.back();
    if (op.FirstBlock == op.EndBlock) {
        op.Left = block.First;
        op.Top = block.RowMin;
        op.Right = block.Last + 1;
        op.Bottom = block.RowMax + 1;
    } else {
        op.Right = block.Last + 1;
        op.Top = std::min(op.Top, block.RowMin);
        op.Bottom = std::max(op.Bottom, block.RowMax + 1);
    }
    Blocks.push_back(block);
    op.EndBlock = static_cast<int>(Blocks.size());
}

void TPaintQueue::Flush(std::uint32_t *bits, qsizetype stride, int width, int height) {
    // The pieces: 128 columns (eight blocks) by 16 rows, taken row of pieces by row of pieces, so that
    // the processor's prefetcher can follow along the rows of the picture.
    constexpr int PieceColumns = 128;
    constexpr int PieceRows = 16;
    int left = width;
    int top = height;
    int right = 0;
    int bottom = 0;
    for (TOp &op : Ops) {
        op.Left = std::max(op.Left, 0);
        op.Top = std::max(op.Top, 0);
        op.Right = std::min(op.Right, width);
        op.Bottom = std::min(op.Bottom, height);
        if (op.Left < op.Right && op.Top < op.Bottom) {
            left = std::min(left, op.Left);
            top = std::min(top, op.Top);
            right = std::max(right, op.Right);
            bottom = std::max(bottom, op.Bottom);
        }
    }
    if (left >= right) {
        Ops.clear();
        Blocks.clear();
        Area = nullptr;
        return;
    }
    // The blocks of each polyline in each column of pieces, and their rows.
    const int firstPiece = left / PieceColumns;
    const int pieces = (right - 1) / PieceColumns - firstPiece + 1;
    const std::size_t ops = Ops.size();
    Pieces.resize(static_cast<std::size_t>(pieces) * ops);
    for (std::size_t o = 0; o < ops; ++o) {
        const TOp &op = Ops[o];
        if (op.Kind != PolylineOp)
            continue;
        int n = op.FirstBlock;
        for (int piece = 0; piece < pieces; ++piece) {
            const int x0 = (firstPiece + piece) * PieceColumns;
            TPieceBlocks &range = Pieces[static_cast<std::size_t>(piece) * ops + o];
            while (n < op.EndBlock && Blocks[n].Left < x0)
                ++n;
            range.First = n;
            range.RowMin = height;
            range.RowMax = -1;
            for (; n < op.EndBlock && Blocks[n].Left < x0 + PieceColumns; ++n) {
                range.RowMin = std::min(range.RowMin, Blocks[n].RowMin);
                range.RowMax = std::max(range.RowMax, Blocks[n].RowMax);
            }
            range.End = n;
        }
    }
    for (int y0 = top - top % PieceRows; y0 < bottom; y0 += PieceRows) {
        const int y1 = std::min(y0 + PieceRows, height);
        for (int piece = 0; piece < pieces; ++piece) {
            const int x0 = (firstPiece + piece) * PieceColumns;
            const int x1 = std::min(x0 + PieceColumns, width);
            for (std::size_t o = 0; o < ops; ++o) {
                const TOp &op = Ops[o];
                if (op.Right <= x0 || op.Left >= x1 || op.Bottom <= y0 || op.Top >= y1)
                    continue;
                switch (op.Kind) {
                case RestoreOp:
                    Area->Restore(bits, stride, op.Pixel, x0, y0, x1, y1);
                    break;
                case RectOp:
                    FillRows(bits, stride, std::max(x0, op.Left), std::max(y0, op.Top), std::min(x1, op.Right),
                             std::min(y1, op.Bottom), op.Pixel);
                    break;
                case DottedRowOp:
                    FillDots(bits, stride, op.Scale, op.DotLeft, op.DotRight, std::max(y0, op.Top),
                             std::min(y1, op.Bottom), x0, x1, op.Pixel);
                    break;
                case PolylineOp: {
                    const TPieceBlocks &range = Pieces[static_cast<std::size_t>(piece) * ops + o];
                    if (range.RowMax < y0 || range.RowMin >= y1)
                        break;
                    for (int n = range.First; n < range.End; ++n)
                        WriteBlock(bits, stride, width, Blocks[n], y0, y1, op.Pixel);
                    break;
                }
                }
            }
        }
    }
    Ops.clear();
    Blocks.clear();
    Area = nullptr;
}

// Four or more neighbouring points in the same column (a picture narrower than the samples of a curve)
// are merged into one vertical run: first, lowest, highest and last point of the run light the same
// pixels as all of them. So no run adds more points than it has, and the array of MaxPolylinePoints
// points always suffices.
namespace {

// What a one-pixel polyline may light, recorded in the painted area. A line lights pixels within the box
// of its two ends only (a pixel more all round allows for the round caps). The boxes of the short lines
// that start within one width of a tile are recorded together; a line reaching over more columns of
// tiles is recorded a column of tiles at a time, each with the rows the line passes through there (from
// a column before to a column after) and one more each way, so that a long line across the graph does
// not mark the whole box of its ends.
void MarkThinPolyline(TCanvas &canvas, const QPoint *points, int n) {
    constexpr int tileWidth = TPaintedArea::TileWidth;
    auto tileOf = [](int x) { return x >= 0 ? x / tileWidth : -((-x + tileWidth - 1) / tileWidth); };
    auto markLine = [&](QPoint from, QPoint to) {
        if (from.x() > to.x())
            std::swap(from, to);
        const double slope = double(to.y() - from.y()) / (to.x() - from.x());
        auto rowAt = [&](int x) { return from.y() + slope * (std::clamp(x, from.x(), to.x()) - from.x()); };
        // Only the columns of the picture (and one beyond each edge) can be marked.
        const int lastColumn = std::min(tileOf(to.x()), int(canvas.Width / canvas.Scale) / tileWidth + 1);
        for (int column = std::max(tileOf(from.x()), -1); column <= lastColumn; ++column) {
            const int left = std::max(from.x(), column * tileWidth);
            const int right = std::min(to.x(), column * tileWidth + tileWidth - 1);
            const double y0 = rowAt(left - 1);
            const double y1 = rowAt(right + 1);
            const int top = int(std::floor(std::min(y0, y1))) - 1;
            const int bottom = int(std::ceil(std::max(y0, y1))) + 1;
            canvas.MarkPainted(QRect(QPoint(left, top), QPoint(right, bottom)));
        }
    };
    for (int k = 0; k < n;) {
        const int tile = tileOf(points[k].x());
        int left = points[k].x();
        int right = left;
        int top = points[k].y();
        int bottom = top;
        for (; k < n && tileOf(points[k].x()) == tile; ++k) {
            const QPoint &to = points[std::min(k + 1, n - 1)];
            if (tileOf(to.x()) > tile + 1 || tileOf(to.x()) < tile - 1) {
                markLine(points[k], to);
                continue;
            }
            left = std::min({left, points[k].x(), to.x()});
            right = std::max({right, points[k].x(), to.x()});
            top = std::min({top, points[k].y(), to.y()});
            bottom = std::max({bottom, points[k].y(), to.y()});
        }
        canvas.MarkPainted(QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1));
    }
}

} // namespace

void DrawThinPolyline(TCanvas &canvas, const int *xs, const int *ys, int count, const QPen &pen) {
    if (count < 1)
        return;
    count = std::min(count, MaxPolylinePoints);
    std::array<QPoint, MaxPolylinePoints> points;
    int n = 0;
    auto addPoint = [&](int x, int y) {
        if (n == 0 || points[n - 1] != QPoint(x, y))
            points[n++] = QPoint(x, y);
    };
    for (int j = 0; j < count;) {
        const int x = xs[j];
        int k = j;
        int yMin = ys[j];
        int yMax = ys[j];
        while (k + 1 < count && xs[k + 1] == x) {
            ++k;
            yMin = std::min(yMin, ys[k]);
            yMax = std::max(yMax, ys[k]);
        }
        if (k - j < 3) {
            for (int m = j; m <= k; ++m)
                addPoint(x, ys[m]);
        } else {
            addPoint(x, ys[j]);
            addPoint(x, yMin);
            addPoint(x, yMax);
            addPoint(x, ys[k]);
        }
        j = k + 1;
    }
    MarkThinPolyline(canvas, points.data(), n);
    canvas.Flush();
    canvas.Painter.setPen(pen);
    if (n == 1)
        canvas.Painter.drawPoint(points[0]);
    else
        canvas.Painter.drawPolyline(points.data(), n);
}

void DrawCurve(TCanvas &canvas, const int *xs, const int *ys, int count, int width, const QPen &pen) {
    if (count < 1)
        return;
    if (width <= 1 && canvas.Scale == 1) {
        DrawThinPolyline(canvas, xs, ys, count, pen);
        return;
    }
    // The rasteriser tests each pixel at its integer position, which stands for the pixel's centre, half
    // a pixel in. On a device picture a point of an odd-width pen is the centre of its logical pixel,
    // s · (x + 1/2) device units in, and a point of an even-width pen the pixel's top-left corner, s · x;
    // both go half a device pixel back to meet the rasteriser (at a fractional ratio that half pixel
    // decides on which device row a line's edge falls). The logical picture (s = 1) leaves the even pen's
    // point on the pixel: on straight runs that lights the same pixels, and its slanted curves stay put.
    std::array<double, MaxPolylinePoints> deviceXs;
    std::array<double, MaxPolylinePoints> deviceYs;
    const int w = std::max(width, 1);
    const double s = canvas.Scale;
    const double offset = w % 2 == 1 ? (s - 1) / 2 : (s == 1 ? 0 : -0.5);
    const int n = std::min(count, MaxPolylinePoints);
    for (int k = 0; k < n; ++k) {
        deviceXs[k] = s * xs[k] + offset;
        deviceYs[k] = s * ys[k] + offset;
    }
    FillWidePolyline(canvas, deviceXs.data(), deviceYs.data(), n, s * w / 2, 0xFF000000u | pen.color().rgb());
}
