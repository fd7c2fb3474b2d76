/*
 * Tests the PNG reader and writer against each other and against files assembled by hand. Round
 * trips cover the filters and the ways of splitting IDAT, while hand-worked rows pin down what a
 * shared mistake in reader and writer would hide. Broken files are matched by exception message,
 * and one large picture probes the size limit. The last test follows RGB565 pixels through the
 * writer and back.
 */
#include "PictureFixtures.h"

#include "platform/OrvanePng.h"
#include "platform/OrvaneZlib.h"

#include <gtest/gtest.h>

namespace {

TOrvaneBitmap Decode(const std::vector<uint8_t>& bytes)
{
    TOrvanePng png;
    TReadStream stream(bytes);
    png.LoadFromStream(stream);
    // Callers get a plain bitmap, so the same comparison works for the source and the decoded
    // picture.
    return png;
}

std::string DecodeError(const std::vector<uint8_t>& bytes)
{
    try {
        Decode(bytes);
    } catch (const Exception& e) {
        return e.Message;
    }
    // A file that is wrongly accepted shows up as this text in the failed comparison.
    return "no error";
}

struct TRoundTrip {
    const char* Name;
    TOrvanePixelFormat Format;
    TOrvanePngWriteOptions Options;
};

TEST(PngReader, DecodesWhatTheWriterWrote)
{
    TOrvanePngWriteOptions allFilters;
    allFilters.Filters = {0, 1, 2, 3, 4};
    // Each option set copies the one before, so the 7-byte IDATs and the separate stream end are
    // tested with all five filters in use. At 7 bytes the compressed stream is cut at places that
    // have nothing to do with row ends, and the reader must carry on across chunks.
    TOrvanePngWriteOptions splitInsideRows = allFilters;
    splitInsideRows.IdatSize = 7;
    TOrvanePngWriteOptions endApart = splitInsideRows;
    endApart.SeparateStreamEnd = true;
    const TRoundTrip cases[] = {
        {"palette, chosen filters", TOrvanePixelFormat::pf8bit, {}},
        {"palette, every filter", TOrvanePixelFormat::pf8bit, allFilters},
        {"palette, IDAT of 7 bytes", TOrvanePixelFormat::pf8bit, splitInsideRows},
        {"palette, stream end in its own IDAT", TOrvanePixelFormat::pf8bit, endApart},
        {"RGB, chosen filters", TOrvanePixelFormat::pf24bit, {}},
        {"RGB, every filter", TOrvanePixelFormat::pf24bit, allFilters},
        {"RGB, IDAT of 7 bytes", TOrvanePixelFormat::pf24bit, splitInsideRows},
        {"RGB, stream end in its own IDAT", TOrvanePixelFormat::pf24bit, endApart},
    };
    for (const TRoundTrip& c : cases) {
        SCOPED_TRACE(c.Name);
        TOrvaneBitmap source = CodedBitmap(c.Format, 37, 11);
        TOrvaneBitmap decoded = Decode(WritePngStream(source, c.Options));
        ExpectSamePixels(source, decoded);
        if (c.Format == TOrvanePixelFormat::pf8bit) {
            EXPECT_EQ(source.Palette, decoded.Palette);
        }
    }
}

TEST(PngReader, ColourTypeTwoComesOutBlueGreenRed)
{
    // The leading 0 is the filter byte. PNG stores red, green, blue, so the pixel 10 20 30 must
    // come out as 30 20 10.
    std::vector<uint8_t> raw{0, 10, 20, 30, 40, 50, 60};
    std::vector<uint8_t> png = PngFromChunks({{"IHDR", PngHeaderData(2, 1, 8, 2)},
                                              {"IDAT", ZlibCompress(raw.data(), raw.size(), 6)},
                                              {"IEND", {}}});
    TOrvaneBitmap bitmap = Decode(png);
    ASSERT_EQ(TOrvanePixelFormat::pf24bit, bitmap.PixelFormat());
    const uint8_t* row = bitmap.GetScanLine(0);
    EXPECT_EQ((std::vector<uint8_t>{30, 20, 10, 60, 50, 40}), std::vector<uint8_t>(row, row + 6));
}

// Filters against hand-worked rows: previous row 10 20 30 40 50 60, bytes per
// pixel 1 or 3, filtered bytes 1 2 3 4 5 6.
TEST(PngReader, UndoesEachFilter)
{
    struct TCase {
        uint8_t Filter;
        int Bpp;
        std::vector<uint8_t> Expected;
    };
    // Filter 1 adds the decoded byte one pixel to the left: 1, 1 + 2 = 3, 3 + 3 = 6. With 3 bytes
    // per pixel the first three have no left neighbour and stay, then 1 + 4 = 5. Filter 3 at one
    // byte gives (0 + 10) / 2 + 1 = 6, then (6 + 20) / 2 + 2 = 15.
    const TCase cases[] = {
        {0, 1, {1, 2, 3, 4, 5, 6}},
        {1, 1, {1, 3, 6, 10, 15, 21}},
        {1, 3, {1, 2, 3, 5, 7, 9}},
        {2, 1, {11, 22, 33, 44, 55, 66}},
        {3, 1, {6, 15, 25, 36, 48, 60}},         // (a + b) div 2
        {3, 3, {6, 12, 18, 27, 36, 45}},
        {4, 1, {11, 22, 33, 44, 55, 66}},        // b nearest each time
        {5, 1, {1, 2, 3, 4, 5, 6}},              // unknown filter: left as it is
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Filter) * 10 + c.Bpp);
        std::vector<uint8_t> row{c.Filter, 1, 2, 3, 4, 5, 6};
        std::vector<uint8_t> previous{0, 10, 20, 30, 40, 50, 60};
        // The row is decoded in place. Both buffers begin with the filter byte, which the count of
        // 6 leaves out.
        PngUnfilterRow(row.data(), previous.data(), c.Bpp, 6);
        EXPECT_EQ(c.Expected, std::vector<uint8_t>(row.begin() + 1, row.end()));
    }
    // Paeth on two bytes (previous row p0 p1, filtered r0 r1): the first
    // byte has a = c = 0 and so takes b; the second shows the choice.
    struct TPaeth {
        const char* Choice;
        std::vector<uint8_t> Previous, Row, Expected;
    };
    // With p = a + b - c, the predictor is whichever of a, b and c lies nearest to p. In the
    // second row 246 + 20 wraps to 10, so a = 10, b = 30, c = 20 and p = 20, which is c itself. In
    // the last row a = 25, b = 10, c = 20 give p = 15; b and c are both 5 away and b wins.
    const TPaeth paeth[] = {
        {"a (b = c)", {20, 20}, {5, 1}, {25, 26}},
        {"c (a + b = 2c)", {20, 30}, {246, 0}, {10, 20}},
        {"a on pa = pb", {10, 20}, {10, 1}, {20, 21}},
        {"b on pb = pc", {20, 10}, {5, 0}, {25, 10}},
    };
    for (const TPaeth& c : paeth) {
        SCOPED_TRACE(c.Choice);
        std::vector<uint8_t> row{4, c.Row[0], c.Row[1]};
        std::vector<uint8_t> previous{0, c.Previous[0], c.Previous[1]};
        PngUnfilterRow(row.data(), previous.data(), 1, 2);
        EXPECT_EQ(c.Expected, std::vector<uint8_t>(row.begin() + 1, row.end()));
    }
}

