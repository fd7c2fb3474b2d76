#include "Resampler.h"

#include <algorithm>

namespace {

// Flat to 90 % of the source's Nyquist frequency and its images far below
// hearing; the fastest converter leaves the top fifth of the band dull.
constexpr int Converter = SRC_SINC_MEDIUM_QUALITY;
// Frames handed to the converter at a time: how far the source may run ahead.
constexpr int ChunkFrames = 32;

}  // namespace

TResampler::TResampler(TSource source, double ratio)
    : FSource(std::move(source)), FRatio(ratio), FChunk(2 * ChunkFrames)
{
    SetRatio(ratio);
}

TResampler::~TResampler()
{
    if (FState)
        src_delete(FState);
}

void TResampler::SetRatio(double ratio)
{
    FRatio = ratio;
    if (!FState && ratio != 1.0) {
        // Fails only when memory runs out; the stream then passes unconverted.
        int error = 0;
        FState = src_callback_new(&TResampler::Pull, Converter, 2, &error, this);
    }
    if (FState)
        src_set_ratio(FState, ratio);
}

void TResampler::Render(float* out, int frames)
{
    if (!FState) {
        FSource(out, frames);
        return;
    }
    long made = src_callback_read(FState, FRatio, frames, out);
    // The source never ends, so the converter only falls short on an error.
    std::fill(out + 2 * std::max(made, 0L), out + 2 * frames, 0.0f);
}

long TResampler::Pull(void* data, float** frames)
{
    TResampler* self = static_cast<TResampler*>(data);
    self->FSource(self->FChunk.data(), ChunkFrames);
    *frames = self->FChunk.data();
    return ChunkFrames;
}
