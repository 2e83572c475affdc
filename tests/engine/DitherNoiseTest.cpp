/*
 * Runs DitherNoise directly on small buffers and checks the noise it adds in place: uniform, never
 * below the signal, and scaled by each channel's RMS over the block. The first tests gather
 * statistics over many seeded blocks of constant level, where RMS and magnitude are the same. The
 * later ones cover zero amount, silence, uneven and empty blocks, and the last rebuilds the noise
 * sample by sample from a second generator with the same seed. The amount and the seed are set
 * before process() is called.
 */
#include "engine/DitherNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using Halvoren::DitherNoise;

namespace
{
// The mean is a double because it first serves as the running sum of tens of thousands of samples.
struct Levels
{
    double mean = 0.0;
    float minimum = 1.0e9f, maximum = -1.0e9f;
};

/** Dithers `numBlocks` blocks of constant levels and gathers each channel's statistics. */
std::vector<Levels> ditherConstant (DitherNoise& dither, float left, float right, int numBlocks, int blockSize)
{
    std::vector<Levels> levels (2);
    juce::AudioBuffer<float> buffer (2, blockSize);

    for (int b = 0; b < numBlocks; ++b)
    {
        // Refilled for each block because process() writes into the same memory. Otherwise the
        // noise of one block would raise the RMS of the next and the statistics would drift
        // upward.
        juce::FloatVectorOperations::fill (buffer.getWritePointer (0), left, blockSize);
        juce::FloatVectorOperations::fill (buffer.getWritePointer (1), right, blockSize);

        juce::dsp::AudioBlock<float> block (buffer);
        dither.process (block);

        for (int channel = 0; channel < 2; ++channel)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const float x = buffer.getSample (channel, i);
                levels[(size_t) channel].mean += x;
                levels[(size_t) channel].minimum = std::min (levels[(size_t) channel].minimum, x);
                levels[(size_t) channel].maximum = std::max (levels[(size_t) channel].maximum, x);
            }
        }
    }

    // Divides by the samples of all blocks together; the cast makes the product a double before it
    // can overflow an int.
    for (auto& level : levels)
        level.mean /= (double) numBlocks * blockSize;

    return levels;
}

/** The documented peak of the noise at full dither, relative to the block RMS (+9 dB). */
constexpr double fullAmountPeakRatio = 2.8184;
} // namespace

TEST (DitherNoise, OneSidedUniformNoiseScaledByEachChannelsLevel)
{
    // The amounts must be listed in rising order: each ratio has to exceed the one before, and the
    // check after the loop relies on the last being that of amount 1.0. The expected ratios are
    // about 0.111, 0.839 and 2.818.
    double previousRatio = 0.0;

    for (float amount : { 0.1f, 0.5f, 1.0f })
    {
        DitherNoise dither;
        dither.noiseRandom.setSeed (1234);
        dither.amount = amount;

        const float inputs[] { 0.5f, -0.2f };
        const auto levels = ditherConstant (dither, inputs[0], inputs[1], 40, 1024);

        // A constant block's RMS is its magnitude: the noise's peak over it, measured on the
        // left channel, must scale the right channel's noise by its own level.
        const double ratio = (levels[0].maximum - inputs[0]) / std::abs (inputs[0]);
        EXPECT_GT (ratio, previousRatio) << "more dither, more noise";
        previousRatio = ratio;

        for (int channel = 0; channel < 2; ++channel)
        {
            const float x = inputs[channel];
            // The ratio measured on the left predicts the right. At full amount, -0.2 is spread by
            // 2.818 x 0.2 = 0.564 and so ranges from -0.2 to about 0.364.
            const double span = ratio * std::abs (x);
            const auto& level = levels[(size_t) channel];

            // The noise lies in [0, peak) above the signal, spread evenly.
            EXPECT_GE (level.minimum, x) << "amount " << amount << " channel " << channel;
            // With 40 x 1024 draws per channel both ends of the range are closely approached,
            // which is what allows such narrow tolerances.
            EXPECT_LT (level.minimum, x + 0.01 * span);
            EXPECT_NEAR (level.maximum, x + span, 0.002 * span) << "amount " << amount << " channel " << channel;
            EXPECT_NEAR (level.mean, x + 0.5 * span, 0.01 * span) << "amount " << amount << " channel " << channel;
        }
    }

    EXPECT_NEAR (previousRatio, fullAmountPeakRatio, 0.01);
}

