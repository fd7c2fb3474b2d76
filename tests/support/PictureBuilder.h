#pragma once
// Pictures for tests and fuzz seeds, made by code.

#include "platform/OrvaneBitmap.h"

// Index or colour bytes that differ from their neighbours in every direction,
// so that every filter and every misplaced byte shows; the palette entries
// differ from each other too.
TOrvaneBitmap CodedBitmap(TOrvanePixelFormat format, int width, int height);
