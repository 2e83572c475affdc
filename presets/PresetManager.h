#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Halvoren::Service
{
/**
    The preset service: preset folders, categories, listing and loading presets.

    Not built yet: it only makes sure the state tree has its "preset_state" child.
*/
class PresetManager
{
public:
    explicit PresetManager (juce::AudioProcessorValueTreeState& tree);

    static inline const juce::Identifier presetStateId { "preset_state" };
    static inline const juce::Identifier currentPresetId { "CurrentPreset" };

private:
    juce::AudioProcessorValueTreeState& valueTreeState;
};
} // namespace Halvoren::Service
