#pragma once

#include "KestraniImages.h"

#include <juce_graphics/juce_graphics.h>

namespace Halvoren::EmbeddedImages
{
/** The embedded image of that name, or nullptr when there is none. */
const Images::Entry* find (juce::StringRef name) noexcept;

/** Decodes an embedded image afresh from its bytes with juce::ImageFileFormat::loadFrom; a null
    image when `entry` is nullptr or has no bytes. Nothing is cached: every call decodes again.
    The bytes are the plug-in's own artwork, which the tests check file by file. */
juce::Image decode (const Images::Entry* entry);

/** Decodes the embedded image of that name; a null image when there is none. */
juce::Image decode (juce::StringRef name);
} // namespace Halvoren::EmbeddedImages
