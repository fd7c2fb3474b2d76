#pragma once
// One playing wave, read frame by frame at its own rate: looping (music) or
// ending (effects). Conversion to the output rate is the reader's.

#include "WaveFile.h"

#include <memory>

class TWaveVoice {
public:
    TWaveVoice(std::shared_ptr<const TWaveData> data, bool loop);

    // Adds the next frames, as stereo (mono on both sides) scaled by the
    // gains, into out; silence after the end. Returns whether the wave passed
    // its end and started over meanwhile.
    bool Mix(float* out, int frames, float left, float right);
    bool Done() const { return FDone; }
    size_t Frames() const { return FData->Frames(); }
    uint32_t Rate() const { return FData->Rate; }

private:
    std::shared_ptr<const TWaveData> FData;
    bool FLoop;
    bool FDone;
    size_t FPosition = 0;
};
