#pragma once

#include "engine/CrossfadeMixer.h"
#include "engine/ExactlyEqual.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

namespace Halvoren
{
/**
    The smoothed crossfade of a bypass (and of the master mix): a linear smoother advanced once
    per block gives a mixer with JUCE's linear rule its wet proportion. Wet 1: the stage is
    heard; wet 0: its input passes. The owner keeps the smoother and the mixer; these calls set
    them up and drive them, so that every stage does it the same way.
*/
class SmoothedCrossfade
{
public:
    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    using Mixer = CrossfadeMixer;

    /** The wet proportion a bypass choice asks for: 1 for index 0, else 0. */
    static float wetFor (int bypassChoice) noexcept { return bypassChoice == 0 ? 1.0f : 0.0f; }

    /** Preparation thread: snaps the smoother (a ramp of `numBlocks` steps) and the mixer's
        own gains to `wet`, so that no ramp from an earlier proportion is heard. */
    static void prepare (Smoother& smoother, Mixer& mixer, const juce::dsp::ProcessSpec& spec, int numBlocks, float wet);

    /** Audio thread, once per block: aims the smoother at `wet`, advances it one step and gives
        the mixer the result. A new aim mid-ramp starts a full ramp from where it stands. */
    static void advance (Smoother& smoother, Mixer& mixer, float wet) noexcept
    {
        // Settled on this aim, the last step already gave the mixer the target: another would
        // give it the same proportion again, which changes nothing.
        if (! smoother.isSmoothing() && exactlyEqual (smoother.getTargetValue(), wet))
            return;

        smoother.setTargetValue (wet);
        mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, smoother.getNextValue()));
    }
};
} // namespace Halvoren
