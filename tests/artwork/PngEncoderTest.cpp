/*
 * Tests the PNG encoder from its parts up to whole files: checksums against known values, stored
 * zlib streams by inflating them with JUCE, encoded images by loading them with JUCE, and the
 * chunk layout byte by byte. Decoded pixels are compared with JUCE's own encode-and-load round
 * trip, not with the painted source: JUCE holds ARGB premultiplied and PNG does not, so the
 * conversion may round part-transparent pixels, and that must not count as a difference.
 */
#include "tools/artwork/PngEncoder.h"

#include <gtest/gtest.h>

#include <cstring>

using Halvoren::Artwork::PngEncoder;

namespace
{
/** An image with every kind of pixel the artwork has: opaque, clear and part-transparent. */
juce::Image painted (juce::Image::PixelFormat format, int width, int height)
{
    juce::Image image (format, width, height, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff102030), 0.0f, 0.0f, juce::Colour (0x20f0e0d0),
                                             (float) width, (float) height, false));
    // The inset puts the edge between pixels, so it is antialiased, and still leaves an ellipse
    // 0.4 wide in a 1 by 1 image.
    g.fillEllipse (image.getBounds().toFloat().reduced (0.3f));
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    g.drawLine (0.0f, (float) height, (float) width, 0.0f, 1.5f);
    return image;
}

/** The image as JUCE's own encoder and loader give it back: what the artwork used to decode to. */
juce::Image throughJuce (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return juce::ImageFileFormat::loadFrom (out.getData(), out.getDataSize());
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    // The row comparison takes its width and stride from the first image alone, so both must agree
    // before any row is read.
    if (a.getFormat() != b.getFormat() || a.getBounds() != b.getBounds())
        return false;

    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);
    // Rows are compared one at a time and only over their pixels, as a line may end in padding.
    for (int y = 0; y < pa.height; ++y)
        if (std::memcmp (pa.getLinePointer (y), pb.getLinePointer (y), (size_t) (pa.width * pa.pixelStride)) != 0)
            return false;
    return true;
}

juce::MemoryBlock inflated (const juce::MemoryBlock& zlibStream)
{
    juce::MemoryInputStream in (zlibStream, false);
    juce::GZIPDecompressorInputStream inflater (in);
    juce::MemoryBlock result;
    // The temporary stream ends with this statement, which trims the block to the bytes written;
    // callers rely on that exact size.
    juce::MemoryOutputStream (result, false).writeFromInputStream (inflater, -1);
    return result;
}
} // namespace

