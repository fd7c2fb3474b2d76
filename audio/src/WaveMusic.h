#pragma once
// Wave music: one looping wave converted to the output rate times its tempo.
// Whether it has started over is counted in what is heard, not in what the
// converter has read ahead.

#include "Resampler.h"
#include "WaveVoice.h"

class TWaveMusic {
public:
    TWaveMusic(std::shared_ptr<const TWaveData> data, int outputRate);

    // tempo in percent: 150 plays half as fast again, shorter and higher.
    void SetTempo(int tempo);
    // Writes frames of interleaved stereo; returns whether the music passed
    // its end and started over meanwhile.
    bool Render(float* out, int frames);

private:
    const int FOutputRate;
    TWaveVoice FVoice;
    TResampler FResampler;
    double FHeard = 0;  // position of what is heard, in frames of the wave
};
