#pragma once

#include <juce_dsp/juce_dsp.h>

namespace Halvoren
{
/**
    The levels the modulation slots measure in one block, each taken once. Both slots' envelope
    and follower measure either the main or the detector block (often the same one), and neither
    block changes while the slots run, so one measurement serves all four.

    Lives on the audio thread's stack for one block; it refers to the blocks, it does not copy them.
*/
class BlockLevels
{
public:
    BlockLevels (const juce::dsp::AudioBlock<float>& mainBlock, const juce::dsp::AudioBlock<float>& detectorBlock) noexcept;

    /** EnvelopeFollower::measureLevel of the detector block when `sidechain`, else of the main
        block. Inline, as it is asked four times per block and measures at most twice. */
    float of (bool sidechain) noexcept
    {
        const int index = sidechain && ! sameBlock ? 1 : 0;

        if (! measured[index])
            measure (index);

        return levels[index];
    }

private:
    void measure (int index) noexcept;

    const juce::dsp::AudioBlock<float>& main;
    const juce::dsp::AudioBlock<float>& detector;
    const bool sameBlock;
    float levels[2] { 0.0f, 0.0f };
    bool measured[2] { false, false };
};
} // namespace Halvoren
