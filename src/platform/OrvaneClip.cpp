/*
 * Trims copy rectangles to a source size and a destination size so that pixel loops can run
 * without bounds tests. The span functions work on one axis, and the rectangle functions call them
 * for each axis. A same-size span that lies wholly outside comes out with a length of zero or
 * less, and nothing else reports it.
 */
#include "platform/OrvaneClip.h"

#include <algorithm>
#include <climits>
#include <cstdint>

void ClipSpan(int& position, int& length, int limit)
{
    if (position < 0) {
        length += position;
        position = 0;
    }
    // The sum is taken in 64 bits, so a very large position cannot wrap past this test.
    if (int64_t(position) + length > limit)
        length = limit - position;
}

void ClipRect(int& x, int& y, int& width, int& height, int widthLimit, int heightLimit)
{
    ClipSpan(x, width, widthLimit);
    ClipSpan(y, height, heightLimit);
}

void ClipSpanPair(int& position, int& other, int& length, int limit)
{
    if (position < 0) {
        length += position;
        // Position is negative, so this moves other forward: from -3 it gains 3, and the same
        // pixels stay paired.
        other -= position;
        position = 0;
    }
    if (int64_t(position) + length > limit)
        length = limit - position;
}

void ClipBlit(int& sourceX, int& sourceY, int& destX, int& destY, int& width, int& height,
              int sourceWidthLimit, int sourceHeightLimit, int destWidthLimit, int destHeightLimit)
{
    ClipSpanPair(sourceX, destX, width, sourceWidthLimit);
    ClipSpanPair(sourceY, destY, height, sourceHeightLimit);
    // A destination trim moves the source origin forward by as much as it shortens the length, so
    // the source's far edge stays put and the earlier source trim still holds.
    ClipSpanPair(destX, sourceX, width, destWidthLimit);
    ClipSpanPair(destY, sourceY, height, destHeightLimit);
}

namespace {

// Spans far off the sheet or the board, whose scaled lengths leave 32 bits,
// keep their sign instead of wrapping, and so still draw nothing.
int Saturated(int64_t value)
{
    return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

void ClipScaledSpan(int& position, int& other, int& length, int& otherLength, int limit)
{
    if (position < 0) {
        int old = length;
        length = Saturated(int64_t(length) + position);
        // When nothing is left, the division by length is skipped and position stays negative.
        if (length > 0) {
            otherLength = Saturated(int64_t(otherLength) * length / old);
            // Position -10, length 40, other 100 and otherLength 80 become length 30, otherLength
            // 60 and other 100 + 10 * 60 / 30 = 120.
            other = Saturated(other - int64_t(position) * otherLength / length);
            position = 0;
        }
    }
    if (int64_t(position) + length > limit) {
        int old = length;
        length = Saturated(int64_t(limit) - position);
        if (old != 0)
            otherLength = Saturated(int64_t(otherLength) * length / old);
        // Rounding down can reach zero, as when 2 * 4 / 10 gives 0; one pixel is kept.
        if (otherLength == 0)
            otherLength = 1;
    }
}

void ClipScaledBlit(TScaledBlit& b, int sheetWidth, int sheetHeight, int boardWidth, int boardHeight)
{
    ClipScaledSpan(b.SourceX, b.DestX, b.SourceWidth, b.DestWidth, sheetWidth);
    ClipScaledSpan(b.SourceY, b.DestY, b.SourceHeight, b.DestHeight, sheetHeight);
    ClipScaledSpan(b.DestX, b.SourceX, b.DestWidth, b.SourceWidth, boardWidth);
    ClipScaledSpan(b.DestY, b.SourceY, b.DestHeight, b.SourceHeight, boardHeight);
}

void ClipScaledSpanPair(TScaledBlit& b, int sheetHeight, int boardHeight)
{
    ClipScaledSpan(b.SourceY, b.DestY, b.SourceHeight, b.DestHeight, sheetHeight);
    ClipScaledSpan(b.DestY, b.SourceY, b.DestHeight, b.SourceHeight, boardHeight);
}
