#pragma once
// zlib stream helpers shared by the picture readers and writers: an inflate
// stream that is always ended, and one-call compression for the writers.

#include <cstdint>
#include <vector>
#include <zlib.h>

// An initialised inflate stream (default window); "Zlib Error" when zlib
// cannot set it up. The stream is ended whatever way its owner is left.
class TOrvaneInflater {
public:
    TOrvaneInflater();
    ~TOrvaneInflater();
    TOrvaneInflater(const TOrvaneInflater&) = delete;
    TOrvaneInflater& operator=(const TOrvaneInflater&) = delete;

    z_stream Stream{};
};

// The bytes as one zlib stream (RFC 1950) at the given level.
std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t size, int level);

// Raises the plain "Zlib Error".
[[noreturn]] void RaiseZlibError();
