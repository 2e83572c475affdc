#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

namespace KestraniTest
{
/** The XML text wrapped as JUCE wraps a saved state: "VC2!", the text's length, the text, a zero. */
inline juce::MemoryBlock blobWithText (const juce::String& xmlText)
{
    juce::MemoryBlock blob;
    juce::MemoryOutputStream out (blob, false);
    out.write ("VC2!", 4);
    const auto utf8 = xmlText.toRawUTF8();
    const auto length = (juce::uint32) std::strlen (utf8);
    out.writeInt ((int) length);
    out.write (utf8, length);
    out.writeByte (0);
    out.flush();
    return blob;
}
} // namespace KestraniTest
