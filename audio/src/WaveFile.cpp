/*
 * Turns the bytes of a RIFF WAVE file into 16-bit samples. DecodeWave walks the chunks to find the
 * format and the data, sets the rate and channel count of the result, then hands the data to one
 * decoder chosen by format code. The decoders rebuild one frame at a time and append it through
 * PushFrame, which relies on the channel count being set already. The two ADPCM decoders work
 * block by block: each block header restarts the per-channel state, so damage in one block does
 * not reach the next.
 */
#include "WaveFile.h"

#include "FileBytes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatMsAdpcm = 2;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatImaAdpcm = 0x11;
constexpr uint16_t FormatExtensible = 0xFFFE;
// What follows the format code in the sub-format GUID of the standard formats;
// any other GUID names a format of its own.
constexpr uint8_t StandardGuidTail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};

// The format chunk as read. Extra points into the caller's file bytes and is not owned, so a
// TFormat must not outlive them.
struct TFormat {
    uint16_t Code = 0;
    uint16_t Channels = 0;
    uint32_t Rate = 0;
    uint16_t BlockAlign = 0;
    uint16_t Bits = 0;
    const uint8_t* Extra = nullptr;  // bytes after the first 16, when present
    size_t ExtraSize = 0;
};

int16_t Saturate(int32_t value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

// Keeps the first two channels of each frame.
void PushFrame(TWaveData& wave, const int16_t* frame)
{
    wave.Samples.push_back(frame[0]);
    if (wave.Channels == 2)
        wave.Samples.push_back(frame[1]);
}

// Handles integer and float samples, reducing each to 16 bits. An incomplete frame at the end is
// dropped by the division into whole frames.
bool DecodePcm(const TFormat& format, const uint8_t* data, size_t size, TWaveData& wave, std::string& error)
{
    size_t bytesPerSample = format.Bits / 8;
    bool isFloat = format.Code == FormatFloat;
    // Ruling out zero bytes per sample here also keeps frameSize from being a zero divisor below.
    if (format.Bits % 8 != 0 || bytesPerSample < 1 || bytesPerSample > 4 || (isFloat && format.Bits != 32)) {
        error = "unsupported sample size";
        return false;
    }
    // The stride counts every channel in the file, not just the kept ones: 16-bit sound with 6
    // channels steps 12 bytes a frame and reads the first 4.
    size_t frameSize = bytesPerSample * format.Channels;
    size_t frames = size / frameSize;
    wave.Samples.reserve(frames * wave.Channels);
    for (size_t f = 0; f < frames; ++f) {
        int16_t frame[2] = {0, 0};
        for (int c = 0; c < wave.Channels; ++c) {
            const uint8_t* p = data + f * frameSize + c * bytesPerSample;
            int32_t value = 0;
            if (isFloat) {
                float sample;
                std::memcpy(&sample, p, 4);
                // Only a NaN differs from itself. It would pass through the clamp, and converting
                // it to an integer is undefined.
                if (!(sample == sample))
                    sample = 0;
                value = static_cast<int32_t>(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
            } else if (bytesPerSample == 1) {
                // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
                // and 255 becomes 32512.
                value = (p[0] - 128) << 8;
            } else {
                // The two most significant bytes of a little-endian sample.
                value = static_cast<int16_t>(p[bytesPerSample - 2] | p[bytesPerSample - 1] << 8);
            }
            frame[c] = Saturate(value);
        }
        PushFrame(wave, frame);
    }
    return true;
}

const int ImaSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
const int ImaIndexShift[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// Running state of one channel: the last output sample and the position in ImaSteps. Both carry
// over from nibble to nibble, so nibbles must be decoded in stream order.
struct TImaChannel {
    int Predictor = 0;
    int Index = 0;

    int16_t Decode(int nibble)
    {
        int step = ImaSteps[Index];
        // The low three bits add fractions of the step and the fourth is the sign. At index 0 the
        // step is 7, so nibble 7 gives 0 + 1 + 3 + 7 = 11 and nibble 15 gives -11.
        int diff = step >> 3;
        if (nibble & 1) diff += step >> 2;
        if (nibble & 2) diff += step >> 1;
        if (nibble & 4) diff += step;
        if (nibble & 8) diff = -diff;
        Predictor = std::clamp(Predictor + diff, -32768, 32767);
        // Large nibbles widen the step and small ones narrow it; the clamp keeps the index inside
        // the 89 entries.
        Index = std::clamp(Index + ImaIndexShift[nibble], 0, 88);
        return static_cast<int16_t>(Predictor);
    }
};

bool DecodeIma(const TFormat& format, const uint8_t* data, size_t size, TWaveData& wave, std::string& error)
{
    size_t channels = format.Channels;
    size_t block = format.BlockAlign;
    // A block must hold its header of 4 bytes per channel and at least one whole group of 4 bytes
    // per channel. The decoding loops below rely on this to stay inside the block.
    if (channels > 2 || block < 4 * channels + 4 * channels || (block - 4 * channels) % (4 * channels) != 0) {
        error = "unsupported IMA ADPCM layout";
        return false;
    }
    // Two samples per byte after the header, plus the one in the header: a mono block of 256 bytes
    // gives 252 * 2 + 1 = 505.
    size_t samplesPerBlock = (block - 4 * channels) * 2 / channels + 1;
    std::vector<int16_t> decoded(samplesPerBlock * channels);
    // Only whole blocks are decoded; a shorter rest at the end is dropped.
    for (size_t offset = 0; offset + block <= size; offset += block) {
        const uint8_t* p = data + offset;
        TImaChannel state[2];
        for (size_t c = 0; c < channels; ++c) {
            state[c].Predictor = static_cast<int16_t>(ReadLe16(p + 4 * c));
            // The index comes straight from the file, so it is capped before it is used to look up
            // a step.
            state[c].Index = std::min<int>(p[4 * c + 2], 88);
            decoded[c] = static_cast<int16_t>(state[c].Predictor);
        }
        // Groups of 4 bytes (8 samples) per channel in turn, low nibble first.
        const uint8_t* nibbles = p + 4 * channels;
        size_t groups = (block - 4 * channels) / (4 * channels);
        for (size_t g = 0; g < groups; ++g)
            for (size_t c = 0; c < channels; ++c)
                for (size_t b = 0; b < 4; ++b) {
                    uint8_t byte = nibbles[(g * channels + c) * 4 + b];
                    // Sample 0 came from the header, hence the 1. In group 1, byte 2 holds samples
                    // 13 and 14 of its channel.
                    size_t sample = 1 + g * 8 + b * 2;
                    decoded[sample * channels + c] = state[c].Decode(byte & 0x0F);
                    decoded[(sample + 1) * channels + c] = state[c].Decode(byte >> 4);
                }
        for (size_t s = 0; s < samplesPerBlock; ++s)
            PushFrame(wave, &decoded[s * channels]);
    }
    return true;
}

const int MsAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
const int MsStandardCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64},
                                          {240, 0}, {460, -208}, {392, -232}};

// Predicts each sample from the two before it and corrects that by the nibble times Delta. The
// fields are 64 bits wide because Delta can reach 1 << 24, and its product with an adaptation
// factor of 768 no longer fits in 32.
struct TMsChannel {
    int64_t Coef1 = 0, Coef2 = 0, Delta = 0, Sample1 = 0, Sample2 = 0;

    int16_t Decode(int nibble)
    {
        // The nibble is a signed 4-bit number: 12 stands for -4.
        int64_t signedNibble = nibble >= 8 ? nibble - 16 : nibble;
        int64_t predicted = (Sample1 * Coef1 + Sample2 * Coef2) / 256 + signedNibble * Delta;
        int64_t sample = std::clamp<int64_t>(predicted, -32768, 32767);
        Sample2 = Sample1;
        Sample1 = sample;
        // Bounded so that a damaged block cannot overflow.
        Delta = std::clamp<int64_t>(MsAdaptation[nibble] * Delta / 256, 16, 1 << 24);
        return static_cast<int16_t>(sample);
    }
};

bool DecodeMsAdpcm(const TFormat& format, const uint8_t* data, size_t size, TWaveData& wave,
                   std::string& error)
{
    size_t channels = format.Channels;
    size_t block = format.BlockAlign;
    std::vector<int> coefficients;
    // The extra part: samples per block, coefficient count, pairs.
    if (format.ExtraSize >= 4) {
        // The count comes from the file, so the pairs it promises are checked against the bytes
        // present before they are read.
        size_t count = ReadLe16(format.Extra + 2);
        if (4 + count * 4 > format.ExtraSize) {
            error = "bad MS ADPCM coefficients";
            return false;
        }
        for (size_t i = 0; i < count * 2; ++i)
            coefficients.push_back(static_cast<int16_t>(ReadLe16(format.Extra + 4 + i * 2)));
    } else {
        for (const auto& pair : MsStandardCoefficients)
            coefficients.insert(coefficients.end(), {pair[0], pair[1]});
    }
    // A file that declares zero pairs ends here, which keeps the predictor limit below from
    // wrapping round.
    if (channels > 2 || block < 7 * channels || coefficients.empty()) {
        error = "unsupported MS ADPCM layout";
        return false;
    }
    // The header carries two samples per channel, then each byte holds two more: a mono block of
    // 256 bytes gives 249 * 2 + 2 = 500.
    size_t samplesPerBlock = (block - 7 * channels) * 2 / channels + 2;
    std::vector<int16_t> decoded(samplesPerBlock * channels);
    for (size_t offset = 0; offset + block <= size; offset += block) {
        const uint8_t* p = data + offset;
        TMsChannel state[2];
        for (size_t c = 0; c < channels; ++c) {
            // An out-of-range predictor number falls back to the last coefficient pair.
            size_t predictor = std::min<size_t>(p[c], coefficients.size() / 2 - 1);
            state[c].Coef1 = coefficients[predictor * 2];
            state[c].Coef2 = coefficients[predictor * 2 + 1];
            state[c].Delta = static_cast<int16_t>(ReadLe16(p + channels + 2 * c));
            state[c].Sample1 = static_cast<int16_t>(ReadLe16(p + 3 * channels + 2 * c));
            state[c].Sample2 = static_cast<int16_t>(ReadLe16(p + 5 * channels + 2 * c));
            // Sample2 is the older of the two header samples, so it is output first.
            decoded[c] = static_cast<int16_t>(state[c].Sample2);
            decoded[channels + c] = static_cast<int16_t>(state[c].Sample1);
        }
        // Nibbles high first, alternating channels when stereo.
        size_t out = 2 * channels;
        for (const uint8_t* n = p + 7 * channels; n < p + block; ++n) {
            decoded[out] = state[out % channels].Decode(*n >> 4);
            ++out;
            decoded[out] = state[out % channels].Decode(*n & 0x0F);
            ++out;
        }
        for (size_t s = 0; s < samplesPerBlock; ++s)
            PushFrame(wave, &decoded[s * channels]);
    }
    return true;
}

bool ReadFormat(const uint8_t* p, size_t size, TFormat& format, std::string& error)
{
    if (size < 16) {
        error = "format chunk too short";
        return false;
    }
    format.Code = ReadLe16(p);
    format.Channels = ReadLe16(p + 2);
    format.Rate = ReadLe32(p + 4);
    format.BlockAlign = ReadLe16(p + 12);
    format.Bits = ReadLe16(p + 14);
    if (size >= 18) {
        // The declared extra size is cut to what the chunk really holds, so later reads through
        // Extra stay inside it.
        size_t extra = std::min<size_t>(ReadLe16(p + 16), size - 18);
        format.Extra = p + 18;
        format.ExtraSize = extra;
        // The extensible format names its real one in the sub-format GUID.
        const uint8_t* guid = p + 18 + 6;
        // The GUID starts 6 bytes into the extra part and takes 16, hence 22. With any other GUID
        // the code stays FormatExtensible, which DecodeWave rejects as unsupported.
        if (format.Code == FormatExtensible && extra >= 22 &&
            std::memcmp(guid + 2, StandardGuidTail, sizeof StandardGuidTail) == 0)
            format.Code = ReadLe16(guid);
    }
    // The decoders divide by the channel count, so zero must not get past this point.
    if (format.Channels == 0 || format.Rate == 0 || format.Rate > 384000 || format.BlockAlign == 0) {
        error = "bad format chunk";
        return false;
    }
    return true;
}

}  // namespace

