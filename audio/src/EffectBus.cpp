#include "EffectBus.h"

#include <algorithm>

namespace {

// More frames than the converter's filter reaches on either side of a frame
// at a ratio of 1 or above; below 1 its reach grows as the ratio shrinks.
constexpr double FilterReach = 32;

}  // namespace

TEffectBus::TEffectBus(double ratio)
    : FResampler([this](float* frames, int count) { Feed(frames, count); }, ratio)
{
}

void TEffectBus::Add(TWaveVoice voice, float left, float right, uint64_t serial)
{
    FEffects.push_back({std::move(voice), left, right, serial});
}

void TEffectBus::Feed(float* frames, int count)
{
    std::fill(frames, frames + 2 * count, 0.0f);
    for (TEffect& effect : FEffects)
        effect.Voice.Mix(frames, count, effect.Left, effect.Right);
    FFed += count;
    size_t before = FEffects.size();
    std::erase_if(FEffects, [](const TEffect& effect) { return effect.Voice.Done(); });
    if (FEffects.size() != before)
        FEnd = FFed;
}

void TEffectBus::Render(float* out, int frames)
{
    FOut.resize(2 * static_cast<size_t>(frames));
    FResampler.Render(FOut.data(), frames);
    for (int i = 0; i < 2 * frames; ++i)
        out[i] += FOut[i];
    FHeard += frames / FResampler.Ratio();
}

bool TEffectBus::Idle() const
{
    return FEffects.empty() && FHeard >= FEnd + FilterReach / std::min(1.0, FResampler.Ratio());
}
