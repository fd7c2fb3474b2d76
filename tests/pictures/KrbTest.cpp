/*
 * Checks the KRB picture format by writing bitmaps and reading them back, by unpacking one file
 * with zlib directly, and by feeding the reader broken input. A file is an 8-byte header (magic,
 * width, height) followed by a zlib stream with the palette and then the pixels. The refusal cases
 * start from a good file and spoil one thing each, and the exception's message shows which check
 * caught it.
 */
#include "PictureFixtures.h"

#include "platform/OrvaneKrb.h"
#include "platform/OrvaneZlib.h"

#include <gtest/gtest.h>

namespace {

std::string KrbError(const std::vector<uint8_t>& bytes)
{
    try {
        TOrvaneBitmap bitmap;
        TReadStream stream(bytes);
        ReadKrbStream(bitmap, stream);
    } catch (const Exception& e) {
        return e.Message;
    }
    return "no error";
}

std::vector<uint8_t> KrbHeader(int width, int height)
{
    // Both sizes are stored in 16 bits, low byte first: a width of 320 becomes 64, 1. The largest
    // side the header can hold is therefore 65535.
    return {'K', 'R', 'B', '1', uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8)};
}

TEST(KrbReader, DecodesWhatTheWriterWrote)
{
    for (auto [width, height] : {std::pair{1, 1}, std::pair{37, 11}, std::pair{320, 240}}) {
        SCOPED_TRACE(width);
        TOrvaneKrb source;
        // Assigns just the bitmap part of the KRB object.
        static_cast<TOrvaneBitmap&>(source) = CodedBitmap(TOrvanePixelFormat::pf8bit, width, height);
        std::vector<uint8_t> bytes = source.SaveToStream();
        TOrvaneKrb decoded;
        TReadStream stream(bytes);
        decoded.LoadFromStream(stream);
        ExpectSamePixels(source, decoded);
        EXPECT_EQ(source.Palette, decoded.Palette);
    }
}

TEST(KrbReader, OneByOneIsHeaderAndAStreamOf769Bytes)
{
    TOrvaneBitmap source = CodedBitmap(TOrvanePixelFormat::pf8bit, 1, 1);
    std::vector<uint8_t> bytes = WriteKrbStream(source);
    EXPECT_EQ(KrbHeader(1, 1), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8));
    std::vector<uint8_t> body(1000);
    // uncompress reads this as the room in body and overwrites it with the length it unpacked.
    uLongf length = uLongf(body.size());
    ASSERT_EQ(Z_OK, uncompress(body.data(), &length, bytes.data() + 8, uLong(bytes.size() - 8)));
    EXPECT_EQ(769u, length);
    // 256 palette entries of 3 bytes fill 0 to 767, so the only pixel is byte 768. Entry 1 starts
    // at byte 3, which puts its green at 4.
    EXPECT_EQ(source.GetScanLine(0)[0], body[768]);
    EXPECT_EQ(source.Palette[1].Green, body[4]);
}

TEST(KrbReader, RefusesWhatItCannotRead)
{
    std::vector<uint8_t> good = WriteKrbStream(CodedBitmap(TOrvanePixelFormat::pf8bit, 5, 3));
    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[3] = '2';
    std::vector<uint8_t> damaged = good;
    damaged[8] ^= 0xFF;  // the zlib header
    std::vector<uint8_t> cut(good.begin(), good.begin() + good.size() / 2);
    // The header promises two rows of 5 while the stream unpacks to three; surplus data counts as
    // an error.
    std::vector<uint8_t> tooLong = KrbHeader(5, 2);  // the stream holds three rows
    tooLong.insert(tooLong.end(), good.begin() + 8, good.end());
    struct TCase {
        const char* Name;
        std::vector<uint8_t> Bytes;
        const char* Message;
    };
    const TCase cases[] = {
        {"magic KRB2", wrongMagic, "Invalid KRB Image"},
        {"header only", KrbHeader(5, 3), "Zlib Error"},
        {"damaged stream", damaged, "Zlib Error"},
        {"stream cut short", cut, "Zlib Error"},
        {"more data than the size holds", tooLong, "Zlib Error"},
        {"65535 x 65535", KrbHeader(65535, 65535), "Invalid KRB Image"},
        {"6 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 6), "Stream read error"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Message, KrbError(c.Bytes)) << c.Name;
}

}  // namespace
