/*
 * Builds a PNG in memory from a JUCE image. encode() first turns the pixels into filter-free rows,
 * then wraps them in a zlib stream, either assembled here from stored blocks or produced by JUCE's
 * compressor, and finally frames the result in chunks. Two checksums are involved: Adler-32 covers
 * the uncompressed rows inside the zlib stream, and CRC-32 covers each chunk around it. No state
 * is kept between calls except a constant CRC table.
 */
#include "PngEncoder.h"

#include <array>

namespace Halvoren::Artwork
{
namespace
{
void writeBigEndian (juce::MemoryOutputStream& out, juce::uint32 value)
{
    out.writeIntBigEndian ((int) value);
}

// The type must have four characters. The length field counts the data alone, while the CRC covers
// type and data, which is why the two are joined first. Zero bytes of data are allowed, as IEND
// uses.
void writeChunk (juce::MemoryOutputStream& out, const char* type, const void* data, size_t numBytes)
{
    juce::MemoryBlock typed (type, 4);
    typed.append (data, numBytes);

    writeBigEndian (out, (juce::uint32) numBytes);
    out.write (typed.getData(), typed.getSize());
    writeBigEndian (out, PngEncoder::crc32 (typed.getData(), typed.getSize()));
}
} // namespace

// Passing an earlier result as crc continues it over further bytes, because the inversion at the
// end is undone by the one at the start.
juce::uint32 PngEncoder::crc32 (const void* data, size_t numBytes, juce::uint32 crc)
{
    // Built on the first call only. Entry n is the remainder after shifting the byte n through
    // eight steps.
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

    auto c = ~crc;
    const auto* bytes = static_cast<const juce::uint8*> (data);
    for (size_t i = 0; i < numBytes; ++i)
        c = table[(c ^ bytes[i]) & 0xffu] ^ (c >> 8);
    return ~c;
}

// Reducing after each byte keeps both sums below 65521, so nothing overflows. Empty input gives 1,
// and the single byte 0x61 gives a = b = 98, that is 0x00620062.
juce::uint32 PngEncoder::adler32 (const void* data, size_t numBytes)
{
    constexpr juce::uint32 modulus = 65521;
    juce::uint32 a = 1, b = 0;
    const auto* bytes = static_cast<const juce::uint8*> (data);
    for (size_t i = 0; i < numBytes; ++i)
    {
        a = (a + bytes[i]) % modulus;
        b = (b + a) % modulus;
    }
    return (b << 16) | a;
}

juce::MemoryBlock PngEncoder::storedZlibStream (const void* data, size_t numBytes)
{
    juce::MemoryOutputStream out;
    // CMF: deflate with a 32 KB window; FLG: no dictionary, the fastest-compression hint, and
    // the check bits that make CMF * 256 + FLG a multiple of 31.
    out.writeByte ((char) 0x78);
    out.writeByte ((char) 0x01);

    // The largest length that the block's 16-bit LEN field can hold.
    constexpr size_t maxBlock = 65535;
    const auto* bytes = static_cast<const juce::uint8*> (data);
    size_t position = 0;
    // The body runs at least once, so empty input still gets the final block that deflate
    // requires. For 70000 bytes the first block holds 65535 and is not last, and the second holds
    // 4465 and is.
    do
    {
        const auto length = juce::jmin (maxBlock, numBytes - position);
        const bool last = position + length == numBytes;
        // BFINAL and BTYPE 00 in the first three bits, then LEN and NLEN, little-endian.
        out.writeByte ((char) (last ? 1 : 0));
        out.writeShort ((short) length);
        // NLEN is the one's complement of LEN: 4465 is 0x1171, so its complement is 0xee8e.
        out.writeShort ((short) ~length);
        out.write (bytes + position, length);
        position += length;
    } while (position < numBytes);

    // Unlike the block lengths, the checksum is stored big-endian.
    writeBigEndian (out, adler32 (data, numBytes));
    return out.getMemoryBlock();
}

juce::MemoryBlock PngEncoder::scanlines (const juce::Image& image)
{
    const bool alpha = image.hasAlphaChannel();
    // A single-channel image counts as having alpha, so it is converted to ARGB to make the
    // PixelARGB cast below valid.
    const auto source = image.getFormat() == juce::Image::SingleChannel ? image.convertedToFormat (juce::Image::ARGB) : image;
    const juce::Image::BitmapData pixels (source, juce::Image::BitmapData::readOnly);

    juce::MemoryOutputStream out;
    for (int y = 0; y < pixels.height; ++y)
    {
        out.writeByte (0); // filter type: none
        for (int x = 0; x < pixels.width; ++x)
        {
            const auto* pixel = pixels.getPixelPointer (x, y);
            if (alpha)
            {
                // Works on a copy, since unpremultiply() changes the pixel and the bitmap is
                // mapped read-only. Red stored as 64 at alpha 128 comes out as 127.
                auto p = *reinterpret_cast<const juce::PixelARGB*> (pixel);
                p.unpremultiply();
                const juce::uint8 rgba[] = { p.getRed(), p.getGreen(), p.getBlue(), p.getAlpha() };
                out.write (rgba, sizeof (rgba));
            }
            else
            {
                const auto& p = *reinterpret_cast<const juce::PixelRGB*> (pixel);
                const juce::uint8 rgb[] = { p.getRed(), p.getGreen(), p.getBlue() };
                out.write (rgb, sizeof (rgb));
            }
        }
    }
    return out.getMemoryBlock();
}

juce::MemoryBlock PngEncoder::encode (const juce::Image& image, int deflateLevel)
{
    const bool alpha = image.hasAlphaChannel();
    const auto rows = scanlines (image);

    juce::MemoryBlock imageData;
    if (deflateLevel == storedBlocks)
    {
        imageData = storedZlibStream (rows.getData(), rows.getSize());
    }
    else
    {
        // The inner scope matters: the memory stream may reserve more than it has written and
        // trims imageData when flushed or destroyed. Window bits of 15 give the zlib wrapper that
        // PNG expects, not a gzip one.
        juce::MemoryOutputStream compressed (imageData, false);
        juce::GZIPCompressorOutputStream zlib (compressed, deflateLevel, 15);
        zlib.write (rows.getData(), rows.getSize());
        zlib.flush();
    }

    juce::MemoryOutputStream out;
    static const juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
    out.write (signature, sizeof (signature));

    juce::MemoryOutputStream header;
    writeBigEndian (header, (juce::uint32) image.getWidth());
    writeBigEndian (header, (juce::uint32) image.getHeight());
    const juce::uint8 rest[] = { 8, (juce::uint8) (alpha ? 6 : 2), 0, 0, 0 }; // depth, colour type, deflate, filter set 0, no interlace
    header.write (rest, sizeof (rest));
    writeChunk (out, "IHDR", header.getData(), header.getDataSize());

    // Significant bits, as JUCE's writer gives them: 8 per channel.
    const juce::uint8 significantBits[] = { 8, 8, 8, 8 };
    // PNG requires this chunk before IDAT, with one byte per channel in the image.
    writeChunk (out, "sBIT", significantBits, alpha ? 4 : 3);

    writeChunk (out, "IDAT", imageData.getData(), imageData.getSize());
    writeChunk (out, "IEND", nullptr, 0);
    return out.getMemoryBlock();
}
} // namespace Halvoren::Artwork
