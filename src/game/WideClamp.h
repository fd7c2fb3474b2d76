#pragma once
// Clamping of sums and products formed in 64 bits, so that no value taken
// from game data or scripts wraps before it is limited.

#include <cstdint>

// max when value > max, then min when value < min (min wins when min > max),
// as Clamp does for 32-bit values.
inline int32_t ClampWide(int64_t value, int32_t min, int32_t max)
{
    if (value > max)
        value = max;
    if (value < min)
        value = min;
    return static_cast<int32_t>(value);
}

// The whole 32-bit range.
inline int32_t ClampToInt32(int64_t value) { return ClampWide(value, INT32_MIN, INT32_MAX); }
