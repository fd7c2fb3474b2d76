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

// A blend spreads the 5/6/5-bit channels of a colour 21 bits apart in a
// 64-bit word, so that one multiplication weighs all three: each weighted sum
// stays below 63 x 257 < 2^14 and the lanes never touch. The source side,
// colour x (opacity + 1), is taken from a table of the 256 entries.
uint64_t Spread(unsigned c)
{
    return uint64_t(c & 0x1F) | uint64_t(c & 0x7E0) << 16 | uint64_t(c & 0xF800) << 31;
}

struct TBlend {
    unsigned F;                       // 256 - opacity
    const uint64_t* WeightedSource;   // Spread(ColorTable[p]) x (opacity + 1)
};

template <bool Keyed, bool Blended>
inline void Plot(uint16_t& d, uint8_t p, const uint16_t* table, TBlend b)
{
    if (Keyed && p == 0)
        return;
    if (!Blended) {
        d = table[p];
        return;
    }
    uint64_t sum = (b.WeightedSource[p] + Spread(d) * b.F) >> 8;
    d = uint16_t((sum >> 42 & 0x1F) << 11 | (sum >> 21 & 0x3F) << 5 | (sum & 0x1F));
}

// A row of a plain or transparent copy, eight pixels per step: their colours
// are gathered into one vector, and on a transparent sheet merged with the
// board's pixels under the mask of the non-zero indexes, so that no pixel
// takes a branch.
using TEightIndexes = uint8_t __attribute__((vector_size(8)));
using TEightPixels = uint16_t __attribute__((vector_size(16)));

template <bool Keyed>
void CopyRow(uint16_t* out, const uint8_t* in, int width, const uint16_t* table)
{
    int c = 0;
    for (; c + 8 <= width; c += 8) {
        const uint8_t* p = in + c;
        TEightPixels colours{table[p[0]], table[p[1]], table[p[2]], table[p[3]],
                             table[p[4]], table[p[5]], table[p[6]], table[p[7]]};
        if (Keyed) {
            TEightIndexes indexes;
            std::memcpy(&indexes, p, sizeof indexes);
            auto mask = TEightPixels(__builtin_convertvector(indexes, TEightPixels) != 0);
            TEightPixels board;
            std::memcpy(&board, out + c, sizeof board);
            colours = (colours & mask) | (board & ~mask);
        }
        std::memcpy(out + c, &colours, sizeof colours);
    }
    for (; c < width; ++c)
        Plot<Keyed, false>(out[c], in[c], table, TBlend{});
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
    std::array<uint64_t, 256> weighted;
    for (size_t i = 0; i < 256; ++i)
        weighted[i] = Spread(table[i]) * unsigned(opacity + 1);
    TBlend blend{unsigned(256 - opacity), weighted.data()};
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
            if constexpr (Blended) {
                for (int c = 0; c < width; ++c)
                    Plot<Keyed, Blended>(out[c], in[c], table, blend);
            } else {
                CopyRow<Keyed>(out, in, width, table);
            }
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
    WithPixelRule(sheet, [&]<bool Keyed, bool Blended>(const uint16_t* table, TBlend blend) {
        for (int j = 0; j < b.DestHeight; ++j) {
            const uint8_t* in = sheet.GetScanLine(rows[size_t(j)]);
            uint16_t* out = board.GetScanLine(b.DestY + j) + b.DestX;
            for (int i = 0; i < b.DestWidth; ++i)
                Plot<Keyed, Blended>(out[i], in[columns[size_t(i)]], table, blend);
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
    WithPixelRule(sheet, [&]<bool Keyed, bool Blended>(const uint16_t* table, TBlend blend) {
        for (int by = firstRow; by <= lastRow; ++by) {
            double dx = firstColumn - x, dy = by - y;
            uint32_t u = Fixed(((dx * c + dy * s) / z + (sourceRect.Left + pivotX)) * 65536);
            uint32_t v = Fixed(((-dx * s + dy * c) / z + (sourceRect.Top + pivotY)) * 65536);
            uint16_t* out = board.GetScanLine(by);
            for (int bx = firstColumn; bx <= lastColumn; ++bx, u += du, v += dv) {
                int64_t column = u >> 16, row = v >> 16;
                if (column >= left && column < right && row >= top && row < bottom)
                    Plot<Keyed, Blended>(out[bx], sheet.GetScanLine(int(row))[column], table, blend);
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
    WithPixelRule(sheet, [&]<bool Keyed, bool Blended>(const uint16_t* table, TBlend blend) {
        for (int j = 0; j < b.DestHeight; ++j) {
            int64_t step = int64_t(j) * 256 * b.SourceHeight / b.DestHeight / period;
            int shift = TruncInt(Sin256(int((phase + step) & 255)) * amplitude * z);
            int first = std::max(0, -b.DestX - shift);
            int last = std::min(b.DestWidth, board.Width() - b.DestX - shift);
            const uint8_t* in = sheet.GetScanLine(rows[size_t(j)]) + sourceRect.Left;
            uint16_t* out = board.GetScanLine(b.DestY + j) + b.DestX + shift;
            for (int i = first; i < last; ++i)
                Plot<Keyed, Blended>(out[i], in[columns[size_t(i)]], table, blend);
        }
    });
}
