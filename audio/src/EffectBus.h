#pragma once
// The sound effects that play at one speed (one ratio of output frames to
// their own frames): summed at their own rate, then converted together, so
// band-limited conversion costs one converter per speed in use, however many
// effects overlap. An effect starts with the bus's next frame.

#include "Resampler.h"
#include "WaveVoice.h"

#include <cstdint>
#include <deque>

class TEffectBus {
public:
    explicit TEffectBus(double ratio);

    // serial orders effects across buses, oldest first.
    void Add(TWaveVoice voice, float left, float right, uint64_t serial);
    size_t Count() const { return FEffects.size(); }
    uint64_t OldestSerial() const { return FEffects.front().Serial; }
    void DropOldest() { FEffects.pop_front(); }
    // Adds frames of output into out.
    void Render(float* out, int frames);
    // No effect left and what they fed the converter has all been heard.
    bool Idle() const;

private:
    struct TEffect {
        TWaveVoice Voice;
        float Left, Right;
        uint64_t Serial;
    };

    void Feed(float* frames, int count);

    std::deque<TEffect> FEffects;
    TResampler FResampler;
    double FFed = 0;    // frames fed to the converter so far
    double FHeard = 0;  // of those, the frames its output has reached
    double FEnd = 0;    // where the last effect to end ended
    std::vector<float> FOut;
};
