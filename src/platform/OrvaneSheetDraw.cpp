#include "platform/OrvaneSheetDraw.h"

#include "platform/OrvaneClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct TSineTables {
    std::array<double, 256> Sin, Cos;
    TSineTables()
    {
        for (int i = 0; i < 256; ++i) {
            Sin[size_t(i)] = std::sin(i * M_PI / 128);
            Cos[size_t(i)] = std::cos(i * M_PI / 128);
        }
    }
};

const TSineTables& SineTables()
{
    static const TSineTables tables;
    return tables;
}

// Reals become coordinates by truncation toward zero or by rounding halves to
// even; values far off any board are pinned first so that the conversion is
// defined (they stay off the board) and the size of a rectangle between two
// of them still fits an int.
constexpr double CoordinateLimit = 1 << 29;

int TruncInt(double value)
{
    if (std::isnan(value))
        return 0;
    return int(std::clamp(value, -CoordinateLimit, CoordinateLimit));
}

int NearestInt(double value)
{
    if (std::isnan(value))
        return 0;
    return int(std::clamp(std::nearbyint(value), -CoordinateLimit, CoordinateLimit));
}

// A 16.16 fixed-point value, given already multiplied by 65536 and truncated,
// kept in 32 bits and wrapping as the stepping does.
uint32_t Fixed(double scaled)
{
    if (std::isnan(scaled))
        return 0;
    return uint32_t(int64_t(std::clamp(scaled, -0x1p62, 0x1p62)));
}

// The blend weights of the two sides: e = opacity + 1 for the sheet's
// colour, f = 256 - opacity for the board's.
struct TBlend {
    uint16_t E, F;
};

// The blend of each 5/6/5-bit channel, on one pixel or on a vector of them:
// every weighted sum stays below 63 x 257 < 2^16, so 16 bits hold it.
template <typename TPixels>
[[gnu::always_inline]] inline TPixels Mix(TPixels source, TPixels board, TBlend b)
{
    TPixels red = ((source >> 11) * b.E + (board >> 11) * b.F) >> 8;
    TPixels green = ((source >> 5 & 63) * b.E + (board >> 5 & 63) * b.F) >> 8;
    TPixels blue = ((source & 31) * b.E + (board & 31) * b.F) >> 8;
    return TPixels(red << 11 | green << 5 | blue);
}

template <bool Keyed, bool Blended>
inline void Plot(uint16_t& d, uint8_t p, const uint16_t* table, TBlend b)
{
    if (Keyed && p == 0)
        return;
    d = Blended ? Mix<uint16_t>(table[p], d, b) : table[p];
}

// A row of source indexes drawn onto a row of the board, eight pixels per
// step: their colours are gathered into one vector, blended with the board's
// pixels, and on a transparent sheet merged with them under the mask of the
// non-zero indexes, so that no pixel takes a branch.
using TEightIndexes = uint8_t __attribute__((vector_size(8)));
using TEightPixels = uint16_t __attribute__((vector_size(16)));

template <bool Keyed, bool Blended>
void PlotRow(uint16_t* out, const uint8_t* in, int width, const uint16_t* table, TBlend blend)
{
    int c = 0;
    for (; c + 8 <= width; c += 8) {
        const uint8_t* p = in + c;
        TEightPixels colours{table[p[0]], table[p[1]], table[p[2]], table[p[3]],
                             table[p[4]], table[p[5]], table[p[6]], table[p[7]]};
        if (Keyed || Blended) {
            TEightPixels board;
            std::memcpy(&board, out + c, sizeof board);
            if (Blended)
                colours = Mix(colours, board, blend);
            if (Keyed) {
                TEightIndexes indexes;
                std::memcpy(&indexes, p, sizeof indexes);
                auto mask = TEightPixels(__builtin_convertvector(indexes, TEightPixels) != 0);
                colours = (colours & mask) | (board & ~mask);
            }
        }
        std::memcpy(out + c, &colours, sizeof colours);
    }
    for (; c < width; ++c)
        Plot<Keyed, Blended>(out[c], in[c], table, blend);
}

