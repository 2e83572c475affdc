#include "editor/ModulationComponent.h"

namespace Halvoren
{
ModulationComponent::ModulationComponent (const juce::String& letter, juce::AudioProcessorValueTreeState& tree,
                                          MessageEnvelop& record)
    : PanelComponent (record, false), slotLetter (letter), valueTreeState (tree)
{
}

ModulationComponent::~ModulationComponent()
{
    releaseControls();
}

void ModulationComponent::paint (juce::Graphics&)
{
}

void ModulationComponent::resized()
{
}
} // namespace Halvoren
