/*
 * Feeds the envelope follower of modulation slot A blocks of sine, silence, NaN and zero length
 * and compares its output with levels and ramp times worked out by hand. A test builds a
 * FollowerRig with its parameter values, then calls step, which runs update before process so that
 * parameter changes reach the block about to be measured. The output and its ramp carry over from
 * one step to the next, so the order of steps inside a test is part of its set-up. Tests that loop
 * over settings therefore build a fresh rig for each one.
 */
#include "engine/ModulationProbe.h"
#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace KestraniTest;

namespace
{
constexpr double rate = 44100.0;
constexpr int blockSize = 512;
// About 11.6 ms, just longer than a 10 ms ramp: a follower at its default times finishes a ramp
// within one block, while slower settings need many blocks.
constexpr double blockSeconds = blockSize / rate;

juce::dsp::AudioBlock<float> asBlock (juce::AudioBuffer<float>& buffer) { return juce::dsp::AudioBlock<float> (buffer); }

/** Drives slot A's follower block by block, as the slot's update and run do. */
struct FollowerRig
{
    explicit FollowerRig (const SlotSettings& settings = {}) { settings.applyTo (harness); }

    Halvoren::EnvelopeFollower& follower() { return harness.processor->effectChain.modulationSourceA.follower; }

    float step (juce::AudioBuffer<float>& main, juce::AudioBuffer<float>& detector)
    {
        follower().update();
        follower().process (asBlock (main), asBlock (detector));
        return follower().output;
    }

    float step (juce::AudioBuffer<float>& both) { return step (both, both); }

    /** Seconds until the output first passes `level` (upwards when rising), -1 if never. */
    double secondsUntil (juce::AudioBuffer<float>& input, float level, bool rising, double limitSeconds = 20.0)
    {
        // Counting starts at 1 because a crossing seen after the first block has already taken one
        // block of time, so results are multiples of 11.6 ms. The follower is not reset here: a
        // second call measures from where the first one stopped.
        for (int b = 1; b <= (int) (limitSeconds / blockSeconds); ++b)
        {
            const float value = step (input);
            if (rising ? value >= level : value <= level)
                return b * blockSeconds;
        }
        return -1.0;
    }

    ProcessorHarness harness { rate, blockSize };
};

// Positive settings span 30 dB and negative ones 60 dB: 0.5 gives +15 dB, a factor of 5.62, while
// -0.5 gives -30 dB, a factor of 0.032.
double decibelsOfGain (float g) { return g >= 0.0f ? 30.0 * g : 60.0 * g; }
} // namespace

TEST (EnvelopeFollower, SettlesAtTheAmplifiedLevel)
{
    struct Case { float rms; float gain; };
    const Case cases[] = { { 0.05f, 0.0f }, { 0.05f, 0.5f }, { 0.3f, -0.5f }, { 0.2f, -1.0f }, { 0.02f, 1.0f }, { 0.5f, 1.0f } };

    for (const auto& c : cases)
    {
        FollowerRig rig ({ { { "GAINA", c.gain } } });
        auto input = sineBlock (blockSize, c.rms);

        float value = 0.0f;
        for (int b = 0; b < (int) (3.0 / blockSeconds); ++b)
            value = rig.step (input);

        // The output is capped at 1: 0.5 RMS at +30 dB would be 15.8 but must read 1. The quietest
        // case, 0.2 at -60 dB, expects 0.0002, where 1 % is only 2e-6, hence the small absolute
        // allowance on top.
        const double expected = std::min (1.0, c.rms * std::pow (10.0, decibelsOfGain (c.gain) / 20.0));
        EXPECT_NEAR (value, expected, expected * 0.01 + 1e-6) << "rms " << c.rms << " gain " << c.gain;
    }
}

