#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

namespace KestraniTest
{
/** The bytes wrapped as JUCE wraps a saved state's XML text: "VC2!", the length of the bytes
    (32 bits, little-endian), the bytes, a zero. */
inline juce::MemoryBlock blobWithBytes (const void* bytes, size_t numBytes)
{
    juce::MemoryBlock blob;
    juce::MemoryOutputStream out (blob, false);
    out.write ("VC2!", 4);
    out.writeInt ((int) numBytes);
    out.write (bytes, numBytes);
    out.writeByte (0);
    out.flush();
    return blob;
}

/** The XML text wrapped as JUCE wraps a saved state. */
inline juce::MemoryBlock blobWithText (const juce::String& xmlText)
{
    const auto utf8 = xmlText.toRawUTF8();
    return blobWithBytes (utf8, std::strlen (utf8));
}
} // namespace KestraniTest