TEST(PngReader, ShortPaletteLeavesTheRestBlackAndOtherChunksAreSkipped)
{
    // Entry i holds i + 1, i + 2, i + 3, so the last one given, entry 15, is 16, 17, 18. Entries
    // 16 to 255 have no data in the file.
    std::vector<uint8_t> palette;
    for (int i = 0; i < 16; ++i)
        palette.insert(palette.end(), {uint8_t(i + 1), uint8_t(i + 2), uint8_t(i + 3)});
    // The extra chunks stand before PLTE, between PLTE and IDAT, and after IDAT, so skipping is
    // tried at each of these places.
    std::vector<uint8_t> png = PngFromChunks({{"IHDR", PngHeaderData(4, 2, 8, 3)},
                                              {"gAMA", {0, 0, 0xB1, 0x8F}},
                                              {"PLTE", palette},
                                              {"tRNS", {0, 0, 0}},
                                              {"IDAT", PngPictureData(4, 2)},
                                              {"tEXt", {'a', 0, 'b'}},
                                              {"IEND", {}}});
    TOrvaneBitmap bitmap = Decode(png);
    EXPECT_EQ((TOrvaneRgb{16, 17, 18}), bitmap.Palette[15]);
    for (int i = 16; i < 256; ++i)
        EXPECT_EQ(TOrvaneRgb{}, bitmap.Palette[i]) << i;
    EXPECT_EQ(16 + 3, bitmap.GetScanLine(1)[3]);
}

