#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

namespace Halvoren
{
/**
    The decimator: dither, bit reduction with crunch and DC terms, then sample-and-hold.

    Not built yet: the section binds its parameters and runs its bypass crossfade, but its
    processing passes the audio through unchanged.
*/
class DecimatorSection
{
public:
    explicit DecimatorSection (juce::AudioProcessorValueTreeState& tree);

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

    const juce::String decimatorId { "DECIMATOR" };
    const juce::String modulationAmountAId { "DECIMATOR_MODULATION_AMOUNT_A" };
    const juce::String modulationAmountBId { "DECIMATOR_MODULATION_AMOUNT_B" };
    const juce::String jitterId { "DECIMATOR_JITTER" };
    const juce::String modeId { "DECIMATOR_MODE" };
    const juce::String ditherId { "DECIMATOR_DITHER" };
    const juce::String saturatorId { "DECIMATOR_SATURATOR" };
    const juce::String dcId { "DECIMATOR_DC" };
    const juce::String bitReductionId { "DECIMATOR_BITREDUX" };
    const juce::String crunchId { "DECIMATOR_BITREDUX_CRUNCH" };
    const juce::String bypassId { "DECIMATOR_BYPASS" };

private:
    juce::AudioProcessorValueTreeState& valueTreeState;

    juce::SmoothedValue<float> bypassSmoother;
    std::atomic<float>* bypassValue = nullptr;
};
} // namespace Halvoren