// Runs draw.template operator()<Keyed, Blended>(table, blend) for the sheet's
// transparency and opacity, so that each pixel loop is compiled for its case.
// An opacity from data outside 0..255 is taken as the nearer end.
template <typename TDraw>
void WithPixelRule(const TOrvaneSheet& sheet, TDraw draw)
{
    int opacity = std::clamp(sheet.Opacity, 0, 255);
    const uint16_t* table = sheet.ColorTable.data();
    if (opacity == 255) {
        if (sheet.Transparent)
            draw.template operator()<true, false>(table, TBlend{});
        else
            draw.template operator()<false, false>(table, TBlend{});
        return;
    }
    TBlend blend{uint16_t(opacity + 1), uint16_t(256 - opacity)};
    if (sheet.Transparent)
        draw.template operator()<true, true>(table, blend);
    else
        draw.template operator()<false, true>(table, blend);
}

void TakeBoardBrightness(const TOrvaneBoard& board, TOrvaneSheet& sheet)
{
    if (sheet.Brightness != board.Brightness) {
        sheet.Brightness = board.Brightness;
        sheet.UpdateColorTable();
    }
}

// For each destination position 0..count-1 of a stretch, the source position:
// origin + (destFirst + i - destOrigin) * sourceLength div destLength, from
// the unclipped rectangles, held inside the part of the source rectangle that
// lies in the sheet so that no position leaves it.
std::vector<int> ScaleMap(int count, int destFirst, int destOrigin, int sourceOrigin, int64_t sourceLength,
                          int64_t destLength, int lowest, int highest)
{
    std::vector<int> map(count > 0 ? size_t(count) : 0);
    for (int i = 0; i < count; ++i) {
        int64_t at = sourceOrigin + (int64_t(destFirst) + i - destOrigin) * sourceLength / destLength;
        map[size_t(i)] = int(std::clamp<int64_t>(at, lowest, highest));
    }
    return map;
}

// Of the count steps start, start + step, ... (16.16 fixed point, wrapping in
// 32 bits), those whose whole part lies in lowest..highest - 1: steps First
// to End - 1. Contiguous is false when the steps wrap so far that the ones
// inside need not be one run; the caller then tests each.
struct TSteps {
    bool Contiguous;
    int First, End;
};

int64_t FloorDiv(int64_t a, int64_t b)
{
    return a / b - (a % b != 0 && a < 0);
}

TSteps StepsInside(uint32_t start, uint32_t step, int64_t lowest, int64_t highest, int count)
{
    constexpr int64_t Wrap = int64_t(1) << 32;
    // Whole parts above 65535 cannot occur.
    const int64_t low = std::min<int64_t>(lowest, 65536) << 16, high = std::min<int64_t>(highest, 65536) << 16;
    if (low >= high || count <= 0)
        return {true, 0, 0};
    // The steps as one line of 64-bit values, equal to the wrapped ones modulo
    // 2^32; the values inside are those in low..high - 1 plus a multiple of 2^32.
    const int64_t w0 = start, dw = int32_t(step);
    const int64_t span = (dw < 0 ? -dw : dw) * (count - 1);
    if (span >= Wrap - (high - low))
        return {false, 0, 0};
    if (dw == 0)
        return low <= w0 && w0 < high ? TSteps{true, 0, count} : TSteps{true, 0, 0};
    // Shorter than the gap between two copies of the range, the line meets one
    // at most: the last copy starting at or below its highest value.
    const int64_t highestValue = dw > 0 ? w0 + span : w0;
    const int64_t copy = FloorDiv(highestValue - low, Wrap) * Wrap;
    const int64_t a = low + copy, b = high + copy;  // inside: a <= w0 + k dw < b
    int64_t first, end;
    if (dw > 0) {
        first = -FloorDiv(w0 - a, dw);  // ceil((a - w0) / dw)
        end = -FloorDiv(w0 - b, dw);
    } else {
        first = FloorDiv(w0 - b, -dw) + 1;
        end = FloorDiv(w0 - a, -dw) + 1;
    }
    first = std::clamp<int64_t>(first, 0, count);
    end = std::clamp<int64_t>(end, first, count);
    return {true, int(first), int(end)};
}

// The source indexes at count steps of (u, v) through the sheet's pixels,
// the whole parts of u and v being column and row. Kept out of line: inside
// the rotation's loop its values would not all stay in registers.
[[gnu::noinline]] void GatherSteps(uint8_t* indexes, int count, const uint8_t* pixels, size_t sheetWidth,
                                   uint32_t u, uint32_t v, uint32_t du, uint32_t dv)
{
    for (int k = 0; k < count; ++k, u += du, v += dv)
        indexes[k] = pixels[(v >> 16) * sheetWidth + (u >> 16)];
}

