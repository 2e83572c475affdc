#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace Halvoren::Service
{
/**
    What the preset service may open. A preset is a few kilobytes of XML in a regular file; a
    named pipe with a preset's name would block the message thread for good when opened, a
    device would be read without end, and a file of gigabytes would be read whole into memory.
    So only regular files (after symbolic links) of at most maximumFileSize bytes are listed
    or read.

    Any thread; no state.
*/
struct PresetFileAccess
{
    static constexpr juce::int64 maximumFileSize = 16 * 1024 * 1024;

    /** True when the file is a regular file of at most maximumFileSize bytes. */
    static bool isReadable (const juce::File& file);

    /** The file's bytes, or nothing when it is not readable as above. The check is made on the
        opened file itself and the read never waits for a writer, so a file swapped for a pipe
        after isReadable cannot block either. */
    static std::optional<juce::MemoryBlock> read (const juce::File& file);
};
} // namespace Halvoren::Service
