// The PNG reader over any bytes. A picture that loads must come back the same
// through our writer and reader.

#include "FuzzTarget.h"
#include "PictureCorpus.h"

#include "platform/OrvanePng.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    TOrvaneBitmap bitmap = ReadPicture(ReadPngStream, data, size);
    // Checked ahead of the rewrite limit below, so it also covers pictures too large to be written
    // back.
    FuzzCheck(PictureSizeAllowed(uint64_t(bitmap.Width()), uint64_t(bitmap.Height()), bitmap.PixelFormat()),
              "a loaded picture stays within the size limit");
    if (SmallEnoughToRewrite(bitmap))
        CheckReadsBack(ReadPngStream, WritePngStream(bitmap), bitmap);
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    TOrvanePngWriteOptions split;
    // PNG has five row filters, 0 to 4, and this seed names them all; the small IDAT size cuts the
    // compressed data into many chunks.
    split.Filters = {0, 1, 2, 3, 4};
    split.IdatSize = 9;
    split.SeparateStreamEnd = true;
    split.PaletteEntries = 16;
    std::vector<uint8_t> withText = WritePngStream(CodedBitmap(TOrvanePixelFormat::pf8bit, 3, 2));
    std::vector<uint8_t> text{'k', 0, 'v'};
    // The closing IEND chunk is 12 bytes: 4 of length, 4 of type, no data and 4 of checksum. It is
    // set aside so that the text chunk can go in before it, as IEND must come last.
    std::vector<uint8_t> end(withText.end() - 12, withText.end());
    withText.resize(withText.size() - 12);
    AppendPngChunk(withText, "tEXt", text.data(), text.size());
    withText.insert(withText.end(), end.begin(), end.end());
    return {WritePngStream(CodedBitmap(TOrvanePixelFormat::pf8bit, 17, 9)),
            WritePngStream(CodedBitmap(TOrvanePixelFormat::pf8bit, 17, 9), split),
            WritePngStream(CodedBitmap(TOrvanePixelFormat::pf24bit, 11, 7)),
            WritePngStream(CodedBitmap(TOrvanePixelFormat::pf24bit, 11, 7), split),
            withText};
}
