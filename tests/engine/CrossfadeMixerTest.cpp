// The crossfade mixer against JUCE's DryWetMixer with the linear rule, which it stands in for:
// the same calls in the orders the sections make them must give the same floats.

#include "engine/CrossfadeMixer.h"

#include <gtest/gtest.h>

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
} // namespace
