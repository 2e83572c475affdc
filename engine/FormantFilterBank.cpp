#include "engine/FormantFilterBank.h"

#include "platform/StereoPair.h"

#include <cstring>

namespace Halvoren
{
namespace
{
constexpr int morphSmootherSteps = 2;
constexpr float lowestFrequency = 20.0f;
constexpr float highestFrequency = 21000.0f;

// Peak filters need their centre below half the sample rate; the vowels never come close,
// but the frequency clamp must hold at every rate as well.
constexpr float maximumFrequencyToSampleRate = 0.48f;

constexpr float lowestCutGain = 0.001f;
constexpr double resonanceQWidening = 0.5;
} // namespace

FormantFilterBank::FormantFilterBank()
{
    // One coefficient object per formant, shared by both channels' filters and rewritten in
    // place, so that a block's update neither allocates nor computes anything twice.
    for (size_t k = 0; k < (size_t) numFormants; ++k)
        coefficients[k] = new juce::dsp::IIR::Coefficients<float> (
            juce::dsp::IIR::ArrayCoefficients<float>::makePeakFilter (44100.0, 1000.0f, 1.0f, 1.0f));
}

void FormantFilterBank::reset() noexcept
{
    for (auto& formant : state)
        for (auto& value : formant)
            for (auto& channel : value)
                channel = 0.0f;
}

void FormantFilterBank::resetMorphSmoother() noexcept
{
    morphSmoother.reset (morphSmootherSteps);
    morphSmoother.setTargetValue (morph);
}

void FormantFilterBank::updateCoefficients() noexcept
{
    morphSmoother.setTargetValue (morph);
    const float s = morphSmoother.getNextValue();

    const int pairIndex = juce::jlimit (0, numModes - 1, mode);
    const CoefficientInputs inputs { s, resonance, sampleRate, pairIndex };

    // The coefficients are a function of these alone: unchanged inputs (a settled morph) give
    // the same floats again. The state needs no snap here: process() left it snapped.
    if (! coefficientsMade || std::memcmp (&inputs, &madeFrom, sizeof (inputs)) != 0)
    {
        madeFrom = inputs;
        coefficientsMade = true;
        makeCoefficients (s, pairIndex);
    }
}

void FormantFilterBank::makeCoefficients (float s, int pairIndex) noexcept
{
    const auto& pair = vowelPairs[(size_t) pairIndex];
    const auto& from = vowelTable[pair[0]];
    const auto& to = vowelTable[pair[1]];

    const float ceiling = juce::jmax (lowestFrequency,
                                      juce::jmin (highestFrequency, maximumFrequencyToSampleRate * sampleRate));

    for (int k = 0; k < numFormants; ++k)
    {
        auto& formant = formants[(size_t) k];
        formant.frequency = s * to[k][0] + (1.0f - s) * from[k][0];
        formant.q = s * to[k][1] + (1.0f - s) * from[k][1];
        formant.gain = s * to[k][2] + (1.0f - s) * from[k][2];

        formant.frequency = juce::jlimit (lowestFrequency, ceiling, formant.frequency);

        const bool isCut = k == numFormants - 1;

        if (isCut)
            formant.gain = juce::jlimit (lowestCutGain, 1.0f, formant.gain);

        // The table holds the boosts less one; the cut formant's gain is used as it stands.
        const float gainFactor = isCut ? formant.gain : formant.gain + 1.0f;
        const auto q = (float) ((double) formant.q + resonanceQWidening * (double) resonance);

        *coefficients[(size_t) k] = juce::dsp::IIR::ArrayCoefficients<float>::makePeakFilter ((double) sampleRate,
                                                                                              formant.frequency,
                                                                                              q,
                                                                                              gainFactor);
    }
}

void FormantFilterBank::process (juce::dsp::AudioBlock<float> block) noexcept
{
    // JUCE's second-order IIR filter, operation for operation, with all four formants of both
    // channels in one pass: one channel's four filters feed each other sample by sample, and
    // running them together (the channels in the two lanes of a pair) lets the processor overlap
    // the eight recursions instead of waiting out each one over the whole block in turn. Every
    // state value still sees the same floats in the same order, and is snapped to zero at the
    // end of the block as each filter's own block call does.
    const auto channels = juce::jmin ((size_t) numChannels, block.getNumChannels());
    const auto numSamples = block.getNumSamples();

    if (channels == 0 || numSamples == 0)
        return;

    float b0[numFormants], b1[numFormants], b2[numFormants], a1[numFormants], a2[numFormants];

    for (size_t k = 0; k < (size_t) numFormants; ++k)
    {
        const auto* c = coefficients[k]->getRawCoefficients();
        b0[k] = c[0];
        b1[k] = c[1];
        b2[k] = c[2];
        a1[k] = c[3];
        a2[k] = c[4];
    }

    if (channels == 2)
    {
        auto* left = block.getChannelPointer (0);
        auto* right = block.getChannelPointer (1);

        StereoPair lv1[numFormants], lv2[numFormants];
        StereoPair pb0[numFormants], pb1[numFormants], pb2[numFormants], pa1[numFormants], pa2[numFormants];

        for (size_t k = 0; k < (size_t) numFormants; ++k)
        {
            lv1[k] = StereoPair::of (state[k][0][0], state[k][0][1]);
            lv2[k] = StereoPair::of (state[k][1][0], state[k][1][1]);
            pb0[k] = StereoPair::broadcast (b0[k]);
            pb1[k] = StereoPair::broadcast (b1[k]);
            pb2[k] = StereoPair::broadcast (b2[k]);
            pa1[k] = StereoPair::broadcast (a1[k]);
            pa2[k] = StereoPair::broadcast (a2[k]);
        }

        for (size_t i = 0; i < numSamples; ++i)
        {
            auto x = StereoPair::load (left, right, i);

            for (size_t k = 0; k < (size_t) numFormants; ++k)
            {
                const auto output = (x * pb0[k]) + lv1[k];
                lv1[k] = (x * pb1[k]) - (output * pa1[k]) + lv2[k];
                lv2[k] = (x * pb2[k]) - (output * pa2[k]);
                x = output;
            }

            x.store (left, right, i);
        }

        for (size_t k = 0; k < (size_t) numFormants; ++k)
        {
            const auto first = lv1[k].snappedToZero();
            const auto second = lv2[k].snappedToZero();
            state[k][0][0] = first.left();
            state[k][0][1] = first.right();
            state[k][1][0] = second.left();
            state[k][1][1] = second.right();
        }
    }
    else
    {
        auto* samples = block.getChannelPointer (0);
        float lv1[numFormants], lv2[numFormants];

        for (size_t k = 0; k < (size_t) numFormants; ++k)
        {
            lv1[k] = state[k][0][0];
            lv2[k] = state[k][1][0];
        }

        for (size_t i = 0; i < numSamples; ++i)
        {
            auto x = samples[i];

            for (size_t k = 0; k < (size_t) numFormants; ++k)
            {
                const auto output = (x * b0[k]) + lv1[k];
                lv1[k] = (x * b1[k]) - (output * a1[k]) + lv2[k];
                lv2[k] = (x * b2[k]) - (output * a2[k]);
                x = output;
            }

            samples[i] = x;
        }

        for (size_t k = 0; k < (size_t) numFormants; ++k)
        {
            juce::dsp::util::snapToZero (lv1[k]);
            juce::dsp::util::snapToZero (lv2[k]);
            state[k][0][0] = lv1[k];
            state[k][1][0] = lv2[k];
        }
    }
}
} // namespace Halvoren
