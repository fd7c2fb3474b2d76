#include "PictureCorpus.h"

#include <cstring>

TOrvaneBitmap SeedBitmap(TOrvanePixelFormat format, int width, int height)
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(format, width, height);
    int limit = format == TOrvanePixelFormat::pf1bit ? 2 : format == TOrvanePixelFormat::pf4bit ? 16 : 256;
    for (int y = 0; y < height; ++y)
        for (size_t i = 0; i < bitmap.RowBytes(); ++i)
            bitmap.GetScanLine(y)[i] = uint8_t((i * 7 + size_t(y) * 13 + (i / 5) * y) % size_t(limit));
    for (int i = 0; i < 256; ++i)
        bitmap.Palette[i] = {uint8_t(i * 5), uint8_t(255 - i), uint8_t(i ^ 0x5A)};
    return bitmap;
}

bool SamePicture(const TOrvaneBitmap& a, const TOrvaneBitmap& b)
{
    if (a.PixelFormat() != b.PixelFormat() || a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; a.RowBytes() > 0 && y < a.Height(); ++y)
        if (std::memcmp(a.GetScanLine(y), b.GetScanLine(y), a.RowBytes()) != 0)
            return false;
    return a.PixelFormat() == TOrvanePixelFormat::pf24bit || a.Palette == b.Palette;
}

bool SmallEnoughToRewrite(const TOrvaneBitmap& bitmap)
{
    return bitmap.RowBytes() * size_t(bitmap.Height()) <= (size_t(1) << 20);
}
