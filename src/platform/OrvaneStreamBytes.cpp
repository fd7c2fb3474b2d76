/*
 * Builds fixed-width integers one byte at a time from a read stream, so the result does not depend
 * on the host's byte order or on alignment.
 */
#include "platform/OrvaneStreamBytes.h"

const uint8_t* TakeBytes(TReadStream& stream, size_t count)
{
    // Tested before the position moves, so a short stream throws with its position unchanged.
    if (count > stream.Remaining())
        throw EReadError();
    const uint8_t* at = stream.Data() + stream.Position();
    stream.Skip(count);
    return at;
}

uint16_t ReadUInt16LE(TReadStream& stream)
{
    const uint8_t* b = TakeBytes(stream, 2);
    return uint16_t(b[0] | b[1] << 8);
}

uint32_t ReadUInt32LE(TReadStream& stream)
{
    const uint8_t* b = TakeBytes(stream, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

uint32_t ReadUInt32BE(TReadStream& stream)
{
    const uint8_t* b = TakeBytes(stream, 4);
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}
