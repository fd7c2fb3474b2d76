// The BMP reader over any bytes. A picture that loads must come back the same
// through our writer and reader, uncompressed and (for 4 and 8 bits) run-length
// encoded.

#include "FuzzTarget.h"
#include "PictureCorpus.h"

#include "platform/OrvaneBmp.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    TOrvaneBitmap bitmap = ReadPicture(ReadBmpStream, data, size);
    if (!SmallEnoughToRewrite(bitmap))
        return;
    CheckReadsBack(ReadBmpStream, WriteBmpStream(bitmap), bitmap);
    TOrvanePixelFormat format = bitmap.PixelFormat();
    if (format == TOrvanePixelFormat::pf8bit || format == TOrvanePixelFormat::pf4bit)
        CheckReadsBack(ReadBmpStream, WriteBmpStream(bitmap, {false, TOrvaneBmpCompression::Rle}), bitmap);
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    std::vector<std::vector<uint8_t>> corpus;
    for (auto format : {TOrvanePixelFormat::pf1bit, TOrvanePixelFormat::pf4bit, TOrvanePixelFormat::pf8bit,
                        TOrvanePixelFormat::pf24bit}) {
        TOrvaneBitmap bitmap = CodedBitmap(format, 13, 6);
        corpus.push_back(WriteBmpStream(bitmap));
        corpus.push_back(WriteBmpStream(bitmap, {true, TOrvaneBmpCompression::None}));
        if (format == TOrvanePixelFormat::pf4bit || format == TOrvanePixelFormat::pf8bit)
            corpus.push_back(WriteBmpStream(bitmap, {false, TOrvaneBmpCompression::Rle}));
    }
    return corpus;
}
