#include "engine/FormantFilterBank.h"

#include "engine/SameBits.h"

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
/** The four formants in series over the block, each sample through all four in turn. */
template <bool stereo>
void runFormants (const StereoPair (&c)[FormantFilterBank::numFormants][5], StereoPair* lv1, StereoPair* lv2,
                  float* left, float* right, size_t numSamples) noexcept
{
    for (size_t i = 0; i < numSamples; ++i)
    {
        auto x = stereo ? StereoPair::load (left, right, i) : StereoPair::of (left[i], 0.0f);

        for (size_t k = 0; k < (size_t) FormantFilterBank::numFormants; ++k)
        {
            const auto output = (x * c[k][0]) + lv1[k];
            lv1[k] = (x * c[k][1]) - (output * c[k][3]) + lv2[k];
            lv2[k] = (x * c[k][2]) - (output * c[k][4]);
            x = output;
        }

        if constexpr (stereo)
            x.store (left, right, i);
        else
            left[i] = x.left();
    }
}
} // namespace

FormantFilterBank::FormantFilterBank()
{
    // One coefficient object per formant, shared by both channels' filters and rewritten in
    // place, so that a block's update neither allocates nor computes anything twice.
    for (size_t k = 0; k < (size_t) numFormants; ++k)
    {
        coefficients[k] = new juce::dsp::IIR::Coefficients<float> (
            juce::dsp::IIR::ArrayCoefficients<float>::makePeakFilter (44100.0, 1000.0f, 1.0f, 1.0f));
        pairCoefficients ((int) k);
    }

    reset();
}

void FormantFilterBank::reset() noexcept
{
    for (auto& formant : state)
        for (auto& value : formant)
            value = StereoPair::broadcast (0.0f);
}

void FormantFilterBank::pairCoefficients (int index) noexcept
{
    const auto* c = coefficients[(size_t) index]->getRawCoefficients();

    for (size_t i = 0; i < 5; ++i)
        pairedCoefficients[index][i] = StereoPair::broadcast (c[i]);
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

    // The coefficients are a function of these alone: unchanged inputs (a settled morph) give
    // the same floats again. The state needs no snap here: process() left it snapped.
    if (coefficientsMade && sameBits (s, madeFromMorph) && sameBits (resonance, madeFromResonance)
        && sameBits (sampleRate, madeFromSampleRate) && pairIndex == madeFromPair)
        return;

    madeFromMorph = s;
    madeFromResonance = resonance;
    madeFromSampleRate = sampleRate;
    madeFromPair = pairIndex;
    coefficientsMade = true;
    makeCoefficients (s, pairIndex);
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
        pairCoefficients (k);
    }
}

void FormantFilterBank::process (juce::dsp::AudioBlock<float> block) noexcept
{
    // JUCE's second-order IIR filter, operation for operation, with all four formants of both
    // channels in one pass: one channel's four filters feed each other sample by sample, and
    // running them together (the channels in the two lanes of a pair) lets the processor overlap
    // the eight recursions instead of waiting out each one over the whole block in turn. Every
    // state value still sees the same floats in the same order, and is snapped to zero at the
    // end of the block as each filter's own block call does (both lanes at once, without a branch).
    const auto channels = juce::jmin ((size_t) numChannels, block.getNumChannels());
    const auto numSamples = block.getNumSamples();

    if (channels == 0 || numSamples == 0)
        return;

    StereoPair lv1[numFormants], lv2[numFormants];

    for (size_t k = 0; k < (size_t) numFormants; ++k)
    {
        lv1[k] = state[k][0];
        lv2[k] = state[k][1];
    }

    auto* left = block.getChannelPointer (0);
    // A single channel runs in the first lane; the second lane's state is kept as it was.
    auto* right = channels == 2 ? block.getChannelPointer (1) : nullptr;

    if (right != nullptr)
        runFormants<true> (pairedCoefficients, lv1, lv2, left, right, numSamples);
    else
        runFormants<false> (pairedCoefficients, lv1, lv2, left, nullptr, numSamples);

    for (size_t k = 0; k < (size_t) numFormants; ++k)
    {
        if (right != nullptr)
        {
            state[k][0] = lv1[k].snappedToZero();
            state[k][1] = lv2[k].snappedToZero();
        }
        else
        {
            state[k][0] = StereoPair::of (lv1[k].snappedToZero().left(), state[k][0].right());
            state[k][1] = StereoPair::of (lv2[k].snappedToZero().left(), state[k][1].right());
        }
    }
}
} // namespace Halvoren
