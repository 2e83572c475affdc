#pragma once

#include "KestraniImages.h"

#include <juce_graphics/juce_graphics.h>

namespace Halvoren::EmbeddedImages
{
/** The embedded image of that name, or nullptr when there is none. */
const Images::Entry* find (juce::StringRef name) noexcept;

/** True when the bytes hold a sound PNG file: the signature; a valid IHDR chunk of sane size
    first; every chunk inside the data with a matching CRC; no unknown critical chunk; a palette
    where one is needed; one run of IDAT chunks whose zlib stream inflates, with a correct
    checksum, to exactly the scanlines the header asks for; and an IEND chunk.
    The PNG decoder of some JUCE builds (those linked to the system's libpng) crashes instead of
    failing on damaged data, so nothing less is handed to it. */
bool isWellFormedPng (const void* data, size_t numBytes);

/** Decodes an embedded image afresh from its bytes with juce::ImageFileFormat::loadFrom; a null
    image when `entry` is nullptr or its bytes are not a sound PNG file or do not decode.
    Nothing is cached: every call decodes again. */
juce::Image decode (const Images::Entry* entry);

/** Decodes the embedded image of that name; a null image when there is none or it does not decode. */
juce::Image decode (juce::StringRef name);
} // namespace Halvoren::EmbeddedImages
