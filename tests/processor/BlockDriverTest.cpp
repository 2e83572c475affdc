/*
 * Checks the processor's master stages (levels, pre-amp, soft clipper, mix, pan, final clip) and
 * the way blocks of various lengths are run. Most tests take a harness with the effect sections
 * bypassed, set parameters and read samples of the output, so a ratio of output to input is the
 * gain itself. Order decides what is measured: a level set before prepare() applies from the first
 * sample, while one set after it moves in steps over the next four blocks. Expected ramps are
 * therefore counted in blocks, not in time.
 */
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using KestraniTest::ProcessorHarness;

namespace
{
constexpr int blockSize = 256;

/** A harness with every effect section bypassed from the start, so the master stages alone act. */
std::unique_ptr<ProcessorHarness> masterOnly (double rate = 44100.0)
{
    auto harness = std::make_unique<ProcessorHarness> (rate, blockSize);
    // Has to come before prepare(): the other way round, the sections would still be crossfading
    // during the first blocks and would colour the gain readings.
    harness->bypassAllSections();
    harness->prepare (rate, blockSize); // snaps every crossfade to its bypass state
    return harness;
}

/** One block of a constant level on both channels; returns the output block. */
juce::AudioBuffer<float> constantBlock (ProcessorHarness& harness, float level, int length = blockSize)
{
    // A length of 0 gives a block without samples, as the empty-block test needs; its result must
    // not be indexed.
    juce::AudioBuffer<float> buffer (2, length);
    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), level, length);
    harness.process (buffer);
    return buffer;
}

// Needs a positive ratio: 15.849 gives 24 dB, but 0 gives minus infinity and a negative ratio NaN.
double toDecibels (double gain) { return 20.0 * std::log10 (gain); }
} // namespace

TEST (BlockDriver, LevelLawMapsInputAndOutputLevels)
{
    // The gains lie on two straight lines in decibels that meet at 0.75, which is unity. Below it
    // the slope is 80 dB per unit (0.5 gives 80 * -0.25 = -20 dB, gain 0.1), above it 96 dB per
    // unit (0.9 gives 96 * 0.15 = 14.4 dB, gain 5.248). The bottom is -60 dB, not silence.
    struct Case { float value; double gain; };
    const Case cases[] = { { 0.0f, 0.001 }, { 0.25f, 0.01 }, { 0.5f, 0.1 }, { 0.7f, 0.631 },
                           { 0.75f, 1.0 }, { 0.9f, 5.248 }, { 1.0f, 15.849 } };

    // The level not under test stays at its default of 0.75, so the ratio belongs to one control
    // alone.
    for (const char* id : { "MSTR_IN", "MSTR_OUT" })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (id) + " = " + juce::String (c.value));
            auto harness = masterOnly();
            harness->set (id, c.value);
            // Ends the ramp towards the new level, so that even sample 0 of the next block has the
            // final gain.
            harness->prepare (44100.0, blockSize);

            const float input = 0.01f;
            const auto out = constantBlock (*harness, input);
            EXPECT_NEAR (out.getSample (0, blockSize - 1) / input, c.gain, c.gain * 2.0e-3);
            EXPECT_NEAR (out.getSample (1, 0) / input, c.gain, c.gain * 2.0e-3);
        }
}

TEST (BlockDriver, LevelChangeRampsOverFourBlocksInSixDecibelSteps)
{
    auto harness = masterOnly();
    constantBlock (*harness, 0.01f);

    harness->set ("MSTR_IN", 1.0f);
    // Going from 0.75 to 1.0 is 0 to 24 dB, a quarter of it per block; the fifth entry shows that
    // the level then stays put.
    const double expected[] = { 6.0, 12.0, 18.0, 24.0, 24.0 };

    for (double dB : expected)
    {
        const auto out = constantBlock (*harness, 0.01f);
        // One gain for the whole block: first and last sample agree.
        EXPECT_NEAR (toDecibels (out.getSample (0, 0) / 0.01), dB, 0.01);
        EXPECT_NEAR (toDecibels (out.getSample (0, blockSize - 1) / 0.01), dB, 0.01);
    }
}