TEST (EnvelopeFollower, RiseTimeScalesWithRiseAndIgnoresFall)
{
    auto measureRise = [] (float rise, float fall)
    {
        FollowerRig rig ({ { { "RISEA", rise }, { "FALLA", fall } } });
        auto input = sineBlock (blockSize, 0.5f);
        // This call only brings the output to 10 % and its time is dropped; the next call
        // continues from there, so the result leaves out the start of the rise.
        if (rig.secondsUntil (input, 0.05f, true) < 0.0)
            return -1.0;
        return rig.secondsUntil (input, 0.45f, true);  // from 10 % to 90 %
    };

    const double medium = measureRise (0.5f, 0.1f);   // 0.25 s ramps
    const double slow = measureRise (0.7f, 0.1f);     // 0.49 s ramps
    const double slowFastFall = measureRise (0.7f, 0.9f);

    ASSERT_GT (medium, 0.0);
    // Each block's target is half new level, half the last output, so a rise spans a few ramps.
    EXPECT_GT (medium, 3.0 * 0.251);
    EXPECT_LT (medium, 6.0 * 0.251);
    // A setting maps to its square plus 1 ms: 0.7 gives 0.491 s and 0.5 gives 0.251 s, a ratio of
    // 1.96. Comparing ratios cancels the number of ramps a rise takes.
    EXPECT_NEAR (slow / medium, (0.49 + 0.001) / (0.25 + 0.001), 0.15);
    EXPECT_NEAR (slowFastFall, slow, blockSeconds);
}

TEST (EnvelopeFollower, RiseAndFallAreSeparate)
{
    struct Case { float rise; float fall; };
    for (const auto& c : { Case { 0.1f, 0.7f }, Case { 0.7f, 0.1f } })
    {
        FollowerRig rig ({ { { "RISEA", c.rise }, { "FALLA", c.fall } } });
        auto loud = sineBlock (blockSize, 0.5f);
        auto silence = silentBlock (blockSize);

        const double riseTime = rig.secondsUntil (loud, 0.45f, true);
        for (int b = 0; b < (int) (10.0 / blockSeconds); ++b)
            rig.step (loud);
        const double fallTime = rig.secondsUntil (silence, 0.05f, false);

        ASSERT_GT (riseTime, 0.0);
        ASSERT_GT (fallTime, 0.0);
        // The ramps differ by 45 to 1 (0.491 s to 0.011 s), but the fast side is held back by the
        // halving: 0.5 falls past 0.05 only in its fourth block, at 0.031. A factor of 8 leaves
        // room for that.
        if (c.rise < c.fall)
            EXPECT_GT (fallTime, 8.0 * riseTime) << "fast rise, slow fall";
        else
            EXPECT_GT (riseTime, 8.0 * fallTime) << "slow rise, fast fall";
    }
}

TEST (EnvelopeFollower, SilenceHalvesAFastFollowerEveryBlock)
{
    FollowerRig rig;  // default rise and fall: 10 ms ramps, shorter than a block
    auto loud = sineBlock (blockSize, 0.4f);
    auto silence = silentBlock (blockSize);

    for (int b = 0; b < 100; ++b)
        rig.step (loud);

    // This block only supplies the starting value. With a level of zero the target is half the
    // last output, so 0.4 goes to 0.2 here, then to 0.1, 0.05 and on.
    float previous = rig.step (silence);
    for (int b = 0; b < 10; ++b)
    {
        const float value = rig.step (silence);
        EXPECT_NEAR (value / previous, 0.5f, 0.01f) << "block " << b;
        previous = value;
    }
}

TEST (EnvelopeFollower, SidechainChoiceSelectsTheMeasuredBlock)
{
    for (float sidechain : { 0.0f, 1.0f })
    {
        FollowerRig rig ({ { { "SDCHNA", sidechain } } });
        auto main = sineBlock (blockSize, 0.1f);
        auto detector = sineBlock (blockSize, 0.6f);

        float value = 0.0f;
        for (int b = 0; b < 100; ++b)
            value = rig.step (main, detector);

        EXPECT_NEAR (value, ! Halvoren::exactlyEqual (sidechain, 0.0f) ? 0.6f : 0.1f, 0.005f) << "sidechain " << sidechain;
    }
}

TEST (EnvelopeFollower, MissingSidechainMeasuresSilenceAndKeepsMoving)
{
    FollowerRig rig ({ { { "SDCHNA", 1.0f } } });
    auto loud = sineBlock (blockSize, 0.5f);

    for (int b = 0; b < 100; ++b)
        rig.step (loud);
    ASSERT_NEAR (rig.follower().output, 0.5f, 0.005f);

    // A disabled sidechain bus arrives with no channels: the follower falls as in silence.
    juce::dsp::AudioBlock<float> noChannels;
    // The loud main block is still passed, so a follower that fell back to it would stay at 0.5.
    // Twenty halvings take 0.5 down to about 5e-7.
    for (int b = 0; b < 20; ++b)
    {
        rig.follower().update();
        rig.follower().process (asBlock (loud), noChannels);
    }
    EXPECT_LT (rig.follower().output, 0.001f);
}

