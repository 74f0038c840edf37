// The rasteriser of the graph painter: straight lines and wide polylines written pixel by pixel, one-pixel
// polylines through QPainter.
//
// Speed. QPainter strokes a wide polyline as one self-intersecting outline, which is very slow for a curve
// that swings over the full height between neighbouring samples (hundreds of milliseconds), and even as
// separate round-capped segments it costs about 10 ms per curve at 1600 × 900. So polylines of width 2 and
// more are rasterised here, column by column: the pen covers the union of one capsule (all points within
// w/2 of a segment) per segment, and for a polyline whose x never decreases the capsules that meet one
// pixel column overlap each other on it, so their union there is one vertical run. Every column is
// written once, as a single run.
#include "rasteriser.h"

#include <QPoint>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

long long TCanvas::DeviceEdge(long long v) const {
    return Scale == 1 ? v : static_cast<long long>(std::ceil(Scale * static_cast<double>(v) - 0.5));
}

void TCanvas::FillRect(long long left, long long top, long long right, long long bottom, std::uint32_t pixel) {
    const long long x0 = std::max(0LL, DeviceEdge(left));
    const long long x1 = std::min<long long>(Width, DeviceEdge(right));
    const long long y0 = std::max(0LL, DeviceEdge(top));
    const long long y1 = std::min<long long>(Height, DeviceEdge(bottom));
    for (long long y = y0; y < y1; ++y)
        std::fill(Bits + y * Stride + x0, Bits + y * Stride + std::max(x0, x1), pixel);
    if (Painted)
        Painted->Mark(x0, y0, x1, y1);
}

void TCanvas::MarkPainted(const QRect &logical) {
    if (Painted && !logical.isEmpty())
        Painted->Mark(static_cast<long long>(std::floor(Scale * logical.left())) - 2,
                      static_cast<long long>(std::floor(Scale * logical.top())) - 2,
                      static_cast<long long>(std::ceil(Scale * (logical.right() + 1.0))) + 2,
                      static_cast<long long>(std::ceil(Scale * (logical.bottom() + 1.0))) + 2);
}

