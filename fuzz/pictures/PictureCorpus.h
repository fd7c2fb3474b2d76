#pragma once
// Shared by the picture-reader fuzz targets: reading a picture from bytes and
// checking that a loaded picture survives our writer and reader.

#include "platform/OrvaneBitmap.h"
#include "platform/OrvaneStreamBytes.h"
#include "support/PictureBuilder.h"

#include <cstdint>
#include <vector>

using TPictureReader = void (*)(TOrvaneBitmap&, TReadStream&);

TOrvaneBitmap ReadPicture(TPictureReader read, const uint8_t* data, size_t size);

// Pictures up to a megabyte are written and read back; larger ones (which
// the size limit still lets through) would only slow the search down.
bool SmallEnoughToRewrite(const TOrvaneBitmap& bitmap);

// The bytes, read back, give the picture again: every pixel and (for
// indexed pictures) the palette entries its depth can address.
void CheckReadsBack(TPictureReader read, const std::vector<uint8_t>& written, const TOrvaneBitmap& expected);
