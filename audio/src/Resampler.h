#pragma once
// Band-limited conversion of a stream of stereo frames to the output rate,
// through libsamplerate. The stream's frames are pulled from a source as the
// converter needs them, a few at a time, so the source runs only a few frames
// ahead of what is heard. At a ratio of exactly 1 frames pass through
// untouched until the ratio first changes; from then on the converter stays.

#include <samplerate.h>

#include <cstdint>
#include <functional>
#include <vector>

class TResampler {
public:
    // Writes the next count stereo frames of the stream.
    using TSource = std::function<void(float* frames, int count)>;

    // ratio: output frames per source frame.
    TResampler(TSource source, double ratio);
    ~TResampler();
    TResampler(const TResampler&) = delete;
    TResampler& operator=(const TResampler&) = delete;

    // Takes effect from the next frame, without a glide.
    void SetRatio(double ratio);
    double Ratio() const { return FRatio; }
    // Writes frames of interleaved stereo.
    void Render(float* out, int frames);

private:
    static long Pull(void* data, float** frames);

    TSource FSource;
    double FRatio;
    SRC_STATE* FState = nullptr;
    std::vector<float> FChunk;
};

// Output frames per frame of a wave at sourceRate played at tempo percent.
inline double SpeedRatio(int outputRate, uint32_t sourceRate, int tempo)
{
    return 100.0 * outputRate / (static_cast<double>(sourceRate) * tempo);
}