TEST (BlockDriver, SoftClipperIsTanhOfThePreAmplifiedSignal)
{
    struct Case { float preAmp; float input; };
    const Case cases[] = { { 0.0f, 1.0f }, { 0.0f, -0.5f }, { 1.0f, 0.01f }, { 0.5f, 0.1f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.preAmp);
        auto harness = masterOnly();
        harness->set ("MSTR_SOFTCLIP", 1.0f);
        harness->set ("MSTR_SOFTCLIP_SLDR", c.preAmp);
        harness->prepare (44100.0, blockSize);

        const auto out = constantBlock (*harness, c.input);
        // The slider spans 24 dB: 0.5 gives 12 dB, a factor of 3.981, so an input of 0.1 comes out
        // as tanh (0.398) = 0.378.
        const double gain = std::pow (10.0, c.preAmp * 24.0 / 20.0);
        EXPECT_NEAR (out.getSample (0, 10), std::tanh (gain * c.input), 1.0e-5);
    }

    // The familiar figure: a full-scale sample through the clipper at unity pre-gain.
    auto harness = masterOnly();
    harness->set ("MSTR_SOFTCLIP", 1.0f);
    harness->prepare (44100.0, blockSize);
    EXPECT_NEAR (constantBlock (*harness, 1.0f).getSample (1, 0), 0.7616f, 1.0e-4f);
}

// The pre-amp's smoother advances only while the clipper runs. Six blocks with the clipper off
// would be enough to finish a four-block ramp, yet after switching it on again the gain starts at
// 6 dB, not at 24.
TEST (BlockDriver, PreAmpHoldsItsRampWhileTheClipperIsOff)
{
    auto harness = masterOnly();
    harness->set ("MSTR_SOFTCLIP", 1.0f);
    harness->prepare (44100.0, blockSize);
    constantBlock (*harness, 0.01f);

    harness->set ("MSTR_SOFTCLIP", 0.0f);
    harness->set ("MSTR_SOFTCLIP_SLDR", 1.0f);
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ (constantBlock (*harness, 0.01f).getSample (0, 0), 0.01f); // clipper off: untouched

    harness->set ("MSTR_SOFTCLIP", 1.0f);
    const double expectedDb[] = { 6.0, 12.0, 18.0, 24.0 };
    for (double dB : expectedDb)
    {
        const auto out = constantBlock (*harness, 0.01f);
        // atanh undoes the clipper's tanh and leaves the pre-amp gain alone.
        EXPECT_NEAR (toDecibels (std::atanh ((double) out.getSample (0, 0)) / 0.01), dB, 0.05);
    }
}

TEST (BlockDriver, BypassAndZeroMixReturnTheBlockAsItArrived)
{
    for (const char* mode : { "bypass", "mix" })
    {
        SCOPED_TRACE (mode);
        auto harness = masterOnly();
        harness->set ("MSTR_IN", 1.0f); // +24 dB: the processed path differs clearly from the dry one
        harness->prepare (44100.0, blockSize);

        auto sine = [] (int channel, int64_t i) { return 0.1f * (float) std::sin (0.01 * (double) i + channel); };
        auto processed = harness->render (2, blockSize, sine);
        // The peak is about 0.1 * 15.849 = 1.58. Without this check the comparison below could
        // pass on a processor that never changed the signal.
        EXPECT_GT (KestraniTest::peak (processed), 1.0f);

        if (juce::String (mode) == "bypass")
            harness->set ("BYPASS", 1.0f);
        else
            harness->set ("MSTR_MIX", 0.0f);

        // Four blocks of smoothing plus the mixer's own 50 ms gain ramp.
        const int settleBlocks = 4 + (int) std::ceil (0.05 * 44100.0 / blockSize) + 1;
        // 50 ms are 2205 samples, 8.6 blocks rounded up to 9, so 4 + 9 + 1 = 14 blocks go by
        // unchecked.
        harness->render (settleBlocks, blockSize, sine);

        // Read before the next render advances it: the generator gets a running sample index, so
        // the expected sine starts here, not at 0.
        const auto start = harness->samplesRendered;
        const auto settled = harness->render (4, blockSize, sine);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < settled.getNumSamples(); ++i)
                ASSERT_NEAR (settled.getSample (channel, i), sine (channel, start + i), 1.0e-6f);
    }
}

TEST (BlockDriver, FinalClipHoldsEverySampleWithinFiftyTwo)
{
    auto harness = masterOnly();
    harness->set ("MSTR_IN", 1.0f);
    harness->set ("MSTR_OUT", 1.0f);
    harness->prepare (44100.0, blockSize);

    // A square wave with 50 samples per half period. Both levels at +24 dB multiply it by about
    // 251, far beyond the limit, so the extremes must equal 52 exactly.
    const auto out = harness->render (4, blockSize, [] (int, int64_t i) { return (i / 50) % 2 == 0 ? 1.0f : -1.0f; });
    float low = 0.0f, high = 0.0f;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < out.getNumSamples(); ++i)
        {
            low = std::min (low, out.getSample (channel, i));
            high = std::max (high, out.getSample (channel, i));
        }

    EXPECT_EQ (high, 52.0f);
    EXPECT_EQ (low, -52.0f);
}

