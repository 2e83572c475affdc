/*
 * Feeds constant levels, a two-tone signal and silence through the decimator and checks the exact
 * or near-exact sample values that come out. A test sets parameters on a DecimatorRig, calls
 * fresh(), seeds the returned section's random generators where noise matters, then renders blocks
 * from a function of channel and absolute sample index. Since that function can be evaluated again
 * later, the bypass tests compare the output with the input without storing the input. Parameters
 * changed after fresh() glide over several blocks, so the tests either measure block by block or
 * skip the start.
 */
#include "engine/DecimatorRig.h"
#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace KestraniTest;

namespace
{
// The extremes start out inverted, so the first sample measured replaces both. The mean holds a
// plain sum until measure() divides it.
struct Span
{
    float minimum = 1.0e9f, maximum = -1.0e9f;
    double mean = 0.0;
};

// Covers the samples from start up to but not including end, where a negative end means the end of
// the buffer. The range must hold at least one sample: an empty one keeps the inverted extremes
// and divides the mean by zero.
Span measure (const juce::AudioBuffer<float>& buffer, int channel, int start, int end = -1)
{
    if (end < 0)
        end = buffer.getNumSamples();

    Span span;
    for (int i = start; i < end; ++i)
    {
        const float x = buffer.getSample (channel, i);
        span.minimum = std::min (span.minimum, x);
        span.maximum = std::max (span.maximum, x);
        span.mean += x;
    }
    span.mean /= (end - start);
    return span;
}

/** A busy two-channel test signal, different on each channel. */
float music (int channel, int64_t i)
{
    // The value depends on nothing but the channel and the absolute index, so equalsInput() can
    // recompute any input sample. The right channel has its first sine shifted by one radian and
    // its second inverted at half size, so swapped or merged channels would show.
    const double t = (double) i;
    return (float) (0.4 * std::sin (0.031 * t + channel) + 0.2 * std::sin (0.173 * t) * (channel == 0 ? 1.0 : -0.5));
}

/** Blocks until a bypass switch has settled: 8 smoothing blocks, then the mixer's 50 ms ramp. */
int settleBlocks (double rate, int blockSize)
{
    // At 44100 Hz and 512 samples the ramp takes 2205 / 512 = 4.3 blocks, rounded up to 5, so the
    // result is 8 + 5 + 1 = 14. The last block is a margin.
    return 8 + (int) std::ceil (0.05 * rate / blockSize) + 1;
}

// Here firstSample is the absolute index of the first sample in out, not of startBlock. The
// comparison is exact, so even a trace of wet signal left in the mix makes it false. With
// startBlock at or past the end nothing is compared and the result is true.
bool equalsInput (const juce::AudioBuffer<float>& out, int startBlock, int blockSize, int64_t firstSample)
{
    for (int channel = 0; channel < 2; ++channel)
        for (int i = startBlock * blockSize; i < out.getNumSamples(); ++i)
            if (! Halvoren::exactlyEqual (out.getSample (channel, i), music (channel, firstSample + i)))
                return false;
    return true;
}
} // namespace

