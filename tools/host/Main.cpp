/*
 * Turns the command line into options and runs the offline host with them; arguments that do not
 * parse end the program with 2, otherwise the host's result is the exit code.
 */
#include "HostOptions.h"
#include "OfflineHost.h"

#include <iostream>

int main (int argc, char* argv[])
{
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    Halvoren::Host::HostOptions options;
    if (const auto error = options.parse (arguments); error.isNotEmpty())
    {
        std::cerr << "kestrani-host: error: " << error << " (see --help)" << std::endl;
        return 2;
    }

    // The processor's parameter tree runs a timer, which needs JUCE's message manager.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    // Declared after the initialiser, so the host and its processor are destroyed before JUCE
    // shuts down.
    Halvoren::Host::OfflineHost host (std::move (options));
    return host.run();
}