TEST (BlockDriver, PanFollowsJucesLinearRule)
{
    struct Case { float pan; float left; float right; };
    // Left is 1 - pan and right is 1 + pan: the centre passes at unity and a hard pan doubles one
    // side.
    const Case cases[] = { { 0.0f, 1.0f, 1.0f }, { 1.0f, 0.0f, 2.0f }, { -1.0f, 2.0f, 0.0f }, { 0.5f, 0.5f, 1.5f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.pan);
        auto harness = masterOnly();
        harness->set ("MSTR_PAN", c.pan);
        harness->prepare (44100.0, blockSize);

        constantBlock (*harness, 0.1f);
        const auto out = constantBlock (*harness, 0.1f);
        EXPECT_NEAR (out.getSample (0, blockSize - 1), 0.1f * c.left, 1.0e-5f);
        EXPECT_NEAR (out.getSample (1, blockSize - 1), 0.1f * c.right, 1.0e-5f);
    }
}

TEST (BlockDriver, BlocksLongerThanPreparedAreRunAsSmallerBlocks)
{
    // Defaults (all sections as shipped) are deterministic, so two instances must agree exactly.
    ProcessorHarness large (44100.0, 512);
    ProcessorHarness small (44100.0, 512);
    for (auto* harness : { &large, &small })
    {
        harness->set ("FILTER_CUTOFF", 0.5f);
        harness->set ("MSTR_IN", 0.9f);
        harness->prepare (44100.0, 512);
    }

    auto saw = [] (int channel, int64_t i) { return 0.4f * (float) ((i + channel * 7) % 97) / 97.0f - 0.2f; };
    // Both calls render 8192 samples of the same input. Smoothers step once per block, so the
    // results agree bit for bit only if each block of 4096 is run as eight of 512.
    const auto fromLarge = large.render (2, 4096, saw);
    const auto fromSmall = small.render (16, 512, saw);

    ASSERT_EQ (fromLarge.getNumSamples(), fromSmall.getNumSamples());
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < fromLarge.getNumSamples(); ++i)
            ASSERT_EQ (fromLarge.getSample (channel, i), fromSmall.getSample (channel, i)) << "sample " << i;
}

TEST (BlockDriver, EmptyBlocksStillAdvanceTheSmoothers)
{
    auto harness = masterOnly();
    constantBlock (*harness, 0.01f);
    harness->set ("MSTR_IN", 1.0f);

    // The four empty blocks use up the four 6 dB steps; if they were skipped, the next block would
    // read 6 dB instead of 24.
    for (int i = 0; i < 4; ++i)
        constantBlock (*harness, 0.0f, 0);

    EXPECT_NEAR (toDecibels (constantBlock (*harness, 0.01f).getSample (0, 0) / 0.01), 24.0, 0.01);
}

TEST (BlockDriver, PreparingAgainEndsPendingRamps)
{
    auto harness = masterOnly();
    constantBlock (*harness, 0.01f);
    harness->set ("MSTR_OUT", 0.5f);
    constantBlock (*harness, 0.01f); // ramp under way
    // The ramp from unity to 0.5 (-20 dB, gain 0.1) has had one block only; preparing again must
    // jump to its end, here at a new sample rate too.
    harness->prepare (48000.0, blockSize);
    EXPECT_NEAR (constantBlock (*harness, 0.01f).getSample (0, 0) / 0.01f, 0.1f, 1.0e-4f);
}

TEST (BlockDriver, UnpreparedProcessorPassesAudioThrough)
{
    // processBlock() is called here without any prepareToPlay() before it. The channels hold
    // different values, so swapping or mixing them would show as well.
    TemplateProcessor processor;
    juce::AudioBuffer<float> buffer (2, 64);
    for (int i = 0; i < 64; ++i)
    {
        buffer.setSample (0, i, 0.25f);
        buffer.setSample (1, i, -0.5f);
    }

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getSample (0, 63), 0.25f);
    EXPECT_EQ (buffer.getSample (1, 0), -0.5f);
}