// The number of steps per unit is 2^((1 - reduction) x 15 - 1): 0.8 gives 2^2 = 4, 0.6 gives 2^5 =
// 32 and 1.0 gives 2^-1, a step of 2. For 0.1 at 0.6, 3.2 steps truncate to 3 / 32 = 0.09375. With
// DC, -0.1 becomes -0.09375 - 0.025 = -0.11875.
TEST (DecimatorSignal, BitReductionTruncatesADcLevelTowardZero)
{
    const struct
    {
        float bitReduction, level;
        bool dc;
        float expected;
    } cases[] {
        // A step of 1/4: 0.7 becomes 0.5 (rounding would give 0.75), -0.7 becomes -0.5.
        { 0.8f, 0.7f, false, 0.5f },
        { 0.8f, -0.7f, false, -0.5f },
        { 0.8f, 0.2f, false, 0.0f },
        // The DC term adds a quarter of the signal, at most 0.1 either way.
        { 0.8f, 0.7f, true, 0.6f },
        { 0.8f, -0.7f, true, -0.6f },
        { 0.8f, 0.2f, true, 0.05f },
        // A step of 2: everything short of 2 is gone, only the DC term is left.
        { 1.0f, 0.8f, false, 0.0f },
        { 1.0f, 1.9f, false, 0.0f },
        { 1.0f, 0.8f, true, 0.1f },
        { 1.0f, -0.2f, true, -0.05f },
        // A step of 1/32: 0.1 is 3.2 steps.
        { 0.6f, 0.1f, false, 0.09375f },
        { 0.6f, -0.1f, true, -0.11875f },
    };

    for (const auto& c : cases)
    {
        DecimatorRig rig;
        rig.set ("DECIMATOR_BITREDUX", c.bitReduction);
        rig.set ("DECIMATOR_DC", c.dc ? 1.0f : 0.0f);
        rig.fresh();

        const float level = c.level;
        // The right channel gets the negated level, so each case also checks that truncation and
        // the DC term are symmetric about zero.
        const auto out = rig.render (4, [level] (int channel, int64_t) { return channel == 0 ? level : -level; });

        for (int channel = 0; channel < 2; ++channel)
        {
            // The first block is left out because the hold puts out zeros until its first take.
            // Minimum and maximum are both checked against the same value, which shows that the
            // output is constant.
            const auto span = measure (out, channel, 512);
            const float expected = channel == 0 ? c.expected : -c.expected;
            EXPECT_NEAR (span.minimum, expected, 1.0e-5f) << c.bitReduction << " " << c.level << " dc " << c.dc;
            EXPECT_NEAR (span.maximum, expected, 1.0e-5f) << c.bitReduction << " " << c.level << " dc " << c.dc;
        }
    }
}

// The carrier frequency comes from the reduction alone: 0.4 gives 2^(9 - 1) = 256 Hz and 0.5 gives
// 2^6.5 = 90.51 Hz. The 96000 Hz case repeats 0.4 to show that the sample rate does not shift it.
TEST (DecimatorSignal, CrunchCarrierRunsAtTheStepCountInHertz)
{
    const struct
    {
        double rate;
        float bitReduction;
        double hz; // 2^((1 - reduction) x 15 - 1)
    } cases[] { { 44100.0, 0.4f, 256.0 }, { 44100.0, 0.6f, 32.0 }, { 44100.0, 0.8f, 4.0 },
                { 96000.0, 0.4f, 256.0 }, { 48000.0, 0.5f, 90.51 } };

    for (const auto& c : cases)
    {
        DecimatorRig rig (c.rate, 512);
        rig.set ("DECIMATOR_BITREDUX", c.bitReduction);
        rig.set ("DECIMATOR_BITREDUX_CRUNCH", 1.0f);
        rig.fresh();

        // Long enough for at least 20 carrier cycles. At 4 Hz that is 5 seconds, or 431 blocks at
        // 44100 Hz; at 256 Hz the half-second minimum applies and gives 44 blocks.
        const double seconds = std::max (0.5, 20.0 / c.hz);
        const int blocks = (int) std::ceil (seconds * c.rate / 512.0);
        const auto out = rig.render (blocks, [] (int channel, int64_t) { return channel == 0 ? 0.05f : -0.05f; });

        for (int channel = 0; channel < 2; ++channel)
        {
            const double hz = oscillationHz (out.getReadPointer (channel), 512, out.getNumSamples(), c.rate);
            EXPECT_NEAR (hz, c.hz, 0.005 * c.hz) << c.bitReduction << " at " << c.rate << " channel " << channel;

            // Ring modulation of a 0.05 level at full depth swings it by 0.05 either way.
            const auto span = measure (out, channel, 512);
            // The expected swing takes the 0.05 level untruncated, even at a reduction of 0.8,
            // where the step of 1/4 alone would turn it into 0.
            EXPECT_NEAR (span.maximum - span.minimum, 0.1f, 0.002f);
        }
    }
}

TEST (DecimatorSignal, NoCrunchLeavesNoCarrier)
{
    DecimatorRig rig;
    rig.set ("DECIMATOR_BITREDUX", 0.4f);
    rig.fresh();

    const auto out = rig.render (40, [] (int, int64_t) { return 0.05f; });
    const auto span = measure (out, 0, 512);
    // Exact equality, because a carrier of even a tiny depth would move some samples away from the
    // others.
    EXPECT_EQ (span.minimum, span.maximum);
}