TEST (EnvelopeFollower, GainSmoothingTakesSixtyMilliseconds)
{
    FollowerRig rig ({ { { "RISEA", 0.0f }, { "FALLA", 0.0f } } });
    auto input = sineBlock (blockSize, 0.01f);
    for (int b = 0; b < 50; ++b)
        rig.step (input);
    ASSERT_NEAR (rig.follower().output, 0.01f, 1e-4f);

    // +30 dB asked for: the gain walks there over 60 ms (about five blocks), not at once.
    rig.harness.set ("GAINA", 1.0f);
    // With 1 ms ramps the follower itself hardly lags, so the gain is what holds this block back.
    // Applied at once, +30 dB would set a target of half 0.316 plus half 0.01, about 0.163.
    const float first = rig.step (input);
    EXPECT_LT (first, 0.05f);

    float value = first;
    for (int b = 0; b < 40; ++b)
        value = rig.step (input);
    EXPECT_NEAR (value, 0.01f * std::pow (10.0f, 1.5f), 0.005f);
}

TEST (EnvelopeFollower, OutputStaysWithinZeroAndOne)
{
    FollowerRig rig ({ { { "GAINA", 1.0f }, { "RISEA", 0.3f }, { "FALLA", 0.6f } } });
    juce::Random random (7);

    for (int b = 0; b < 2000; ++b)
    {
        // Loud blocks reach up to 40 RMS before a gain of 31.6 and quiet ones stay below 0.01, so
        // the output is driven into its upper limit and turned round mid-ramp.
        auto input = sineBlock (blockSize, random.nextFloat() * (random.nextBool() ? 40.0f : 0.01f));
        const float value = rig.step (input);
        ASSERT_TRUE (std::isfinite (value));
        ASSERT_GE (value, 0.0f);
        ASSERT_LE (value, 1.0f);
    }
}

TEST (EnvelopeFollower, PreparingAgainKeepsTheOutput)
{
    FollowerRig rig;
    auto input = sineBlock (blockSize, 0.3f);
    for (int b = 0; b < 50; ++b)
        rig.step (input);
    const float before = rig.follower().output;

    rig.harness.prepare (rate, blockSize);
    // The comparison is exact because preparing must not touch the output. The step after it shows
    // that the follower also continues from there: a restart from zero would reach only half of
    // 0.3.
    EXPECT_EQ (rig.follower().output, before);
    EXPECT_NEAR (rig.step (input), 0.3f, 0.005f);
}

TEST (EnvelopeFollower, EmptyBlocksChangeNothing)
{
    FollowerRig rig ({ { { "RISEA", 0.6f }, { "FALLA", 0.2f } } });
    auto input = sineBlock (blockSize, 0.3f);
    for (int b = 0; b < 30; ++b)
        rig.step (input);
    const float before = rig.follower().output;
    ASSERT_GT (before, 0.01f);

    juce::AudioBuffer<float> empty (2, 0);
    // The 0.361 s rise is still under way after 30 blocks (0.35 s), so an empty block that
    // advanced the ramp would show up as a change in the output.
    for (int b = 0; b < 20; ++b)
    {
        rig.follower().update();
        rig.follower().process (asBlock (empty), asBlock (empty));
        ASSERT_EQ (rig.follower().output, before);
    }
    EXPECT_GT (rig.step (input), before);  // and it carries on rising from there
}

TEST (EnvelopeFollower, BlockThatIsNotANumberIsSkipped)
{
    FollowerRig rig;
    auto input = sineBlock (blockSize, 0.3f);
    for (int b = 0; b < 30; ++b)
        rig.step (input);
    const float before = rig.follower().output;

    auto broken = sineBlock (blockSize, 0.3f);
    broken.setSample (1, 100, std::numeric_limits<float>::quiet_NaN());
    // One NaN sample in one channel spoils the average of the whole block, so the output has to
    // hold. The quieter blocks that follow show that no NaN stayed behind in the ramp.
    EXPECT_EQ (rig.step (broken), before);

    auto quieter = sineBlock (blockSize, 0.1f);
    float value = 0.0f;
    for (int b = 0; b < 30; ++b)
        value = rig.step (quieter);
    EXPECT_NEAR (value, 0.1f, 0.005f);

    EXPECT_TRUE (std::isnan (Halvoren::EnvelopeFollower::measureLevel (asBlock (broken))));
    EXPECT_NEAR (Halvoren::EnvelopeFollower::measureLevel (asBlock (quieter)), 0.1f, 1e-5f);
}

