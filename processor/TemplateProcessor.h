#pragma once

#include <atomic>

#include "engine/EffectChain.h"
#include "engine/MasterSection.h"
#include "engine/MessageEnvelop.h"
#include "engine/PlayHeadState.h"
#include "presets/PresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

/**
    The plug-in's audio processor: identity and buses, the parameter tree with its undo manager,
    the master stages and the effect chain, the preset service and the record it shares with
    the editor.

    Threads: processBlock runs on the host's audio thread; prepareToPlay and the state calls on
    whatever thread the host uses for them, never at the same time as a block. The state calls
    may run while the editor works on the message thread: both sides take stateLock around
    every change and copy of the state tree (see there).
*/
class TemplateProcessor : public juce::AudioProcessor
{
public:
    TemplateProcessor();
    ~TemplateProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processorLayoutsChanged() override;

    /** The 62 parameters in registration order: slot A's, slot B's, then the sections' and the master's. */
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    juce::UndoManager undoManager;

    /** Held around every copy and change of the state tree and every use of undoManager outside
        the parameter tree's own timer: the host's state calls (on any thread), and on the
        message thread the preset service's loads and saves, the editor's size and its undo
        keys. A host's save thread and the editor then never touch the tree at the same time,
        and no one reads a tree that a restore has just replaced. The audio thread never takes
        it: it reads only the parameters' atomic values. */
    juce::CriticalSection stateLock;

    Halvoren::MessageEnvelop messageEnvelop;
    Halvoren::MasterSection masterSection;
    Halvoren::EffectChain effectChain;
    juce::AudioProcessorValueTreeState valueTreeState;
    Halvoren::Service::PresetManager presetManager;
    Halvoren::PlayHeadState playHeadState;

private:
    static BusesProperties createBusesProperties();

    /** Runs the whole per-block driver on a block no longer than the prepared maximum. */
    void processSubBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples,
                          float bpm, float ppq, bool playing);

    /** Under LV2, tells the wrapper every parameter's value (see the definition). Not on the
        audio thread: from preparation and state restores only. */
    void reportParametersToLv2Host();

    /** The main and sidechain buses' channel counts (-1: no sidechain bus), kept from the last
        layout change: asking the buses in every block copies their channel sets. */
    void cacheBusChannels() noexcept;

    std::atomic<int> mainBusChannels { 0 };
    std::atomic<int> sidechainBusChannels { -1 };

    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemplateProcessor)
};
