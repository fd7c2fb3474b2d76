#pragma once
// The program-wide random generator. One seedable sequence serves every
// random choice of the game (transitions, battles, movement), so a fixed seed
// makes a whole run repeatable.

#include <cstdint>
#include <functional>

// Restarts the sequence from the given seed.
void RandSeed(uint32_t seed);

// Seeds the sequence for a run: from the pinned seed when one is pinned,
// otherwise from the operating system's entropy.
void Randomize();

// Pins the seed every later Randomize uses and seeds now. The deterministic
// host pins one so that every run of a test sees the same numbers.
void PinRandomSeed(uint32_t seed);

// A number 0 .. n - 1, each with equal chance; 0 for n <= 0.
int Random(int n);
// The same for spans beyond the 32-bit range; a span that fits is drawn as
// Random(n) draws it, so both forms take one draw from the same sequence.
int64_t RandomWide(int64_t n);

// A stand-in for the generator: while set, every Random(n) returns what the
// source answers for n. Tests script the draws of a rule through it; an
// empty source restores the generator.
using TRandomSource = std::function<int(int n)>;
void SetRandomSource(TRandomSource source);
