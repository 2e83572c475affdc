/*
 * Measures how long the decimator's output stays constant and compares that with the documented
 * hold lengths. Tests set parameters on a rig, call fresh() to build a section with those values
 * already settled, render a probe whose neighbouring takes differ, and split the output into runs
 * of equal samples. Whatever is written into the section itself, such as source values or a jitter
 * seed, must follow fresh(), which replaces the section. One test renders through the whole
 * processor instead.
 */
#include "engine/DecimatorRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

using namespace KestraniTest;

namespace
{
// Both helpers dereference the iterator they get, so `runs` must not be empty.
int longestRun (const std::vector<int>& runs) { return *std::max_element (runs.begin(), runs.end()); }
int shortestRun (const std::vector<int>& runs) { return *std::min_element (runs.begin(), runs.end()); }

struct FreshPatternCase
{
    // Value for DECIMATOR_MODE: 0 is Aliased, 1 Swamped and 2 Soup.
    int mode;
    std::vector<int> runs; // from the first sample on
};

class FreshSectionPatterns : public ::testing::TestWithParam<FreshPatternCase> {};
} // namespace

TEST_P (FreshSectionPatterns, RunLengthsAtTheDefaultSetting)
{
    // DECIMATOR at its default of 1 holds 2.205 samples at 44.1 kHz, so even the default thins
    // the signal.
    const auto& c = GetParam();
    DecimatorRig rig;
    rig.set ("DECIMATOR_MODE", (float) c.mode);
    rig.fresh();

    const auto out = rig.render (4, distinctProbe);
    // The first run is kept, since the pattern is checked from the very first sample, the initial
    // silence included.
    auto runs = runLengths (out, 0, 0, -1, true);
    // Checked before the resize, which would otherwise pad a short list with zeros.
    ASSERT_GT (runs.size(), c.runs.size());
    runs.resize (c.runs.size());

    EXPECT_EQ (runs, c.runs);
    // The probe is negated on channel 1, so equal run lengths there come from takes at the same
    // samples, not from equal signals.
    EXPECT_EQ (runLengths (out, 1, 0, -1, true).front(), c.runs.front()) << "channels hold together";
}

INSTANTIATE_TEST_SUITE_P (
    DecimatorSection, FreshSectionPatterns,
    ::testing::Values (
        // Aliased: silence until the first take (the held sample starts at 0), then every third sample.
        FreshPatternCase { 0, { 3, 3, 3, 3, 3, 3, 3, 3, 3, 3 } },
        // Swamped: runs climb until one reaches the hold length, then start again at 1.
        FreshPatternCase { 1, { 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3 } },
        // Soup: climb, repeat the top, step down, pass the bottom in one-sample runs.
        FreshPatternCase { 2, { 1, 2, 3, 3, 2, 1, 1, 1, 1, 1, 2, 3, 3, 2, 1, 1, 1, 1, 1, 2 } }));

TEST (DecimatorSection, AliasedStartsWithSilenceUntilTheFirstTake)
{
    DecimatorRig rig;
    rig.fresh();
    const auto out = rig.render (1, distinctProbe);

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (out.getSample (0, i), 0.0f) << i;
        EXPECT_EQ (out.getSample (1, i), 0.0f) << i;
    }
    // The hold of 2.205 samples is first reached at the fourth sample, which comes out in the same
    // position it went in: the take adds no delay.
    EXPECT_EQ (out.getSample (0, 3), distinctProbe (0, 3));
    EXPECT_EQ (out.getSample (1, 3), distinctProbe (1, 3));
}

namespace
{
struct RateCase
{
    double rate;
    float decimator;
};

class HoldLengthAcrossRates : public ::testing::TestWithParam<RateCase> {};
} // namespace

