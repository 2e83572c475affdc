#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

namespace Halvoren
{
/**
    The formant bank: four peak filters per channel that morph between the two vowels of a
    vowel pair.

    Not built yet: the section binds its parameters and runs its bypass crossfade, but its
    processing passes the audio through unchanged.
*/
class FormantSection
{
public:
    /** The chain's rate and block size are read by prepare(), which takes no arguments. */
    FormantSection (juce::AudioProcessorValueTreeState& tree, const float& chainSampleRate, const float& chainBlockSize);

    /** Preparation thread: copies the chain's rate and block size, binds, snaps the smoothers. */
    void prepare();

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

    const juce::String morphId { "FORMANT_MORPH" };
    const juce::String modulationAmountAId { "FORMANT_MODULATION_AMOUNT_A" };
    const juce::String modulationAmountBId { "FORMANT_MODULATION_AMOUNT_B" };
    const juce::String resonanceId { "FORMANT_RESONANCE" };
    const juce::String modeId { "FORMANT_MODE" };
    const juce::String bypassId { "FORMANT_BYPASS" };

private:
    juce::AudioProcessorValueTreeState& valueTreeState;
    const float& effectChainSampleRate;
    const float& effectChainBlockSize;

    juce::SmoothedValue<float> bypassSmoother;
    std::atomic<float>* bypassValue = nullptr;
};
} // namespace Halvoren
