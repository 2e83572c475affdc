#include "presets/PresetManager.h"

namespace Halvoren::Service
{
PresetManager::PresetManager (juce::AudioProcessorValueTreeState& tree)
    : valueTreeState (tree)
{
    if (! valueTreeState.state.getChildWithName (presetStateId).isValid())
        valueTreeState.state.appendChild (juce::ValueTree { presetStateId }, nullptr);
}
} // namespace Halvoren::Service
