#pragma once
// One playing wave: resampled by linear interpolation to the output rate
// times its tempo, looping (music) or ending (effects).

#include "WaveFile.h"

#include <memory>

class TWaveVoice {
public:
    TWaveVoice() = default;
    TWaveVoice(std::shared_ptr<const TWaveData> data, int outputRate, bool loop);

    // tempo in percent: 150 plays half as fast again, shorter and higher.
    void SetTempo(int tempo);
    // Writes frames of interleaved stereo into out (silence after the end);
    // returns whether the wave passed its end and started over meanwhile.
    bool Render(float* out, int frames);
    bool Done() const { return FDone; }

private:
    float Sample(size_t frame, int channel) const;

    std::shared_ptr<const TWaveData> FData;
    int FOutputRate = 0;
    bool FLoop = false;
    bool FDone = true;
    double FPosition = 0;
    double FStep = 1;
};
