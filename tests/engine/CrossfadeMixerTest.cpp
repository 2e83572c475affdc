// The crossfade mixer against JUCE's DryWetMixer with the linear rule, which it stands in for:
// the same calls in the orders the sections make them must give the same floats.

#include "engine/CrossfadeMixer.h"
#include "platform/VectorDsp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace
{
using Halvoren::CrossfadeMixer;

struct Case
{
    const char* name;
    double rate;
    int blockSize;
    /** Set the proportion before prepare (and no reset), as the formant and filter sections do. */
    bool proportionFirst;
};

class Pair
{
public:
    Pair (const Case& c, float initial)
    {
        const juce::dsp::ProcessSpec spec { c.rate, (juce::uint32) c.blockSize, 2 };

        if (c.proportionFirst)
        {
            juce.setWetMixProportion (initial);
            ours.setWetMixProportion (initial);
            juce.prepare (spec);
            ours.prepare (spec);
        }
        else
        {
            juce.prepare (spec);
            ours.prepare (spec);
            juce.setMixingRule (juce::dsp::DryWetMixingRule::linear);
            ours.setMixingRule (juce::dsp::DryWetMixingRule::linear);
            juce.setWetMixProportion (initial);
            ours.setWetMixProportion (initial);
            juce.reset();
            ours.reset();
        }
    }

    juce::dsp::DryWetMixer<float> juce;
    CrossfadeMixer ours;
};

/** Equal as bits (a -0 is not a +0), or both a NaN: which NaN an operation on two of them
    returns follows the order the compiler gives the operands, not the mixer. */
::testing::AssertionResult sameFloat (float expected, float actual)
{
    if (std::isnan (expected) && std::isnan (actual))
        return ::testing::AssertionSuccess();

    uint32_t expectedBits, actualBits;
    std::memcpy (&expectedBits, &expected, sizeof (float));
    std::memcpy (&actualBits, &actual, sizeof (float));

    if (expectedBits == actualBits)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "expected " << expected << " (0x" << std::hex << expectedBits << "), got "
                                         << actual << " (0x" << actualBits << ")";
}

/** Noise with, now and then, a signed zero, a denormal, an infinity, a NaN or a level far above full scale. */
class AwkwardNoise
{
public:
    float operator()()
    {
        static const float specials[] = { 0.0f,
                                          -0.0f,
                                          1.0e-40f,
                                          -1.0e-40f,
                                          std::numeric_limits<float>::infinity(),
                                          -std::numeric_limits<float>::infinity(),
                                          std::numeric_limits<float>::quiet_NaN(),
                                          80.0f,
                                          -80.0f,
                                          52.0f };

        if (pick (random) < 0.1f)
            return specials[(size_t) random() % std::size (specials)];
        return noise (random);
    }

    /** New dry and wet samples over the first `length` of both channels; the wet copied to `wetCopy`. */
    void fill (juce::AudioBuffer<float>& dry, juce::AudioBuffer<float>& wet, juce::AudioBuffer<float>& wetCopy, int length)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < length; ++i)
            {
                dry.setSample (channel, i, (*this)());
                wet.setSample (channel, i, (*this)());
            }
        wetCopy.makeCopyOf (wet);
    }

private:
    std::mt19937 random { 23 };
    std::uniform_real_distribution<float> pick { 0.0f, 1.0f };
    std::normal_distribution<float> noise { 0.0f, 30.0f };
};

TEST (CrossfadeMixer, GivesJuceMixersFloatsThroughRampsAndSettledStretches)
{
    const Case cases[] = {
        { "44.1 kHz, 512, set after prepare", 44100.0, 512, false },
        { "48 kHz, 32, set before prepare", 48000.0, 32, true },
        { "96 kHz, 128, set after prepare", 96000.0, 128, false },
    };

    for (const auto& c : cases)
    {
        Pair pair (c, 1.0f);
        std::mt19937 random (17);
        std::normal_distribution<float> noise (0.0f, 0.5f);
        std::uniform_int_distribution<int> lengths (0, c.blockSize);

        juce::AudioBuffer<float> dry (2, c.blockSize), wet (2, c.blockSize), wetCopy (2, c.blockSize);

        // Proportions that jump, glide in eighths as the bypass smoothers do, and stay put long
        // enough for the 50 ms ramps to finish.
        const float proportions[] = { 1.0f, 0.0f, 0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.5f, 0.8f, 1.0f, 1.0f, 0.3f };

        for (int block = 0; block < 600; ++block)
        {
            const float proportion = proportions[(size_t) (block / 25) % std::size (proportions)];
            pair.juce.setWetMixProportion (proportion);
            pair.ours.setWetMixProportion (proportion);

            const int length = block % 7 == 3 ? lengths (random) : c.blockSize;
            for (int channel = 0; channel < 2; ++channel)
            {
                for (int i = 0; i < length; ++i)
                {
                    dry.setSample (channel, i, noise (random));
                    wet.setSample (channel, i, noise (random));
                }
            }
            wetCopy.makeCopyOf (wet);

            const auto dryBlock = juce::dsp::AudioBlock<float> (dry).getSubBlock (0, (size_t) length);
            auto juceBlock = juce::dsp::AudioBlock<float> (wet).getSubBlock (0, (size_t) length);
            auto ourBlock = juce::dsp::AudioBlock<float> (wetCopy).getSubBlock (0, (size_t) length);

            if (length == 0)
                continue; // the sections skip empty blocks before their mixers

            pair.juce.pushDrySamples (dryBlock);
            pair.ours.pushDrySamples (dryBlock);
            pair.juce.mixWetSamples (juceBlock);
            pair.ours.mixWetSamples (ourBlock);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < length; ++i)
                    ASSERT_EQ (wetCopy.getSample (channel, i), wet.getSample (channel, i))
                        << c.name << ", block " << block << ", channel " << channel << ", sample " << i;
        }
    }
}