TEST_P (HoldLengthAcrossRates, HoldLengthFollowsTheRateLaw)
{
    const auto [rate, decimator] = GetParam();
    DecimatorRig rig (rate, 512);
    rig.set ("DECIMATOR", decimator);
    rig.fresh();

    // Half a second of signal. The case with the fewest runs is 96 kHz at DECIMATOR 0: 93 blocks
    // give 47616 samples, or about 45 runs of 1050.
    const auto out = rig.render ((int) (rate / 512.0 * 0.5), distinctProbe);
    const auto runs = runLengths (out, 0);
    ASSERT_GT (runs.size(), 30u);

    // Aliased takes every ceil (hold length) samples: every run is the same, and lasts the
    // hold length, to within one sample, at any rate.
    EXPECT_EQ (shortestRun (runs), longestRun (runs));
    // At 48 kHz and 0.6 the law gives 2.4 + 0.4 x 261.22 = 106.888 samples, so the run must be
    // 107, the one whole number from there up to 107.888.
    EXPECT_GE (runs.front(), holdSamples (decimator, rate) - 1.0e-6) << " at " << rate;
    EXPECT_LT (runs.front(), holdSamples (decimator, rate) + 1.0) << " at " << rate;
}

INSTANTIATE_TEST_SUITE_P (DecimatorSection, HoldLengthAcrossRates,
                          ::testing::Values (RateCase { 44100.0, 1.0f }, RateCase { 44100.0, 0.0f },
                                             RateCase { 48000.0, 1.0f }, RateCase { 48000.0, 0.0f },
                                             RateCase { 96000.0, 1.0f }, RateCase { 96000.0, 0.0f },
                                             RateCase { 48000.0, 0.6f }));

TEST (DecimatorSection, ModulationMovesTheHoldLength)
{
    const struct
    {
        float decimator, amountA, sourceA, amountB, sourceB;
        // The first case is 1 + (-1 x 0.5) = 0.5; the fourth is 0.2 + (0.5 x -1) = -0.3, which is
        // limited to 0.
        double effective; // DECIMATOR + modulation, limited
    } cases[] {
        { 1.0f, -1.0f, 0.5f, 0.0f, 0.0f, 0.5 },
        { 1.0f, -0.5f, 1.0f, -0.5f, 1.0f, 0.0 },
        { 0.2f, 0.5f, 1.0f, 0.0f, 0.7f, 0.7 },
        { 0.2f, 0.0f, 0.3f, 0.5f, -1.0f, 0.0 },
        { 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0 },   // modulation limited to 1, the sum to 1
        { 1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 0.0 }, // modulation limited to -1
        { 0.3f, -1.0f, -0.2f, 0.0f, 0.0f, 0.5 },
    };

    for (const auto& c : cases)
    {
        DecimatorRig rig;
        rig.set ("DECIMATOR", c.decimator);
        rig.set ("DECIMATOR_MODULATION_AMOUNT_A", c.amountA);
        rig.set ("DECIMATOR_MODULATION_AMOUNT_B", c.amountB);
        // The amounts are set before this call, so they apply in full from the first block instead
        // of gliding in and mixing several run lengths.
        auto& section = rig.fresh();
        section.sourceValueA = c.sourceA;
        section.sourceValueB = c.sourceB;

        const auto out = rig.render (20, distinctProbe);
        const auto runs = runLengths (out, 0);
        ASSERT_GT (runs.size(), 20u);

        // An effective 0.5 gives 2.205 + 0.5 x 220.5 = 112.455 samples, hence runs of 113. The
        // tolerance below is wider than in the rate test because `effective` is written as a
        // double while the inputs are floats: 0.2f + 0.5f is not exactly 0.7.
        const double expected = holdSamples (c.effective, rig.rate);
        EXPECT_EQ (shortestRun (runs), longestRun (runs)) << c.decimator << " " << c.amountA << " " << c.sourceA;
        EXPECT_GE (runs.front(), expected - 1.0e-3) << c.decimator << " " << c.amountA << " " << c.sourceA;
        EXPECT_LT (runs.front(), expected + 1.0) << c.decimator << " " << c.amountA << " " << c.sourceA;
    }
}

