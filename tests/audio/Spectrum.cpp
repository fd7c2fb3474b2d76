/*
 * Turns the left channel of a stretch of sound into the power of each frequency bin once, in the
 * constructor, and answers later questions by adding up bins. Samples are windowed, transformed in
 * place and reduced to squared magnitudes. PowerDb leaves its sums unscaled, so only differences
 * between its results mean anything; LevelDb divides by the size and the window's power to get an
 * amplitude.
 */
#include "Spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <utility>

namespace {

// Works in place and needs a power of two as length, since both the reordering and the merging
// halve it down to 1.
void Fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    // j is i with its bits reversed, counted up with the carry running downwards: for n = 8, i =
    // 1, 2, 3 give j = 4, 2, 6.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Swapping only when i is the smaller keeps a pair from being swapped back.
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / double(length));
        for (size_t start = 0; start < n; start += length) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < length / 2; ++k, w *= step) {
                std::complex<double> even = a[start + k], odd = a[start + k + length / 2] * w;
                a[start + k] = even + odd;
                a[start + k + length / 2] = even - odd;
            }
        }
    }
}

// Bins on either side of a sine's own that its window spreads it over.
constexpr int LobeBins = 4;

}  // namespace

TSpectrum::TSpectrum(const std::vector<float>& stereo, int first, int size, int sampleRate)
    : FSize(size), FRate(sampleRate)
{
    std::vector<std::complex<double>> bins(size);
    for (int i = 0; i < size; ++i) {
        double x = 2 * std::numbers::pi * i / (size - 1);
        double w = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        bins[i] = stereo[2 * static_cast<size_t>(first + i)] * w;
        FWindowPower += w * w;
    }
    Fft(bins);
    // The input is real, so the bins above half the size only mirror these.
    for (int k = 0; k <= size / 2; ++k)
        FPower.push_back(std::norm(bins[k]));
}

double TSpectrum::BinPower(int from, int to) const
{
    double sum = 0;
    // Leaves out bin 0, the constant part, and the bin at the upper limit.
    for (int k = std::max(from, 1); k < to && k < static_cast<int>(FPower.size()); ++k)
        sum += FPower[k];
    return sum;
}

double TSpectrum::PowerDb(double from, double to) const
{
    // Rounding both limits up gives a shared limit to the upper range only: 5512.5 Hz at 16384 and
    // 44100 is bin 2048.
    auto bin = [&](double frequency) { return static_cast<int>(std::ceil(frequency * FSize / FRate)); };
    return 10 * std::log10(BinPower(bin(from), bin(to)));
}

double TSpectrum::LevelDb(double frequency) const
{
    // 1000 Hz at the same size and rate lies at 371.5, so bins 368 to 376 are added.
    int centre = static_cast<int>(std::lrint(frequency * FSize / FRate));
    // A sine of amplitude A puts A * A * size * window power / 4 into its lobe.
    double power = BinPower(centre - LobeBins, centre + LobeBins + 1);
    return 10 * std::log10(4 * power / (FSize * FWindowPower));
}
