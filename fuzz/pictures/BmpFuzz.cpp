// The BMP reader over any bytes. A picture that loads must come back the same
// through our writer and reader, uncompressed and (for 4 and 8 bits) run-length
// encoded.

#include "FuzzTarget.h"
#include "PictureCorpus.h"

#include "platform/OrvaneBmp.h"

namespace {

void ExpectRoundTrip(const TOrvaneBitmap& bitmap, const TOrvaneBmpWriteOptions& options)
{
    std::vector<uint8_t> written = WriteBmpStream(bitmap, options);
    TOrvaneBitmap again;
    TReadStream reread(written);
    ReadBmpStream(again, reread);
    bool indexed = bitmap.PixelFormat() != TOrvanePixelFormat::pf24bit;
    if (indexed) {
        // Only the entries the depth can address are written.
        int entries = bitmap.PixelFormat() == TOrvanePixelFormat::pf1bit ? 2
                      : bitmap.PixelFormat() == TOrvanePixelFormat::pf4bit ? 16 : 256;
        for (int i = entries; i < 256; ++i)
            again.Palette[i] = bitmap.Palette[i];
    }
    FuzzCheck(SamePicture(bitmap, again), "a written picture reads back equal");
}

}  // namespace

void FuzzOne(const uint8_t* data, size_t size)
{
    TOrvaneBitmap bitmap;
    TReadStream stream(data, size);
    ReadBmpStream(bitmap, stream);
    if (!SmallEnoughToRewrite(bitmap))
        return;
    ExpectRoundTrip(bitmap, {});
    TOrvanePixelFormat format = bitmap.PixelFormat();
    if (format == TOrvanePixelFormat::pf8bit || format == TOrvanePixelFormat::pf4bit)
        ExpectRoundTrip(bitmap, {false, TOrvaneBmpCompression::Rle});
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    std::vector<std::vector<uint8_t>> corpus;
    for (auto format : {TOrvanePixelFormat::pf1bit, TOrvanePixelFormat::pf4bit, TOrvanePixelFormat::pf8bit,
                        TOrvanePixelFormat::pf24bit}) {
        TOrvaneBitmap bitmap = SeedBitmap(format, 13, 6);
        corpus.push_back(WriteBmpStream(bitmap));
        corpus.push_back(WriteBmpStream(bitmap, {true, TOrvaneBmpCompression::None}));
        if (format == TOrvanePixelFormat::pf4bit || format == TOrvanePixelFormat::pf8bit)
            corpus.push_back(WriteBmpStream(bitmap, {false, TOrvaneBmpCompression::Rle}));
    }
    return corpus;
}
