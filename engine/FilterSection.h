#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

namespace Halvoren
{
/**
    The resonant state-variable filter, low-pass or high-pass.

    Not built yet: the section binds its parameters and runs its bypass crossfade, but its
    processing passes the audio through unchanged.
*/
class FilterSection
{
public:
    explicit FilterSection (juce::AudioProcessorValueTreeState& tree);

    /** Preparation thread: binds the raw values and snaps the smoothers. */
    void prepare (float newSampleRate, float newBlockSize);

    /** Audio thread, once per block before any section's audio pass. */
    void updateParameters();

    /** Audio thread: processes the two main channels in place. */
    void process (juce::dsp::AudioBlock<float> block);

    juce::dsp::DryWetMixer<float> bypassMixer;

    float sampleRate = 44100.0f;
    float blockSize = 512.0f;

    /** Written by the block driver once per block. */
    float sourceValueA = 0.0f;
    float sourceValueB = 0.0f;
    float modulation = 0.0f;

    const juce::String cutoffId { "FILTER_CUTOFF" };
    const juce::String cutoffAmountAId { "FILTER_CUTOFF_AMOUNT_A" };
    const juce::String cutoffAmountBId { "FILTER_CUTOFF_AMOUNT_B" };
    const juce::String resonanceId { "FILTER_RESONANCE" };
    const juce::String modeId { "FILTER_MODE" };
    const juce::String bypassId { "FILTER_BYPASS" };

private:
    juce::AudioProcessorValueTreeState& valueTreeState;

    juce::SmoothedValue<float> bypassSmoother;
    std::atomic<float>* bypassValue = nullptr;
};
} // namespace Halvoren
