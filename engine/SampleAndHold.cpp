/*
 * Repeats taken samples in place, for runs set by one hold length. In each block updateJitter()
 * may redraw an offset, updateHoldLength() turns the control and that offset into a length, and
 * process() applies one of three patterns. The patterns share the held samples and runLength, so a
 * run cut by a block's end carries on in the next.
 */
#include "engine/SampleAndHold.h"

namespace Halvoren
{
namespace
{
// Hold time at the longest setting (main control 0), on top of the shortest hold below.
constexpr double holdRangeSeconds = 0.005;
constexpr double shortestHoldSeconds = 0.00005;

// A draw comes every 2 to 61 blocks; more jitter shortens the wait and widens the offset.
constexpr float jitterFixedInterval = 10.0f;
constexpr float jitterFreeInterval = 50.0f;
constexpr float jitterMaximumOffset = 0.05f;
} // namespace

SampleAndHold::SampleAndHold()
{
    jitterRandom.setSeedRandomly();
}

void SampleAndHold::updateJitter() noexcept
{
    const float count = jitterCounter;
    jitterCounter = count + 1.0f;

    // The test uses the count before its increment: after a draw, a threshold of 0 draws again on
    // the second call, one just under 60 on the sixty-first.
    if (count > jitterThreshold)
    {
        const float r1 = jitterRandom.nextFloat();
        const float r2 = jitterRandom.nextFloat();
        const float r3 = jitterRandom.nextFloat();

        jitterThreshold = jitterFixedInterval * r1 + jitterFreeInterval * (1.0f - jitter) * r2;
        jitterOffset = jitterMaximumOffset * jitter * r3;
        jitterCounter = 0.0f;
    }
}

void SampleAndHold::updateHoldLength (float decimation, float sampleRate, float rateFactor) noexcept
{
    // The range scales with the rate twice, once through rateFactor: the longest hold is
    // 1049.7 samples at 96 kHz.
    const float amount = (1.0f - decimation) - jitterOffset;
    // At 44.1 kHz, without jitter, control 0 gives 220.5 + 2.205 = 222.705 samples and control 1
    // gives 2.205. An offset of 0.04 at control 1 gives -6.615, at which every pattern settles
    // into taking each sample.
    holdLength = (float) ((double) (amount * rateFactor * sampleRate) * holdRangeSeconds
                          + (double) sampleRate * shortestHoldSeconds);
}

void SampleAndHold::process (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numChannels = block.getNumChannels();

    if (numChannels == 0 || block.getNumSamples() == 0)
        return;

    auto* left = block.getChannelPointer (0);
    auto* right = numChannels > 1 ? block.getChannelPointer (1) : nullptr;
    const auto numSamples = block.getNumSamples();

    switch (holdMode)
    {
        case swamped: processSwamped (left, right, numSamples); break;
        case soup:    processSoup (left, right, numSamples); break;
        case aliased:
        default:      processAliased (left, right, numSamples); break;
    }
}

void SampleAndHold::take (float* left, float* right, size_t index) noexcept
{
    heldSample[0] = left[index];

    if (right != nullptr)
        heldSample[1] = right[index];
}

void SampleAndHold::hold (float* left, float* right, size_t index) const noexcept
{
    left[index] = heldSample[0];

    if (right != nullptr)
        right[index] = heldSample[1];
}

void SampleAndHold::processAliased (float* left, float* right, size_t numSamples) noexcept
{
    for (size_t i = 0; i < numSamples; ++i)
    {
        // A length of 2.205 takes every third sample, since the count must reach 3.
        if (holdLength <= (float) runLength)
        {
            take (left, right, i);
            runLength = 1;
        }
        else
        {
            hold (left, right, i);
            ++runLength;
        }
    }
}

void SampleAndHold::processSwamped (float* left, float* right, size_t numSamples) noexcept
{
    for (size_t i = 0; i < numSamples; ++i)
    {
        if (runIndex < runLength)
        {
            hold (left, right, i);
            ++runIndex;
        }
        else
        {
            take (left, right, i);
            // Runs grow by one until one reaches holdLength, then restart: 2.205 gives 1, 2, 3, 1,
            // 2, 3.
            runLength = (float) runLength >= holdLength ? 1 : runLength + 1;
            runIndex = 1;
        }
    }
}

void SampleAndHold::processSoup (float* left, float* right, size_t numSamples) noexcept
{
    for (size_t i = 0; i < numSamples; ++i)
    {
        if (runIndex < runLength)
        {
            hold (left, right, i);
            ++runIndex;
            continue;
        }

        take (left, right, i);

        if (rising)
        {
            if (holdLength <= (float) runLength)
                rising = false;

            ++runLength;
        }

        runIndex = 1;

        // Also on the take that has just turned the climb round: the top run repeats once.
        if (! rising)
        {
            // Tested before the decrement, so runLength falls through 0 to -1 before the climb
            // resumes. Those runs still output their taken sample: 2.205 gives 1, 2, 3, 3, 2, 1,
            // then three more single samples before the next climb.
            if (runLength < 1)
                rising = true;

            --runLength;
        }
    }
}
} // namespace Halvoren
