#include "engine/BitCrusher.h"
#include "engine/DecimatorRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using Halvoren::BitCrusher;

namespace
{
/** Crushes `numSamples` samples from `generator` (same on both channels) in blocks of `blockSize`. */
std::vector<float> crush (BitCrusher& crusher, int numSamples, const std::function<float (int)>& generator,
                          int blockSize = 512)
{
    std::vector<float> out;
    juce::AudioBuffer<float> buffer (2, blockSize);

    for (int done = 0; done < numSamples; done += blockSize)
    {
        const int length = std::min (blockSize, numSamples - done);
        for (int i = 0; i < length; ++i)
        {
            buffer.setSample (0, i, generator (done + i));
            buffer.setSample (1, i, generator (done + i));
        }

        auto block = juce::dsp::AudioBlock<float> (buffer).getSubBlock (0, (size_t) length);
        crusher.process (block);

        for (int i = 0; i < length; ++i)
        {
            EXPECT_EQ (buffer.getSample (1, i), buffer.getSample (0, i)) << "channels differ at " << done + i;
            out.push_back (buffer.getSample (0, i));
        }
    }

    return out;
}

BitCrusher makeCrusher (float bitReduction, float crunch, bool dc, float rate = 44100.0f)
{
    BitCrusher crusher;
    crusher.prepare (rate);
    crusher.bitReduction = bitReduction;
    crusher.crunch = crunch;
    crusher.dcOn = dc ? 1.0f : 0.0f;
    return crusher;
}
} // namespace

TEST (BitCrusher, StepTwoSilencesEverythingBetweenMinusTwoAndTwo)
{
    auto crusher = makeCrusher (1.0f, 0.0f, false);
    const auto out = crush (crusher, 4410, [] (int i) { return 1.999f * std::sin (0.05f * (float) i); });

    EXPECT_EQ (*std::min_element (out.begin(), out.end()), 0.0f);
    EXPECT_EQ (*std::max_element (out.begin(), out.end()), 0.0f);
}

TEST (BitCrusher, FinestStepTruncatesTowardZero)
{
    // At no reduction the step is 2^-14: every output is a multiple of it, never further from
    // zero than the input and never a whole step away from it.
    auto crusher = makeCrusher (0.0f, 0.0f, false);
    const auto input = [] (int i) { return 0.9f * std::sin (0.0123f * (float) i) + 0.01f * std::cos (0.7f * (float) i); };
    const auto out = crush (crusher, 20000, input);

    const double step = 1.0 / 16384.0;
    double largestError = 0.0;

    for (size_t i = 0; i < out.size(); ++i)
    {
        const double x = input ((int) i), y = out[i];
        const double steps = y / step;

        ASSERT_NEAR (steps, std::round (steps), 1.0e-3) << i;
        ASSERT_LE (std::abs (y), std::abs (x)) << i;
        ASSERT_LT (std::abs (x - y), step) << i;
        largestError = std::max (largestError, std::abs (x - y));
    }

    EXPECT_GT (largestError, 0.9 * step) << "the input should exercise the whole step";
}

TEST (BitCrusher, CrunchAndDcTermsStayWithinATenth)
{
    // A loud signal with the coarsest step: only the two terms are left, each limited to 0.1.
    for (bool dc : { false, true })
    {
        auto crusher = makeCrusher (1.0f, 1.0f, dc);
        const auto out = crush (crusher, 44100 * 3, [] (int i) { return 1.5f * std::sin (0.002f * (float) i); });

        const float limit = dc ? 0.2f : 0.1f;
        const auto [low, high] = std::minmax_element (out.begin(), out.end());

        EXPECT_GE (*low, -limit - 1.0e-6f) << dc;
        EXPECT_LE (*high, limit + 1.0e-6f) << dc;
        EXPECT_GT (*high, 0.99f * limit) << dc;
        EXPECT_LT (*low, -0.99f * limit) << dc;
    }
}

TEST (BitCrusher, CrunchDepthScalesTheRingModulation)
{
    // 0.05 of DC with a step of 1/4: the quantised part is 0, leaving depth x 0.05 x carrier.
    for (float depth : { 0.25f, 0.5f, 1.0f })
    {
        auto crusher = makeCrusher (0.8f, depth, false);
        const auto out = crush (crusher, 44100, [] (int) { return 0.05f; });

        const auto [low, high] = std::minmax_element (out.begin(), out.end());
        EXPECT_NEAR (*high, 0.05f * depth, 1.0e-4f) << depth;
        EXPECT_NEAR (*low, -0.05f * depth, 1.0e-4f) << depth;
    }
}

TEST (BitCrusher, CarrierRunsOnAcrossBlocks)
{
    auto whole = makeCrusher (0.4f, 1.0f, true);
    auto split = makeCrusher (0.4f, 1.0f, true);
    const auto input = [] (int i) { return 0.3f * std::sin (0.03f * (float) i); };

    const auto reference = crush (whole, 8192, input, 8192);
    const auto pieces = crush (split, 8192, input, 61);

    ASSERT_EQ (pieces.size(), reference.size());
    for (size_t i = 0; i < reference.size(); ++i)
        ASSERT_EQ (pieces[i], reference[i]) << i;
}

TEST (BitCrusher, FinestStepPutsTheCarrierAt16384Hz)
{
    // At 44.1 kHz that is above a quarter of the rate, where the carrier becomes a plain sine;
    // at 96 kHz it stays the cosine. Either way the ring modulation sits at 16384 Hz.
    for (float rate : { 44100.0f, 96000.0f })
    {
        auto crusher = makeCrusher (0.0f, 1.0f, false, rate);
        const auto out = crush (crusher, (int) rate / 4, [] (int) { return 0.05f; });

        const double hz = KestraniTest::oscillationHz (out.data(), 0, (int) out.size(), rate);
        EXPECT_NEAR (hz, 16384.0, 0.002 * 16384.0) << rate;
    }
}
