#pragma once
// The generator behind the sample databases: deterministic for a seed.

#include <cstdint>
#include <initializer_list>
#include <string>

// A small linear congruential generator: fixtures need variety, not quality.
class TSampleRandom {
public:
    explicit TSampleRandom(uint32_t seed) : State_(seed * 2654435761u + 1u) {}
    uint32_t Next()
    {
        State_ = State_ * 1664525u + 1013904223u;
        return State_ >> 8;
    }
    int32_t Range(int32_t low, int32_t high) { return low + static_cast<int32_t>(Next() % static_cast<uint32_t>(high - low + 1)); }
    // One of the given values.
    int32_t Choose(std::initializer_list<int32_t> values)
    {
        return values.begin()[Next() % values.size()];
    }
    // A short text of ASCII and double-byte code-page characters.
    std::string Text(const std::string& stem)
    {
        std::string text = stem + std::to_string(Next() % 1000);
        if (Next() % 3 == 0) text += "\x83\x41\x83\x43";  // two katakana
        return text;
    }

private:
    uint32_t State_;
};
