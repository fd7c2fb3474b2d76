/*
 * Checks, allocates and fills the pixel storage. Reset runs PictureSizeAllowed before it
 * allocates, and BitmapFromRgb565 goes through Reset, then overwrites the zeroed rows with
 * channels spread by WidenChannel.
 */
#include "platform/OrvaneBitmap.h"

bool PictureSizeAllowed(uint64_t width, uint64_t height, TOrvanePixelFormat format)
{
    uint64_t bytesPerPixel = format == TOrvanePixelFormat::pf24bit ? 3 : 1;
    // Testing the sides first bounds the product below: 65535 x 65535 x 3 fits in 64 bits, so it
    // cannot wrap round and pass.
    if (width > MaxPictureSide || height > MaxPictureSide)
        return false;
    return width * height * bytesPerPixel <= MaxPictureBytes;
}

void TOrvaneBitmap::Reset(TOrvanePixelFormat format, int width, int height)
{
    FPixels.clear();
    FFormat = format;
    // Zero until the check passes, so a throw leaves an empty bitmap that matches its cleared
    // pixels.
    FWidth = FHeight = 0;
    if (width < 0 || height < 0 || !PictureSizeAllowed(uint64_t(width), uint64_t(height), format))
        throw EOutOfMemory();
    FWidth = width;
    FHeight = height;
    FPixels.assign(RowBytes() * size_t(FHeight), 0);
}

uint8_t WidenChannel(uint32_t value, int bits)
{
    if (bits <= 0)
        return 0;
    if (bits >= 8)
        return uint8_t(value >> (bits - 8));
    uint32_t wide = 0;
    int filled = 0;
    // Five bits take two passes: 10000 (16) becomes 1000010000, and dropping the 2 surplus bits
    // leaves 10000100 (132).
    for (; filled < 8; filled += bits)
        wide = wide << bits | value;
    return uint8_t(wide >> (filled - 8));
}

TOrvaneBitmap BitmapFromRgb565(const uint16_t* pixels, int width, int height, ptrdiff_t strideBytes)
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(TOrvanePixelFormat::pf24bit, width, height);
    const auto* base = reinterpret_cast<const uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const uint16_t*>(base + y * strideBytes);
        uint8_t* out = bitmap.GetScanLine(y);
        for (int x = 0; x < width; ++x) {
            unsigned c = in[x];
            out[3 * x] = WidenChannel(c & 31, 5);
            out[3 * x + 1] = WidenChannel(c >> 5 & 63, 6);
            out[3 * x + 2] = WidenChannel(c >> 11, 5);
        }
    }
    return bitmap;
}
