#pragma once

#include "engine/ExactlyEqual.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

namespace Halvoren
{
/**
    juce::dsp::Panner with the linear rule, in place on a stereo block, giving the same floats:
    each channel's gain a juce::SmoothedValue ramped over 50 ms as the JUCE panner ramps its own.
    A settled gain of exactly 1 (the centre) leaves its channel untouched, since x * 1 is x;
    the JUCE panner still copies the block onto itself and multiplies both channels.
    Real-time safe after prepare().
*/
class LinearPanner
{
public:
    LinearPanner();

    /** Takes the sample rate and snaps both gains to the current pan. */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Snaps both gains to the current pan. */
    void reset();

    /** -1 is hard left, 1 hard right; limited to that range. The gains ramp to it. */
    void setPan (float newPan) noexcept
    {
        // The gains aim at the law's values for `pan` already (from construction on): the same
        // pan again would give them the targets they have, which changes nothing.
        const float limited = juce::jlimit (-1.0f, 1.0f, newPan);

        if (exactlyEqual (limited, pan))
            return;

        pan = limited;
        update();
    }

    /** Applies the gains to a two-channel block; any other block is left alone. */
    void process (juce::dsp::AudioBlock<float>& block) noexcept;

private:
    void update() noexcept;

    juce::SmoothedValue<float> leftVolume, rightVolume;
    double sampleRate = 44100.0;
    float pan = 0.0f;
};
} // namespace Halvoren
