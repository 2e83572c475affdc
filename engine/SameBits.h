#pragma once

#include <cstdint>
#include <cstring>

namespace Halvoren
{
/** True when the two floats have the same bits: -0 and +0 differ, a NaN matches its own bits.
    The test for "the same input as last time" of a cached result. */
inline bool sameBits (float a, float b) noexcept
{
    uint32_t x, y;
    std::memcpy (&x, &a, sizeof (x));
    std::memcpy (&y, &b, sizeof (y));
    return x == y;
}
} // namespace Halvoren
