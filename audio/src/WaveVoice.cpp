#include "WaveVoice.h"

#include <cmath>

TWaveVoice::TWaveVoice(std::shared_ptr<const TWaveData> data, int outputRate, bool loop)
    : FData(std::move(data)), FOutputRate(outputRate), FLoop(loop), FDone(!FData || FData->Frames() == 0)
{
    SetTempo(100);
}

void TWaveVoice::SetTempo(int tempo)
{
    if (FData && FOutputRate > 0)
        FStep = static_cast<double>(FData->Rate) / FOutputRate * tempo / 100.0;
}

float TWaveVoice::Sample(size_t frame, int channel) const
{
    const TWaveData& data = *FData;
    size_t frames = data.Frames();
    if (frame >= frames) {
        if (!FLoop)
            return 0.0f;
        frame %= frames;
    }
    int c = data.Channels == 2 ? channel : 0;
    return data.Samples[frame * data.Channels + c] / 32768.0f;
}

bool TWaveVoice::Render(float* out, int frames)
{
    bool looped = false;
    for (int i = 0; i < frames; ++i) {
        if (FDone) {
            out[2 * i] = out[2 * i + 1] = 0.0f;
            continue;
        }
        double length = static_cast<double>(FData->Frames());
        size_t whole = static_cast<size_t>(FPosition);
        float fraction = static_cast<float>(FPosition - std::floor(FPosition));
        for (int c = 0; c < 2; ++c) {
            float a = Sample(whole, c);
            float b = Sample(whole + 1, c);
            out[2 * i + c] = a + (b - a) * fraction;
        }
        FPosition += FStep;
        if (FPosition >= length) {
            if (FLoop) {
                FPosition = std::fmod(FPosition, length);
                looped = true;
            } else {
                FDone = true;
            }
        }
    }
    return looped;
}