TEST(PngReader, RefusesWhatItCannotRead)
{
    std::vector<uint8_t> header = PngHeaderData(4, 2, 8, 3);
    std::vector<uint8_t> data = PngPictureData(4, 2);
    // Stored (level 0): 2 bytes of zlib header and 5 of block header, then
    // the rows as they are; the cut lies inside the first row.
    std::vector<uint8_t> raw{0, 1, 2, 3, 4, 0, 5, 6, 7, 8};
    std::vector<uint8_t> stored = ZlibCompress(raw.data(), raw.size(), 0);
    // Ten bytes are the 7 header bytes, the filter byte and two of the first row's four indexes.
    std::vector<uint8_t> firstHalf(stored.begin(), stored.begin() + 10);
    std::vector<uint8_t> longHeader = header;
    longHeader.push_back(0);
    std::vector<uint8_t> badSignature = SimplePng(4, 2);
    badSignature[1] = 'Q';
    std::vector<uint8_t> truncated = SimplePng(4, 2);
    // An empty IEND takes 12 bytes: length, type and checksum of 4 each. Without the last 6 the
    // file stops in the middle of the type.
    truncated.resize(truncated.size() - 6);
    struct TCase {
        const char* Name;
        std::vector<uint8_t> Bytes;
        const char* Message;
    };
    // Several files end right after IHDR. Their expected message is not the read error, so the
    // header must be refused before the reader looks for another chunk. 8192 x 8193 is one row
    // over the pixel limit, while 65536 x 1 and 0 x 65536 have few or no pixels and fail on the
    // side alone. The product of 2^31 x 2^31 is 2^62, which is 0 in 32 bits, so a size check done
    // in 32 bits would let it through.
    const TCase cases[] = {
        {"signature", badSignature, "Invalid PNG Image"},
        {"colour type 6", PngFromChunks({{"IHDR", PngHeaderData(4, 2, 8, 6)}}), "Unsupported PNG Image"},
        {"colour type 0", PngFromChunks({{"IHDR", PngHeaderData(4, 2, 8, 0)}}), "Unsupported PNG Image"},
        {"depth 4", PngFromChunks({{"IHDR", PngHeaderData(4, 2, 4, 3)}}), "Unsupported PNG Image"},
        {"RGB depth 16", PngFromChunks({{"IHDR", PngHeaderData(4, 2, 16, 2)}}), "Unsupported PNG Image"},
        {"interlaced", PngFromChunks({{"IHDR", PngHeaderData(4, 2, 8, 3, 1)}}), "Unsupported PNG Image"},
        {"IHDR of 14 bytes", PngFromChunks({{"IHDR", longHeader}}), "Invalid PNG Image"},
        {"PLTE of 257 entries", PngFromChunks({{"IHDR", header}, {"PLTE", std::vector<uint8_t>(771)}}),
         "Invalid PNG Image"},
        {"IEND with data", PngFromChunks({{"IHDR", header}, {"IDAT", data}, {"IEND", {0}}}), "Invalid PNG Image"},
        {"rows run into IEND", PngFromChunks({{"IHDR", header}, {"IDAT", firstHalf}, {"IEND", {}}}),
         "Invalid PNG Image"},
        {"rows run into tEXt", PngFromChunks({{"IHDR", header}, {"IDAT", firstHalf}, {"tEXt", {}}, {"IEND", {}}}),
         "Invalid PNG Image"},
        {"IDAT before IHDR", PngFromChunks({{"IDAT", data}, {"IHDR", header}, {"IEND", {}}}), "Invalid PNG Image"},
        {"second IHDR", PngFromChunks({{"IHDR", header}, {"IHDR", PngHeaderData(400, 2, 8, 3)}, {"IDAT", data}}),
         "Invalid PNG Image"},
        {"PLTE after IDAT", PngFromChunks({{"IHDR", header}, {"IDAT", data}, {"PLTE", {1, 2, 3}}, {"IEND", {}}}),
         "Invalid PNG Image"},
        {"8192 x 8193", PngFromChunks({{"IHDR", PngHeaderData(8192, 8193, 8, 3)}}), "Invalid PNG Image"},
        {"65536 x 1", PngFromChunks({{"IHDR", PngHeaderData(65536, 1, 8, 3)}}), "Invalid PNG Image"},
        {"0 x 65536", PngFromChunks({{"IHDR", PngHeaderData(0, 65536, 8, 3)}}), "Invalid PNG Image"},
        {"2^31 x 2^31 RGB", PngFromChunks({{"IHDR", PngHeaderData(0x80000000u, 0x80000000u, 8, 2)}}),
         "Invalid PNG Image"},
        {"file ends inside a chunk", truncated, "Stream read error"},
        {"no IEND", PngFromChunks({{"IHDR", header}, {"IDAT", data}}), "Stream read error"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Message, DecodeError(c.Bytes)) << c.Name;
}

TEST(PngReader, LargestAllowedPictureLoads)
{
    // 8192 x 8192 palette indexes: the limit itself is accepted.
    std::vector<uint8_t> row(8193, 0);
    // Zeroed because deflateInit reads the allocator fields; null there selects zlib's own
    // allocation.
    z_stream z{};
    ASSERT_EQ(Z_OK, deflateInit(&z, 1));
    std::vector<uint8_t> compressed(1 << 20);
    z.next_out = compressed.data();
    z.avail_out = uInt(compressed.size());
    for (int y = 0; y < 8192; ++y) {
        // deflate moves next_in and avail_in forward as it consumes the row, so both are set again
        // for each of the 8192 rows.
        z.next_in = row.data();
        z.avail_in = uInt(row.size());
        ASSERT_EQ(Z_OK, deflate(&z, Z_NO_FLUSH));
    }
    // Z_STREAM_END also proves that the whole stream fitted into the 1 MiB buffer; with too little
    // room Z_FINISH would not return it. Only then is total_out the final size.
    ASSERT_EQ(Z_STREAM_END, deflate(&z, Z_FINISH));
    compressed.resize(z.total_out);
    deflateEnd(&z);
    TOrvaneBitmap bitmap = Decode(PngFromChunks({{"IHDR", PngHeaderData(8192, 8192, 8, 3)},
                                                 {"IDAT", compressed},
                                                 {"IEND", {}}}));
    EXPECT_EQ(8192, bitmap.Width());
    EXPECT_EQ(8192, bitmap.Height());
}

}  // namespace