TEST (CrossfadeMixer, KeepsSignedZerosInfinitiesAndNaNsAsJucesMixerDoes)
{
    // A settled mix still multiplies and adds: 1 x -0 + 0 x d is +0, and 1 x x + 0 x inf a NaN.
    const Case c { "48 kHz, 64", 48000.0, 64, false };
    const int lengths[] = { 64, 1, 3, 5, 31, 64, 2, 63 };
    const float proportions[] = { 1.0f, 0.0f, 0.5f, 1.0f };

    for (const float initial : proportions)
    {
        Pair pair (c, initial);
        AwkwardNoise awkward;
        juce::AudioBuffer<float> dry (2, c.blockSize), wet (2, c.blockSize), wetCopy (2, c.blockSize);

        for (int block = 0; block < 240; ++block)
        {
            // Settled for 60 blocks, then a ramp to the next proportion.
            const float proportion = proportions[(size_t) (block / 60) % std::size (proportions)];
            pair.juce.setWetMixProportion (proportion);
            pair.ours.setWetMixProportion (proportion);

            const int length = lengths[(size_t) block % std::size (lengths)];
            awkward.fill (dry, wet, wetCopy, length);

            pair.juce.pushDrySamples (juce::dsp::AudioBlock<float> (dry).getSubBlock (0, (size_t) length));
            pair.ours.pushDrySamples (juce::dsp::AudioBlock<float> (dry).getSubBlock (0, (size_t) length));
            pair.juce.mixWetSamples (juce::dsp::AudioBlock<float> (wet).getSubBlock (0, (size_t) length));
            pair.ours.mixWetSamples (juce::dsp::AudioBlock<float> (wetCopy).getSubBlock (0, (size_t) length));

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < length; ++i)
                    ASSERT_TRUE (sameFloat (wet.getSample (channel, i), wetCopy.getSample (channel, i)))
                        << "from " << initial << ", block " << block << ", channel " << channel << ", sample " << i;
        }
    }
}

TEST (CrossfadeMixer, MixesInSeriesAsTwoJuceMixersOverTheSameDrySamplesThenAClip)
{
    // The master's mix and bypass: two JUCE mixers, each given the block as it arrived, then the
    // final clip; ours keep one copy of the dry samples and do it in one pass while settled.
    constexpr float limit = 52.0f;
    const Case c { "44.1 kHz, 96", 44100.0, 96, false };
    const int lengths[] = { 96, 1, 7, 96, 33, 4, 95 };
    // Mix and bypass proportions held for a while each, so that both settled and ramping
    // stretches, and one mixer ramping while the other is settled, come by.
    const std::pair<float, float> proportions[] = { { 1.0f, 1.0f }, { 0.5f, 1.0f }, { 0.5f, 0.0f },
                                                    { 1.0f, 0.0f }, { 0.0f, 1.0f }, { 0.3f, 0.7f } };

    Pair mix (c, 1.0f), bypass (c, 1.0f);
    AwkwardNoise awkward;
    juce::AudioBuffer<float> dry (2, c.blockSize), wet (2, c.blockSize), wetCopy (2, c.blockSize);
    const float low = -limit, high = limit;

    for (int block = 0; block < 420; ++block)
    {
        const auto proportion = proportions[(size_t) (block / 70) % std::size (proportions)];
        mix.juce.setWetMixProportion (proportion.first);
        mix.ours.setWetMixProportion (proportion.first);
        bypass.juce.setWetMixProportion (proportion.second);
        bypass.ours.setWetMixProportion (proportion.second);

        const int length = lengths[(size_t) block % std::size (lengths)];
        awkward.fill (dry, wet, wetCopy, length);

        const auto dryBlock = juce::dsp::AudioBlock<float> (dry).getSubBlock (0, (size_t) length);
        const auto juceBlock = juce::dsp::AudioBlock<float> (wet).getSubBlock (0, (size_t) length);
        const auto ourBlock = juce::dsp::AudioBlock<float> (wetCopy).getSubBlock (0, (size_t) length);

        mix.juce.pushDrySamples (dryBlock);
        bypass.juce.pushDrySamples (dryBlock);
        mix.juce.mixWetSamples (juceBlock);
        bypass.juce.mixWetSamples (juceBlock);
        for (size_t channel = 0; channel < 2; ++channel)
            vDSP_vclip (juceBlock.getChannelPointer (channel), 1, &low, &high, juceBlock.getChannelPointer (channel), 1,
                        (vDSP_Length) length);

        mix.ours.pushDrySamples (dryBlock);
        CrossfadeMixer::mixInSeriesAndLimit (ourBlock, mix.ours, bypass.ours, limit);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < length; ++i)
                ASSERT_TRUE (sameFloat (wet.getSample (channel, i), wetCopy.getSample (channel, i)))
                    << "block " << block << ", channel " << channel << ", sample " << i;
    }
}
} // namespace
