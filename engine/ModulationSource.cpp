#include "engine/ModulationSource.h"

namespace Halvoren
{
ModulationSource::ModulationSource (juce::String letter, juce::AudioProcessorValueTreeState& tree)
    : slotLetter (letter),
      lfo (letter, tree),
      envelope (letter, tree),
      follower (letter, tree),
      valueTreeState (tree)
{
}

void ModulationSource::addModulationParameters (std::vector<std::unique_ptr<juce::RangedAudioParameter>>& parameters) const
{
    const auto& l = slotLetter;
    const juce::StringArray offOn { "Off", "On" };
    const juce::StringArray inputSidechain { "Input", "Sidechain" };

    auto addFloat = [&] (const juce::String& stem, const juce::String& namePrefix, float minimum, float defaultValue)
    {
        parameters.push_back (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { stem + l, 1 },
                                                                           namePrefix + l, minimum, 1.0f, defaultValue));
    };

    auto addChoice = [&] (const juce::String& stem, const juce::String& name, const juce::StringArray& choices, int defaultIndex)
    {
        parameters.push_back (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { stem + l, 1 },
                                                                            name, choices, defaultIndex));
    };

    // MOD_SOURCE alone carries no slot letter in its display name.
    addChoice (sourceStem, "Modulation Source", { "ADSR", "LFO", "EF" }, 1);
    addFloat (lfo.rateStem, "LFO Rate ", 0.0f, 0.25f);
    addChoice (lfo.tempoStem, "LFO Tempolock " + l, { "Unlocked", "Locked" }, 1);
    addChoice (lfo.tripleStem, "LFO Triple " + l, offOn, 0);
    addChoice (lfo.dottedStem, "LFO Dotted " + l, offOn, 0);
    addChoice (lfo.waveStem, "LFO Wave " + l, { "Sine", "Square", "Saw", "Ramp", "Tri.", "Rec.", "Pulse", "Trap" }, 0);
    addFloat (envelope.attackStem, "ADSR Attack ", 0.0f, 0.025f);
    addFloat (envelope.decayStem, "ADSR Decay ", 0.0f, 0.5f);
    addFloat (envelope.sustainStem, "ADSR Sustain ", 0.0f, 0.25f);
    addFloat (envelope.releaseStem, "ADSR Release ", 0.0f, 0.025f);
    addFloat (envelope.thresholdStem, "ADSR Trigger ", 0.0f, 0.15f);
    addChoice (envelope.sidechainStem, "ADSR Sidechain " + l, inputSidechain, 0);
    addChoice (follower.sidechainStem, "Follower Sidechain " + l, inputSidechain, 0);
    addFloat (follower.gainStem, "Follower threshold ", -1.0f, 0.0f);
    addFloat (follower.riseStem, "Follower rise ", 0.0f, 0.1f);
    addFloat (follower.fallStem, "Follower fall ", 0.0f, 0.1f);
}

void ModulationSource::prepare (float newSampleRate, float newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;

    // Bound here once: looking the ID up by string in every block would allocate on the
    // audio thread.
    sourceValue = valueTreeState.getRawParameterValue (sourceStem + slotLetter);
    if (sourceValue != nullptr)
        mode = (int) sourceValue->load (std::memory_order_relaxed);

    lfo.prepare (sampleRate);
    envelope.prepare (sampleRate, blockSize);
    follower.prepare (sampleRate, blockSize);
}

void ModulationSource::update (bool isPlaying, float ppqPosition, float bpm) noexcept
{
    if (sourceValue != nullptr)
        mode = (int) sourceValue->load (std::memory_order_relaxed);

    lfo.update (isPlaying, ppqPosition, bpm);
    envelope.update();
    follower.update();
}

void ModulationSource::run (const juce::dsp::AudioBlock<float>& mainBlock,
                            const juce::dsp::AudioBlock<float>& detectorBlock,
                            BlockLevels* levels) noexcept
{
    lfo.run ((int) mainBlock.getNumSamples());
    envelope.process (mainBlock, detectorBlock, levels);
    follower.process (mainBlock, detectorBlock, levels);
}

float ModulationSource::currentValue() const noexcept
{
    switch (mode)
    {
        case 0: return envelope.output;
        case 1: return lfo.output;
        case 2: return follower.output;
        default: return noSourceValue;
    }
}
} // namespace Halvoren
