#pragma once
// PNG pictures: the reader takes 8-bit palette pictures (colour type 3) and
// 8-bit RGB pictures (colour type 2), not interlaced; the writer makes the same
// two kinds, so that tests, tools and captured frames produce real PNG files.

#include "platform/OrvaneBitmap.h"
#include "platform/OrvaneStreamBytes.h"

#include <string>
#include <vector>
#include <zlib.h>

// Reads one PNG picture from the reader's position. Colour type 3 gives an
// 8-bit bitmap with the PLTE palette, colour type 2 a 24-bit bitmap.
void ReadPngStream(TOrvaneBitmap& bitmap, TReadStream& stream);
void LoadPngFile(TOrvaneBitmap& bitmap, const std::string& fileName);

// Undoes one row's filter in place. row[0] is the filter byte, row[1..length]
// the bytes; previous has the same layout (all zero above the first row).
void PngUnfilterRow(uint8_t* row, const uint8_t* previous, int bytesPerPixel, size_t length);

struct TOrvanePngWriteOptions {
    int Level = Z_DEFAULT_COMPRESSION;
    // Row y takes Filters[y % size]; empty: per row the filter whose bytes,
    // read as signed, have the smallest sum of magnitudes.
    std::vector<uint8_t> Filters;
    // Most compressed bytes per IDAT chunk; 0 puts them all in one.
    size_t IdatSize = 0;
    // The zlib stream's end (its last block and checksum) in an IDAT of its own.
    bool SeparateStreamEnd = false;
    // PLTE entries written for a palette picture (1..256).
    int PaletteEntries = 256;
};

// An 8-bit bitmap becomes colour type 3 at depth 8, a
// 24-bit bitmap colour type 2.
std::vector<uint8_t> WritePngStream(const TOrvaneBitmap& bitmap, const TOrvanePngWriteOptions& options = {});
void SavePngFile(const TOrvaneBitmap& bitmap, const std::string& fileName);

// One chunk as the format stores it: length, type, data, CRC-32.
void AppendPngChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size);
extern const uint8_t PngSignature[8];

class TOrvanePng : public TOrvaneBitmap {
public:
    void LoadFromStream(TReadStream& stream) { ReadPngStream(*this, stream); }
    std::vector<uint8_t> SaveToStream(const TOrvanePngWriteOptions& options = {}) const
    {
        return WritePngStream(*this, options);
    }
};
