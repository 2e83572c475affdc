#pragma once

#include "KestraniImages.h"

#include <juce_graphics/juce_graphics.h>

namespace Halvoren::EmbeddedImages
{
/** The embedded image of that name, or nullptr when there is none. */
const Images::Entry* find (juce::StringRef name) noexcept;

/** True when the bytes hold a structurally sound PNG file: the signature, an IHDR chunk of sane
    size first, every chunk inside the data with a matching CRC, at least one IDAT and an IEND.
    Some PNG decoders crash rather than fail on damaged files, so nothing else is handed to one. */
bool isWellFormedPng (const void* data, size_t numBytes) noexcept;

/** Decodes an embedded image afresh from its bytes with juce::ImageFileFormat::loadFrom; a null
    image when `entry` is nullptr or its bytes are not a sound PNG file or do not decode.
    Nothing is cached: every call decodes again. */
juce::Image decode (const Images::Entry* entry);

/** Decodes the embedded image of that name; a null image when there is none or it does not decode. */
juce::Image decode (juce::StringRef name);
} // namespace Halvoren::EmbeddedImages