// The source indexes of a row at the given columns of a source row.
void GatherColumns(uint8_t* indexes, const uint8_t* in, const int* columns, int count)
{
    for (int i = 0; i < count; ++i)
        indexes[i] = in[columns[i]];
}

}  // namespace

double Sin256(int angle)
{
    return SineTables().Sin[size_t(angle & 255)];
}

double Cos256(int angle)
{
    return SineTables().Cos[size_t(angle & 255)];
}

void DrawSheet(TOrvaneBoard& board, int x, int y, const TOrvaneRect& sourceRect, TOrvaneSheet& sheet)
{
    int sourceX = sourceRect.Left, sourceY = sourceRect.Top;
    int width = sourceRect.Right - sourceRect.Left, height = sourceRect.Bottom - sourceRect.Top;
    ClipBlit(sourceX, sourceY, x, y, width, height, sheet.Width(), sheet.Height(), board.Width(), board.Height());
    if (width <= 0 || height <= 0)
        return;
    TakeBoardBrightness(board, sheet);
    WithPixelRule(sheet, [&]<bool Keyed, bool Blended>(const uint16_t* table, TBlend blend) {
        for (int r = 0; r < height; ++r) {
            const uint8_t* in = sheet.GetScanLine(sourceY + r) + sourceX;
            uint16_t* out = board.GetScanLine(y + r) + x;
            PlotRow<Keyed, Blended>(out, in, width, table, blend);
        }
    });
}

void StretchDrawSheet(TOrvaneBoard& board, const TOrvaneRect& destRect, TOrvaneSheet& sheet,
                      const TOrvaneRect& sourceRect)
{
    int sourceWidth = sourceRect.Right - sourceRect.Left, sourceHeight = sourceRect.Bottom - sourceRect.Top;
    int destWidth = destRect.Right - destRect.Left, destHeight = destRect.Bottom - destRect.Top;
    if (sourceWidth == destWidth && sourceHeight == destHeight) {
        DrawSheet(board, destRect.Left, destRect.Top, sourceRect, sheet);
        return;
    }
    if (sourceWidth <= 0 || sourceHeight <= 0 || destWidth <= 0 || destHeight <= 0)
        return;
    TScaledBlit b{sourceRect.Left, sourceRect.Top, sourceWidth, sourceHeight,
                  destRect.Left, destRect.Top, destWidth, destHeight};
    ClipScaledBlit(b, sheet.Width(), sheet.Height(), board.Width(), board.Height());
    int lowestColumn = std::max(sourceRect.Left, 0), highestColumn = std::min(sourceRect.Right, sheet.Width()) - 1;
    int lowestRow = std::max(sourceRect.Top, 0), highestRow = std::min(sourceRect.Bottom, sheet.Height()) - 1;
    // A magnified stretch cut at the left edge can keep a clipped source width
    // of 0 and still shows the columns the maps give; a clipped source height
    // of 0 (cut at the top) draws nothing.
    if (b.SourceWidth < 0 || b.SourceHeight == 0 || b.DestWidth <= 0 || b.DestHeight <= 0 ||
        lowestColumn > highestColumn || lowestRow > highestRow)
        return;
    TakeBoardBrightness(board, sheet);
    std::vector<int> columns = ScaleMap(b.DestWidth, b.DestX, destRect.Left, sourceRect.Left, sourceWidth,
                                        destWidth, lowestColumn, highestColumn);
    std::vector<int> rows = ScaleMap(b.DestHeight, b.DestY, destRect.Top, sourceRect.Top, sourceHeight,
                                     destHeight, lowestRow, highestRow);
    std::vector<uint8_t> indexes(size_t(b.DestWidth));
    WithPixelRule(sheet, [&]<bool Keyed, bool Blended>(const uint16_t* table, TBlend blend) {
        for (int j = 0; j < b.DestHeight; ++j) {
            // A magnified stretch repeats source rows: the row gathered last serves again.
            if (j == 0 || rows[size_t(j)] != rows[size_t(j - 1)])
                GatherColumns(indexes.data(), sheet.GetScanLine(rows[size_t(j)]), columns.data(), b.DestWidth);
            PlotRow<Keyed, Blended>(board.GetScanLine(b.DestY + j) + b.DestX, indexes.data(), b.DestWidth, table,
                                    blend);
        }
    });
}