TEST (DecimatorSignal, CrunchDepthGlidesOverFourBlocks)
{
    // A 0.05 level under a 256 Hz carrier: each block's swing is twice the depth times 0.05.
    DecimatorRig rig;
    rig.set ("DECIMATOR_BITREDUX", 0.4f);
    rig.fresh();
    // Lets the hold take the level before the change. Otherwise its initial zeros would widen the
    // swing measured in block 0.
    rig.render (2, [] (int, int64_t) { return 0.05f; });

    rig.set ("DECIMATOR_BITREDUX_CRUNCH", 1.0f);
    const auto out = rig.render (6, [] (int, int64_t) { return 0.05f; });

    for (int block = 0; block < 6; ++block)
    {
        const auto span = measure (out, 0, block * 512, (block + 1) * 512);
        // The depth has to be 1/4 already in the first block after the change, then 1/2, 3/4 and
        // 1, which gives swings of 0.025, 0.05, 0.075 and 0.1.
        const double depth = std::min (1.0, (block + 1) / 4.0);
        EXPECT_NEAR (span.maximum - span.minimum, 0.1 * depth, 0.003) << "block " << block;
    }
}

TEST (DecimatorSignal, BitReductionGlidesOverFourBlocks)
{
    // From the finest step to a step of 2: a 0.3 level is worn down block by block and is gone
    // exactly when the reduction arrives, in the fourth block.
    DecimatorRig rig;
    rig.fresh();
    rig.render (2, [] (int, int64_t) { return 0.3f; });

    rig.set ("DECIMATOR_BITREDUX", 1.0f);
    const auto out = rig.render (6, [] (int, int64_t) { return 0.3f; });

    // With even quarter steps of the reduction, the step formula turns 0.3 into about 0.2997,
    // 0.2983 and 0.2973, then into 0. The falls are small but strict, and the first three values
    // stay well above 0.2.
    float previous = 0.3f;
    for (int block = 0; block < 6; ++block)
    {
        // Three samples are left out at the block's start so that a value held over from the block
        // before cannot set the maximum. One such sample would hide the fall.
        const auto span = measure (out, 0, block * 512 + 3, (block + 1) * 512);
        if (block < 3)
        {
            EXPECT_GT (span.maximum, 0.2f) << "block " << block;
            EXPECT_LT (span.maximum, previous) << "block " << block;
        }
        else
        {
            // At a step of 2, 0.3 is 0.15 steps and truncates to exactly 0, so no tolerance is
            // needed.
            EXPECT_EQ (span.maximum, 0.0f) << "block " << block;
        }
        previous = span.maximum;
    }
}

TEST (DecimatorSignal, DitherOnADcLevelIsOneSidedAndFollowsTheLevel)
{
    for (float amount : { 0.4f, 1.0f })
    {
        DecimatorRig rig;
        rig.set ("DECIMATOR_DITHER", amount);
        auto& section = rig.fresh();
        // Seeded on the section that fresh() returned, so the measured extremes are the same on
        // every run.
        section.ditherNoise.noiseRandom.setSeed (77);

        const float levels[] { 0.5f, -0.25f };
        const auto out = rig.render (200, [&levels] (int channel, int64_t) { return levels[channel]; });

        for (int channel = 0; channel < 2; ++channel)
        {
            const double x = levels[channel];
            // For an amount of 0.4 the factor is 0.4 x 10^0.18 = 0.605, so 0.5 is spread by 0.303.
            // For 1.0 it is 2.818, and -0.25 reaches up to about 0.455: the noise is added upward
            // whatever the sign of the level.
            const double spread = amount * std::pow (10.0, 9.0 * amount / 20.0) * std::abs (x);
            const double step = 1.0 / 16384.0; // the finest quantiser step, truncating toward zero

            // Skip the first blocks: the dither fades in after preparation.
            const auto span = measure (out, channel, 16 * 512);
            // The step is allowed at both ends because truncation toward zero lowers positive
            // values and raises negative ones.
            EXPECT_GE (span.minimum, x - step) << amount << " channel " << channel;
            EXPECT_LT (span.minimum, x + 0.02 * spread);
            EXPECT_LE (span.maximum, x + spread + step);
            EXPECT_GT (span.maximum, x + 0.97 * spread);
            EXPECT_NEAR (span.mean, x + 0.5 * spread, 0.02 * spread + step) << amount << " channel " << channel;
        }
    }
}

