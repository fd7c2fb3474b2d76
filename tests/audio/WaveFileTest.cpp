#include "AudioFixtures.h"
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
        TWaveSpec spec;
        spec.Format = c.Format;
        spec.Bits = c.Bits;
        spec.Channels = c.Channels;
        spec.Rate = 22050;
        spec.Samples = samples;
        TWaveData wave;
        std::string error;
        ASSERT_TRUE(DecodeWave(Bytes(WaveBytes(spec)), wave, error)) << c.Format << "/" << c.Bits << ": " << error;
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