TEST (DitherNoise, FullAmountPeaksAtAboutTwoPointEightTimesTheRms)
{
    DitherNoise dither;
    dither.noiseRandom.setSeed (99);
    dither.amount = 1.0f;

    const auto levels = ditherConstant (dither, 0.1f, 0.1f, 20, 2048);
    // A fifth of the left level used above must give the same ratio: 0.1 peaks at about 0.382,
    // which is 0.282 above the signal.
    EXPECT_NEAR ((levels[0].maximum - 0.1f) / 0.1f, fullAmountPeakRatio, 0.01);
}

// No seed is needed, since any draw times an RMS of 0 is 0.
TEST (DitherNoise, SilenceStaysExactlySilent)
{
    for (float amount : { 0.0f, 0.37f, 1.0f })
    {
        DitherNoise dither;
        dither.amount = amount;

        const auto levels = ditherConstant (dither, 0.0f, 0.0f, 8, 512);
        for (const auto& level : levels)
        {
            EXPECT_EQ (level.minimum, 0.0f) << amount;
            EXPECT_EQ (level.maximum, 0.0f) << amount;
        }
    }
}

TEST (DitherNoise, ZeroAmountLeavesTheBlockUnchanged)
{
    DitherNoise dither;
    dither.amount = 0.0f;

    // 777 is not a multiple of four, so samples left over after groups of four are covered too.
    juce::AudioBuffer<float> buffer (2, 777), original (2, 777);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 777; ++i)
            original.setSample (channel, i, std::sin (0.01f * (float) i * (float) (channel + 1)));

    // The copy has its own memory, while the AudioBlock below refers to the buffer's, so process()
    // changes one and leaves the other for comparison.
    buffer.makeCopyOf (original);
    juce::dsp::AudioBlock<float> block (buffer);
    dither.process (block);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 777; ++i)
            ASSERT_EQ (buffer.getSample (channel, i), original.getSample (channel, i)) << channel << " " << i;
}

TEST (DitherNoise, LevelFollowsTheWholeBlockAndEachChannel)
{
    DitherNoise dither;
    dither.noiseRandom.setSeed (5);
    dither.amount = 1.0f;

    // Left: silent first half, 0.8 in the second, so the block RMS is 0.8 / sqrt 2 and even the
    // silent half gets noise. Right: silent throughout, so it gets none.
    constexpr int size = 4096;
    juce::AudioBuffer<float> buffer (2, size);
    // A new AudioBuffer is not zeroed, so the quiet half and the right channel must be cleared
    // before the loud half is filled in.
    buffer.clear();
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0) + size / 2, 0.8f, size / 2);

    juce::dsp::AudioBlock<float> block (buffer);
    dither.process (block);

    // The RMS is 0.8 / 1.414 = 0.566, so the noise reaches up to 2.818 x 0.566 = 1.594. A level
    // taken from smaller pieces of the block would leave the first half without noise.
    const double span = fullAmountPeakRatio * 0.8 / std::sqrt (2.0);
    float quietPeak = 0.0f;
    double quietMean = 0.0;
    for (int i = 0; i < size / 2; ++i)
    {
        const float x = buffer.getSample (0, i);
        EXPECT_GE (x, 0.0f);
        quietPeak = std::max (quietPeak, x);
        quietMean += x;
    }
    quietMean /= size / 2;

    EXPECT_LT (quietPeak, span * 1.0001);
    EXPECT_GT (quietPeak, 0.98 * span);
    EXPECT_NEAR (quietMean, 0.5 * span, 0.03 * span);

    // The loud left channel must add nothing to the right, whose own RMS is 0.
    for (int i = 0; i < size; ++i)
        ASSERT_EQ (buffer.getSample (1, i), 0.0f) << i;
}

