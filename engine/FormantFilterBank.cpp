#include "engine/FormantFilterBank.h"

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
    // place, so that a block's update neither allocates nor computes anything twice. It starts
    // second-order, so the filters' state is sized once here and never again.
    for (size_t k = 0; k < (size_t) numFormants; ++k)
    {
        coefficients[k] = new juce::dsp::IIR::Coefficients<float> (
            juce::dsp::IIR::ArrayCoefficients<float>::makePeakFilter (44100.0, 1000.0f, 1.0f, 1.0f));

        for (auto& channel : filters)
        {
            channel[k].coefficients = coefficients[k];
            channel[k].reset();
        }
    }
}

void FormantFilterBank::reset() noexcept
{
    for (auto& channel : filters)
        for (auto& filter : channel)
            filter.reset();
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

    const auto& pair = vowelPairs[(size_t) juce::jlimit (0, numModes - 1, mode)];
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

    for (auto& channel : filters)
        for (auto& filter : channel)
            filter.snapToZero();
}

void FormantFilterBank::process (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto channels = juce::jmin ((size_t) numChannels, block.getNumChannels());

    for (size_t k = 0; k < (size_t) numFormants; ++k)
    {
        for (size_t channel = 0; channel < channels; ++channel)
        {
            auto channelBlock = block.getSingleChannelBlock (channel);
            filters[channel][k].process (juce::dsp::ProcessContextReplacing<float> (channelBlock));
        }
    }
}
} // namespace Halvoren
