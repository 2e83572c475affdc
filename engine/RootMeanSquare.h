#pragma once

#include <cmath>
#include <cstddef>

namespace Halvoren
{
/**
    The RMS over a block of one channel, or of two side by side, as the dither and the
    envelope sources measure it: each x² is formed as `Square` (the follower squares in float,
    the dither in double), and the squares are summed in double in sample order. The two sums
    advance together, so that neither waits on its own previous addition.

    `second` may be null, and its level is then 0. `numSamples` must not be 0. A NaN sample
    makes its channel's level NaN.
*/
template <typename Square>
inline void rootMeanSquare (const float* first, const float* second, size_t numSamples, float (&levels)[2]) noexcept
{
    double sumFirst = 0.0, sumSecond = 0.0;

    if (second != nullptr)
    {
        for (size_t i = 0; i < numSamples; ++i)
        {
            sumFirst += (double) ((Square) first[i] * (Square) first[i]);
            sumSecond += (double) ((Square) second[i] * (Square) second[i]);
        }
    }
    else
    {
        for (size_t i = 0; i < numSamples; ++i)
            sumFirst += (double) ((Square) first[i] * (Square) first[i]);
    }

    levels[0] = (float) std::sqrt (sumFirst / (double) numSamples);
    levels[1] = (float) std::sqrt (sumSecond / (double) numSamples);
}
} // namespace Halvoren
