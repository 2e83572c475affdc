#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

namespace Halvoren::Host
{
/** What the command line asked for. Parsing checks the syntax only; files are checked later. */
struct HostOptions
{
    juce::File inputFile;                  ///< --in
    juce::String signal;                   ///< --signal: noise, sine:HZ, saw:HZ or silence
    double seconds = 2.0;                  ///< --seconds, with --signal
    juce::File outputFile;                 ///< --out
    std::optional<double> sampleRate;      ///< --rate
    int blockSize = 512;                   ///< --block
    std::vector<std::pair<juce::String, juce::String>> parameterSettings; ///< --set ID=VALUE, in order
    std::optional<double> bpm;             ///< --bpm
    bool playing = false;                  ///< --playing
    double ppq = 0.0;                      ///< --ppq
    juce::File sidechainFile;              ///< --sidechain
    juce::File stateInFile;                ///< --state-in
    juce::File stateOutFile;               ///< --state-out
    juce::String presetName;               ///< --preset
    juce::File userPresetFolder;           ///< --user-presets
    juce::File systemPresetFolder;         ///< --system-presets
    bool listParameters = false;           ///< --list-parameters
    bool listPresets = false;              ///< --list-presets
    bool showHelp = false;                 ///< --help

    /** Parses the arguments (without the program name). Returns an error text, or an empty string. */
    juce::String parse (const juce::StringArray& arguments);

    /** The usage text printed by --help. */
    static juce::String usage();
};
} // namespace Halvoren::Host
