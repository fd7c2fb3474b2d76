#pragma once
// RIFF WAVE decoding: PCM of 8, 16, 24 and 32 bits, 32-bit float, IMA ADPCM
// and Microsoft ADPCM, one or two channels (further channels are dropped).

#include <cstdint>
#include <string>
#include <vector>

struct TWaveData {
    uint32_t Rate = 0;
    int Channels = 0;              // 1 or 2
    std::vector<int16_t> Samples;  // interleaved when stereo

    size_t Frames() const { return Channels ? Samples.size() / Channels : 0; }
};

// false (with a reason) when the bytes are no WAVE file this decoder knows.
bool DecodeWave(const std::vector<uint8_t>& bytes, TWaveData& wave, std::string& error);
