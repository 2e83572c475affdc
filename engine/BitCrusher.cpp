#include "engine/BitCrusher.h"

#include <algorithm>
#include <cmath>

namespace Halvoren
{
namespace
{
// The crunch and DC terms are each kept small next to the quantised signal.
constexpr float termLimit = 0.1f;
constexpr float dcShare = 0.25f;

// Below this many steps the double quotient's truncation is exact (see truncateToStep).
constexpr double truncationLimit = 1048576.0;
struct Terms
{
    float step;
    double inverseStep;
    double depth;
    bool dcTermOn;
};

/** The quantiser with the crunch and DC terms, for samples below the fast limit. Dividing by
    a power-of-two step is multiplying by its inverse, exactly. Without crunch, x * 0 * 0 is a
    zero that leaves the sum as it is (the quantised value is never -0), so it is left out. */
template <bool powerOfTwoStep, bool withCrunch>
void crushFast (float* samples, const double* carrier, size_t length, const Terms& terms) noexcept
{
    for (size_t i = 0; i < length; ++i)
    {
        const float x = samples[i];
        const double quotient = powerOfTwoStep ? (double) x * terms.inverseStep : (double) x / (double) terms.step;
        const float quantised = (float) ((double) (int) quotient * (double) terms.step) + 0.0f;
        const float dcTerm = terms.dcTermOn ? juce::jlimit (-termLimit, termLimit, dcShare * x) : 0.0f;

        if constexpr (withCrunch)
        {
            const float crunchTerm = juce::jlimit (-termLimit, termLimit, (float) ((double) x * terms.depth * carrier[i]));
            samples[i] = quantised + crunchTerm + dcTerm;
        }
        else
        {
            samples[i] = quantised + dcTerm;
        }
    }
}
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
    const float steps = stepsOfReduction (bitReduction, [] (float reduction) { return stepsPerUnit (reduction); });
    const float step = 1.0f / steps;
    const bool dcTermOn = dcOn == 1.0f;
    const double depth = (double) crunch;

    ringOscillator.increment = (double) steps / (double) sampleRate;

    // With no crunch the carrier's value is multiplied away (as a zero), so only its phase
    // needs to move.
    const bool needsCarrier = depth != 0.0;

    // At the default bit reduction the step is 2^-14.
    int exponent = 0;
    const bool stepIsPowerOfTwo = std::frexp (step, &exponent) == 0.5f;
    const double inverseStep = 1.0 / (double) step;

    // Beyond this magnitude a sample takes fmodf itself (see truncateToStep).
    const float fastLimit = (float) (truncationLimit * (double) step);

    // The carrier is shared by both channels; it is run ahead for a chunk of samples, so that
    // each channel's arithmetic below is one plain loop the compiler can vectorise.
    constexpr size_t chunkLength = 256;
    double carrier[chunkLength];

    for (size_t start = 0; start < numSamples; start += chunkLength)
    {
        const auto length = juce::jmin (chunkLength, numSamples - start);

        if (needsCarrier)
        {
            ringOscillator.render (carrier, (int) length);
        }
        else
        {
            ringOscillator.advancePhase ((int) length);
        }

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = block.getChannelPointer (channel) + start;

            float largest = 0.0f;
            for (size_t i = 0; i < length; ++i)
                largest = juce::jmax (largest, std::abs (samples[i]));

            // Written as one expression per sample in the order the per-sample version used, so
            // every result is the same float.
            if (largest < fastLimit)
            {
                const Terms terms { step, inverseStep, depth, dcTermOn };

                if (stepIsPowerOfTwo)
                    needsCarrier ? crushFast<true, true> (samples, carrier, length, terms)
                                 : crushFast<true, false> (samples, carrier, length, terms);
                else
                    needsCarrier ? crushFast<false, true> (samples, carrier, length, terms)
                                 : crushFast<false, false> (samples, carrier, length, terms);
            }
            else
            {
                for (size_t i = 0; i < length; ++i)
                {
                    const float x = samples[i];
                    const float quantised = truncateToStep (x, step);
                    const double carrierValue = needsCarrier ? carrier[i] : 0.0;
                    const float crunchTerm = juce::jlimit (-termLimit, termLimit, (float) ((double) x * depth * carrierValue));
                    const float dcTerm = dcTermOn ? juce::jlimit (-termLimit, termLimit, dcShare * x) : 0.0f;
                    samples[i] = quantised + crunchTerm + dcTerm;
                }
            }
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

    if (std::abs (quotient) < truncationLimit)
        return (float) (std::trunc (quotient) * (double) step) + 0.0f;

    return x - std::fmod (x, step);
}
} // namespace Halvoren