TEST (DecimatorSignal, DitherFadesInOverFourBlocksAfterPreparation)
{
    // The large block gives the noise enough samples to come close to its upper limit in every
    // block, so a block's peak can stand for its dither amount.
    DecimatorRig rig (44100.0, 4096);
    rig.set ("DECIMATOR_DITHER", 1.0f);
    auto& section = rig.fresh();
    section.ditherNoise.noiseRandom.setSeed (8);

    const auto out = rig.render (8, [] (int, int64_t) { return 0.2f; });

    std::vector<double> peaks;
    for (int block = 0; block < 8; ++block)
        peaks.push_back (measure (out, 0, block * 4096, (block + 1) * 4096).maximum - 0.2);

    // If the amount rises in quarters, the peaks are about 0.065, 0.168, 0.326 and 0.564 above the
    // level. Each is at least 1.7 times the one before, so a factor of 1.2 leaves room for chance.
    for (int block = 1; block < 4; ++block)
        EXPECT_GT (peaks[(size_t) block], 1.2 * peaks[(size_t) block - 1]) << block;
    for (int block = 4; block < 8; ++block)
        EXPECT_NEAR (peaks[(size_t) block], peaks[3], 0.01 * peaks[3]) << block;
    EXPECT_GT (peaks.front(), 0.0);
}

// Dither scales with the block's RMS, the DC term with the signal and the crunch multiplies it, so
// none of them may produce anything from zeros.
TEST (DecimatorSignal, SilenceStaysExactlySilentWithEverythingOn)
{
    DecimatorRig rig;
    rig.set ("DECIMATOR", 0.3f);
    rig.set ("DECIMATOR_MODE", 2.0f);
    rig.set ("DECIMATOR_JITTER", 1.0f);
    rig.set ("DECIMATOR_DITHER", 1.0f);
    rig.set ("DECIMATOR_DC", 1.0f);
    rig.set ("DECIMATOR_BITREDUX", 0.5f);
    rig.set ("DECIMATOR_BITREDUX_CRUNCH", 1.0f);
    auto& section = rig.fresh();
    section.sourceValueA = 0.7f;

    const auto out = rig.render (50, [] (int, int64_t) { return 0.0f; });
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < out.getNumSamples(); ++i)
            ASSERT_EQ (out.getSample (channel, i), 0.0f) << channel << " " << i;
}

TEST (DecimatorSignal, PreparedBypassedPassesTheInputFromTheFirstSample)
{
    for (double rate : { 44100.0, 96000.0 })
    {
        DecimatorRig rig (rate, 256);
        rig.set ("DECIMATOR", 0.2f);
        rig.set ("DECIMATOR_DITHER", 0.5f);
        rig.set ("DECIMATOR_BITREDUX_CRUNCH", 0.5f);
        rig.set ("DECIMATOR_BYPASS", 1.0f);
        rig.fresh();

        // The length covers a whole crossfade, yet the comparison starts at block 0: a section
        // prepared while bypassed must not fade over from wet.
        const auto out = rig.render (settleBlocks (rate, 256), music);
        EXPECT_TRUE (equalsInput (out, 0, 256, 0)) << rate;
    }
}

TEST (DecimatorSignal, PreparedOnIsFullyWetFromTheFirstSample)
{
    DecimatorRig rig;
    rig.fresh();
    // The right channel's input starts at 0.4 x sin(1) = 0.337 and the left is nonzero from its
    // second sample, so a dry leak would show within the three samples checked.
    const auto out = rig.render (1, music);

    // Right after construction the hold outputs silence until its first take: nothing of the
    // dry input leaks through.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (out.getSample (channel, i), 0.0f) << channel << " " << i;
}

