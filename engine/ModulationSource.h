#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <vector>

namespace Halvoren
{
/**
    One modulation slot ("A" or "B"): an LFO, a level-triggered ADSR and an envelope follower,
    all run in every block; the slot reports the one its MOD_SOURCE selects.

    Not built yet: the generators hold their initial outputs; only the selection is real.
*/
class ModulationSource
{
public:
    ModulationSource (juce::String letter, juce::AudioProcessorValueTreeState& tree);

    /** Appends this slot's 16 parameters (ID stem + slot letter) in registration order. */
    void addModulationParameters (std::vector<std::unique_ptr<juce::RangedAudioParameter>>& parameters) const;

    /** Preparation thread. */
    void prepare (float newSampleRate, float newBlockSize);

    /** Audio thread, once per block, with this block's play-head values. */
    void update (bool isPlaying, float ppqPosition, float bpm);

    /** Audio thread: runs the three generators over the block. Neither block is changed. */
    void run (const juce::dsp::AudioBlock<float>& mainBlock, const juce::dsp::AudioBlock<float>& detectorBlock);

    /** The selected generator's output as the last run left it; -1 when the mode selects none. */
    float currentValue() const noexcept;

    int mode = 1;
    float sampleRate = 44100.0f;
    float blockSize = 512.0f;

    const juce::String sourceStem { "MOD_SOURCE" };
    const juce::String slotLetter;

    // Stems of the generators' parameters; the slot letter is appended when they bind.
    const juce::String lfoRateStem { "LFO_RATE" };
    const juce::String lfoTempoStem { "LFO_TEMPO" };
    const juce::String lfoTripleStem { "LFO_TRIPLE" };
    const juce::String lfoDottedStem { "LFO_DOTTED" };
    const juce::String lfoWaveStem { "LFO_WAVE" };
    const juce::String attackStem { "MOD_ADSR_ATTACK" };
    const juce::String decayStem { "MOD_ADSR_DECAY" };
    const juce::String sustainStem { "MOD_ADSR_SUSTAIN" };
    const juce::String releaseStem { "MOD_ADSR_RELEASE" };
    const juce::String thresholdStem { "MOD_ADSR_THRESH" };
    const juce::String adsrSidechainStem { "MOD_ADSR_SC" };
    const juce::String followerSidechainStem { "SDCHN" };
    const juce::String gainStem { "GAIN" };
    const juce::String riseStem { "RISE" };
    const juce::String fallStem { "FALL" };

private:
    juce::AudioProcessorValueTreeState& valueTreeState;
    std::atomic<float>* sourceValue = nullptr;

    float envelopeOutput = 0.0f;
    float lfoOutput = 0.0f;
    float followerOutput = 0.0f;
};
} // namespace Halvoren
