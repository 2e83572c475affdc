/*
 * Feeds a known ramp through SampleAndHold and works out from the output where new samples were
 * taken and how long each was held. The render helper builds the probe signal and processes it
 * block by block, and runLengths turns the output back into a list of run lengths to compare with
 * the pattern for the chosen holdMode. The hold keeps its state between calls, so a test that
 * renders twice passes a start offset to let the probe carry on where it stopped. The last tests
 * skip audio and check the hold length in samples and the timing and size of the jitter draws.
 */
#include "engine/SampleAndHold.h"
#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using Halvoren::SampleAndHold;

namespace
{
/** Every input sample distinct and non-zero, so each take starts a new run of equal values. */
float probe (int channel, int index)
{
    // Dividing by a power of two keeps each value exact in a float, so the tests can compare for
    // equality. Values run from 1/32768 at index 0 up to 30000/32768 and repeat from index 30000,
    // beyond the longest signal rendered here.
    const float value = (float) (1 + index % 30000) / 32768.0f;
    // The opposite sign makes a mix-up of the two channels visible.
    return channel == 0 ? value : -value;
}

struct Rendered
{
    std::vector<float> left, right;
};

/** Runs `numSamples` probe samples through the hold in blocks of `blockSize`. */
Rendered render (SampleAndHold& hold, int numSamples, int blockSize = 512, int start = 0)
{
    Rendered out;
    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);

    for (int done = 0; done < numSamples; done += blockSize)
    {
        // The last block may be short: 20000 samples in blocks of 512 make 39 full blocks and one
        // of 32.
        const int length = std::min (blockSize, numSamples - done);
        // The hold overwrites its input, so the probe is written afresh for each block. Counting
        // from start + done keeps it one continuous signal across blocks and across calls.
        for (int i = 0; i < length; ++i)
        {
            left[(size_t) i] = probe (0, start + done + i);
            right[(size_t) i] = probe (1, start + done + i);
        }

        float* channels[] { left.data(), right.data() };
        // The block only refers to the two vectors, so the processed samples are read back from
        // them below.
        juce::dsp::AudioBlock<float> block (channels, 2, (size_t) length);
        hold.process (block);

        out.left.insert (out.left.end(), left.begin(), left.begin() + length);
        out.right.insert (out.right.end(), right.begin(), right.begin() + length);
    }

    return out;
}

/** Lengths of the maximal runs of equal values; the last run, which may be cut off, is dropped. */
std::vector<int> runLengths (const std::vector<float>& samples)
{
    std::vector<int> runs;
    size_t start = 0;

    // Each sample is compared with the first one of its run: {a, a, b, b, b, c} gives 2 and 3.
    // Empty or constant input gives an empty list.
    for (size_t i = 1; i < samples.size(); ++i)
    {
        if (! Halvoren::exactlyEqual (samples[i], samples[start]))
        {
            runs.push_back ((int) (i - start));
            start = i;
        }
    }

    return runs;
}

/** The run lengths each pattern should give for a fixed hold length h > 1 on a fresh hold. */
std::vector<int> expectedRuns (int mode, float holdLength, size_t count)
{
    // A run is a whole number of samples, so a fractional length rounds up: 2.205 must give the
    // same runs as 3.0, and both are among the cases.
    const int top = (int) std::ceil (holdLength);
    std::vector<int> cycle;

    if (mode == SampleAndHold::aliased)
        cycle = { top };
    else if (mode == SampleAndHold::swamped)
        for (int n = 1; n <= top; ++n)
            cycle.push_back (n);
    else
    {
        // Up to the top, the top once more, down to 1, then three one-sample runs as the
        // counter passes through 0 and -1 on its way back up.
        for (int n = 1; n <= top; ++n)
            cycle.push_back (n);
        for (int n = top; n >= 1; --n)
            cycle.push_back (n);
        // With a top of 3 the whole cycle is 1, 2, 3, 3, 2, 1, 1, 1, 1, that is 2 * top + 3 runs.
        cycle.insert (cycle.end(), { 1, 1, 1 });
    }

    std::vector<int> runs;
    while (runs.size() < count)
        runs.insert (runs.end(), cycle.begin(), cycle.end());
    // Whole cycles were appended, so the surplus is cut to match a recording that stops part-way
    // through a cycle.
    runs.resize (count);
    return runs;
}

