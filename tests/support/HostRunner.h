#pragma once

#include <juce_core/juce_core.h>

namespace KestraniTest
{
/** What a run of the command-line host left: its exit code and its stdout and stderr together. */
struct HostRun
{
    int exitCode = -1;
    juce::String output;
};

/** Runs the command-line host (the test target's KESTRANI_HOST_PATH) with the arguments. */
inline HostRun runHost (const juce::StringArray& arguments)
{
    juce::StringArray command { KESTRANI_HOST_PATH };
    command.addArray (arguments);

    juce::ChildProcess process;
    HostRun run;
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;

    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    run.exitCode = (int) process.getExitCode();
    return run;
}
} // namespace KestraniTest
