#pragma once

#include "editor/PanelComponent.h"

namespace Halvoren
{
/** One modulation slot's panel ("A" or "B"): the source box with its arrows over the sub-panel
    of the selected source. Its help sentences stay after the mouse leaves. */
class ModulationComponent : public PanelComponent
{
public:
    ModulationComponent (const juce::String& slotLetter, juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record);
    ~ModulationComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** "A" or "B". */
    const juce::String slotLetter;

private:
    juce::AudioProcessorValueTreeState& valueTreeState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulationComponent)
};
} // namespace Halvoren
