/*
 * Decides whether a path may be opened as a preset and reads the file whole into memory under a
 * size limit. The Windows build goes through juce::File and a stream, the other builds through
 * POSIX calls, with one size test shared by both. Listing needs only isReadable, while read makes
 * its own check, so no order of calls is required.
 */
#include "presets/PresetFileAccess.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace Halvoren::Service
{
namespace
{
// An empty file passes, and so does one of exactly 16777216 bytes; one byte more is refused.
bool fitsInAPreset (juce::int64 size) { return size >= 0 && size <= PresetFileAccess::maximumFileSize; }
} // namespace

#if JUCE_WINDOWS

bool PresetFileAccess::isReadable (const juce::File& file)
{
    return file.existsAsFile() && fitsInAPreset (file.getSize());
}

std::optional<juce::MemoryBlock> PresetFileAccess::read (const juce::File& file)
{
    if (! isReadable (file))
        return std::nullopt;

    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return std::nullopt;

    juce::MemoryBlock bytes;
    // One byte beyond the limit is requested, so a count of 16777217 shows that the file grew too
    // long after the check.
    if (stream.readIntoMemoryBlock (bytes, maximumFileSize + 1) > (size_t) maximumFileSize)
        return std::nullopt;
    return bytes;
}

#else

bool PresetFileAccess::isReadable (const juce::File& file)
{
    struct stat info {};
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode)
           && fitsInAPreset ((juce::int64) info.st_size);
}

std::optional<juce::MemoryBlock> PresetFileAccess::read (const juce::File& file)
{
    // Non-blocking, so that opening a pipe returns at once instead of waiting for a writer.
    const int descriptor = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;

    std::optional<juce::MemoryBlock> result;
    struct stat info {};

    if (::fstat (descriptor, &info) == 0 && S_ISREG (info.st_mode) && fitsInAPreset ((juce::int64) info.st_size))
    {
        // Read to the end, and at most one byte beyond the limit, in case the file grows meanwhile.
        juce::MemoryBlock bytes ((size_t) info.st_size + 1);
        size_t filled = 0;
        bool failed = false;

        for (;;)
        {
            // The buffer starts one byte larger than the reported size, so an unchanged file
            // reaches its end without growing it. A file reported as 0 bytes but longer grows it
            // from 1 to 3, then 7, up to the limit plus one.
            if (filled == bytes.getSize())
            {
                if (filled > (size_t) maximumFileSize)
                    break;
                bytes.setSize (juce::jmin ((size_t) maximumFileSize + 1, filled * 2 + 1));
            }

            const auto got = ::read (descriptor, static_cast<char*> (bytes.getData()) + filled, bytes.getSize() - filled);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
            {
                failed = got < 0;
                break;
            }
            filled += (size_t) got;
        }

        if (! failed && filled <= (size_t) maximumFileSize)
        {
            bytes.setSize (filled);
            result = std::move (bytes);
        }
    }

    ::close (descriptor);
    return result;
}

#endif
} // namespace Halvoren::Service
