#include "engine/ModulationSource.h"

namespace Halvoren
{
ModulationSource::ModulationSource (juce::String letter, juce::AudioProcessorValueTreeState& tree)
    : slotLetter (std::move (letter)), valueTreeState (tree)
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
    addFloat (lfoRateStem, "LFO Rate ", 0.0f, 0.25f);
    addChoice (lfoTempoStem, "LFO Tempolock " + l, { "Unlocked", "Locked" }, 1);
    addChoice (lfoTripleStem, "LFO Triple " + l, offOn, 0);
    addChoice (lfoDottedStem, "LFO Dotted " + l, offOn, 0);
    addChoice (lfoWaveStem, "LFO Wave " + l, { "Sine", "Square", "Saw", "Ramp", "Tri.", "Rec.", "Pulse", "Trap" }, 0);
    addFloat (attackStem, "ADSR Attack ", 0.0f, 0.025f);
    addFloat (decayStem, "ADSR Decay ", 0.0f, 0.5f);
    addFloat (sustainStem, "ADSR Sustain ", 0.0f, 0.25f);
    addFloat (releaseStem, "ADSR Release ", 0.0f, 0.025f);
    addFloat (thresholdStem, "ADSR Trigger ", 0.0f, 0.15f);
    addChoice (adsrSidechainStem, "ADSR Sidechain " + l, inputSidechain, 0);
    addChoice (followerSidechainStem, "Follower Sidechain " + l, inputSidechain, 0);
    addFloat (gainStem, "Follower threshold ", -1.0f, 0.0f);
    addFloat (riseStem, "Follower rise ", 0.0f, 0.1f);
    addFloat (fallStem, "Follower fall ", 0.0f, 0.1f);
}

void ModulationSource::prepare (float newSampleRate, float newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;
    sourceValue = valueTreeState.getRawParameterValue (sourceStem + slotLetter);
    mode = (int) sourceValue->load();
}

void ModulationSource::update (bool, float, float)
{
    mode = (int) sourceValue->load();
}

void ModulationSource::run (const juce::dsp::AudioBlock<float>&, const juce::dsp::AudioBlock<float>&)
{
}

float ModulationSource::currentValue() const noexcept
{
    switch (mode)
    {
        case 0: return envelopeOutput;
        case 1: return lfoOutput;
        case 2: return followerOutput;
        default: return -1.0f;
    }
}
} // namespace Halvoren
