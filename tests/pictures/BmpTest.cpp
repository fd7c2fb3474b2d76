#include "PictureFixtures.h"

#include "platform/OrvaneBmp.h"

#include <gtest/gtest.h>

namespace {

TOrvaneBitmap DecodeBmp(const std::vector<uint8_t>& bytes)
{
    TOrvaneBitmap bitmap;
    TReadStream stream(bytes);
    ReadBmpStream(bitmap, stream);
    return bitmap;
}

std::string BmpError(const std::vector<uint8_t>& bytes)
{
    try {
        DecodeBmp(bytes);
    } catch (const Exception& e) {
        return e.Message;
    }
    return "no error";
}

void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// A file of the given header fields around hand-made pixel data.
std::vector<uint8_t> BmpFile(int32_t width, int32_t height, int bits, uint32_t compression,
                             const std::vector<uint8_t>& palette, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> out{'B', 'M'};
    uint32_t offset = uint32_t(54 + palette.size());
    PutLE(out, uint32_t(offset + data.size()), 4);
    PutLE(out, 0, 4);
    PutLE(out, offset, 4);
    for (uint32_t v : {40u, uint32_t(width), uint32_t(height)})
        PutLE(out, v, 4);
    PutLE(out, 1, 2);
    PutLE(out, uint32_t(bits), 2);
    for (uint32_t v : {compression, uint32_t(data.size()), 0u, 0u, uint32_t(palette.size() / 4), 0u})
        PutLE(out, v, 4);
    out.insert(out.end(), palette.begin(), palette.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<uint8_t> Row(const TOrvaneBitmap& bitmap, int y)
{
    return std::vector<uint8_t>(bitmap.GetScanLine(y), bitmap.GetScanLine(y) + bitmap.RowBytes());
}

// A channel cut to the file's bits and widened again by repeating them.
uint8_t ThroughBits(uint8_t value, int bits)
{
    int v = value >> (8 - bits);
    return uint8_t(bits == 8 ? value : bits == 6 ? v << 2 | v >> 4 : v << 3 | v >> 2);
}

// What a picture written with that many bits reads back as: 8-bit pictures
// as they are; fewer bits as 24-bit colours of the indexes' low bits; 16 and
// 32 bits as 24-bit colours of that precision (5-5-5, or 5-6-5 with masks).
TOrvaneBitmap ReadBack(const TOrvaneBitmap& source, int bits, bool bitFields)
{
    if (bits == 8 || bits == 24)
        return source;
    TOrvaneBitmap expected;
    expected.Reset(TOrvanePixelFormat::pf24bit, source.Width(), source.Height());
    int greenBits = bits == 32 ? 8 : bitFields ? 6 : 5, otherBits = bits == 32 ? 8 : 5;
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x) {
            uint8_t* out = expected.GetScanLine(y) + 3 * x;
            if (bits < 8) {
                TOrvaneRgb colour = source.Palette[source.GetScanLine(y)[x] & ((1 << bits) - 1)];
                out[0] = colour.Blue, out[1] = colour.Green, out[2] = colour.Red;
                continue;
            }
            const uint8_t* in = source.GetScanLine(y) + 3 * x;
            out[0] = ThroughBits(in[0], otherBits);
            out[1] = ThroughBits(in[1], greenBits);
            out[2] = ThroughBits(in[2], otherBits);
        }
    return expected;
}

TEST(BmpReader, DecodesWhatTheWriterWroteAtEveryDepth)
{
    struct TCase {
        TOrvanePixelFormat Format;
        int Bits;
        bool TopDown;
        TOrvaneBmpCompression Compression;
    };
    const auto pf8 = TOrvanePixelFormat::pf8bit, pf24 = TOrvanePixelFormat::pf24bit;
    const auto None = TOrvaneBmpCompression::None, Rle = TOrvaneBmpCompression::Rle;
    const auto Masks = TOrvaneBmpCompression::BitFields;
    const TCase cases[] = {
        {pf8, 1, false, None},   {pf8, 1, true, None},    {pf8, 4, false, None},   {pf8, 4, true, None},
        {pf8, 4, false, Rle},    {pf8, 8, false, None},   {pf8, 8, true, None},    {pf8, 8, false, Rle},
        {pf24, 16, false, None}, {pf24, 16, true, None},  {pf24, 16, false, Masks}, {pf24, 24, false, None},
        {pf24, 24, true, None},  {pf24, 32, false, None}, {pf24, 32, true, Masks},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Bits << " bits" << (c.TopDown ? " top-down" : "")
                                        << (c.Compression == Rle ? " RLE" : c.Compression == Masks ? " masks" : ""));
        TOrvaneBitmap source = CodedBitmap(c.Format, 13, 5);
        // Runs as well as mixed stretches for the run-length encoder.
        for (int x = 0; x < 6; ++x)
            source.GetScanLine(2)[x] = 1;
        TOrvaneBitmap decoded = DecodeBmp(WriteBmpStream(source, {c.TopDown, c.Compression, c.Bits}));
        ExpectSamePixels(ReadBack(source, c.Bits, c.Compression == Masks), decoded);
        if (c.Bits == 8) {
            EXPECT_EQ(source.Palette, decoded.Palette);
        }
    }
}

TEST(BmpReader, MasksInALongerHeader)
{
    // The masks of a 56-byte header lie where they follow a 40-byte one;
    // an alpha mask comes after them.
    TOrvaneBitmap source = CodedBitmap(TOrvanePixelFormat::pf24bit, 3, 2);
    std::vector<uint8_t> file = WriteBmpStream(source, {false, TOrvaneBmpCompression::BitFields, 32});
    file[14] = 56;
    file.insert(file.begin() + 66, {0, 0, 0, 0xFF});
    file[10] += 4;
    ExpectSamePixels(source, DecodeBmp(file));
}

TEST(BmpReader, RunLengthCodes)
{
    // 5 x 3 RLE8, bottom row first: a run, an end of line, an odd absolute run
    // with its pad byte, a delta, a run clipped at the right edge, end of bitmap.
    std::vector<uint8_t> rle8{2, 7, 0, 0,          // bottom row: 7 7
                              0, 3, 1, 2, 3, 0,    // middle row: 1 2 3
                              0, 2, 1, 1,          // delta right 1, up 1: to (4, top)
                              3, 9,                // 9 at x 4, then clipped
                              0, 1};
    TOrvaneBitmap bitmap = DecodeBmp(BmpFile(5, 3, 8, 1, std::vector<uint8_t>(16, 0), rle8));
    EXPECT_EQ(TOrvanePixelFormat::pf8bit, bitmap.PixelFormat());
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 0, 0, 9}), Row(bitmap, 0));
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 0, 0}), Row(bitmap, 1));
    EXPECT_EQ((std::vector<uint8_t>{7, 7, 0, 0, 0}), Row(bitmap, 2));

    // RLE4: a run alternates the two nibbles; an absolute run of 3 takes 2 bytes.
    // Entry i of the palette is blue i, green 16 + i, red 32 + i.
    std::vector<uint8_t> palette;
    for (uint8_t i = 0; i < 16; ++i)
        palette.insert(palette.end(), {i, uint8_t(16 + i), uint8_t(32 + i), 0});
    std::vector<uint8_t> rle4{3, 0x12, 0, 0,     // bottom row: 1 2 1
                              0, 3, 0x45, 0x60,  // top row: 4 5 6
                              0, 1};
    bitmap = DecodeBmp(BmpFile(4, 2, 4, 2, palette, rle4));
    EXPECT_EQ(TOrvanePixelFormat::pf24bit, bitmap.PixelFormat());
    EXPECT_EQ((std::vector<uint8_t>{4, 20, 36, 5, 21, 37, 6, 22, 38, 0, 16, 32}), Row(bitmap, 0));
    EXPECT_EQ((std::vector<uint8_t>{1, 17, 33, 2, 18, 34, 1, 17, 33, 0, 16, 32}), Row(bitmap, 1));
}

