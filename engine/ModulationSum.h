#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

namespace Halvoren
{
/** A section's combined modulation: amount A x slot value A + amount B x slot value B, limited
    to -1..1. A sum that is not finite counts as 0: one bad slot value must neither pin the
    section's control to an end nor poison its filters. */
inline float modulationSum (float amountA, float valueA, float amountB, float valueB) noexcept
{
    const float sum = amountA * valueA + amountB * valueB;
    return std::isfinite (sum) ? juce::jlimit (-1.0f, 1.0f, sum) : 0.0f;
}
} // namespace Halvoren
