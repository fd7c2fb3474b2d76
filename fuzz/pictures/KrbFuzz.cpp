// The KRB reader over any bytes. A picture that loads must come back the same
// through our writer and reader.

#include "FuzzTarget.h"
#include "PictureCorpus.h"

#include "platform/OrvaneKrb.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    TOrvaneBitmap bitmap;
    TReadStream stream(data, size);
    ReadKrbStream(bitmap, stream);
    if (!SmallEnoughToRewrite(bitmap))
        return;
    std::vector<uint8_t> written = WriteKrbStream(bitmap);
    TOrvaneBitmap again;
    TReadStream reread(written);
    ReadKrbStream(again, reread);
    FuzzCheck(SamePicture(bitmap, again), "a written picture reads back equal");
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    return {WriteKrbStream(SeedBitmap(TOrvanePixelFormat::pf8bit, 1, 1)),
            WriteKrbStream(SeedBitmap(TOrvanePixelFormat::pf8bit, 23, 5), 1),
            WriteKrbStream(SeedBitmap(TOrvanePixelFormat::pf8bit, 4, 30), 9)};
}
