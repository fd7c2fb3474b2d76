/*
 * Feeds a looping voice through a resampler, which pulls wave frames on demand during Render; a
 * tempo change alters only the conversion ratio.
 */
#include "WaveMusic.h"

#include <algorithm>
#include <cmath>

TWaveMusic::TWaveMusic(std::shared_ptr<const TWaveData> data, int outputRate)
    : FOutputRate(outputRate),
      FVoice(std::move(data), true),
      FResampler(
          [this](float* frames, int count) {
              // Mix adds to what the buffer holds, so the previous chunk must be cleared first.
              std::fill(frames, frames + 2 * count, 0.0f);
              FVoice.Mix(frames, count, 1.0f, 1.0f);
          },
          SpeedRatio(outputRate, FVoice.Rate(), 100))
{
}

void TWaveMusic::SetTempo(int tempo)
{
    FResampler.SetRatio(SpeedRatio(FOutputRate, FVoice.Rate(), tempo));
}

bool TWaveMusic::Render(float* out, int frames)
{
    FResampler.Render(out, frames);
    // Output frames are turned back into wave frames: at a ratio of 2, 1024 of them advance the
    // position by 512.
    FHeard += frames / FResampler.Ratio();
    double length = static_cast<double>(FVoice.Frames());
    if (FHeard < length)
        return false;
    FHeard = std::fmod(FHeard, length);
    return true;
}
