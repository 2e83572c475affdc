#pragma once

#include "editor/PanelComponent.h"
#include "presets/PresetManager.h"

namespace Halvoren
{
/** The window's top row: the bypass logo, the soft clipper and its pre-amp, the level faders,
    pan and mix, and the presets strip. */
class HeaderContainer : public PanelComponent
{
public:
    HeaderContainer (Service::PresetManager& presets, juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record);
    ~HeaderContainer() override;

    void resized() override;

private:
    Service::PresetManager& presetManager;
    juce::AudioProcessorValueTreeState& valueTreeState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderContainer)
};
} // namespace Halvoren
