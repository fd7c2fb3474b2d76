#pragma once
// Seed pictures for the picture-reader fuzz targets, written by our writers,
// and the check that a loaded bitmap survives our writer and reader.

#include "platform/OrvaneBitmap.h"

#include <cstdint>
#include <vector>

// A small picture whose bytes differ from their neighbours.
TOrvaneBitmap SeedBitmap(TOrvanePixelFormat format, int width, int height);

// Pictures up to a megabyte are written and read back; larger ones (which
// the size limit still lets through) would only slow the search down.
bool SmallEnoughToRewrite(const TOrvaneBitmap& bitmap);

// Every pixel and (for indexed pictures) every palette entry equal.
bool SamePicture(const TOrvaneBitmap& a, const TOrvaneBitmap& b);