TEST (DecimatorSection, MainControlAndAmountsGlideOverTheirBlockCounts)
{
    const struct
    {
        const char* id;
        float value;
        // Number of blocks the glide takes, counted from the first block rendered after the
        // change.
        int blocks;
    } cases[] { { "DECIMATOR", 0.0f, 8 }, { "DECIMATOR_MODULATION_AMOUNT_A", -1.0f, 4 },
                { "DECIMATOR_MODULATION_AMOUNT_B", -1.0f, 4 } };

    for (const auto& c : cases)
    {
        DecimatorRig rig;
        auto& section = rig.fresh();
        // With both sources at 1 an amount counts in full, so each of the three cases moves the
        // hold from 2.205 to 222.705 samples.
        section.sourceValueA = 1.0f;
        section.sourceValueB = 1.0f;
        rig.render (2, distinctProbe);

        const float before = section.sampleAndHold.holdLength;
        rig.set (c.id, c.value);

        std::vector<float> lengths;
        // One length is noted per block, and four blocks beyond the glide show that it has
        // stopped.
        for (int block = 0; block < c.blocks + 4; ++block)
        {
            rig.render (1, distinctProbe);
            lengths.push_back (section.sampleAndHold.holdLength);
        }

        EXPECT_GT (lengths.front(), before) << c.id;
        for (int block = 1; block < c.blocks; ++block)
            EXPECT_GT (lengths[(size_t) block], lengths[(size_t) block - 1]) << c.id << " block " << block;
        // The last step lands in block `blocks` - 1, counted from 0; from there on the length must
        // be the same float, not just close to it.
        for (size_t block = (size_t) c.blocks; block < lengths.size(); ++block)
            EXPECT_EQ (lengths[block], lengths[(size_t) c.blocks - 1]) << c.id << " block " << block;

        // The glide is linear: the first step is 1/blocks of the whole move.
        const float whole = lengths.back() - before;
        // The whole move is 220.5 samples, so the first step is about 27.6 over 8 blocks and about
        // 55.1 over 4.
        EXPECT_NEAR (lengths.front() - before, whole / (float) c.blocks, 0.01f * whole) << c.id;
        EXPECT_NEAR (lengths.back(), holdSamples (0.0, rig.rate), 0.01) << c.id;
    }
}

TEST (DecimatorSection, JitterKeepsRunsWithinTheOffsetRange)
{
    // The offset takes up to 5 % off the normalised hold amount, so at DECIMATOR 0 the hold
    // varies between 95 % and all of its range, and at 1 it can drop to one sample.
    const struct
    {
        float decimator;
        double rate;
    } cases[] { { 0.0f, 44100.0 }, { 0.0f, 96000.0 }, { 1.0f, 44100.0 }, { 0.4f, 48000.0 } };

    for (const auto& c : cases)
    {
        for (juce::int64 seed : { 1, 2, 3 })
        {
            DecimatorRig rig (c.rate, 512);
            rig.set ("DECIMATOR", c.decimator);
            rig.set ("DECIMATOR_JITTER", 1.0f);
            auto& section = rig.fresh();
            // A fixed seed makes the jitter sequence repeatable, so the spread checked below does
            // not change from one execution to the next.
            section.sampleAndHold.jitterRandom.setSeed (seed);

            const auto out = rig.render (400, distinctProbe);
            const auto runs = runLengths (out, 0);

            const double longest = holdSamples (c.decimator, c.rate);
            // At 44.1 kHz and DECIMATOR 0 this is 2.205 + 0.95 x 220.5 = 211.68, so runs lie
            // between 212 and 223 samples.
            const double shortest = holdSamples (c.decimator, c.rate, 0.05);

            EXPECT_LE (longestRun (runs), (int) std::ceil (longest)) << c.decimator << " seed " << seed;
            // At DECIMATOR 1 the law gives 2.205 - 0.05 x 220.5 = -8.82, but a run is never
            // shorter than one sample.
            EXPECT_GE (shortestRun (runs), std::max (1, (int) std::ceil (shortest))) << c.decimator << " seed " << seed;

            // And it really varies: many distinct lengths across most of the range.
            const std::set<int> distinct (runs.begin(), runs.end());
            const double span = std::ceil (longest) - std::max (1.0, std::ceil (shortest));
            EXPECT_GE ((double) (longestRun (runs) - shortestRun (runs)), 0.6 * span) << c.decimator << " seed " << seed;
            // A span of n samples offers only n + 1 lengths, which caps what can be asked for. At
            // DECIMATOR 1 the span is 3 - 1 = 2, so 1, 2 and 3 must all turn up.
            EXPECT_GE (distinct.size(), std::min<size_t> (3, (size_t) span + 1)) << c.decimator << " seed " << seed;
        }
    }
}

