/*
 * Converts doubles to 32-bit integers by replacing non-finite input, clamping the result, and only
 * then rounding or truncating.
 */
#include "game/RealValues.h"

#include <algorithm>
#include <cmath>

double FiniteOr(double value, double resetValue)
{
    return std::isfinite(value) ? value : resetValue;
}

namespace {

double Held(double value, double resetValue)
{
    return std::clamp(FiniteOr(value, resetValue), -RealLimit, RealLimit);
}

}  // namespace

// 2.5 gives 2 and 3.5 gives 4.
int32_t RoundReal(double value, double resetValue)
{
    // The default rounding mode: halves to even.
    return static_cast<int32_t>(std::nearbyint(Held(value, resetValue)));
}

int32_t TruncReal(double value, double resetValue)
{
    // -2.7 gives -2, where RoundReal gives -3.
    return static_cast<int32_t>(std::trunc(Held(value, resetValue)));
}
