#include "lookandfeel/EmbeddedImages.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <iterator>
#include <initializer_list>
#include <utility>
#include <vector>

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

    /** The PNG header fields that fix how much image data there must be. */
    struct PngHeader
    {
        juce::uint32 width = 0, height = 0;
        int bitDepth = 0, colourType = 0, interlace = 0;
    };

    /** Bits per pixel for a valid colour type and bit depth, else 0. */
    int bitsPerPixel (int colourType, int bitDepth) noexcept
    {
        const auto isOneOf = [bitDepth] (std::initializer_list<int> depths)
        {
            return std::find (depths.begin(), depths.end(), bitDepth) != depths.end();
        };

        switch (colourType)
        {
            case 0: return isOneOf ({ 1, 2, 4, 8, 16 }) ? bitDepth : 0;     // grey
            case 2: return isOneOf ({ 8, 16 }) ? 3 * bitDepth : 0;          // RGB
            case 3: return isOneOf ({ 1, 2, 4, 8 }) ? bitDepth : 0;         // palette
            case 4: return isOneOf ({ 8, 16 }) ? 2 * bitDepth : 0;          // grey and alpha
            case 6: return isOneOf ({ 8, 16 }) ? 4 * bitDepth : 0;          // RGBA
            default: return 0;
        }
    }

    /** Rows and bytes per row (filter byte included) of each pass over the image data. */
    std::vector<std::pair<juce::uint32, size_t>> scanlineLayout (const PngHeader& header, int bits)
    {
        struct Pass { juce::uint32 x0, y0, dx, dy; };
        static constexpr Pass wholeImage[] = { { 0, 0, 1, 1 } };
        static constexpr Pass adam7[] = { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 }, { 2, 0, 4, 4 },
                                          { 0, 2, 2, 4 }, { 1, 0, 2, 2 }, { 0, 1, 1, 2 } };

        std::vector<std::pair<juce::uint32, size_t>> layout;

        const auto addPass = [&] (const Pass& pass)
        {
            if (header.width <= pass.x0 || header.height <= pass.y0)
                return;

            const auto columns = (header.width - pass.x0 + pass.dx - 1) / pass.dx;
            const auto rows = (header.height - pass.y0 + pass.dy - 1) / pass.dy;
            layout.emplace_back (rows, 1 + ((size_t) columns * (size_t) bits + 7) / 8);
        };

        if (header.interlace == 0)
            addPass (wholeImage[0]);
        else
            for (const auto& pass : adam7)
                addPass (pass);

        return layout;
    }

    /** Inflates the image data and checks that it holds exactly the scanlines the header asks
        for, each with a known filter type, and that its Adler-32 checksum is right. */
    bool hasSoundImageData (const juce::MemoryBlock& compressed, const PngHeader& header)
    {
        const auto bits = bitsPerPixel (header.colourType, header.bitDepth);

        if (bits == 0 || compressed.getSize() < 6)
            return false;

        juce::MemoryInputStream source (compressed, false);
        juce::GZIPDecompressorInputStream inflater (source);   // zlib format: header, data, Adler-32

        juce::uint32 a = 1, b = 0;
        std::vector<juce::uint8> row;

        for (const auto& [rows, rowBytes] : scanlineLayout (header, bits))
        {
            row.resize (rowBytes);

            for (juce::uint32 r = 0; r < rows; ++r)
            {
                if (inflater.read (row.data(), (int) rowBytes) != (int) rowBytes || row[0] > 4)
                    return false;

                for (const auto byte : row)
                {
                    a = (a + byte) % 65521u;
                    b = (b + a) % 65521u;
                }
            }
        }

        // Nothing may follow the last scanline, and the stream must end on its checksum.
        juce::uint8 extra = 0;
        if (inflater.read (&extra, 1) != 0)
            return false;

        const auto* tail = static_cast<const juce::uint8*> (compressed.getData()) + compressed.getSize() - 4;
        return readBigEndian (tail) == ((b << 16) | a);
    }
} // namespace

bool isWellFormedPng (const void* data, size_t numBytes)
{
    static constexpr juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };

    if (data == nullptr || numBytes < sizeof (signature))
        return false;

    const auto* bytes = static_cast<const juce::uint8*> (data);

    if (std::memcmp (bytes, signature, sizeof (signature)) != 0)
        return false;

    size_t offset = sizeof (signature);
    bool isFirstChunk = true, hasPalette = false, hasImageData = false, imageDataEnded = false;
    PngHeader header;
    juce::MemoryBlock imageData;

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
        const auto is = [type] (const char* name) { return std::memcmp (type, name, 4) == 0; };

        if (isFirstChunk)
        {
            if (! is ("IHDR") || length != 13)
                return false;

            header.width = readBigEndian (body);
            header.height = readBigEndian (body + 4);
            header.bitDepth = body[8];
            header.colourType = body[9];
            header.interlace = body[12];

            if (header.width == 0 || header.height == 0 || header.width > maxImageSide || header.height > maxImageSide
                || bitsPerPixel (header.colourType, header.bitDepth) == 0
                || body[10] != 0 || body[11] != 0 || header.interlace > 1)
                return false;

            isFirstChunk = false;
        }
        else if (is ("IDAT"))
        {
            // The image data is one run of IDAT chunks.
            if (imageDataEnded || (header.colourType == 3 && ! hasPalette))
                return false;

            imageData.append (body, length);
            hasImageData = true;
        }
        else if (is ("IEND"))
        {
            return length == 0 && hasSoundImageData (imageData, header);
        }
        else if (is ("PLTE"))
        {
            // Grey images may not have one; it must come before the image data.
            if (hasPalette || hasImageData || header.colourType == 0 || header.colourType == 4
                || length == 0 || length > 768 || length % 3 != 0)
                return false;

            hasPalette = true;
        }
        else if (type[0] >= 'A' && type[0] <= 'Z')
        {
            return false;   // a critical chunk no decoder knows
        }

        if (hasImageData && ! is ("IDAT"))
            imageDataEnded = true;

        offset += length + 12;
    }

    return false;
}

namespace
{
    /** Whether an entry's bytes are a sound PNG file. The embedded bytes never change, so the
        verdict for an image of the table is worked out once; other entries are checked each time. */
    bool isSound (const Images::Entry& entry)
    {
        enum Verdict : int { unknown, sound, damaged };
        static std::array<std::atomic<int>, (size_t) Images::numImages> verdicts {};

        const auto* first = std::begin (Images::entries);
        const auto* last = std::end (Images::entries);
        const std::less<const Images::Entry*> before;

        if (before (&entry, first) || ! before (&entry, last))
            return isWellFormedPng (entry.data, (size_t) entry.size);

        auto& verdict = verdicts[(size_t) (&entry - first)];

        if (verdict.load() == unknown)
            verdict.store (isWellFormedPng (entry.data, (size_t) entry.size) ? sound : damaged);

        return verdict.load() == sound;
    }
} // namespace

const Images::Entry* find (juce::StringRef name) noexcept
{
    for (const auto& entry : Images::entries)
        if (name.text.compare (juce::CharPointer_UTF8 (entry.name)) == 0)
            return &entry;

    return nullptr;
}

juce::Image decode (const Images::Entry* entry)
{
    if (entry == nullptr || entry->size <= 0 || ! isSound (*entry))
        return {};

    return juce::ImageFileFormat::loadFrom (entry->data, (size_t) entry->size);
}

juce::Image decode (juce::StringRef name)
{
    return decode (find (name));
}
} // namespace Halvoren::EmbeddedImages