struct PatternCase
{
    int mode;
    float holdLength;
};

class HoldPatterns : public ::testing::TestWithParam<PatternCase> {};
} // namespace

// Runs once per PatternCase. Each case starts from a new hold, because the expected list begins at
// the start of a cycle.
TEST_P (HoldPatterns, RunLengthsOnAFreshHold)
{
    const auto [mode, holdLength] = GetParam();

    SampleAndHold hold;
    hold.holdMode = mode;
    hold.holdLength = holdLength;

    const auto out = render (hold, 20000);
    auto runs = runLengths (out.left);
    // The expected list is cut to the number of runs found, so a nearly constant output would
    // match it without proving anything. The longest hold, 223 samples, still gives 89 complete
    // runs in 20000 samples.
    ASSERT_GT (runs.size(), 40u);

    if (mode == SampleAndHold::aliased)
    {
        // The held sample starts at 0, so the first run is silence of the same length.
        EXPECT_EQ (out.left.front(), 0.0f);
        EXPECT_EQ (runs.front(), (int) std::ceil (holdLength));
    }
    else
    {
        // Swamped and Soup take at once.
        EXPECT_EQ (out.left.front(), probe (0, 0));
    }

    EXPECT_EQ (runs, expectedRuns (mode, holdLength, runs.size()));
    EXPECT_EQ (runLengths (out.right), runs) << "both channels are held together";
}

INSTANTIATE_TEST_SUITE_P (Patterns, HoldPatterns,
                          ::testing::Values (PatternCase { SampleAndHold::aliased, 2.205f },
                                             PatternCase { SampleAndHold::aliased, 3.0f },
                                             PatternCase { SampleAndHold::aliased, 222.705f },
                                             PatternCase { SampleAndHold::swamped, 2.205f },
                                             PatternCase { SampleAndHold::swamped, 3.0f },
                                             PatternCase { SampleAndHold::swamped, 17.5f },
                                             PatternCase { SampleAndHold::soup, 2.205f },
                                             PatternCase { SampleAndHold::soup, 3.0f },
                                             PatternCase { SampleAndHold::soup, 17.5f }));

// A change between neighbouring output samples marks a take. The output there must equal the input
// at the same index, which shows that the hold adds no delay and takes both channels at the same
// moment.
TEST (SampleAndHold, TakenValuesAreTheInputAtTheTake)
{
    for (int mode : { 0, 1, 2 })
    {
        SampleAndHold hold;
        hold.holdMode = mode;
        hold.holdLength = 6.5f;

        const auto out = render (hold, 4000);

        for (size_t i = 1; i < out.left.size(); ++i)
        {
            if (! Halvoren::exactlyEqual (out.left[i], out.left[i - 1]))
            {
                EXPECT_EQ (out.left[i], probe (0, (int) i)) << "mode " << mode << " sample " << i;
                EXPECT_EQ (out.right[i], probe (1, (int) i)) << "mode " << mode << " sample " << i;
            }
        }
    }
}

TEST (SampleAndHold, BlockBoundariesDoNotChangeTheOutput)
{
    for (int mode : { 0, 1, 2 })
    {
        SampleAndHold whole, split;
        whole.holdMode = split.holdMode = mode;
        whole.holdLength = split.holdLength = 9.3f;

        // The reference is made in a single process call of 6000 samples.
        const auto reference = render (whole, 6000, 6000);

        Rendered pieces;
        int done = 0;
        // Three rounds of each size come to 4236 samples, which leaves 1764 for the 512-sample
        // blocks of the final render.
        for (int size : { 1, 7, 64, 5, 333, 2, 1000 })
        {
            for (int repeat = 0; repeat < 3 && done < 6000; ++repeat)
            {
                const int length = std::min (size, 6000 - done);
                // Using length as the block size too makes this exactly one process call, and done
                // as the start keeps the probe in step with the reference.
                auto part = render (split, length, length, done);
                pieces.left.insert (pieces.left.end(), part.left.begin(), part.left.end());
                done += length;
            }
        }
        auto rest = render (split, 6000 - done, 512, done);
        pieces.left.insert (pieces.left.end(), rest.left.begin(), rest.left.end());

        EXPECT_EQ (pieces.left, reference.left) << "mode " << mode;
    }
}

