#pragma once

#include <juce_core/juce_core.h>

namespace Halvoren::EffectValueTexts
{
/** trunc (v * 100) in double precision with its unit: "28% modulation." for a knob holding
    0.29 in single precision, "-100% modulation." at -1. */
juce::String percent (double v, const char* unit);

/** The filter cutoff without modulation: the 20..21000 Hz square law, truncated to hundredths
    in single precision ("20Hz.", "22.09Hz.", "18954.4Hz."). */
juce::String cutoff (double v);

/** The filter's Q by the same square law from 1/sqrt 2 to 20, truncated to hundredths; the unit
    reads "db" although it is a Q ("0.7db", "5.53db", "20db"). */
juce::String filterResonance (double v);

/** The stored sample rate scaled by the knob's value, truncated to hundredths, never below 20
    ("22050 sample rate." at 44100 Hz and 0.5). */
juce::String decimation (double v, float sampleRate);

/** The quantiser's exponent (1 - v) * 15 - 1 in single precision ("14 bit resolution." at 0). */
juce::String bitResolution (double v);

/** trunc (100 * v * v): the crunch knob shows the square of its value ("25%" at 0.5). */
juce::String crunch (double v);

constexpr const char* modulationUnit = "% modulation.";
} // namespace Halvoren::EffectValueTexts