TEST (DecimatorSection, NoJitterKeepsTheHoldSteady)
{
    DecimatorRig rig;
    rig.set ("DECIMATOR", 0.0f);
    rig.fresh();

    const auto runs = runLengths (rig.render (400, distinctProbe), 0);
    // 400 blocks are 204800 samples, or about 918 runs of 223.
    ASSERT_GT (runs.size(), 800u);
    EXPECT_EQ (shortestRun (runs), longestRun (runs));
}

TEST (DecimatorSection, ModeIsReadEveryBlockAndKeepsTheHoldState)
{
    DecimatorRig rig;
    rig.set ("DECIMATOR", 0.9f);
    auto& section = rig.fresh();

    // One section goes through all three modes without being prepared again, so each mode starts
    // from the hold state the previous one left.
    for (int mode : { 1, 0, 2 })
    {
        rig.set ("DECIMATOR_MODE", (float) mode);
        const auto out = rig.render (6, distinctProbe);
        EXPECT_EQ (section.sampleAndHold.holdMode, mode);

        const auto runs = runLengths (out, 0);
        // At 0.9 the hold is 2.205 + 0.1 x 220.5 = 24.255 samples, so the top is 25. Having 25
        // distinct lengths, none above 25, means that each length from 1 to 25 occurs.
        const int top = (int) std::ceil (section.sampleAndHold.holdLength);
        const std::set<int> distinct (runs.begin(), runs.end());

        // Aliased holds a single length, the other two walk through every length up to the top.
        if (mode == 0)
            EXPECT_EQ (distinct.size(), 1u);
        else
            EXPECT_EQ ((int) distinct.size(), top);
        EXPECT_EQ (longestRun (runs), top);
    }
}

TEST (DecimatorSection, EmptyBlocksChangeOnlyThePerBlockState)
{
    DecimatorRig plain, interrupted;
    for (auto* rig : { &plain, &interrupted })
    {
        rig->set ("DECIMATOR", 0.7f);
        rig->set ("DECIMATOR_MODE", 2.0f);
        // Both sections need the same seed, or their jitter states could not be compared at the
        // end.
        rig->fresh().sampleAndHold.jitterRandom.setSeed (7);
    }

    const auto reference = plain.render (6, distinctProbe);

    juce::AudioBuffer<float> pieces (2, reference.getNumSamples());
    for (int b = 0; b < 6; ++b)
    {
        // An empty block still goes through updateParameters() and process(), but does not advance
        // the rig's sample index, so both sections are fed the same signal.
        interrupted.render (1, distinctProbe, 0);
        const auto block = interrupted.render (1, distinctProbe);
        pieces.copyFrom (0, b * 512, block, 0, 0, 512);
        pieces.copyFrom (1, b * 512, block, 1, 0, 512);
    }

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < reference.getNumSamples(); ++i)
            ASSERT_EQ (pieces.getSample (channel, i), reference.getSample (channel, i)) << channel << " " << i;

    // The empty blocks did count as blocks for the jitter: six more empty blocks bring the
    // uninterrupted section to the same jitter state.
    for (int b = 0; b < 6; ++b)
        plain.render (1, distinctProbe, 0);

    const auto& a = plain.section->sampleAndHold;
    const auto& b = interrupted.section->sampleAndHold;
    // Both sections have now had six full and six empty blocks in different orders, so equal
    // states show that the jitter counts blocks and not samples.
    EXPECT_EQ (a.jitterCounter, b.jitterCounter);
    EXPECT_EQ (a.jitterThreshold, b.jitterThreshold);
    EXPECT_EQ (a.jitterOffset, b.jitterOffset);
}