TEST (SampleAndHold, HoldLengthOfOneOrLessPassesEverySample)
{
    for (float holdLength : { 1.0f, 0.3f, -4.0f })
    {
        for (int mode : { 0, 1, 2 })
        {
            SampleAndHold hold;
            hold.holdMode = mode;
            hold.holdLength = 12.0f;
            // This leaves the hold part-way through a pattern of long runs, so the new length has
            // to take effect on existing state and not on a fresh hold.
            render (hold, 1000);

            hold.holdLength = holdLength;
            const auto out = render (hold, 2000, 512, 1000);
            const auto runs = runLengths (out.left);

            // Aliased at once, Swamped once its run has ended, Soup after stepping down one
            // sample per run: in every case the runs shrink and then stay at one sample.
            ASSERT_GT (runs.size(), 100u);
            // The first run is the rest of one that began before the change.
            for (size_t i = 2; i < runs.size(); ++i)
                EXPECT_LE (runs[i], std::max (runs[i - 1], 1)) << "mode " << mode << " run " << i;
            EXPECT_LE (runs.front(), 13) << "mode " << mode;

            const auto ones = (size_t) std::count (runs.begin(), runs.end(), 1);
            // At most 14 runs may be longer than one sample while the pattern winds down. The
            // check for more than 100 runs above also keeps this unsigned subtraction from
            // wrapping round.
            EXPECT_GE (ones, runs.size() - 14) << "mode " << mode << " hold " << holdLength;
            EXPECT_EQ (runs.back(), 1);
        }
    }
}

TEST (SampleAndHold, ChangingThePatternKeepsTheHoldState)
{
    SampleAndHold hold;
    hold.holdMode = SampleAndHold::swamped;
    hold.holdLength = 40.0f;
    render (hold, 290); // runs 1..23, then 14 samples of the run of 24

    // The state is copied before the second render moves it on. With 14 of 24 samples played, 10
    // are left, so indices 0 to 9 of the next output repeat the held value and index 10 is the
    // first new take.
    const int runLength = hold.runLength;
    const int runIndex = hold.runIndex;
    const float held = hold.heldSample[0];
    // Without a remainder the loop below would have nothing to check.
    ASSERT_LT (runIndex, runLength);

    hold.holdMode = SampleAndHold::soup;
    const auto out = render (hold, 200, 512, 290);

    // The interrupted run goes on with the sample held before the change.
    for (int i = 0; i < runLength - runIndex; ++i)
        EXPECT_EQ (out.left[(size_t) i], held) << i;
    EXPECT_NE (out.left[(size_t) (runLength - runIndex)], held);
}

// The two parts of the length scale differently. The shortest hold, 2.205 samples at 44100 Hz,
// follows the rate, while the 220.5 samples above it follow its square: at 96000 Hz that is 4.8 +
// 1044.9 = 1049.7.
TEST (SampleAndHold, HoldLengthSpansItsRangeAndGrowsWithTheSquareOfTheRate)
{
    // Decimation runs backwards: 1 gives the shortest hold and 0 the longest, with 0.5 half-way at
    // 2.205 + 110.25 = 112.455.
    const struct
    {
        float decimation, rate;
        double samples;
    } cases[] {
        { 1.0f, 44100.0f, 2.205 },   { 0.0f, 44100.0f, 222.705 }, { 0.0f, 48000.0f, 263.62 },
        { 0.0f, 96000.0f, 1049.70 }, { 1.0f, 96000.0f, 4.8 },     { 0.5f, 44100.0f, 112.455 },
    };

    for (const auto& c : cases)
    {
        SampleAndHold hold;
        hold.updateHoldLength (c.decimation, c.rate, c.rate / 44100.0f);
        EXPECT_NEAR (hold.holdLength, c.samples, 0.01) << c.decimation << " at " << c.rate;
    }
}

