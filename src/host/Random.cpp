#include "host/Random.h"

#include <optional>
#include <random>

namespace {

// splitmix64: small state, full period, and good enough spread for a game.
uint64_t State = 0x9E3779B97F4A7C15ull;
std::optional<uint32_t> PinnedSeed;
TRandomSource Source;

uint64_t Next()
{
    State += 0x9E3779B97F4A7C15ull;
    uint64_t z = State;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void RandSeed(uint32_t seed) { State = seed; }

void Randomize()
{
    if (PinnedSeed) {
        RandSeed(*PinnedSeed);
        return;
    }
    std::random_device entropy;
    RandSeed(entropy());
}

void PinRandomSeed(uint32_t seed)
{
    PinnedSeed = seed;
    RandSeed(seed);
}

void SetRandomSource(TRandomSource source) { Source = std::move(source); }

int Random(int n)
{
    if (Source)
        return Source(n);
    if (n <= 0)
        return 0;
    // Unbiased: reject the top slice of the 32-bit range that n does not divide.
    const uint32_t range = static_cast<uint32_t>(n);
    const uint32_t limit = UINT32_MAX - UINT32_MAX % range;
    uint32_t value;
    do {
        value = static_cast<uint32_t>(Next() >> 32);
    } while (value >= limit);
    return static_cast<int>(value % range);
}

int64_t RandomWide(int64_t n)
{
    if (n <= INT32_MAX)
        return Random(static_cast<int>(n));
    // Unbiased over the whole 64-bit range, as above.
    const uint64_t range = static_cast<uint64_t>(n);
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t value;
    do {
        value = Next();
    } while (value >= limit);
    return static_cast<int64_t>(value % range);
}
