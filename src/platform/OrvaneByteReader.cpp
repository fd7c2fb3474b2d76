/*
 * Reads values from memory that the caller owns and must keep alive. Take checks the count before
 * it moves the position, so a failed read consumes nothing, and the other reads all go through it.
 */
#include "platform/OrvaneByteReader.h"

#include "host/Exception.h"

#include <cstring>

void RaiseReadError()
{
    throw Exception("Stream read error");
}

const uint8_t* TOrvaneByteReader::Take(size_t count)
{
    if (count > Remaining())
        RaiseReadError();
    const uint8_t* at = FData + FPosition;
    FPosition += count;
    return at;
}

void TOrvaneByteReader::Read(void* out, size_t count)
{
    const uint8_t* at = Take(count);
    // An empty reader may hold a null pointer, which memcpy must not receive even for zero bytes.
    if (count)
        std::memcpy(out, at, count);
}

uint16_t TOrvaneByteReader::ReadUInt16LE()
{
    const uint8_t* b = Take(2);
    return uint16_t(b[0] | b[1] << 8);
}

uint32_t TOrvaneByteReader::ReadUInt32LE()
{
    const uint8_t* b = Take(4);
    // Each byte is widened before shifting, as a top byte of 128 or more would overflow a signed
    // int.
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

uint32_t TOrvaneByteReader::ReadUInt32BE()
{
    const uint8_t* b = Take(4);
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}