TEST(BmpReader, CoreHeaderWithThreeBytePalette)
{
    std::vector<uint8_t> file{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
    PutLE(file, 14 + 12 + 6, 4);
    PutLE(file, 12, 4);
    PutLE(file, 2, 2);  // width
    PutLE(file, 1, 2);  // height
    PutLE(file, 1, 2);
    PutLE(file, 1, 2);  // bits
    file.insert(file.end(), {10, 20, 30, 40, 50, 60, 0x40, 0, 0, 0});
    TOrvaneBitmap bitmap = DecodeBmp(file);
    EXPECT_EQ((std::vector<uint8_t>{10, 20, 30, 40, 50, 60}), Row(bitmap, 0));
}

TEST(BmpReader, RefusesWhatItCannotRead)
{
    std::vector<uint8_t> good = WriteBmpStream(CodedBitmap(TOrvanePixelFormat::pf8bit, 4, 4));
    std::vector<uint8_t> cut(good.begin(), good.end() - 3);
    std::vector<uint8_t> manyColours = BmpFile(2, 2, 8, 0, {}, {});
    for (int i = 0; i < 4; ++i)
        manyColours[46 + i] = 0xFF;  // colours used
    struct TCase {
        const char* Name;
        std::vector<uint8_t> Bytes;
        const char* Message;
    };
    const TCase cases[] = {
        {"KRB2", {'K', 'R', 'B', '2', 0, 0, 0, 0}, "Invalid BMP Image"},
        {"2 bits", BmpFile(2, 2, 2, 0, {}, std::vector<uint8_t>(8)), "Unsupported BMP Image"},
        {"JPEG inside", BmpFile(2, 2, 24, 4, {}, std::vector<uint8_t>(16)), "Unsupported BMP Image"},
        {"bit fields at 24 bits", BmpFile(2, 2, 24, 3, std::vector<uint8_t>(12), std::vector<uint8_t>(16)),
         "Invalid BMP Image"},
        {"16 bits cut short", BmpFile(2, 2, 16, 0, {}, std::vector<uint8_t>(7)), "Stream read error"},
        {"RLE8 at 4 bits", BmpFile(2, 2, 4, 1, {}, {0, 1}), "Invalid BMP Image"},
        {"negative width", BmpFile(-2, 2, 24, 0, {}, std::vector<uint8_t>(16)), "Invalid BMP Image"},
        {"40000 x 40000", BmpFile(40000, 40000, 8, 0, {}, {}), "Invalid BMP Image"},
        {"pixels cut short", cut, "Stream read error"},
        {"RLE without its end", BmpFile(2, 2, 8, 1, {}, {2, 1, 0, 0}), "Stream read error"},
        {"4 billion colours", manyColours, "Stream read error"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Message, BmpError(c.Bytes)) << c.Name;
}

}  // namespace