TEST (DecimatorSignal, SwitchingToBypassSettlesOnTheDrySignal)
{
    for (double rate : { 44100.0, 96000.0 })
    {
        DecimatorRig rig (rate, 512);
        rig.set ("DECIMATOR", 0.5f);
        rig.set ("DECIMATOR_DITHER", 0.3f);
        rig.fresh();
        rig.render (4, music);

        rig.set ("DECIMATOR_BYPASS", 1.0f);
        const int settle = settleBlocks (rate, 512);
        // Read before the render, since it must be the absolute index of the first sample in out
        // for equalsInput() to recompute the right input.
        const auto start = rig.samplesRendered;
        const auto out = rig.render (settle + 10, music);

        // A crossfade, not a jump: the wet signal is still heard through the eight smoothing blocks.
        for (int block = 0; block < 8; ++block)
        {
            // equalsInput() compares up to the end of its buffer, so a single block has to be
            // copied out to be judged alone.
            juce::AudioBuffer<float> one (2, 512);
            for (int channel = 0; channel < 2; ++channel)
                one.copyFrom (channel, 0, out, channel, block * 512, 512);
            EXPECT_FALSE (equalsInput (one, 0, 512, start + block * 512)) << rate << " block " << block;
        }
        EXPECT_TRUE (equalsInput (out, settle, 512, start)) << rate;

        // Back on: the section is heard again once settled (runs of held samples).
        rig.set ("DECIMATOR_BYPASS", 0.0f);
        // The probe's values differ from sample to sample, so equal neighbours in the output can
        // only come from the hold.
        const auto back = rig.render (settle + 10, distinctProbe);
        const auto runs = runLengths (back, 0, settle * 512);
        // The minimum of an empty list must not be dereferenced, so the test stops here if no runs
        // were found.
        ASSERT_FALSE (runs.empty());
        // Dry samples would give runs of length 1. The shortest run must be the hold length
        // rounded up, so no shorter runs may be mixed in.
        EXPECT_EQ (*std::min_element (runs.begin(), runs.end()), (int) std::ceil (holdSamples (0.5, rate)));
    }
}

TEST (DecimatorSignal, PreparationSnapsAPendingBypassCrossfade)
{
    DecimatorRig rig;
    rig.set ("DECIMATOR", 0.5f);
    auto& section = rig.fresh();
    rig.render (3, music);

    rig.set ("DECIMATOR_BYPASS", 1.0f);
    rig.render (2, music); // half-way through the crossfade
    // Only two of the eight smoothing blocks have passed. Left to itself the crossfade would need
    // many more than the four blocks rendered below, so an exact match from the first sample shows
    // that prepare() finished it.
    section.prepare ((float) rig.rate, (float) rig.blockSize);

    const auto start = rig.samplesRendered;
    const auto out = rig.render (4, music);
    EXPECT_TRUE (equalsInput (out, 0, 512, start));
}

TEST (DecimatorSignal, SaturationLeavesTheSoundUnchanged)
{
    DecimatorRig plain, saturated;
    for (auto* rig : { &plain, &saturated })
    {
        rig->set ("DECIMATOR", 0.4f);
        rig->set ("DECIMATOR_JITTER", 0.6f);
        rig->set ("DECIMATOR_DITHER", 0.5f);
        rig->set ("DECIMATOR_BITREDUX", 0.3f);
        rig->set ("DECIMATOR_BITREDUX_CRUNCH", 0.4f);
        rig->set ("DECIMATOR_DC", 1.0f);
    }
    saturated.set ("DECIMATOR_SATURATOR", 1.0f);

    for (auto* rig : { &plain, &saturated })
    {
        auto& section = rig->fresh();
        // Jitter and dither draw random numbers, so both rigs need the same seeds or they would
        // differ without any effect of the saturator.
        section.sampleAndHold.jitterRandom.setSeed (21);
        section.ditherNoise.noiseRandom.setSeed (22);
    }

    const auto a = plain.render (40, music);
    const auto b = saturated.render (40, music);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ (a.getSample (channel, i), b.getSample (channel, i)) << channel << " " << i;

    // Two silent outputs would also be equal; this makes sure there was sound to compare.
    EXPECT_GT (rms (a, 0), 0.05);
}

TEST (DecimatorSignal, ThroughTheProcessorSilenceInGivesSilenceOut)
{
    ProcessorHarness harness;
    harness.set ("DECIMATOR_DITHER", 1.0f);
    harness.set ("DECIMATOR_BITREDUX_CRUNCH", 1.0f);
    harness.set ("DECIMATOR_JITTER", 1.0f);
    harness.set ("DECIMATOR", 0.3f);

    const auto out = harness.render (40, 512, [] (int, int64_t) { return 0.0f; });
    // Repeats the silence check through the whole processor, again without tolerance.
    EXPECT_EQ (peak (out), 0.0f);
}
