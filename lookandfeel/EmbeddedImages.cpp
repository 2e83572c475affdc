/*
 * Finds an embedded image by exact name with a linear scan and decodes it through JUCE; an unknown
 * name travels on as nullptr and comes out as a null image.
 */
#include "lookandfeel/EmbeddedImages.h"

namespace Halvoren::EmbeddedImages
{
const Images::Entry* find (juce::StringRef name) noexcept
{
    for (const auto& entry : Images::entries)
        if (name.text.compare (juce::CharPointer_UTF8 (entry.name)) == 0)
            return &entry;

    return nullptr;
}

juce::Image decode (const Images::Entry* entry)
{
    if (entry == nullptr || entry->size <= 0)
        return {};

    return juce::ImageFileFormat::loadFrom (entry->data, (size_t) entry->size);
}

juce::Image decode (juce::StringRef name)
{
    return decode (find (name));
}
} // namespace Halvoren::EmbeddedImages