void DrawSheetZoomed(TOrvaneBoard& board, int x, int y, TOrvaneSheet& sheet, const TOrvaneRect& sourceRect,
                     int halfWidth, int halfHeight, double zoom)
{
    if (zoom == 1.0) {
        DrawSheet(board, x - halfWidth, y - halfHeight, sourceRect, sheet);
        return;
    }
    TOrvaneRect dest{NearestInt(x - halfWidth * zoom), NearestInt(y - halfHeight * zoom),
                     NearestInt(x + halfWidth * zoom), NearestInt(y + halfHeight * zoom)};
    StretchDrawSheet(board, dest, sheet, sourceRect);
}

void DrawSheetRotated(TOrvaneBoard& board, int x, int y, TOrvaneSheet& sheet, const TOrvaneRect& sourceRect,
                      int pivotX, int pivotY, int angle, double zoom)
{
    if (!(zoom > 0))
        return;
    TakeBoardBrightness(board, sheet);
    double s = Sin256(angle), c = Cos256(angle), z = zoom;
    int width = sourceRect.Right - sourceRect.Left, height = sourceRect.Bottom - sourceRect.Top;
    int x0 = TruncInt(x - z * (pivotX * c - pivotY * s)), y0 = TruncInt(y - z * (pivotX * s + pivotY * c));
    int x1 = TruncInt(z * width * c + x0), y1 = TruncInt(z * width * s + y0);
    int x2 = TruncInt(x0 - z * height * s), y2 = TruncInt(z * height * c + y0);
    int x3 = TruncInt(z * width * c + x2), y3 = TruncInt(z * width * s + y2);
    int firstColumn = std::max(std::min({x0, x1, x2, x3}), 0);
    int lastColumn = std::min(std::max({x0, x1, x2, x3}), board.Width()) - 1;
    int firstRow = std::max(std::min({y0, y1, y2, y3}), 0);
    int lastRow = std::min(std::max({y0, y1, y2, y3}), board.Height()) - 1;
    if (firstColumn > lastColumn || firstRow > lastRow)
        return;
    uint32_t du = Fixed(65536 * c / z), dv = Fixed(-65536 * s / z);
    // Only source pixels that lie in the sheet too are read.
    int64_t left = std::max(sourceRect.Left, 0), right = std::min(sourceRect.Right, sheet.Width());
    int64_t top = std::max(sourceRect.Top, 0), bottom = std::min(sourceRect.Bottom, sheet.Height());
    const int count = lastColumn - firstColumn + 1;
    std::vector<uint8_t> indexes(static_cast<size_t>(count));
    const uint8_t* pixels = sheet.GetScanLine(0);
    const size_t sheetWidth = size_t(sheet.Width());
    WithPixelRule(sheet, [&]<bool Keyed, bool Blended>(const uint16_t* table, TBlend blend) {
        for (int by = firstRow; by <= lastRow; ++by) {
            double dx = firstColumn - x, dy = by - y;
            uint32_t u = Fixed(((dx * c + dy * s) / z + (sourceRect.Left + pivotX)) * 65536);
            uint32_t v = Fixed(((-dx * s + dy * c) / z + (sourceRect.Top + pivotY)) * 65536);
            uint16_t* out = board.GetScanLine(by) + firstColumn;
            TSteps columns = StepsInside(u, du, left, right, count), rows = StepsInside(v, dv, top, bottom, count);
            if (columns.Contiguous && rows.Contiguous) {
                const int first = std::max(columns.First, rows.First), end = std::min(columns.End, rows.End);
                if (first >= end)
                    continue;
                GatherSteps(indexes.data(), end - first, pixels, sheetWidth, u + uint32_t(first) * du,
                            v + uint32_t(first) * dv, du, dv);
                PlotRow<Keyed, Blended>(out + first, indexes.data(), end - first, table, blend);
                continue;
            }
            for (int k = 0; k < count; ++k, u += du, v += dv) {
                int64_t column = u >> 16, row = v >> 16;
                if (column >= left && column < right && row >= top && row < bottom)
                    Plot<Keyed, Blended>(out[k], pixels[size_t(row) * sheetWidth + size_t(column)], table, blend);
            }
        }
    });
}

