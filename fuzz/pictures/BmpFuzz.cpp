// The BMP reader over any bytes. A picture that loads (8 bits, or widened to
// 24) must come back the same through our writer and reader, uncompressed and
// (for 8 bits) run-length encoded.

#include "FuzzTarget.h"
#include "PictureCorpus.h"

#include "platform/OrvaneBmp.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    TOrvaneBitmap bitmap = ReadPicture(ReadBmpStream, data, size);
    if (!SmallEnoughToRewrite(bitmap))
        return;
    CheckReadsBack(ReadBmpStream, WriteBmpStream(bitmap), bitmap);
    // Run-length coding in BMP exists for indexed pictures only, so a 24-bit picture gets the
    // first check alone.
    if (bitmap.PixelFormat() == TOrvanePixelFormat::pf8bit)
        CheckReadsBack(ReadBmpStream, WriteBmpStream(bitmap, {false, TOrvaneBmpCompression::Rle}), bitmap);
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    const auto None = TOrvaneBmpCompression::None, Rle = TOrvaneBmpCompression::Rle;
    const auto Masks = TOrvaneBmpCompression::BitFields;
    // The bitmap is made in one of the two formats a load yields, 8 or 24 bits, and the last
    // option is the depth in the file: 1, 4 or 8 bits for indexed pictures, 16, 24 or 32 for the
    // others.
    const std::pair<TOrvanePixelFormat, TOrvaneBmpWriteOptions> seeds[] = {
        {TOrvanePixelFormat::pf8bit, {false, None, 1}},  {TOrvanePixelFormat::pf8bit, {true, None, 4}},
        {TOrvanePixelFormat::pf8bit, {false, Rle, 4}},   {TOrvanePixelFormat::pf8bit, {false, None, 8}},
        {TOrvanePixelFormat::pf8bit, {true, None, 8}},   {TOrvanePixelFormat::pf8bit, {false, Rle, 8}},
        {TOrvanePixelFormat::pf24bit, {false, None, 16}}, {TOrvanePixelFormat::pf24bit, {true, Masks, 16}},
        {TOrvanePixelFormat::pf24bit, {false, None, 24}}, {TOrvanePixelFormat::pf24bit, {true, None, 24}},
        {TOrvanePixelFormat::pf24bit, {false, None, 32}}, {TOrvanePixelFormat::pf24bit, {false, Masks, 32}},
    };
    std::vector<std::vector<uint8_t>> corpus;
    // BMP rows are filled up to a multiple of 4 bytes, and a width of 13 leaves something to fill:
    // 13 bytes grow to 16 at 8 bits, 39 grow to 40 at 24 bits.
    for (const auto& [format, options] : seeds)
        corpus.push_back(WriteBmpStream(CodedBitmap(format, 13, 6), options));
    return corpus;
}
