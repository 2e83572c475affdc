#include "editor/EffectValueTexts.h"

#include "editor/ValueText.h"
#include "engine/ParameterDefinitions.h"

namespace Halvoren::EffectValueTexts
{
namespace
{
// The filter section's own laws, without modulation.
const juce::NormalisableRange<float> cutoffRange = Parameters::Filter::cutoffHertz();
const juce::NormalisableRange<float> resonanceRange = Parameters::Filter::resonanceQ();

juce::String squareLawText (const juce::NormalisableRange<float>& range, double v, const char* unit)
{
    const auto physical = range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, (float) v));
    return ValueText::withUnit ((double) ValueText::truncateToHundredths (physical), unit);
}
} // namespace

juce::String percent (double v, const char* unit)
{
    return ValueText::withUnit ((double) ValueText::trunc (v * 100.0), unit);
}

juce::String cutoff (double v)
{
    return squareLawText (cutoffRange, v, "Hz.");
}

juce::String filterResonance (double v)
{
    return squareLawText (resonanceRange, v, "db");
}

juce::String decimation (double v, float sampleRate)
{
    // The text's own rule: the stored rate scaled by the knob, not the hold length the section plays.
    const auto scaled = (double) (sampleRate * 100.0f);
    const auto rate = (double) ValueText::trunc (v * scaled) / 100.0;
    return ValueText::withUnit (juce::jmax (20.0, rate), " sample rate.");
}

juce::String bitResolution (double v)
{
    // The text's own rule: it names the quantiser's exponent, not the steps the crusher uses.
    const auto bits = (1.0f - (float) v) * 15.0f - 1.0f;
    return ValueText::withUnit ((double) bits, " bit resolution.");
}

juce::String crunch (double v)
{
    // The text's own rule: the square of the knob, where the crusher's depth is the knob itself.
    return ValueText::withUnit ((double) ValueText::trunc (100.0 * v * v), "%");
}
} // namespace Halvoren::EffectValueTexts