namespace
{
struct JitterStats
{
    std::vector<int> intervals;
    // The limits start outside the range of offsets the tests expect, so the first draw replaces
    // both. With no draw at all they keep these values and the range checks fail.
    float minimumOffset = 1.0f, maximumOffset = -1.0f;
    double meanOffset = 0.0;
    int firstDrawBlock = -1;
};

// Calls updateJitter once per block and gathers when draws happen and what they give. The fixed
// seed makes the sequence repeatable.
JitterStats drawJitter (float jitter, int numBlocks, juce::int64 seed)
{
    SampleAndHold hold;
    hold.jitterRandom.setSeed (seed);
    hold.jitter = jitter;

    JitterStats stats;
    int lastDraw = -1, draws = 0;

    for (int block = 1; block <= numBlocks; ++block)
    {
        hold.updateJitter();

        // A draw is recognised by the counter standing at zero after the update, so this relies on
        // each draw resetting it.
        if (Halvoren::exactlyEqual (hold.jitterCounter, 0.0f))
        {
            if (lastDraw < 0)
                stats.firstDrawBlock = block;
            else
                stats.intervals.push_back (block - lastDraw);

            lastDraw = block;
            ++draws;
            stats.minimumOffset = std::min (stats.minimumOffset, hold.jitterOffset);
            stats.maximumOffset = std::max (stats.maximumOffset, hold.jitterOffset);
            stats.meanOffset += hold.jitterOffset;
        }
    }

    // Up to here the field holds the sum of the offsets. The lower limit of 1 avoids dividing by
    // zero when nothing was drawn.
    stats.meanOffset /= std::max (1, draws);
    return stats;
}
} // namespace

TEST (SampleAndHold, JitterDrawsComeEveryTwoToSixtyOneBlocks)
{
    // The longest wait shrinks with the amount: floor (10 + 50 (1 - jitter)) + 1 blocks.
    const struct { float jitter; int longestWait; } cases[] { { 0.0f, 61 }, { 0.5f, 36 }, { 1.0f, 11 } };

    for (const auto& c : cases)
    {
        const auto stats = drawJitter (c.jitter, 60000, 42);

        EXPECT_EQ (stats.firstDrawBlock, 2) << "the first draw comes in the second block";
        // Even if every wait took 61 blocks, 60000 blocks would hold about 983 draws, enough for
        // the shortest and longest waits to turn up.
        ASSERT_GT (stats.intervals.size(), 500u);

        const auto [shortest, longest] = std::minmax_element (stats.intervals.begin(), stats.intervals.end());
        EXPECT_EQ (*shortest, 2) << c.jitter;
        EXPECT_LE (*longest, c.longestWait) << c.jitter;
        // The waits are random, so the longest one seen may fall up to three blocks short of the
        // limit.
        EXPECT_GE (*longest, c.longestWait - 3) << c.jitter;
    }
}

TEST (SampleAndHold, JitterOffsetGrowsWithTheAmount)
{
    const auto none = drawJitter (0.0f, 20000, 7);
    EXPECT_EQ (none.minimumOffset, 0.0f);
    EXPECT_EQ (none.maximumOffset, 0.0f);

    for (float jitter : { 0.3f, 1.0f })
    {
        const auto stats = drawJitter (jitter, 40000, 11);
        // An amount of 1 gives offsets from 0 up to but not including 0.05. With draws spread
        // evenly the mean lies at half the range, 0.025, and is allowed to be 0.0025 off.
        const float range = 0.05f * jitter;

        EXPECT_GE (stats.minimumOffset, 0.0f);
        EXPECT_LT (stats.maximumOffset, range);
        EXPECT_GT (stats.maximumOffset, 0.95f * range);
        EXPECT_NEAR (stats.meanOffset, 0.5 * range, 0.05 * range);
    }
}

// No seed is set here, so two holds with the same settings must differ through their own
// generators. At the full amount a wait lasts at most 11 blocks, so 200 blocks leave room for at
// least 18 draws each.
TEST (SampleAndHold, FreshGeneratorsDrawDifferentJitter)
{
    SampleAndHold first, second;
    first.jitter = second.jitter = 1.0f;

    bool differs = false;
    for (int block = 0; block < 200 && ! differs; ++block)
    {
        first.updateJitter();
        second.updateJitter();
        differs = ! Halvoren::exactlyEqual (first.jitterOffset, second.jitterOffset);
    }

    EXPECT_TRUE (differs);
}
