/*
 * Builds PNG files from single chunks for the reader tests and compares bitmaps row by row.
 * Because headers, picture data and chunk order are supplied separately, a test can combine them
 * into files that are deliberately wrong.
 */
#include "PictureFixtures.h"

#include "platform/OrvaneZlib.h"

#include <gtest/gtest.h>

#include <cstring>

std::vector<uint8_t> PngHeaderData(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType,
                                   uint8_t interlace)
{
    return {uint8_t(width >> 24), uint8_t(width >> 16), uint8_t(width >> 8), uint8_t(width),
            uint8_t(height >> 24), uint8_t(height >> 16), uint8_t(height >> 8), uint8_t(height),
            depth, colourType, 0, 0, interlace};
}

std::vector<uint8_t> PngPictureData(int width, int height)
{
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        // Each PNG row starts with its filter byte, so a row takes width + 1 bytes.
        raw.push_back(0);
        for (int x = 0; x < width; ++x)
            raw.push_back(uint8_t(x + 16 * y));
    }
    return ZlibCompress(raw.data(), raw.size(), 6);
}

std::vector<uint8_t> PngFromChunks(const std::vector<TPngChunk>& chunks)
{
    std::vector<uint8_t> out(PngSignature, PngSignature + 8);
    for (const TPngChunk& chunk : chunks)
        AppendPngChunk(out, chunk.Type.c_str(), chunk.Data.data(), chunk.Data.size());
    return out;
}

std::vector<uint8_t> SimplePng(int width, int height)
{
    return PngFromChunks({{"IHDR", PngHeaderData(width, height, 8, 3)},
                          {"PLTE", {255, 0, 0, 0, 255, 0}},
                          {"IDAT", PngPictureData(width, height)},
                          {"IEND", {}}});
}

void ExpectSamePixels(const TOrvaneBitmap& expected, const TOrvaneBitmap& actual)
{
    // Format and size are compared first, because memcmp below reads the expected row length from
    // both bitmaps. A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(expected.PixelFormat(), actual.PixelFormat());
    ASSERT_EQ(expected.Width(), actual.Width());
    ASSERT_EQ(expected.Height(), actual.Height());
    for (int y = 0; y < expected.Height(); ++y)
        ASSERT_EQ(0, std::memcmp(expected.GetScanLine(y), actual.GetScanLine(y), expected.RowBytes())) << "row " << y;
}
