/*
 * Fills bitmaps from formulas or a caller's function, so that the expected pixels can be worked
 * out without a picture file.
 */
#include "support/PictureBuilder.h"

TOrvaneBitmap CodedBitmap(TOrvanePixelFormat format, int width, int height)
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(format, width, height);
    // One byte to the right adds 37 and one row down 101, plus a small term that mixes both: byte
    // 1 of row 1 is 37 + 101 + 1 = 139.
    for (int y = 0; y < height; ++y)
        for (size_t i = 0; i < bitmap.RowBytes(); ++i)
            bitmap.GetScanLine(y)[i] = uint8_t((i * 37 + size_t(y) * 101 + (i * y) % 7) % 256);
    for (int i = 0; i < 256; ++i)
        bitmap.Palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)};
    return bitmap;
}

TOrvaneBitmap IndexedBitmap(int width, int height, std::initializer_list<TOrvaneRgb> colours,
                            const std::function<uint8_t(int x, int y)>& index)
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(TOrvanePixelFormat::pf8bit, width, height);
    // Index value 1 picks the first colour; entries 1 to 255 leave room for 255 colours.
    size_t entry = 1;
    for (const TOrvaneRgb& colour : colours)
        bitmap.Palette[entry++] = colour;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.GetScanLine(y)[x] = index(x, y);
    return bitmap;
}
