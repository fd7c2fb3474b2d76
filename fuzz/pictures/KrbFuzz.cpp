// The KRB reader over any bytes. A picture that loads must come back the same
// through our writer and reader.

#include "FuzzTarget.h"
#include "PictureCorpus.h"

#include "platform/OrvaneKrb.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    TOrvaneBitmap bitmap = ReadPicture(ReadKrbStream, data, size);
    if (SmallEnoughToRewrite(bitmap))
        CheckReadsBack(ReadKrbStream, WriteKrbStream(bitmap), bitmap);
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    return {WriteKrbStream(CodedBitmap(TOrvanePixelFormat::pf8bit, 1, 1)),
            WriteKrbStream(CodedBitmap(TOrvanePixelFormat::pf8bit, 23, 5), 1),
            WriteKrbStream(CodedBitmap(TOrvanePixelFormat::pf8bit, 4, 30), 9)};
}