TEST (EnvelopeFollower, TurningDirectionMovesAtTheNewDirectionsPace)
{
    // A level that swells, falls part of the way, swells again and stops: the output turns
    // both ways. However the two times compare, it falls no faster than the fall ramp allows
    // and rises no faster than the rise ramp allows; both ramps cover at most the whole range.
    struct Case { float rise; float fall; };
    const Case cases[] = { { 0.1f, 0.7f }, { 0.1f, 1.0f }, { 0.7f, 0.1f }, { 0.6f, 0.8f } };

    auto rampSamples = [] (float value) { return std::floor ((value * value + 0.001) * rate); };
    auto levelAt = [] (double t)
    {
        if (t < 1.0) return 0.8 * t;              // up
        if (t < 1.5) return 0.8 - 0.8 * (t - 1.0); // half-way down
        if (t < 2.5) return 0.4 + 0.4 * (t - 1.5); // up again
        return 0.0;                                // and off
    };

    for (const auto& c : cases)
    {
        FollowerRig rig ({ { { "RISEA", c.rise }, { "FALLA", c.fall } } });
        // Largest change one block may show for a ramp across the full range: a setting of 0.7
        // gives 21653 samples, so 512 of them move the output by at most 0.0236.
        const double fastestFall = blockSize / rampSamples (c.fall);
        const double fastestRise = blockSize / rampSamples (c.rise);

        float previous = 0.0f, low = 1.0f, high = 0.0f;
        for (int b = 0; b < (int) (6.0 / blockSeconds); ++b)
        {
            auto input = sineBlock (blockSize, (float) levelAt (b * blockSeconds));
            const float value = rig.step (input);

            // A setting of 0.1 gives a ramp of 485 samples, shorter than a block. The quotient
            // then exceeds 1 and puts no bound on an output that lies between 0 and 1.
            if (fastestFall < 1.0)
            {
                ASSERT_LE (previous - value, fastestFall * 1.01) << "rise " << c.rise << " fall " << c.fall << ", block " << b;
            }
            if (fastestRise < 1.0)
            {
                ASSERT_LE (value - previous, fastestRise * 1.01) << "rise " << c.rise << " fall " << c.fall << ", block " << b;
            }

            previous = value;
            // The first climb from zero is left out of the range, so the check after the loop
            // fails for a follower that stands still and would otherwise pass both speed limits.
            if (b * blockSeconds > 0.5)
            {
                low = std::min (low, value);
                high = std::max (high, value);
            }
        }

        EXPECT_GT (high - low, 0.3f) << "rise " << c.rise << " fall " << c.fall << ": the follower hardly moved";
    }
}

TEST (EnvelopeFollower, MovingTheRiseOrFallTimeMidRampKeepsTheOutputGoing)
{
    // A new time gives the ramp a new length; the output carries on from where it stands at the
    // new pace instead of jumping to the block's target.
    struct Case { const char* id; float from; float to; bool rising; };
    const Case cases[] = { { "RISEA", 0.8f, 0.7f, true }, { "RISEA", 0.7f, 0.9f, true },
                           { "FALLA", 0.8f, 0.7f, false }, { "FALLA", 0.7f, 0.9f, false } };

    auto rampSamples = [] (float value) { return std::floor ((value * value + 0.001) * rate); };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " from " + juce::String (c.from) + " to " + juce::String (c.to));
        FollowerRig rig ({ { { c.id, c.from } } });
        auto loud = sineBlock (blockSize, 0.8f);
        auto silence = silentBlock (blockSize);

        // Falling cases start from a settled loud level.
        if (! c.rising)
            for (int b = 0; b < (int) (10.0 / blockSeconds); ++b)
                rig.step (loud);

        auto& input = c.rising ? loud : silence;
        float previous = rig.follower().output;
        for (int b = 0; b < 20; ++b)
            previous = rig.step (input);
        ASSERT_GT (previous, 0.1f);
        ASSERT_LT (previous, 0.7f);

        rig.harness.set (c.id, c.to);
        const double pace = blockSize / rampSamples (c.to);
        for (int b = 0; b < 10; ++b)
        {
            const float value = rig.step (input);
            const float moved = c.rising ? value - previous : previous - value;
            EXPECT_GT (moved, 0.0f) << "block " << b << " after the change";
            // A jump would be far larger: rising from 0.2 towards 0.8, the block's target is 0.5,
            // a step of 0.3, while a setting of 0.7 allows 0.0239 with the 1 % margin.
            EXPECT_LE (moved, pace * 1.01) << "block " << b << " after the change";
            previous = value;
        }
    }
}
