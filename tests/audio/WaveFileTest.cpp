#include "support/AudioFiles.h"
#include "WaveFile.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

TEST(WaveFile, DecodesEverySampleFormat)
{
    const std::vector<int16_t> samples = {0, 16384, -16384, 32767, -32768, 256};
    struct TCase {
        int Format, Bits, Channels;
        int Tolerance;  // 8-bit keeps only the high byte
    } cases[] = {
        {1, 16, 1, 0}, {1, 16, 2, 0}, {1, 8, 1, 256}, {1, 24, 2, 0}, {3, 32, 1, 1},
    };
    for (const TCase& c : cases) {
        TWaveShape shape;
        shape.Format = c.Format;
        shape.Bits = c.Bits;
        shape.Channels = c.Channels;
        shape.Rate = 22050;
        shape.Samples = samples;
        TWaveData wave;
        std::string error;
        ASSERT_TRUE(DecodeWave(Bytes(WaveBytes(shape)), wave, error)) << c.Format << "/" << c.Bits << ": " << error;
        EXPECT_EQ(wave.Rate, 22050u);
        EXPECT_EQ(wave.Channels, c.Channels);
        ASSERT_EQ(wave.Samples.size(), samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            EXPECT_NEAR(wave.Samples[i], samples[i], c.Tolerance) << c.Format << "/" << c.Bits << " #" << i;
    }
}

TEST(WaveFile, ToleratesExtraChunksAndShortData)
{
    std::string wave = WaveBytes(ConstantWave(1000, 10));
    // An odd-sized chunk (with its pad byte) before the format chunk.
    std::string withList = wave.substr(0, 12) + std::string("LIST\3\0\0\0abc\0", 12) + wave.substr(12);
    TWaveData decoded;
    std::string error;
    ASSERT_TRUE(DecodeWave(Bytes(withList), decoded, error)) << error;
    EXPECT_EQ(decoded.Frames(), 10u);
    // A data size larger than the file: what is there plays.
    ASSERT_TRUE(DecodeWave(Bytes(wave.substr(0, wave.size() - 4)), decoded, error)) << error;
    EXPECT_EQ(decoded.Frames(), 8u);
}

TEST(WaveFile, RefusesWhatItCannotPlay)
{
    std::string wave = WaveBytes(ConstantWave(1000, 10));
    std::string noData = wave.substr(0, 36);
    std::string mp3 = wave;
    mp3[20] = 0x55;  // MPEG layer 3
    std::string noChannels = wave;
    noChannels[22] = 0;
    for (const std::string& bytes : {std::string("RIFF"), noData, mp3, noChannels, std::string(64, '\xFF')}) {
        TWaveData decoded;
        std::string error;
        EXPECT_FALSE(DecodeWave(Bytes(bytes), decoded, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace

namespace {

std::string Le16(int value) { return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)}; }

TWaveData Decoded(const std::string& file)
{
    TWaveData wave;
    std::string error;
    EXPECT_TRUE(DecodeWave(Bytes(file), wave, error)) << error;
    return wave;
}

// Expected values follow the IMA step table by hand: nibble 7 at step 7 adds
// 11 and moves the index by 8; nibble 0 adds step / 8 and moves it back by 1.
TEST(WaveFile, ImaAdpcmMonoBlock)
{
    std::string block = Le16(1000) + std::string("\0\0", 2) + std::string("\x77\0\0\0", 4);
    TWaveData wave = Decoded(EncodedWaveBytes(0x11, 1, 22050, 8, 4, Le16(9), block + block));
    std::vector<int16_t> one = {1000, 1011, 1041, 1045, 1048, 1051, 1054, 1056, 1058};
    std::vector<int16_t> expected = one;
    expected.insert(expected.end(), one.begin(), one.end());  // each block starts afresh
    EXPECT_EQ(wave.Samples, expected);
}

TEST(WaveFile, ImaAdpcmStereoInterleavesGroupsOfFourBytes)
{
    std::string block = Le16(0) + std::string("\0\0", 2) + Le16(0) + std::string("\0\0", 2) +
                        std::string("\x07\0\0\0", 4) + std::string("\x0F\0\0\0", 4);
    TWaveData wave = Decoded(EncodedWaveBytes(0x11, 2, 22050, 16, 4, Le16(9), block));
    ASSERT_EQ(wave.Channels, 2);
    ASSERT_EQ(wave.Frames(), 9u);
    EXPECT_EQ(wave.Samples[0], 0);
    EXPECT_EQ(wave.Samples[2], 11);   // left: nibble 7
    EXPECT_EQ(wave.Samples[3], -11);  // right: nibble 15
}

// Predictor 1 (512, -256) continues the line through the two header samples
// when every nibble is 0; predictor 0 (256, 0) with nibble 1 adds one delta.
TEST(WaveFile, MsAdpcmBlocks)
{
    std::string line = std::string("\x01", 1) + Le16(16) + Le16(100) + Le16(50) + std::string("\0\0", 2);
    TWaveData wave = Decoded(EncodedWaveBytes(2, 1, 22050, 9, 4, "", line));
    EXPECT_EQ(wave.Samples, (std::vector<int16_t>{50, 100, 150, 200, 250, 300}));

    // The same with the coefficient table in the format chunk, and a step.
    std::string coefficients = Le16(6) + Le16(2) + Le16(256) + Le16(0) + Le16(512) + Le16(-256);
    std::string step = std::string("\0", 1) + Le16(16) + Le16(100) + Le16(50) + std::string("\x10\0", 2);
    wave = Decoded(EncodedWaveBytes(2, 1, 22050, 9, 4, coefficients, step));
    EXPECT_EQ(wave.Samples, (std::vector<int16_t>{50, 100, 116, 116, 116, 116}));
}

TEST(WaveFile, ExtensibleFormatNamesItsSampleFormat)
{
    // The sub-format GUID of PCM: 00000001-0000-0010-8000-00AA00389B71.
    const std::string tail("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14);
    auto file = [](const std::string& guid) {
        std::string extra = Le16(16) + std::string("\x04\0\0\0", 4) + guid;
        return EncodedWaveBytes(0xFFFE, 1, 8000, 2, 16, extra, Le16(1234) + Le16(-5));
    };
    TWaveData wave = Decoded(file(Le16(1) + tail));
    EXPECT_EQ(wave.Rate, 8000u);
    EXPECT_EQ(wave.Samples, (std::vector<int16_t>{1234, -5}));

    // A format of its own whose GUID merely starts with 1 (ambisonic B-format).
    std::string ambisonic = Le16(1) + std::string("\0\0\x21\x07\xD3\x11\x86\x44\xC8\xC1\xCA\0\0\0", 14);
    std::string error;
    EXPECT_FALSE(DecodeWave(Bytes(file(ambisonic)), wave, error));
}

}  // namespace
