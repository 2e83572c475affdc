#include "engine/SmoothedCrossfade.h"
#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <vector>

using Halvoren::SmoothedCrossfade;

namespace
{
// Longer than the mixer's own 50 ms gain ramp, so the last sample of each block shows the
// proportion the block was given.
constexpr int blockSize = 4096;
constexpr double rate = 44100.0;

/** Wet 1 against dry 0: the last output sample of a block is the mixer's wet proportion. */
struct Rig
{
    Rig (int numBlocks, float startingWet) : wet (1, blockSize), dry (1, blockSize)
    {
        SmoothedCrossfade::prepare (smoother, mixer, { rate, (juce::uint32) blockSize, 1 }, numBlocks, startingWet);
    }

    float block (float target)
    {
        SmoothedCrossfade::advance (smoother, mixer, target);
        dry.clear();
        for (int i = 0; i < blockSize; ++i)
            wet.setSample (0, i, 1.0f);

        mixer.pushDrySamples (juce::dsp::AudioBlock<float> (dry));
        mixer.mixWetSamples (juce::dsp::AudioBlock<float> (wet));
        return wet.getSample (0, blockSize - 1);
    }

    SmoothedCrossfade::Smoother smoother;
    SmoothedCrossfade::Mixer mixer;
    juce::AudioBuffer<float> wet, dry;
};
} // namespace

TEST (SmoothedCrossfade, StartsAtThePreparedProportionWithoutARamp)
{
    for (float start : { 0.0f, 1.0f })
    {
        Rig rig (8, start);
        juce::AudioBuffer<float> wet (1, 16), dry (1, 16);
        wet.clear();
        dry.clear();
        for (int i = 0; i < 16; ++i)
        {
            wet.setSample (0, i, 1.0f);
            dry.setSample (0, i, -1.0f);
        }
        SmoothedCrossfade::advance (rig.smoother, rig.mixer, start);
        rig.mixer.pushDrySamples (juce::dsp::AudioBlock<float> (dry));
        rig.mixer.mixWetSamples (juce::dsp::AudioBlock<float> (wet));

        // The very first sample already has the prepared mix: wet 1 gives +1, wet 0 gives -1.
        EXPECT_EQ (wet.getSample (0, 0), Halvoren::exactlyEqual (start, 1.0f) ? 1.0f : -1.0f) << start;
    }
}

TEST (SmoothedCrossfade, ASwitchMidCrossfadeTurnsBackFromWhereItStands)
{
    for (int steps : { 8, 4 })
    {
        SCOPED_TRACE (steps);
        Rig rig (steps, 1.0f);

        // Bypass on for three blocks: three of the ramp's steps down.
        std::vector<float> down;
        for (int b = 0; b < 3; ++b)
            down.push_back (rig.block (0.0f));
        for (int b = 0; b < 3; ++b)
            EXPECT_FLOAT_EQ (down[(size_t) b], 1.0f - (float) (b + 1) / (float) steps);

        // Back on mid-ramp: no jump, a whole new ramp of `steps` blocks from where it stood.
        const float from = down.back();
        float previous = from;
        for (int b = 0; b < steps; ++b)
        {
            const float now = rig.block (1.0f);
            EXPECT_GT (now, previous) << "block " << b;
            EXPECT_NEAR (now, from + (1.0f - from) * (float) (b + 1) / (float) steps, 1.0e-6f) << "block " << b;
            previous = now;
        }
        EXPECT_EQ (previous, 1.0f);
        EXPECT_EQ (rig.block (1.0f), 1.0f);
    }
}
