#pragma once

#include "HostOptions.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace Halvoren::Host
{
/**
    Drives one processor through an offline render as a plug-in host's wrapper would: creates
    it through the plug-in's factory, sets its buses, restores a state, sets parameters,
    prepares it, and feeds it the input block by block under a play head.

    Every input is checked before anything is written, so a failed run leaves no output file.
*/
class OfflineHost
{
public:
    explicit OfflineHost (HostOptions options);
    ~OfflineHost();

    /** Runs what the options ask for. Returns the process exit code; errors go to stderr as one line. */
    int run();

    /** The processor, for callers that configure it between the checks and the render. */
    juce::AudioProcessor& getProcessor() noexcept { return *processor; }

private:
    juce::String listParameters() const;
    juce::String usePresetFolders();
    juce::String listPresets() const;
    juce::String loadPreset();
    juce::String readAudio (const juce::File& file, juce::AudioBuffer<float>& destination, double& fileRate);
    juce::String makeSignal (double rate, juce::AudioBuffer<float>& destination) const;
    juce::String restoreState();
    juce::String applyParameterSettings();
    juce::String writeAudio (const juce::AudioBuffer<float>& audio, double rate) const;
    juce::String writeState();
    void render (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>* sidechain,
                 juce::AudioBuffer<float>& output, double rate);

    HostOptions options;
    std::unique_ptr<juce::AudioProcessor> processor;
    juce::AudioFormatManager formatManager;
};
} // namespace Halvoren::Host
