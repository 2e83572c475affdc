#include "engine/BitCrusher.h"

#include <cmath>

namespace Halvoren
{
namespace
{
// The crunch and DC terms are each kept small next to the quantised signal.
constexpr float termLimit = 0.1f;
constexpr float dcShare = 0.25f;
} // namespace

BitCrusher::BitCrusher()
{
    ringOscillator.waveform = BlepOscillator::cosine;
}

void BitCrusher::prepare (float newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    ringOscillator.waveform = BlepOscillator::cosine;
    ringOscillator.sampleRate = (double) sampleRate;
}

float BitCrusher::stepsPerUnit (float reduction) noexcept
{
    return std::pow (2.0f, (1.0f - reduction) * 15.0f - 1.0f);
}

void BitCrusher::process (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numSamples = block.getNumSamples();
    const auto numChannels = juce::jmin ((size_t) 2, block.getNumChannels());
    const float steps = stepsPerUnit (bitReduction);
    const float step = 1.0f / steps;
    const bool dcTermOn = dcOn == 1.0f;
    const double depth = (double) crunch;

    ringOscillator.increment = (double) steps / (double) sampleRate;

    // With no crunch the carrier's value is multiplied away, so only its phase needs to move.
    const bool needsCarrier = depth != 0.0;

    for (size_t i = 0; i < numSamples; ++i)
    {
        const double carrier = needsCarrier ? ringOscillator.getSample() : 0.0;
        ringOscillator.advancePhase();

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = block.getChannelPointer (channel);
            const float x = samples[i];

            const float quantised = truncateToStep (x, step);
            const float crunchTerm = juce::jlimit (-termLimit, termLimit, (float) ((double) x * depth * carrier));
            const float dcTerm = dcTermOn ? juce::jlimit (-termLimit, termLimit, dcShare * x) : 0.0f;

            samples[i] = quantised + crunchTerm + dcTerm;
        }
    }
}

float BitCrusher::truncateToStep (float x, float step) noexcept
{
    // x - fmodf (x, step): x truncated towards zero to a multiple of the step, and rounded once
    // to float by the subtraction. A quotient that is not a whole number lies at least 2^-25 from
    // one, while the double division is off by at most 2^-53 of it, so below 2^20 its truncation is
    // the exact multiple n; n x step is exact in double, and rounding it to float is the rounding
    // the subtraction does. Adding zero turns the -0 of a small negative x into fmodf's +0.
    // Beyond 2^20 steps (a huge sample on a fine step) fmodf itself is used.
    const double quotient = (double) x / (double) step;

    if (std::abs (quotient) < 1048576.0)
        return (float) (std::trunc (quotient) * (double) step) + 0.0f;

    return x - std::fmod (x, step);
}
} // namespace Halvoren
