#pragma once
// The in-memory bitmap that picture files are read into and written from: one
// byte per pixel holding a palette index (8-bit), or three bytes per pixel in
// the order blue, green, red (24-bit), which pictures of every other depth
// are widened to. Rows are stored top row first, each exactly
// Width() * BytesPerPixel() bytes.

#include "host/Exception.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A picture that cannot be decoded or used.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// Only pf8bit pictures can become sheets.
enum class TOrvanePixelFormat { pf8bit, pf24bit };

struct TOrvaneRgb {
    uint8_t Red = 0, Green = 0, Blue = 0;
    bool operator==(const TOrvaneRgb&) const = default;
};

using TOrvanePalette = std::array<TOrvaneRgb, 256>;

// Far beyond any game picture; readers refuse larger sizes before allocating:
// at most 65535 pixels on a side and 64 MiB of pixels (8192 x 8192 at 8 bits).
constexpr uint64_t MaxPictureSide = 65535;
constexpr uint64_t MaxPictureBytes = uint64_t(8192) * 8192;

// True when a picture of that size and format stays within both limits.
bool PictureSizeAllowed(uint64_t width, uint64_t height, TOrvanePixelFormat format);

class TOrvaneBitmap {
public:
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TOrvanePixelFormat PixelFormat() const { return FFormat; }
    int BytesPerPixel() const { return FFormat == TOrvanePixelFormat::pf24bit ? 3 : 1; }
    size_t RowBytes() const { return size_t(FWidth) * BytesPerPixel(); }

    // Gives the bitmap a new format and size with all pixels zero; the palette
    // stays. Sizes beyond MaxPictureBytes raise EOutOfMemory (readers check
    // first and report their own error).
    void Reset(TOrvanePixelFormat format, int width, int height);

    uint8_t* GetScanLine(int y) { return FPixels.data() + size_t(y) * RowBytes(); }
    const uint8_t* GetScanLine(int y) const { return FPixels.data() + size_t(y) * RowBytes(); }

    // Entries beyond the ones a file gives stay black.
    TOrvanePalette Palette{};

private:
    int FWidth = 0;
    int FHeight = 0;
    TOrvanePixelFormat FFormat = TOrvanePixelFormat::pf24bit;
    std::vector<uint8_t> FPixels;
};

// A colour channel of `bits` bits widened to 8 by repeating its bits (31 of
// 5 bits gives 255); a wider channel keeps its top 8 bits.
uint8_t WidenChannel(uint32_t value, int bits);

// A 24-bit copy of RGB565 pixels (a board or a captured frame), so that it
// can be written as a PNG; each 5- or 6-bit channel is widened to 8 bits.
TOrvaneBitmap BitmapFromRgb565(const uint16_t* pixels, int width, int height, ptrdiff_t strideBytes);
