#include "Limiter.h"

#include <algorithm>
#include <cmath>

namespace {

// Peaks fall back over a fifth of a second: slow enough that the gain does not
// follow the waveform of a bass note, quick enough to leave a loud chord soon.
constexpr float ReleaseSeconds = 0.2f;

// The level a peak of the given height leaves: itself up to the threshold,
// then a curve that starts with the same slope and nears the ceiling.
float Bent(float peak)
{
    constexpr float room = TLimiter::Ceiling - TLimiter::Threshold;
    return TLimiter::Threshold + room * std::tanh((peak - TLimiter::Threshold) / room);
}

}  // namespace

TLimiter::TLimiter(int sampleRate) : FRelease(std::exp(-1.0f / (ReleaseSeconds * sampleRate))) {}

void TLimiter::Process(float* frames, int count)
{
    for (int i = 0; i < count; ++i) {
        float* frame = frames + 2 * i;
        float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
        // The envelope rises at once with a peak (nothing passes above the
        // curve) and falls slowly after it.
        FEnvelope = std::max(peak, FEnvelope * FRelease);
        if (FEnvelope <= Threshold)
            continue;
        float gain = Bent(FEnvelope) / FEnvelope;
        frame[0] *= gain;
        frame[1] *= gain;
    }
}
