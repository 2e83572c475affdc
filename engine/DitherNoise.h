#pragma once

#include "engine/LastValueCache.h"

#include <juce_core/juce_core.h>
#include <juce_dsp/juce_dsp.h>

namespace Halvoren
{
/**
    The decimator's dither: adds noise whose level follows each channel's RMS over the block.

    The noise is one-sided (zero or positive, never centred on zero), so it also lifts the
    signal a little; a silent block gets none. Real-time safe: no allocation, no lock.
*/
class DitherNoise
{
public:
    DitherNoise();

    /** Adds the noise to the first two channels of the block in place. The RMS of each channel
        is taken over the whole block before any noise is added. */
    void process (juce::dsp::AudioBlock<float>& block) noexcept;

    /** Source of the noise; seeded randomly. Tests may reseed it for repeatable noise. */
    juce::Random noiseRandom;

    /** The smoothed dither amount, 0..1; 0 leaves the block unchanged. At 1 the noise peaks
        at about 2.8 times the block RMS. */
    float amount = 0.0f;

private:
    /** The noise gain for the last amount. */
    LastValueCache noiseGain;
};
} // namespace Halvoren
