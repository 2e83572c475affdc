#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

namespace Halvoren
{
/**
    juce::dsp::DryWetMixer's linear crossfade without latency, with the same calls and the same
    results, in one pass over the block: the wet samples times the wet gain plus the dry ones
    times the dry gain, each gain a juce::SmoothedValue ramped over 50 ms exactly as the JUCE
    mixer ramps its own, and stepped per sample only while it ramps.

    Each pushDrySamples() is followed by a mixWetSamples() of the same length, as every section
    uses its mixer; the dry samples are kept for that one mix (no latency line, no FIFO). Only the
    linear rule is offered, the one the engine uses. Real-time safe after prepare().
*/
class CrossfadeMixer
{
public:
    CrossfadeMixer();

    /** Sizes the dry storage and snaps both gains to the current proportion. */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Snaps both gains to the current proportion. */
    void reset();

    /** The rule must be the linear one. */
    void setMixingRule (juce::dsp::DryWetMixingRule rule);

    /** 0 is all dry, 1 all wet; limited to that range. The gains ramp to it from where they are. */
    void setWetMixProportion (float newWetMixProportion);

    /** Keeps the block's samples (at most the prepared block size) as the next mix's dry signal. */
    void pushDrySamples (const juce::dsp::AudioBlock<const float>& drySamples) noexcept;
    void pushDrySamples (const juce::dsp::AudioBlock<float>& drySamples) noexcept;

    /** block = block x wet gain + dry x dry gain, in place. */
    void mixWetSamples (const juce::dsp::AudioBlock<float>& block) noexcept;

    /** Two crossfades in a row over one dry signal, `first`'s (only `first` is given the dry
        samples), then every sample limited to [-limit, limit], a NaN passing through: the floats
        of first.mixWetSamples, then second.mixWetSamples had it held the same dry samples, then
        the limit; in one pass over the block while neither mixer ramps. */
    static void mixInSeriesAndLimit (const juce::dsp::AudioBlock<float>& block, CrossfadeMixer& first,
                                     CrossfadeMixer& second, float limit) noexcept;

private:
    void update();
    template <typename Sample>
    void storeDry (const juce::dsp::AudioBlock<Sample>& drySamples) noexcept;
    void mixWetSamples (const juce::dsp::AudioBlock<float>& block, const juce::AudioBuffer<float>& dry) noexcept;
    bool isSettled() const noexcept { return ! wetVolume.isSmoothing() && ! dryVolume.isSmoothing(); }

    juce::AudioBuffer<float> dryBuffer;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> dryVolume, wetVolume;
    double sampleRate = 44100.0;
    float mix = 1.0f;
};
} // namespace Halvoren
