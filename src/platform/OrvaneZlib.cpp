/*
 * Wraps zlib's set-up, tear-down and one-call compression, turning a failed set-up or compression
 * into the same exception.
 */
#include "platform/OrvaneZlib.h"

#include "host/Exception.h"

void RaiseZlibError()
{
    throw Exception("Zlib Error");
}

TOrvaneInflater::TOrvaneInflater()
{
    if (inflateInit(&Stream) != Z_OK)
        RaiseZlibError();
}

TOrvaneInflater::~TOrvaneInflater()
{
    inflateEnd(&Stream);
}

std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t size, int level)
{
    uLongf length = compressBound(uLong(size));
    std::vector<uint8_t> out(length);
    if (compress2(out.data(), &length, data, uLong(size), level) != Z_OK)
        RaiseZlibError();
    // compress2 has replaced the bound in length with the size written.
    out.resize(length);
    return out;
}
