#pragma once
// Pictures for tests and fuzz seeds, made by code.

#include "platform/OrvaneBitmap.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

// Index or colour bytes that differ from their neighbours in every direction,
// so that every filter and every misplaced byte shows; the palette entries
// differ from each other too.
TOrvaneBitmap CodedBitmap(TOrvanePixelFormat format, int width, int height);

// An 8-bit picture whose pixel (x, y) is index(x, y), with the colours as
// palette entries 1, 2, ... (entry 0 and the rest black).
TOrvaneBitmap IndexedBitmap(int width, int height, std::initializer_list<TOrvaneRgb> colours,
                            const std::function<uint8_t(int x, int y)>& index);
