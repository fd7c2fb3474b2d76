#pragma once
// The spectrum of a stretch of rendered sound (its left side), through a
// Blackman-Harris window whose side lobes lie 92 dB down, far below what the
// tests measure.

#include <vector>

class TSpectrum {
public:
    // size frames (a power of two) of interleaved stereo from frame first.
    TSpectrum(const std::vector<float>& stereo, int first, int size, int sampleRate);

    // The power between two frequencies, in dB of an arbitrary reference.
    double PowerDb(double from, double to) const;
    // The amplitude of a sine at the frequency, in dB of full scale.
    double LevelDb(double frequency) const;

private:
    double BinPower(int from, int to) const;

    int FSize, FRate;
    double FWindowPower = 0;  // the sum of the squared window
    std::vector<double> FPower;  // of each bin up to half the rate
};