// The result is cleared first. After a failure it may already hold a rate and channel count, so
// callers must go by the return value. An empty data chunk in a supported format succeeds with no
// frames.
bool DecodeWave(const std::vector<uint8_t>& bytes, TWaveData& wave, std::string& error)
{
    wave = TWaveData();
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    TFormat format;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        size_t remaining = bytes.size() - pos - 8;
        size_t chunkSize = ReadLe32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize > remaining || !ReadFormat(chunk + 8, chunkSize, format, error)) {
                if (chunkSize > remaining)
                    error = "format chunk past the end";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data size past the end is common: take what is there.
            data = chunk + 8;
            dataSize = std::min(chunkSize, remaining);
            // Data found before the format is remembered and the walk goes on until the format
            // turns up.
            if (haveFormat)
                break;
        }
        if (chunkSize > remaining)
            break;
        // Chunks are padded to an even length: one with 5 bytes of content takes 8 + 5 + 1 = 14.
        pos += 8 + chunkSize + (chunkSize & 1);
    }
    if (!haveFormat || !data) {
        error = haveFormat ? "no data chunk" : "no format chunk";
        return false;
    }
    wave.Rate = format.Rate;
    wave.Channels = std::min<int>(format.Channels, 2);
    switch (format.Code) {
    case FormatPcm:
    case FormatFloat:
        return DecodePcm(format, data, dataSize, wave, error);
    case FormatImaAdpcm:
        return DecodeIma(format, data, dataSize, wave, error);
    case FormatMsAdpcm:
        return DecodeMsAdpcm(format, data, dataSize, wave, error);
    default:
        error = "unsupported sample format";
        return false;
    }
}
