/*
 * Adds one decoded wave into a stereo buffer, keeping its position and end state between calls so
 * that each block continues the last.
 */
#include "WaveVoice.h"

// An empty wave is done from the start, even when looping, so Mix never reads a frame from it.
TWaveVoice::TWaveVoice(std::shared_ptr<const TWaveData> data, bool loop)
    : FData(std::move(data)), FLoop(loop), FDone(FData->Frames() == 0)
{
}

bool TWaveVoice::Mix(float* out, int frames, float left, float right)
{
    const TWaveData& data = *FData;
    const size_t length = data.Frames();
    const int second = data.Channels == 2 ? 1 : 0;
    left /= 32768.0f;
    right /= 32768.0f;
    bool looped = false;
    for (int i = 0; i < frames && !FDone; ++i) {
        const int16_t* frame = data.Samples.data() + FPosition * data.Channels;
        out[2 * i] += frame[0] * left;
        out[2 * i + 1] += frame[second] * right;
        if (++FPosition < length)
            continue;
        if (FLoop) {
            FPosition = 0;
            looped = true;
        } else {
            FDone = true;
        }
    }
    return looped;
}
