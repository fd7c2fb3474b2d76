#pragma once
// A 16-bit RGB565 drawing surface. The game screen is one 320 x 240 board;
// scenes keep more for snapshots and transitions. Rows are stored top-down,
// each a multiple of 4 bytes; pixel (x, y) is word x of GetScanLine(y).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/Host.h"
#include "platform/OrvaneRect.h"

class TOrvaneBoard {
public:
    TOrvaneBoard() = default;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetWidth(int width);
    void SetHeight(int height);
    // The current size keeps the pixels and only clears them; another size
    // starts from an empty board.
    void SetSize(int width, int height);
    int Stride() const { return FStride; }

    // Percent applied to what is drawn from now on: 100 as is, 0 black, 200 white.
    int Brightness = 100;

    void Clear();
    // colour: 24-bit RGB, red in the low byte. Edges left and top inclusive,
    // right and bottom exclusive, clipped to the board.
    void FillRect(const TOrvaneRect& rect, uint32_t colour);

    uint16_t* GetBits() { return FPixels.data(); }
    const uint16_t* GetBits() const { return FPixels.data(); }
    // No bounds check: 0 <= y < Height.
    uint16_t* GetScanLine(int y) { return FPixels.data() + static_cast<std::ptrdiff_t>(y) * (FStride / 2); }
    const uint16_t* GetScanLine(int y) const
    {
        return FPixels.data() + static_cast<std::ptrdiff_t>(y) * (FStride / 2);
    }

    // Copies the source rectangle of source to (x, y), clipped to both boards,
    // pixels unchanged.
    void CopyBoard(int x, int y, const TOrvaneRect& sourceRect, const TOrvaneBoard& source);

    // Shows the whole board stretched into rect of the host's virtual screen.
    // False when the host fails; Host().ErrorText() tells why.
    bool StretchTo(const THostRect& rect) const;

private:
    void Resize();

    int FWidth = 0, FHeight = 0;
    int FStride = 0;  // bytes
    std::vector<uint16_t> FPixels;
};

// The RGB565 word of a 24-bit colour (red in the low byte), each channel
// cut to its top bits, so black is 0 and white 0xFFFF.
uint16_t Rgb565(uint32_t colour);