TEST (DecimatorSection, ThroughTheProcessorTheDefaultThinsTheSignal)
{
    ProcessorHarness harness;
    // Runs are found by exact equality, so the filter must not reshape the held steps.
    harness.set ("FILTER_BYPASS", 1.0f);
    harness.prepare (44100.0, 512);

    const auto out = harness.render (80, 512, [] (int channel, int64_t i) { return 0.5f * distinctProbe (channel, i); });
    // Only the last 20 of the 80 blocks are measured. Unlike the rig, this test leaves the DC term
    // at its default, and the held runs must stay constant with it.
    const auto runs = runLengths (out, 0, 512 * 60);
    ASSERT_GT (runs.size(), 100u);
    EXPECT_EQ (shortestRun (runs), 3);
    EXPECT_EQ (longestRun (runs), 3);
    EXPECT_TRUE (allFinite (out));
}

TEST (DecimatorSection, NonFiniteSlotValuesCountAsNoModulation)
{
    // As in the formant and filter sections: an infinite sum must not pin the hold to an end.
    const auto renderWith = [] (float sourceA, float sourceB)
    {
        DecimatorRig rig;
        // A setting between the ends lets a wrongly applied modulation show either way: the
        // unmodulated hold is 90.405 samples, while the ends are 2.205 and 222.705.
        rig.set ("DECIMATOR", 0.6f);
        // The amounts have opposite signs so that the overflow case works: -1 x -max and 1 x max
        // are both finite, but their sum is infinite.
        rig.set ("DECIMATOR_MODULATION_AMOUNT_A", -1.0f);
        rig.set ("DECIMATOR_MODULATION_AMOUNT_B", 1.0f);
        auto& section = rig.fresh();
        section.sourceValueA = sourceA;
        section.sourceValueB = sourceB;
        return rig.render (20, distinctProbe);
    };

    const auto unmodulated = renderWith (0.0f, 0.0f);
    const auto runs = runLengths (unmodulated, 0);
    ASSERT_GT (runs.size(), 20u);
    // Without this guard the comparisons below would also pass on a section that ignored its
    // sources. Here 0.5 takes the control to 0.1 and the hold to about 200.7 samples.
    ASSERT_NE (runLengths (renderWith (0.5f, 0.0f), 0), runs) << "the rig must show a modulated hold";

    constexpr float infinity = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* name;
        float sourceA, sourceB;
    } cases[] { { "not a number", std::numeric_limits<float>::quiet_NaN(), 0.0f },
                { "infinite", infinity, 0.0f },
                { "negative infinite", -infinity, 0.0f },
                { "a sum that overflows", -std::numeric_limits<float>::max(), std::numeric_limits<float>::max() } };

    for (const auto& c : cases)
    {
        const auto out = renderWith (c.sourceA, c.sourceB);
        EXPECT_TRUE (allFinite (out)) << c.name;
        // Matching every sample, not just the run lengths, also shows that the takes fall at the
        // same positions.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < out.getNumSamples(); ++i)
                ASSERT_EQ (out.getSample (channel, i), unmodulated.getSample (channel, i)) << c.name << " at " << i;
    }
}