namespace {

TEST(PngWriter, BoardPixelsBecomeAnRgbPicture)
{
    // A 3 x 2 RGB565 block with a stride of 4 pixels: white, pure red, green and
    // blue, the smallest step of each channel, black.
    const uint16_t pixels[8] = {0xFFFF, 0xF800, 0x07E0, 0, 0x001F, 0x0841, 0x0000, 0};
    // The stride is given in bytes: 4 pixels of 2 bytes are 8. The fourth value of each row is
    // padding and must not appear in the picture.
    TOrvaneBitmap bitmap = BitmapFromRgb565(pixels, 3, 2, 8);
    std::vector<uint8_t> png = WritePngStream(bitmap);
    TOrvaneBitmap decoded;
    TReadStream stream(png);
    ReadPngStream(decoded, stream);
    ASSERT_EQ(TOrvanePixelFormat::pf24bit, decoded.PixelFormat());
    const uint8_t* top = decoded.GetScanLine(0);
    const uint8_t* bottom = decoded.GetScanLine(1);
    // Blue, green, red per pixel; each channel widened to 8 bits with its top bits repeated.
    EXPECT_EQ((std::vector<uint8_t>{255, 255, 255, 0, 0, 255, 0, 255, 0}), std::vector<uint8_t>(top, top + 9));
    // 0x0841 splits into red 1, green 2 and blue 1. Five bits widen as 1 << 3 = 8 and six bits as
    // 2 << 2 = 8, with repeated top bits of 0, so the pixel is 8, 8, 8.
    EXPECT_EQ((std::vector<uint8_t>{255, 0, 0, 8, 8, 8, 0, 0, 0}), std::vector<uint8_t>(bottom, bottom + 9));
}

}  // namespace
