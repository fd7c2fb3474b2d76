#pragma once
// Small movie files for tests and fuzz corpora, written by our own code: an
// AVI of uncompressed 24-bit pictures and 8-bit mono PCM sound, with its index.

#include <cstdint>
#include <string>

struct TRawAviShape {
    int Width = 16, Height = 8;   // as the headers give it
    int Frames = 3;
    int FramesPerSecond = 10;
    int SoundRate = 8000;         // 0: no sound stream
    int SoundSamplesPerFrame = 800;
};

// Frame k is filled with the grey level 40 k + 20 (wrapping at 256); the
// sound is a square wave.
std::string RawAviBytes(const TRawAviShape& shape);
