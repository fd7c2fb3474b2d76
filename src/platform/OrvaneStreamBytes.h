#pragma once
// Fixed-size fields of picture files read from a stream; reading past the end
// raises the stream read error as every read of the stream does.

#include "data/StreamUtils.h"

#include <cstdint>

// The next count bytes in place, the position moving past them.
const uint8_t* TakeBytes(TReadStream& stream, size_t count);
uint16_t ReadUInt16LE(TReadStream& stream);
uint32_t ReadUInt32LE(TReadStream& stream);
uint32_t ReadUInt32BE(TReadStream& stream);
