#pragma once
// BMP pictures: 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed,
// run-length encoded (RLE8, RLE4) or, at 16 and 32 bits, with bit-field masks;
// rows stored bottom-up or top-down. 8-bit pictures are read with their
// palette; every other depth is widened to 24 bits (blue, green, red), 16-bit
// pictures without masks as 5-5-5 and 32-bit ones ignoring their fourth byte.

#include "platform/OrvaneBitmap.h"
#include "platform/OrvaneStreamBytes.h"

#include <vector>

void ReadBmpStream(TOrvaneBitmap& bitmap, TReadStream& stream);

enum class TOrvaneBmpCompression { None, Rle, BitFields };

struct TOrvaneBmpWriteOptions {
    bool TopDown = false;
    // Rle: RLE8 or RLE4 (always bottom-up). BitFields: masks in the header,
    // 5-6-5 at 16 bits and red, green, blue from the lowest byte at 32.
    TOrvaneBmpCompression Compression = TOrvaneBmpCompression::None;
    // The file's bits per pixel, 0 for the bitmap's own depth: an 8-bit bitmap
    // can also be written with 1 or 4 (its indexes keep only their low bits), a
    // 24-bit one with 16 (5-5-5 without masks) or 32.
    int Bits = 0;
};

// Any other combination raises "An image format is illegal".
std::vector<uint8_t> WriteBmpStream(const TOrvaneBitmap& bitmap, const TOrvaneBmpWriteOptions& options = {});
