/*
 * Measures a block's level on the first request and keeps it, under index 0 for the main block and
 * index 1 for a detector that views other memory.
 */
#include "engine/BlockLevels.h"

#include "engine/EnvelopeFollower.h"

namespace Halvoren
{
namespace
{
bool sameView (const juce::dsp::AudioBlock<float>& a, const juce::dsp::AudioBlock<float>& b) noexcept
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    // Addresses are compared, not samples: equal contents in separate buffers still count as two
    // blocks.
    for (size_t channel = 0; channel < a.getNumChannels(); ++channel)
        if (a.getChannelPointer (channel) != b.getChannelPointer (channel))
            return false;

    return true;
}
} // namespace

BlockLevels::BlockLevels (const juce::dsp::AudioBlock<float>& mainBlock,
                          const juce::dsp::AudioBlock<float>& detectorBlock) noexcept
    : main (mainBlock), detector (detectorBlock), sameBlock (sameView (mainBlock, detectorBlock))
{
}

void BlockLevels::measure (int index) noexcept
{
    levels[index] = EnvelopeFollower::measureLevel (index == 1 ? detector : main);
    measured[index] = true;
}
} // namespace Halvoren
