#pragma once

#include <juce_core/juce_core.h>

namespace Halvoren::ValueText
{
/** x truncated toward zero to a 32-bit integer; it never rounds, so 0.29 * 100 in double
    precision (28.999999...) gives 28. Values beyond the int range saturate, NaN gives 0. */
int trunc (double x) noexcept;

/** trunc (x * 100) / 100 in double precision. */
double truncateToHundredths (double x) noexcept;

/** trunc (x * 100) / 100 in single precision, as the float-based value texts compute it. */
float truncateToHundredths (float x) noexcept;

/** juce::String of x as a double with no decimal-places argument: at most six significant
    digits, no trailing zeros, no point for a whole number (-45, 22050, 13.85, 18954.4). */
juce::String number (double x);

/** The number text of x followed directly by the unit literal ("20" + "Hz." gives "20Hz."). */
juce::String withUnit (double x, const char* unit);
} // namespace Halvoren::ValueText
