#pragma once
// BMP pictures: 1, 4, 8 and 24 bits per pixel, uncompressed or run-length
// encoded (RLE8, RLE4), rows stored bottom-up or top-down. Indexed pictures
// keep their file depth (TOrvanePixelFormat) with one index per pixel byte.

#include "platform/OrvaneBitmap.h"
#include "platform/OrvaneStreamBytes.h"

#include <vector>

void ReadBmpStream(TOrvaneBitmap& bitmap, TReadStream& stream);

enum class TOrvaneBmpCompression { None, Rle };

struct TOrvaneBmpWriteOptions {
    bool TopDown = false;
    // Rle: RLE8 for 8-bit and RLE4 for 4-bit bitmaps (always bottom-up).
    TOrvaneBmpCompression Compression = TOrvaneBmpCompression::None;
};

// The bitmap at its own depth; the palette has 2, 16 or 256 entries.
std::vector<uint8_t> WriteBmpStream(const TOrvaneBitmap& bitmap, const TOrvaneBmpWriteOptions& options = {});
