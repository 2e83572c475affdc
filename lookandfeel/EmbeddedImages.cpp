#include "lookandfeel/EmbeddedImages.h"

#include <array>
#include <cstring>

namespace Halvoren::EmbeddedImages
{
namespace
{
    /** The CRC-32 of PNG chunks (ISO 3309, reflected polynomial 0xedb88320). */
    juce::uint32 crc32 (const juce::uint8* data, size_t numBytes) noexcept
    {
        static const auto table = []
        {
            std::array<juce::uint32, 256> t {};
            for (juce::uint32 n = 0; n < 256; ++n)
            {
                auto c = n;
                for (int k = 0; k < 8; ++k)
                    c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
                t[n] = c;
            }
            return t;
        }();

        juce::uint32 c = 0xffffffffu;
        for (size_t i = 0; i < numBytes; ++i)
            c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
        return c ^ 0xffffffffu;
    }

    juce::uint32 readBigEndian (const juce::uint8* bytes) noexcept
    {
        return ((juce::uint32) bytes[0] << 24) | ((juce::uint32) bytes[1] << 16)
             | ((juce::uint32) bytes[2] << 8) | (juce::uint32) bytes[3];
    }

    /** Far larger than any of the plug-in's artwork; a header beyond it is damage. */
    constexpr juce::uint32 maxImageSide = 16384;
} // namespace

bool isWellFormedPng (const void* data, size_t numBytes) noexcept
{
    static constexpr juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };

    if (data == nullptr || numBytes < sizeof (signature))
        return false;

    const auto* bytes = static_cast<const juce::uint8*> (data);

    if (std::memcmp (bytes, signature, sizeof (signature)) != 0)
        return false;

    size_t offset = sizeof (signature);
    bool isFirstChunk = true, hasImageData = false;

    while (numBytes - offset >= 12)
    {
        const auto length = (size_t) readBigEndian (bytes + offset);
        const auto* type = bytes + offset + 4;

        if (length > numBytes - offset - 12)
            return false;

        for (int i = 0; i < 4; ++i)
            if (! ((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z')))
                return false;

        if (crc32 (type, length + 4) != readBigEndian (type + 4 + length))
            return false;

        const auto* body = type + 4;

        if (isFirstChunk)
        {
            if (std::memcmp (type, "IHDR", 4) != 0 || length != 13)
                return false;

            const auto width = readBigEndian (body);
            const auto height = readBigEndian (body + 4);

            if (width == 0 || height == 0 || width > maxImageSide || height > maxImageSide)
                return false;

            isFirstChunk = false;
        }
        else if (std::memcmp (type, "IDAT", 4) == 0)
        {
            hasImageData = true;
        }
        else if (std::memcmp (type, "IEND", 4) == 0)
        {
            return hasImageData && length == 0;
        }

        offset += length + 12;
    }

    return false;
}

const Images::Entry* find (juce::StringRef name) noexcept
{
    for (const auto& entry : Images::entries)
        if (name.text.compare (juce::CharPointer_UTF8 (entry.name)) == 0)
            return &entry;

    return nullptr;
}

juce::Image decode (const Images::Entry* entry)
{
    if (entry == nullptr || entry->size <= 0 || ! isWellFormedPng (entry->data, (size_t) entry->size))
        return {};

    return juce::ImageFileFormat::loadFrom (entry->data, (size_t) entry->size);
}

juce::Image decode (juce::StringRef name)
{
    return decode (find (name));
}
} // namespace Halvoren::EmbeddedImages
