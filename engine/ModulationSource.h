#pragma once

#include "engine/BoundParameter.h"
#include "engine/EnvelopeFollower.h"
#include "engine/ParameterDefinitions.h"
#include "engine/TempoSyncedLfo.h"
#include "engine/TriggeredEnvelope.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <memory>
#include <vector>

namespace Halvoren
{
/**
    One modulation slot ("A" or "B"): an LFO, a level-triggered ADSR and an envelope follower.
    All three run in every block, so each keeps evolving in the background; MOD_SOURCE only
    decides which of them the slot reports.

    Built before the parameter tree (the layout takes the slot's parameters from it); prepare()
    binds the parameters, after which update() and run() are real-time safe.
*/
class ModulationSource
{
public:
    ModulationSource (juce::String letter, juce::AudioProcessorValueTreeState& tree);

    /** Appends this slot's 16 parameters (ID stem + slot letter) in registration order. */
    void addModulationParameters (std::vector<std::unique_ptr<juce::RangedAudioParameter>>& parameters) const;

    /** Preparation thread: binds every parameter and prepares the three generators. */
    void prepare (float newSampleRate, float newBlockSize);

    /** Audio thread, once per block, with this block's play-head values. */
    void update (bool isPlaying, float ppqPosition, float bpm) noexcept;

    /** Audio thread: runs the three generators over the block. Neither block is changed; the
        detector block is what the "Sidechain" choices measure. `levels`, when given, measures
        both blocks for all the generators of every slot in this block. */
    void run (const juce::dsp::AudioBlock<float>& mainBlock, const juce::dsp::AudioBlock<float>& detectorBlock,
              BlockLevels* levels = nullptr) noexcept;

    /** The selected generator's output as the last run left it; -1 when the mode selects none. */
    float currentValue() const noexcept;

    /** Selected generator: 0 ADSR, 1 LFO, 2 follower. */
    int mode = 1;
    /** The rate and block size given to prepare(). */
    float sampleRate = 44100.0f;
    float blockSize = 512.0f;

    /** ID stem of the source choice, and the slot letter ("A" or "B") every ID ends in. */
    const juce::String sourceStem { Parameters::Modulation::source.id };
    const juce::String slotLetter;

    /** The three generators, mode 1, 0 and 2; all run in every block. */
    TempoSyncedLfo lfo;
    TriggeredEnvelope envelope;
    EnvelopeFollower follower;

    /** The slot's value when its mode selects no generator. */
    static constexpr float noSourceValue = -1.0f;

private:
    juce::AudioProcessorValueTreeState& valueTreeState;
    BoundParameter sourceParameter;
};
} // namespace Halvoren
