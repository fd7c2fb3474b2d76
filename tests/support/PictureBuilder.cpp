#include "support/PictureBuilder.h"

TOrvaneBitmap CodedBitmap(TOrvanePixelFormat format, int width, int height)
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(format, width, height);
    for (int y = 0; y < height; ++y)
        for (size_t i = 0; i < bitmap.RowBytes(); ++i)
            bitmap.GetScanLine(y)[i] = uint8_t((i * 37 + size_t(y) * 101 + (i * y) % 7) % 256);
    for (int i = 0; i < 256; ++i)
        bitmap.Palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)};
    return bitmap;
}
