/*
 * Allocates the pixel rows and draws into them. Each size change goes through Resize, which
 * replaces the pixels with zeros, so pointers from GetBits or GetScanLine must be fetched again
 * afterwards. Brightness acts only on the colour given to FillRect, before Rgb565 packs it.
 */
#include "platform/OrvaneBoard.h"

#include "platform/OrvaneClip.h"

#include <algorithm>

uint16_t Rgb565(uint32_t colour)
{
    uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void TOrvaneBoard::Resize()
{
    // Rounded up to whole 4 bytes: width 5 needs 10 bytes and gets 12, so each row ends in one
    // unused word.
    FStride = ((FWidth * 2 + 3) / 4) * 4;
    FPixels.assign(static_cast<size_t>(FStride / 2) * static_cast<size_t>(FHeight), 0);
}

void TOrvaneBoard::SetWidth(int width)
{
    FWidth = std::max(width, 0);
    Resize();
}

void TOrvaneBoard::SetHeight(int height)
{
    FHeight = std::max(height, 0);
    Resize();
}

void TOrvaneBoard::SetSize(int width, int height)
{
    if (width != FWidth || height != FHeight) {
        // Emptying the board first keeps the new width from being allocated with the old height.
        SetWidth(0);
        SetHeight(0);
        SetWidth(width);
        SetHeight(height);
    }
    Clear();
}

void TOrvaneBoard::Clear() { std::fill(FPixels.begin(), FPixels.end(), 0); }

void TOrvaneBoard::FillRect(const TOrvaneRect& rect, uint32_t colour)
{
    uint32_t adjusted = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int c = static_cast<int>((colour >> shift) & 0xFF);
        // Below 100 the channel scales towards 0, above it towards 255: 200 becomes 100 at 50
        // percent and 227 at 150. The clamp covers settings outside 0 to 200.
        if (Brightness < 100)
            c = c * Brightness / 100;
        else if (Brightness > 100)
            c = c + (255 - c) * (Brightness - 100) / 100;
        adjusted |= static_cast<uint32_t>(std::clamp(c, 0, 255)) << shift;
    }
    uint16_t pixel = Rgb565(adjusted);
    int left = std::max(rect.Left, 0), right = std::min(rect.Right, FWidth);
    int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, FHeight);
    // A reversed range must not reach std::fill; a reversed height just runs no rows.
    if (left >= right)
        return;
    for (int y = top; y < bottom; ++y)
        std::fill(GetScanLine(y) + left, GetScanLine(y) + right, pixel);
}

void TOrvaneBoard::CopyBoard(int x, int y, const TOrvaneRect& sourceRect, const TOrvaneBoard& source)
{
    int sx = sourceRect.Left, sy = sourceRect.Top;
    int w = sourceRect.Right - sourceRect.Left, h = sourceRect.Bottom - sourceRect.Top;
    ClipBlit(sx, sy, x, y, w, h, source.Width(), source.Height(), FWidth, FHeight);
    if (w <= 0 || h <= 0)
        return;
    // Word by word, top to bottom and left to right, also when the two overlap.
    for (int row = 0; row < h; ++row) {
        uint16_t* to = GetScanLine(y + row) + x;
        const uint16_t* from = source.GetScanLine(sy + row) + sx;
        for (int column = 0; column < w; ++column)
            to[column] = from[column];
    }
}

bool TOrvaneBoard::StretchTo(const THostRect& rect) const
{
    return Host().Present(GetBits(), FWidth, FHeight, FStride, rect);
}
