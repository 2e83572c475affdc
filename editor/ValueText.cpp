/*
 * Truncates values through one saturating int conversion and builds number texts.
 */
#include "editor/ValueText.h"

#include <cmath>
#include <limits>

namespace Halvoren::ValueText
{
int trunc (double x) noexcept
{
    // NaN would pass through jlimit, and casting it to int is undefined.
    if (std::isnan (x))
        return 0;

    constexpr auto lowest = (double) std::numeric_limits<int>::lowest();
    constexpr auto highest = (double) std::numeric_limits<int>::max();
    return (int) juce::jlimit (lowest, highest, x);
}

double truncateToHundredths (double x) noexcept
{
    return (double) trunc (x * 100.0) / 100.0;
}

float truncateToHundredths (float x) noexcept
{
    // The product rounds in float first: 0.29f gives 29, hence 0.29, where the double version
    // gives 0.28.
    return (float) trunc ((double) (x * 100.0f)) / 100.0f;
}

juce::String number (double x)
{
    return juce::String (x);
}

juce::String withUnit (double x, const char* unit)
{
    return number (x) + unit;
}
} // namespace Halvoren::ValueText