void DrawSheetWaved(TOrvaneBoard& board, int x, int y, TOrvaneSheet& sheet, const TOrvaneRect& sourceRect,
                    int halfWidth, int halfHeight, int amplitude, int period, int phase, double zoom)
{
    double z = zoom;
    int left0 = x - TruncInt(halfWidth * z), top0 = y - TruncInt(halfHeight * z);
    int right0 = x + TruncInt(halfWidth * z), bottom0 = y + TruncInt(halfHeight * z);
    int sourceWidth = sourceRect.Right - sourceRect.Left;
    TScaledBlit b{sourceRect.Left, sourceRect.Top, sourceWidth, sourceRect.Bottom - sourceRect.Top,
                  left0, top0, TruncInt(sourceWidth * z), TruncInt((sourceRect.Bottom - sourceRect.Top) * z)};
    // Columns are not clipped against the sheet: a rectangle reaching past it
    // (which no caller passes) draws nothing rather than read outside it.
    if (sourceRect.Left < 0 || sourceRect.Right > sheet.Width() || sourceWidth <= 0)
        return;
    ClipScaledSpanPair(b, sheet.Height(), board.Height());
    // Rows follow the unclipped mapping (capped at the clipped span's last
    // row). The clipping can turn an empty source span into one row; rows are
    // read only from the part of the source rectangle inside the sheet.
    int lowestRow = std::max(sourceRect.Top, 0), highestRow = std::min(sourceRect.Bottom, sheet.Height()) - 1;
    if (b.SourceHeight <= 0 || b.DestHeight <= 0 || lowestRow > highestRow)
        return;
    if (right0 <= left0 || bottom0 <= top0)
        return;
    TakeBoardBrightness(board, sheet);
    if (period <= 0)
        return;
    std::vector<int> columns(size_t(std::max(b.DestWidth, 0)));
    for (int i = 0; i < b.DestWidth; ++i)
        columns[size_t(i)] = std::min<int>(sourceWidth - 1, int(int64_t(sourceWidth) * i / (right0 - left0)));
    std::vector<int> rows(size_t(b.DestHeight));
    int64_t sourceHeight = sourceRect.Bottom - sourceRect.Top;
    for (int j = 0; j < b.DestHeight; ++j) {
        int64_t at = sourceHeight * (int64_t(b.DestY) + j - top0) / (bottom0 - top0) - (b.SourceY - sourceRect.Top);
        at = b.SourceY + std::min<int64_t>(at, b.SourceHeight - 1);
        rows[size_t(j)] = int(std::clamp<int64_t>(at, lowestRow, highestRow));
    }
    // The indexes of the current source row, by destination column, gathered
    // for columns gatheredFirst..gatheredLast - 1: a magnified wave repeats
    // source rows, each shifted a little, and gathers only what it lacks.
    std::vector<uint8_t> indexes(size_t(std::max(b.DestWidth, 0)));
    int gatheredRow = -1, gatheredFirst = 0, gatheredLast = 0;
    auto gather = [&](int row, int first, int last) {
        const uint8_t* in = sheet.GetScanLine(row) + sourceRect.Left;
        if (row != gatheredRow || last <= gatheredFirst || first >= gatheredLast) {
            GatherColumns(indexes.data() + first, in, columns.data() + first, last - first);
            gatheredRow = row, gatheredFirst = first, gatheredLast = last;
            return;
        }
        if (first < gatheredFirst)
            GatherColumns(indexes.data() + first, in, columns.data() + first, gatheredFirst - first);
        if (last > gatheredLast)
            GatherColumns(indexes.data() + gatheredLast, in, columns.data() + gatheredLast, last - gatheredLast);
        gatheredFirst = std::min(first, gatheredFirst), gatheredLast = std::max(last, gatheredLast);
    };
    WithPixelRule(sheet, [&]<bool Keyed, bool Blended>(const uint16_t* table, TBlend blend) {
        for (int j = 0; j < b.DestHeight; ++j) {
            int64_t step = int64_t(j) * 256 * b.SourceHeight / b.DestHeight / period;
            int shift = TruncInt(Sin256(int((phase + step) & 255)) * amplitude * z);
            int first = std::max(0, -b.DestX - shift);
            int last = std::min(b.DestWidth, board.Width() - b.DestX - shift);
            if (first >= last)
                continue;
            gather(rows[size_t(j)], first, last);
            PlotRow<Keyed, Blended>(board.GetScanLine(b.DestY + j) + b.DestX + shift + first, indexes.data() + first,
                                    last - first, table, blend);
        }
    });
}