TEST (DitherNoise, EmptyBlockTouchesNothing)
{
    DitherNoise dither;
    dither.noiseRandom.setSeed (3);
    dither.amount = 1.0f;

    juce::AudioBuffer<float> buffer (2, 16);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 0.5f, 16);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (1), -0.5f, 16);

    // A view of no samples into the filled buffer. An RMS over it would be 0 / 0, and any write
    // would land in samples that the loop below checks.
    auto empty = juce::dsp::AudioBlock<float> (buffer).getSubBlock (0, 0);
    dither.process (empty);

    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (buffer.getSample (0, i), 0.5f);
        EXPECT_EQ (buffer.getSample (1, i), -0.5f);
    }

    // No noise was drawn for it: the generator continues where a fresh one with the same seed starts.
    juce::Random reference (3);
    EXPECT_EQ (dither.noiseRandom.nextInt(), reference.nextInt());
}

// Exact values pin down the order of the draws, so changing how they are grouped must not change
// which draw goes to which sample.
TEST (DitherNoise, NoiseIsTheGeneratorsDrawsInSampleOrder)
{
    // Block lengths around the draws' grouping and chunking, mono and stereo.
    for (const int numChannels : { 1, 2 })
    {
        for (const int length : { 1, 3, 4, 5, 127, 128, 129, 300, 1000 })
        {
            DitherNoise dither;
            dither.noiseRandom.setSeed (4321 + length);
            dither.amount = 0.6f;

            juce::AudioBuffer<float> buffer (numChannels, length);
            for (int channel = 0; channel < numChannels; ++channel)
                for (int i = 0; i < length; ++i)
                    buffer.setSample (channel, i, 0.3f * std::sin (0.05f * (float) i + (float) channel));

            // Copies the untouched input, and so must come before process(). The expected noise is
            // then added to this copy.
            auto expected = buffer;
            juce::dsp::AudioBlock<float> block (buffer);
            dither.process (block);

            // What the block's noise is: each channel's RMS scale, then one nextFloat() per sample
            // and channel, channel 0 first.
            juce::Random reference (4321 + length);
            // 9 dB x 0.6 = 5.4 dB is a gain of 1.862, and times 0.6 that gives 1.117.
            const float gain = 0.6f * juce::Decibels::decibelsToGain (9.0f * 0.6f);
            float scale[2] {};
            for (int channel = 0; channel < numChannels; ++channel)
            {
                // Summed as a double and narrowed after the root. Another precision could change
                // the last bits of the scale, and the comparison below is exact.
                double sum = 0.0;
                for (int i = 0; i < length; ++i)
                    sum += (double) expected.getSample (channel, i) * (double) expected.getSample (channel, i);
                scale[channel] = gain * (float) std::sqrt (sum / (double) length);
            }
            // The scales are complete before any noise goes in, as it would change the RMS. With
            // samples outside and channels inside, a stereo block draws left 0, right 0, left 1,
            // right 1 and so on.
            for (int i = 0; i < length; ++i)
                for (int channel = 0; channel < numChannels; ++channel)
                    expected.getWritePointer (channel)[i] += reference.nextFloat() * scale[channel];

            for (int channel = 0; channel < numChannels; ++channel)
                for (int i = 0; i < length; ++i)
                    ASSERT_EQ (buffer.getSample (channel, i), expected.getSample (channel, i))
                        << numChannels << " channels, length " << length << ", sample " << i;

            // The seed is the generator's state, so equality means that exactly as many numbers
            // were drawn as needed. A stereo block of length 5 takes 10, and filling up a last
            // group of four would show here.
            EXPECT_EQ (dither.noiseRandom.getSeed(), reference.getSeed()) << numChannels << " channels, length " << length;
        }
    }
}
