#pragma once
// Reals of the live state come from event commands and from save files. They
// become integers only through these helpers: a value that is not finite
// takes the caller's reset value, and any other is held far inside the 32-bit
// range first, so that sums with screen offsets cannot overflow either.

#include <cstdint>

// The bound every converted real is held within.
constexpr double RealLimit = 1 << 28;

// The value, or resetValue when it is infinite or not a number.
double FiniteOr(double value, double resetValue);

// The nearest integer, halves to the even one.
int32_t RoundReal(double value, double resetValue);

// The integer part, truncated toward zero.
int32_t TruncReal(double value, double resetValue);