void TPaintedArea::Reset(int width, int height) {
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

void TPaintedArea::Mark(long long left, long long top, long long right, long long bottom) {
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min<long long>(right, Width);
    bottom = std::min<long long>(bottom, Height);
    if (left >= right || top >= bottom)
        return;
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
    const int tileRows = WordsPerRow == 0 ? 0 : static_cast<int>(Tiles.size()) / WordsPerRow;
    for (int tileRow = 0; tileRow < tileRows; ++tileRow) {
        std::uint64_t *words = Tiles.data() + static_cast<std::size_t>(tileRow) * WordsPerRow;
        const int top = tileRow * TileHeight;
        const int bottom = std::min(Height, top + TileHeight);
        for (int word = 0; word < WordsPerRow; ++word) {
            std::uint64_t painted = words[word];
            words[word] = 0;
            // Each run of painted tiles is laid in one go.
            while (painted != 0) {
                const int first = std::countr_zero(painted);
                const int count = std::countr_one(painted >> first);
                painted = count + first >= 64 ? 0 : painted & (~std::uint64_t{0} << (first + count));
                const int left = (word * 64 + first) * TileWidth;
                const int right = std::min(Width, (word * 64 + first + count) * TileWidth);
                for (int y = top; y < bottom; ++y)
                    std::fill(bits + y * stride + left, bits + y * stride + right, background);
            }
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

void FillDottedRow(TCanvas &canvas, int left, int right, int y, std::uint32_t pixel) {
    // Every dot fills the device pixels of its logical pixel; the row is recorded as painted once.
    const long long y0 = std::max(0LL, canvas.DeviceEdge(y));
    const long long y1 = std::min<long long>(canvas.Height, canvas.DeviceEdge(y + 1LL));
    auto dot = [&](long long x) {
        const long long x0 = std::max(0LL, canvas.DeviceEdge(x));
        const long long x1 = std::max(x0, std::min<long long>(canvas.Width, canvas.DeviceEdge(x + 1)));
        for (long long row = y0; row < y1; ++row)
            std::fill(canvas.Bits + row * canvas.Stride + x0, canvas.Bits + row * canvas.Stride + x1, pixel);
    };
    if (left == right)
        dot(left);
    for (int x = left; x < right; x += 2)
        dot(x);
    if (canvas.Painted && left <= right)
        canvas.Painted->Mark(canvas.DeviceEdge(left), y0, canvas.DeviceEdge(std::max<long long>(right, left + 1LL)), y1);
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
            p[i] = (row >= tops[i]) & (row <= bottoms[i]) ? pixel : p[i];
    }
#endif
}

} // namespace

void FillWidePolyline(TCanvas &canvas, const double *xs, const double *ys, int count, double r,
                      std::uint32_t pixel) {
    if (count < 2)
        return;
    // The columns are taken in blocks of sixteen (one cache line of a row), and the blocks in chunks of
    // up to 32: the runs of every column of a chunk are found first, then written strip by strip of
    // sixteen rows, each strip block by block. So a tall curve is written a few kilobytes at a time
    // along its rows, where the processor's prefetcher follows, instead of one cache line per row.
    constexpr int BlockColumns = 16;
    constexpr int ChunkBlocks = 32;
    constexpr int StripRows = 16;
    struct TBlock {
        int Left;            // the block's first column, a multiple of BlockColumns
        int First, Last;     // the columns of the curve in it
        int RowMin, RowMax;  // the rows of their runs; none when RowMin > RowMax
        std::array<int, BlockColumns> Tops;    // column Left + i covers the rows Tops[i]..Bottoms[i]
        std::array<int, BlockColumns> Bottoms;
    };
    std::array<TBlock, ChunkBlocks> chunk;
    std::array<double, BlockColumns> los;
    std::array<double, BlockColumns> his;
    const int segments = count - 1;
    const int firstColumn = std::max(0, static_cast<int>(std::ceil(xs[0] - r)));
    const int lastColumn = std::min(canvas.Width - 1, static_cast<int>(std::floor(xs[count - 1] + r)));
    int firstSegment = 0;
    int left = firstColumn - firstColumn % BlockColumns;
    while (left <= lastColumn) {
        int blocks = 0;
        int chunkRowMin = canvas.Height;
        int chunkRowMax = -1;
        for (; blocks < ChunkBlocks && left <= lastColumn; ++blocks, left += BlockColumns) {
            TBlock &b = chunk[blocks];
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
            b.RowMin = canvas.Height;
            b.RowMax = -1;
            for (int i = 0; i < BlockColumns; ++i) {
                b.Tops[i] = 0;
                b.Bottoms[i] = -1;
                if (!(los[i] < his[i]))
                    continue;
                b.Tops[i] = std::max(0, static_cast<int>(std::ceil(los[i])));
                b.Bottoms[i] = std::min(canvas.Height - 1, static_cast<int>(std::ceil(his[i])) - 1);
                if (b.Tops[i] <= b.Bottoms[i]) {
                    b.RowMin = std::min(b.RowMin, b.Tops[i]);
                    b.RowMax = std::max(b.RowMax, b.Bottoms[i]);
                }
            }
            if (b.RowMin <= b.RowMax) {
                chunkRowMin = std::min(chunkRowMin, b.RowMin);
                chunkRowMax = std::max(chunkRowMax, b.RowMax);
                if (canvas.Painted)
                    canvas.Painted->Mark(b.First, b.RowMin, b.Last + 1, b.RowMax + 1);
            }
        }
        for (int strip = chunkRowMin - chunkRowMin % StripRows; strip <= chunkRowMax; strip += StripRows) {
            for (int n = 0; n < blocks; ++n) {
                const TBlock &b = chunk[n];
                const int rowMin = std::max(strip, b.RowMin);
                const int rowMax = std::min(strip + StripRows - 1, b.RowMax);
                if (rowMin > rowMax)
                    continue;
                if (b.Left + BlockColumns <= canvas.Width) {
                    WriteBlockRows(canvas.Bits + b.Left, canvas.Stride, rowMin, rowMax, b.Tops.data(),
                                   b.Bottoms.data(), pixel);
                } else {
                    // The block reaches past the picture's right edge.
                    for (int row = rowMin; row <= rowMax; ++row) {
                        std::uint32_t *p = canvas.Bits + row * canvas.Stride + b.Left;
                        for (int i = b.First - b.Left; i <= b.Last - b.Left; ++i)
                            if (row >= b.Tops[i] && row <= b.Bottoms[i])
                                p[i] = pixel;
                    }
                }
            }
        }
    }
}

// Four or more neighbouring points in the same column (a picture narrower than the samples of a curve)
// are merged into one vertical run: first, lowest, highest and last point of the run light the same
// pixels as all of them. So no run adds more points than it has, and the array of MaxPolylinePoints
// points always suffices.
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
    // A line lights pixels within the box of its two ends only (a pixel more all round allows for the
    // round caps). The boxes of the lines that start within one width of a tile are recorded together.
    for (int k = 0; k < n;) {
        const int tile = points[k].x() / TPaintedArea::TileWidth;
        int left = points[k].x();
        int right = left;
        int top = points[k].y();
        int bottom = top;
        for (; k < n && points[k].x() / TPaintedArea::TileWidth == tile; ++k) {
            const QPoint &to = points[std::min(k + 1, n - 1)];
            left = std::min({left, points[k].x(), to.x()});
            right = std::max({right, points[k].x(), to.x()});
            top = std::min({top, points[k].y(), to.y()});
            bottom = std::max({bottom, points[k].y(), to.y()});
        }
        canvas.MarkPainted(QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1));
    }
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
