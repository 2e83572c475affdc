#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Halvoren::Artwork
{
/**
    Writes images as PNG files laid out for the plug-in's loader, which decodes the editor's
    background afresh at every paint: every scanline with filter type 0 (none), so decoding has
    no filter to undo, and the image data in stored deflate blocks (no compression), so inflating
    is a copy. The bytes depend only on the pixels: the blocks are written here, not by zlib, so
    every build of the tool writes the same file.

    The pixels are those of juce::PNGImageFormat: 8-bit RGB for an image without alpha, else
    8-bit RGBA, unpremultiplied as JUCE does; the chunks are IHDR, sBIT, IDAT and IEND.
*/
struct PngEncoder
{
    /** How the scanlines are deflated: stored blocks, or zlib at a level from 1 to 9. */
    static constexpr int storedBlocks = 0;

    /** The PNG file of the image; with a zlib level from 1 to 9 the image data is compressed by
        JUCE's zlib instead (for comparing encodings; the artwork is written stored). */
    static juce::MemoryBlock encode (const juce::Image& image, int deflateLevel = storedBlocks);

    /** The scanlines as a PNG decoder sees them after inflating: per row a filter byte of 0 and
        the row's pixels. */
    static juce::MemoryBlock scanlines (const juce::Image& image);

    /** A zlib stream (RFC 1950) of the bytes in stored deflate blocks (RFC 1951, type 00). */
    static juce::MemoryBlock storedZlibStream (const void* data, size_t numBytes);

    /** The CRC-32 of PNG chunks (reflected polynomial 0xedb88320). */
    static juce::uint32 crc32 (const void* data, size_t numBytes, juce::uint32 crc = 0);

    /** The Adler-32 checksum that ends a zlib stream. */
    static juce::uint32 adler32 (const void* data, size_t numBytes);
};
} // namespace Halvoren::Artwork