TEST (PngEncoder, ChecksumsMatchTheirStandardCheckValues)
{
    const juce::String digits ("123456789");
    EXPECT_EQ (PngEncoder::crc32 (digits.toRawUTF8(), 9), 0xcbf43926u);
    EXPECT_EQ (PngEncoder::adler32 ("Wikipedia", 9), 0x11e60398u);
    EXPECT_EQ (PngEncoder::adler32 (nullptr, 0), 1u);

    // Long runs of 0xff reach the modulus, where a sum kept without it would go wrong.
    juce::MemoryBlock high (100000);
    high.fillWith (0xff);
    // The reference sum reduces after each byte: a first wraps at byte 257, where 1 + 257 * 255 =
    // 65536 becomes 15.
    juce::uint32 a = 1, b = 0;
    for (int i = 0; i < 100000; ++i)
    {
        a = (a + 255) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ (PngEncoder::adler32 (high.getData(), high.getSize()), (b << 16) | a);
}

TEST (PngEncoder, StoredStreamsInflateToTheirBytesAcrossBlockBoundaries)
{
    // Stored blocks hold at most 65535 bytes: sizes on either side of one and two blocks.
    juce::Random random (7);
    for (const size_t size : { (size_t) 0, (size_t) 1, (size_t) 65534, (size_t) 65535, (size_t) 65536, (size_t) 131070, (size_t) 200001 })
    {
        juce::MemoryBlock bytes (size);
        for (size_t i = 0; i < size; ++i)
            static_cast<juce::uint8*> (bytes.getData())[i] = (juce::uint8) random.nextInt (256);

        const auto stream = PngEncoder::storedZlibStream (bytes.getData(), bytes.getSize());
        // Rounds up, with one block even for no bytes: 65535 gives 1, 65536 gives 2 and 200001
        // gives 4.
        const auto blocks = juce::jmax ((size_t) 1, (size + 65534) / 65535);
        // Two bytes of zlib header, five of header per stored block, the data, then four of
        // Adler-32: 65536 bytes become 65552.
        EXPECT_EQ (stream.getSize(), 2 + 5 * blocks + size + 4) << size;
        const auto result = inflated (stream);
        // Must stop the test on a mismatch, or the memcmp below could read past a shorter result.
        ASSERT_EQ (result.getSize(), size);
        // (no MemoryBlock comparison of empty blocks: it hands memcmp null pointers)
        EXPECT_TRUE (size == 0 || std::memcmp (result.getData(), bytes.getData(), size) == 0) << size;
    }
}

TEST (PngEncoder, DecodesToThePixelsJucesOwnEncoderGives)
{
    const struct
    {
        juce::Image::PixelFormat format;
        int width, height;
    } cases[] = {
        { juce::Image::ARGB, 1, 1 },   { juce::Image::ARGB, 45, 45 }, { juce::Image::ARGB, 300, 80 }, // 96 KB: two blocks
        { juce::Image::RGB, 1, 1 },    { juce::Image::RGB, 205, 180 }, { juce::Image::RGB, 3, 17 },
    };

    for (const int level : { PngEncoder::storedBlocks, 1, 9 })
    {
        for (const auto& c : cases)
        {
            const auto image = painted (c.format, c.width, c.height);
            const auto png = PngEncoder::encode (image, level);
            const auto decoded = juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());
            ASSERT_TRUE (decoded.isValid()) << c.width << "x" << c.height << " level " << level;
            EXPECT_TRUE (samePixels (decoded, throughJuce (image))) << c.width << "x" << c.height << " level " << level;
        }
    }
}

TEST (PngEncoder, WritesUnfilteredScanlinesInStoredBlocks)
{
    const auto image = painted (juce::Image::ARGB, 30, 20);
    const auto png = PngEncoder::encode (image);
    const auto* bytes = static_cast<const juce::uint8*> (png.getData());

    // Signature, then IHDR (13 bytes) and sBIT (4), then one IDAT holding the stored stream.
    ASSERT_GT (png.getSize(), (size_t) 8 + 25 + 16 + 12);
    // A chunk adds 12 bytes to its data (length, type, CRC), so IHDR takes 25 and sBIT 16. The
    // IDAT length is thus at offset 49, its type at 53 and its data at 57.
    const auto idatLength = (size_t) juce::ByteOrder::bigEndianInt (bytes + 8 + 25 + 16);
    // Checked before the copy below, which trusts idatLength; in another layout that number would
    // be meaningless.
    ASSERT_EQ (std::memcmp (bytes + 8 + 25 + 16 + 4, "IDAT", 4), 0);
    const juce::MemoryBlock stream (bytes + 8 + 25 + 16 + 8, idatLength);

    const auto rows = PngEncoder::scanlines (image);
    EXPECT_EQ (rows.getSize(), (size_t) 20 * (1 + 30 * 4));
    // Each row is 121 bytes, a filter byte (0 means unfiltered) before 30 pixels of 4 bytes, so
    // row 2 starts at 242.
    for (int row = 0; row < 20; ++row)
        EXPECT_EQ (static_cast<const juce::uint8*> (rows.getData())[row * (1 + 30 * 4)], 0) << "filter of row " << row;
    // Also pins the default level of encode() to stored blocks, as no level was passed above.
    EXPECT_EQ (stream, PngEncoder::storedZlibStream (rows.getData(), rows.getSize()));

    // The same pixels give the same bytes.
    EXPECT_EQ (PngEncoder::encode (image.createCopy()), png);
}
