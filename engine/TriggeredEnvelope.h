#pragma once

#include "engine/BoundParameter.h"
#include "engine/LastValueCache.h"
#include "engine/ParameterDefinitions.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>

namespace Halvoren
{
class BlockLevels;

/**
    The ADSR source of one modulation slot: a juce::ADSR gated by the RMS level of the main or
    the sidechain block, amplified by a trigger gain, against a fixed threshold. The gate opens
    the envelope only from idle, so a level that comes back during the release does not
    retrigger it; it closes the envelope once, when the level falls, so the release runs its
    full length and really ends.

    prepare() on the preparation thread; update() and process() once per block on the audio
    thread, where they allocate nothing and take no lock.
*/
class TriggeredEnvelope
{
public:
    TriggeredEnvelope (juce::String letter, juce::AudioProcessorValueTreeState& tree);

    /** Binds the parameters and snaps every smoother to them. Keeps the envelope's stage. */
    void prepare (float newSampleRate, float newBlockSize);

    /** Reads and smooths this block's parameters and hands them to the envelope. */
    void update() noexcept;

    /** Measures the chosen block, drives the gate and runs the envelope over the block. Reads
        the audio, never changes it; `output` becomes the envelope's value at the last sample.
        Given `levels`, the measurement is taken from there. */
    void process (const juce::dsp::AudioBlock<float>& mainBlock,
                  const juce::dsp::AudioBlock<float>& detectorBlock,
                  BlockLevels* levels = nullptr) noexcept;

    /** True while the envelope is in its attack, decay, sustain or release stage. */
    bool isActive() const noexcept { return adsr.isActive(); }

    /** The envelope at the last sample of the last processed block: 0..1, or up to the sustain
        level when that is above 1. */
    float output = 0.0f;

    /** Level (RMS x trigger gain, smoothed) above which the gate opens. */
    static constexpr float triggerThreshold = 0.25f;

    /** Parameter ID stems; the slot letter is appended when they bind. */
    const juce::String attackStem { Parameters::Envelope::attack.id };
    const juce::String decayStem { Parameters::Envelope::decay.id };
    const juce::String sustainStem { Parameters::Envelope::sustain.id };
    const juce::String releaseStem { Parameters::Envelope::release.id };
    const juce::String thresholdStem { Parameters::Envelope::threshold.id };
    const juce::String sidechainStem { Parameters::Envelope::sidechain.id };
    const juce::String slotLetter;

private:
    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void mapParameters() noexcept;
    void gate (float level) noexcept;
    void applyParameters (bool always) noexcept;

    juce::AudioProcessorValueTreeState& valueTreeState;

    /** 0.001 to 5 with a square-law taper: seconds for the times, a level for the sustain. */
    const juce::NormalisableRange<float> timeRange { 0.001f, 5.0f, 0.0f, 0.5f };

    juce::ADSR adsr;
    juce::ADSR::Parameters appliedParameters;

    /** One sample the envelope is applied to, to tell an idle or sustaining envelope (JUCE
        leaves the buffer untouched then) from a moving one. Sized in prepare. */
    juce::AudioBuffer<float> stepBuffer;

    SmoothedParameter attackParameter, decayParameter, sustainParameter, releaseParameter, thresholdParameter;
    BoundParameter sidechainParameter;
    Smoother levelSmoother;

    float attack = 0.0f, decay = 0.0f, sustain = 0.0f, release = 0.0f;
    float triggerGain = 0.0f;

    /** The smoothed values the mapped ones above were made from; the mapping is redone only
        when one of them moves. */
    float mappedFrom[5] {};
    bool mapped = false;

    /** The trigger gain for the last mapped trigger value. */
    LastValueCache triggerLevelGain;
    float useSidechain = 0.0f;
    bool gateOpen = false;

    float sampleRate = 44100.0f;
    float blockSize = 512.0f;
};
} // namespace Halvoren
