#include "editor/HeaderContainer.h"

namespace Halvoren
{
HeaderContainer::HeaderContainer (Service::PresetManager& presets, juce::AudioProcessorValueTreeState& tree,
                                  MessageEnvelop& record)
    : PanelComponent (record), presetManager (presets), valueTreeState (tree)
{
    setBufferedToImage (true);
}

HeaderContainer::~HeaderContainer()
{
    releaseControls();
}

void HeaderContainer::resized()
{
}
} // namespace Halvoren
