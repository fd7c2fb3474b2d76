/*
 * Loads a picture from bytes through a given reader and compares it with what its written form
 * gives when read again. CheckReadsBack does that second reading through ReadPicture too, so both
 * readings take the same path.
 */
#include "PictureCorpus.h"

#include "FuzzTarget.h"

#include <cstring>

TOrvaneBitmap ReadPicture(TPictureReader read, const uint8_t* data, size_t size)
{
    TOrvaneBitmap bitmap;
    TReadStream stream(data, size);
    read(bitmap, stream);
    return bitmap;
}

bool SmallEnoughToRewrite(const TOrvaneBitmap& bitmap)
{
    return bitmap.RowBytes() * size_t(bitmap.Height()) <= (size_t(1) << 20);
}

void CheckReadsBack(TPictureReader read, const std::vector<uint8_t>& written, const TOrvaneBitmap& expected)
{
    TOrvaneBitmap again = ReadPicture(read, written.data(), written.size());
    // Format and size are compared first, as the rows below are compared over the expected row
    // length in both pictures.
    FuzzCheck(again.PixelFormat() == expected.PixelFormat() && again.Width() == expected.Width() &&
                  again.Height() == expected.Height(),
              "a written picture reads back with its format and size");
    // A picture with no row bytes has no pixels to compare.
    for (int y = 0; expected.RowBytes() > 0 && y < expected.Height(); ++y)
        FuzzCheck(std::memcmp(again.GetScanLine(y), expected.GetScanLine(y), expected.RowBytes()) == 0,
                  "a written picture reads back with its pixels");
    size_t entries = expected.PixelFormat() == TOrvanePixelFormat::pf8bit ? 256 : 0;
    for (size_t i = 0; i < entries; ++i)
        FuzzCheck(again.Palette[i] == expected.Palette[i], "a written picture reads back with its palette");
}
