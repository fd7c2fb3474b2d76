#pragma once
// Pictures for the reader tests: PNG files put together chunk by chunk with
// our chunk writer and zlib, and the coded bitmaps of the game builder.

#include "platform/OrvaneBitmap.h"
#include "platform/OrvanePng.h"
#include "support/PictureBuilder.h"

#include <string>
#include <vector>

struct TPngChunk {
    std::string Type;
    std::vector<uint8_t> Data;
};

std::vector<uint8_t> PngHeaderData(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType,
                                   uint8_t interlace = 0);
// The rows of an 8-bit palette picture of width x height with filter 0, compressed.
std::vector<uint8_t> PngPictureData(int width, int height);
std::vector<uint8_t> PngFromChunks(const std::vector<TPngChunk>& chunks);
// A well-formed 8-bit palette PNG made of the chunks above.
std::vector<uint8_t> SimplePng(int width, int height);

void ExpectSamePixels(const TOrvaneBitmap& expected, const TOrvaneBitmap& actual);
