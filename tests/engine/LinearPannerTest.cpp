// The linear panner against JUCE's panner with the linear rule, which it stands in for: the same
// calls, in the order the master section makes them, must give the same floats, through ramps,
// settled stretches and the centre (where ours skips the multiply).

#include "engine/LinearPanner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

TEST (LinearPanner, GivesJucePannersFloatsThroughRampsAndSettledStretches)
{
    struct Case
    {
        const char* name;
        double rate;
        int blockSize;
        float initialPan;
    };

    const Case cases[] = {
        { "44.1 kHz, 512, from the centre", 44100.0, 512, 0.0f },
        { "48 kHz, 32, from the left", 48000.0, 32, -0.6f },
        { "96 kHz, 128, from hard right", 96000.0, 128, 1.0f },
    };

    // Pans per block: held (settling), moved (ramping), back to the centre, out of range.
    const float pans[] = { 0.0f, 0.0f, 0.3f, 0.3f, 0.3f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.5f, 0.25f, -0.25f };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const juce::dsp::ProcessSpec spec { c.rate, (juce::uint32) c.blockSize, 2 };

        juce::dsp::Panner<float> theirs;
        theirs.prepare (spec);
        theirs.setRule (juce::dsp::PannerRule::linear);
        theirs.setPan (c.initialPan);
        theirs.reset();

        Halvoren::LinearPanner ours;
        ours.prepare (spec);
        ours.setPan (c.initialPan);
        ours.reset();

        std::mt19937 random (7);
        std::normal_distribution<float> noise (0.0f, 0.5f);
        juce::AudioBuffer<float> a (2, c.blockSize), b (2, c.blockSize);

        // Enough blocks for each pan to settle fully before the next at the smallest block.
        int block = 0;
        for (const float pan : pans)
        {
            // JUCE's panner asserts on a pan out of range; ours limits it itself.
            theirs.setPan (juce::jlimit (-1.0f, 1.0f, pan));
            ours.setPan (pan);

            for (int repeat = 0; repeat < 80; ++repeat, ++block)
            {
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < c.blockSize; ++i)
                    {
                        const float x = (i % 97 == 0) ? -0.0f : noise (random);
                        a.setSample (channel, i, x);
                        b.setSample (channel, i, x);
                    }

                juce::dsp::AudioBlock<float> theirBlock (a);
                theirs.process (juce::dsp::ProcessContextReplacing<float> (theirBlock));
                juce::dsp::AudioBlock<float> ourBlock (b);
                ours.process (ourBlock);

                for (int channel = 0; channel < 2; ++channel)
                    ASSERT_EQ (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel),
                                            sizeof (float) * (size_t) c.blockSize),
                               0)
                        << "block " << block << ", channel " << channel << ", pan " << pan;
            }
        }
    }
}
