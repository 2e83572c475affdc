#include "lookandfeel/EmbeddedImages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

using Halvoren::EmbeddedImages::decode;
using Halvoren::EmbeddedImages::find;

namespace
{
struct ExpectedImage
{
    const char* name;
    int width;
    int height;
    bool opaqueRgb; // 8-bit RGB with no alpha; every other image is 8-bit RGBA
};

void PrintTo (const ExpectedImage& image, std::ostream* os)
{
    *os << image.name;
}

// The artwork set: names, pixel sizes and pixel formats.
const ExpectedImage expectedImages[] = {
    { "editorBackground_630x640", 630, 640, false },
    { "modulationAdsrBackground_205x180", 205, 180, true },
    { "modulationLfoBackground_205x180", 205, 180, true },
    { "modulationFollowerBackground_205x180", 205, 180, true },

    { "rotaryPointer0_28x100", 28, 100, false },
    { "rotaryPointer1_28x100", 28, 100, false },
    { "rotaryPointer2_28x100", 28, 100, false },
    { "rotaryPointer3_28x100", 28, 100, false },
    { "rotaryPointer4_28x100", 28, 100, false },
    { "linearSliderThumb_21x21", 21, 21, false },

    { "saveButton_41x41", 41, 41, false },
    { "saveButtonOver_41x41", 41, 41, false },
    { "saveButtonDown_41x41", 41, 41, false },
    { "arrowDownButton_42x24", 42, 24, false },
    { "arrowDownButtonOver_42x24", 42, 24, false },
    { "arrowUpButton_42x24", 42, 24, false },
    { "arrowUpButtonOver_42x24", 42, 24, false },
    { "logoButtonOff_63x63", 63, 63, false },
    { "logoButtonOn_63x63", 63, 63, false },
    { "logoButtonOver_63x63", 63, 63, false },
    { "logoButtonDown_63x63", 63, 63, false },
    { "bypassButtonOff_45x45", 45, 45, false },
    { "bypassButtonOffDown_45x45", 45, 45, false },
    { "bypassButtonOn_45x45", 45, 45, false },
    { "bypassButtonOnDown_45x45", 45, 45, false },
    { "dcButtonOff_45x45", 45, 45, false },
    { "dcButtonOffActive_45x45", 45, 45, false },
    { "dcButtonOn_45x45", 45, 45, false },
    { "dcButtonOnActive_45x45", 45, 45, false },
    { "leftArrow_16x16", 16, 16, false },
    { "leftArrowOver_16x16", 16, 16, false },
    { "leftArrowDown_16x16", 16, 16, false },
    { "rightArrow_16x16", 16, 16, false },
    { "rightArrowOver_16x16", 16, 16, false },
    { "rightArrowDown_16x16", 16, 16, false },
    { "buttonStyle8_16x16", 16, 16, false },
    { "buttonStyle8Over_16x16", 16, 16, false },
    { "buttonStyle8Down_16x16", 16, 16, false },
    { "buttonStyle9_16x16", 16, 16, false },
    { "buttonStyle9Over_16x16", 16, 16, false },
    { "buttonStyle9Down_16x16", 16, 16, false },
    { "filterModeOff_28x18", 28, 18, false },
    { "filterModeOffOver_28x18", 28, 18, false },
    { "filterModeOffDown_28x18", 28, 18, false },
    { "filterModeOn_28x18", 28, 18, false },
    { "filterModeOnOver_28x18", 28, 18, false },
    { "filterModeOnDown_28x18", 28, 18, false },
    { "followerSidechainOff_87x30", 87, 30, false },
    { "followerSidechainOffActive_87x30", 87, 30, false },
    { "followerSidechainOn_87x30", 87, 30, false },
    { "followerSidechainOnOver_87x30", 87, 30, false },
    { "followerSidechainOnDown_87x30", 87, 30, false },
    { "softClipOff_25x14", 25, 14, false },
    { "softClipOffOver_25x14", 25, 14, false },
    { "softClipOn_25x14", 25, 14, false },
    { "softClipOnOver_25x14", 25, 14, false },
    { "lfoLockOff_71x27", 71, 27, false },
    { "lfoLockOffOver_71x27", 71, 27, false },
    { "lfoLockOffDown_71x27", 71, 27, false },
    { "lfoLockOn_71x27", 71, 27, false },
    { "lfoLockOnOver_71x27", 71, 27, false },
    { "lfoLockOnDown_71x27", 71, 27, false },
    { "lfoTripletOff_27x27", 27, 27, false },
    { "lfoTripletOffOver_27x27", 27, 27, false },
    { "lfoTripletOffDown_27x27", 27, 27, false },
    { "lfoTripletOn_27x27", 27, 27, false },
    { "lfoTripletOnOver_27x27", 27, 27, false },
    { "lfoTripletOnDown_27x27", 27, 27, false },
    { "lfoDottedOff_27x27", 27, 27, false },
    { "lfoDottedOffOver_27x27", 27, 27, false },
    { "lfoDottedDown_27x27", 27, 27, false },
    { "lfoDottedOn_27x27", 27, 27, false },
    { "lfoDottedOnOver_27x27", 27, 27, false },
    { "adsrSidechainOff_87x30", 87, 30, false },
    { "adsrSidechainOffOver_87x30", 87, 30, false },
    { "adsrSidechainOffDown_87x30", 87, 30, false },
    { "adsrSidechainOn_87x30", 87, 30, false },
    { "adsrSidechainOnOver_87x30", 87, 30, false },
    { "adsrSidechainOnDown_87x30", 87, 30, false },
};

/** Reads a big-endian 32-bit value. */
juce::uint32 readBigEndian (const unsigned char* bytes)
{
    return ((juce::uint32) bytes[0] << 24) | ((juce::uint32) bytes[1] << 16)
         | ((juce::uint32) bytes[2] << 8) | (juce::uint32) bytes[3];
}
} // namespace

TEST (EmbeddedImageTable, HoldsExactlyTheSeventyNineImagesOfTheSet)
{
    ASSERT_EQ (std::size (expectedImages), 79u);
    EXPECT_EQ (Halvoren::Images::numImages, 79);

    std::set<std::string> expected, actual;
    for (const auto& image : expectedImages)
        expected.insert (image.name);
    for (const auto& entry : Halvoren::Images::entries)
        actual.insert (entry.name);

    EXPECT_EQ (expected.size(), 79u) << "the expected set repeats a name";
    EXPECT_EQ (actual.size(), 79u) << "the table repeats a name";
    EXPECT_EQ (actual, expected);
}

TEST (EmbeddedImageTable, EachEntryCarriesItsOwnArrayAndLength)
{
    // The table must hand out the named arrays themselves, not copies or neighbours.
    EXPECT_EQ (find ("editorBackground_630x640")->data, Halvoren::Images::editorBackground_630x640);
    EXPECT_EQ (find ("editorBackground_630x640")->size, Halvoren::Images::editorBackground_630x640Size);
    EXPECT_EQ (find ("rotaryPointer3_28x100")->data, Halvoren::Images::rotaryPointer3_28x100);
    EXPECT_EQ (find ("rotaryPointer3_28x100")->size, Halvoren::Images::rotaryPointer3_28x100Size);
    EXPECT_EQ (find ("adsrSidechainOnDown_87x30")->data, Halvoren::Images::adsrSidechainOnDown_87x30);
    EXPECT_EQ (find ("adsrSidechainOnDown_87x30")->size, Halvoren::Images::adsrSidechainOnDown_87x30Size);
}

TEST (EmbeddedImageTable, UnknownNamesFindNothingAndDecodeToNullImages)
{
    for (const auto* name : { "", "saveButton", "saveButton_41x41.png", "SAVEBUTTON_41X41", "rotaryPointer5_28x100" })
    {
        EXPECT_EQ (find (name), nullptr) << name;
        EXPECT_FALSE (decode (juce::StringRef (name)).isValid()) << name;
    }

    EXPECT_FALSE (decode (static_cast<const Halvoren::Images::Entry*> (nullptr)).isValid());
}

namespace
{
/** A small PNG file written by JUCE's own encoder, with or without alpha. */
juce::MemoryBlock makePng (int width, int height, bool withAlpha)
{
    juce::Image image (withAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::orange.withAlpha (withAlpha ? 0.5f : 1.0f));
        g.fillEllipse (image.getBounds().toFloat());
    }

    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

/** Bitwise CRC-32 of PNG chunks, for patching headers in the damaged-file cases. */
juce::uint32 chunkCrc (const juce::uint8* data, size_t numBytes)
{
    juce::uint32 c = 0xffffffffu;
    for (size_t i = 0; i < numBytes; ++i)
    {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ ((c & 1) != 0 ? 0xedb88320u : 0u);
    }
    return ~c;
}

void writeBigEndian (juce::uint8* bytes, juce::uint32 value)
{
    bytes[0] = (juce::uint8) (value >> 24);
    bytes[1] = (juce::uint8) (value >> 16);
    bytes[2] = (juce::uint8) (value >> 8);
    bytes[3] = (juce::uint8) value;
}

juce::Image decodeBytes (const juce::MemoryBlock& bytes)
{
    const Halvoren::Images::Entry entry { "test", static_cast<const unsigned char*> (bytes.getData()), (int) bytes.getSize() };
    return decode (&entry);
}
} // namespace

TEST (EmbeddedImageDecoding, ASoundPngDecodesToItsSizeAndFormat)
{
    const struct
    {
        int width, height;
        bool alpha;
    } cases[] = { { 7, 5, true }, { 13, 2, false }, { 1, 1, true }, { 64, 40, false } };

    for (const auto& c : cases)
    {
        const auto png = makePng (c.width, c.height, c.alpha);
        EXPECT_TRUE (Halvoren::EmbeddedImages::isWellFormedPng (png.getData(), png.getSize()));

        const auto image = decodeBytes (png);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);
        EXPECT_EQ (image.hasAlphaChannel(), c.alpha);
    }
}

TEST (EmbeddedImageDecoding, DamagedBytesDecodeToANullImage)
{
    const auto png = makePng (20, 12, true);
    const auto size = png.getSize();
    ASSERT_GT (size, 60u);

    // The patched-header case below relies on this CRC matching the encoder's.
    const auto* ihdr = static_cast<const juce::uint8*> (png.getData()) + 8;
    ASSERT_EQ (chunkCrc (ihdr + 4, 17), readBigEndian (ihdr + 8 + 13));

    struct Damage
    {
        const char* what;
        std::function<juce::MemoryBlock()> make;
    };

    const Damage damages[] = {
        { "empty", [] { return juce::MemoryBlock(); } },
        { "signature only", [&] { return juce::MemoryBlock (png.getData(), 8); } },
        { "cut inside the header", [&] { return juce::MemoryBlock (png.getData(), 20); } },
        { "cut in half", [&] { return juce::MemoryBlock (png.getData(), size / 2); } },
        { "one byte short", [&] { return juce::MemoryBlock (png.getData(), size - 1); } },
        { "no end chunk", [&] { return juce::MemoryBlock (png.getData(), size - 12); } },
        { "wrong signature", [&] { auto b = png; static_cast<juce::uint8*> (b.getData())[1] = 'Q'; return b; } },
        { "a flipped byte in the image data", [&] { auto b = png; static_cast<juce::uint8*> (b.getData())[size - 20] ^= 0x40; return b; } },
        { "a chunk claiming more bytes than there are", [&]
          {
              auto b = png;
              writeBigEndian (static_cast<juce::uint8*> (b.getData()) + 8, 0x7fffff00u);
              return b;
          } },
        { "a header with an absurd width", [&]
          {
              auto b = png;
              auto* header = static_cast<juce::uint8*> (b.getData()) + 8;
              writeBigEndian (header + 8, 1u << 30);
              writeBigEndian (header + 8 + 13, chunkCrc (header + 4, 17));
              return b;
          } },
        { "signature then garbage", []
          {
              static const unsigned char bytes[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3, 4, 5, 6, 7, 8 };
              return juce::MemoryBlock (bytes, sizeof (bytes));
          } },
    };

    for (const auto& damage : damages)
    {
        const auto bytes = damage.make();
        EXPECT_FALSE (Halvoren::EmbeddedImages::isWellFormedPng (bytes.getData(), bytes.getSize())) << damage.what;
        EXPECT_FALSE (decodeBytes (bytes).isValid()) << damage.what;
    }
}

namespace
{
/** Builds PNG files chunk by chunk, to damage them in exactly one way. */
struct PngBuilder
{
    juce::MemoryBlock bytes { "\x89PNG\r\n\x1a\n", 8 };

    PngBuilder& chunk (const char* type, const juce::MemoryBlock& body)
    {
        juce::MemoryBlock typed (type, 4);
        typed.append (body.getData(), body.getSize());

        juce::uint8 word[4];
        writeBigEndian (word, (juce::uint32) body.getSize());
        bytes.append (word, 4);
        bytes.append (typed.getData(), typed.getSize());
        writeBigEndian (word, chunkCrc (static_cast<const juce::uint8*> (typed.getData()), typed.getSize()));
        bytes.append (word, 4);
        return *this;
    }

    static juce::MemoryBlock header (juce::uint32 width, juce::uint32 height, int bitDepth, int colourType, int interlace = 0)
    {
        juce::uint8 body[13] = {};
        writeBigEndian (body, width);
        writeBigEndian (body + 4, height);
        body[8] = (juce::uint8) bitDepth;
        body[9] = (juce::uint8) colourType;
        body[12] = (juce::uint8) interlace;
        return { body, sizeof (body) };
    }

    /** `rows` scanlines of `rowBytes` bytes (after the filter byte), each with that filter type. */
    static juce::MemoryBlock scanlines (int rows, int rowBytes, juce::uint8 filter = 0)
    {
        juce::MemoryBlock raw;
        for (int r = 0; r < rows; ++r)
        {
            raw.append (&filter, 1);
            for (int i = 0; i < rowBytes; ++i)
            {
                const auto value = (juce::uint8) (r * 31 + i * 7);
                raw.append (&value, 1);
            }
        }
        return raw;
    }

    static juce::MemoryBlock compress (const juce::MemoryBlock& raw)
    {
        juce::MemoryOutputStream out;
        {
            juce::GZIPCompressorOutputStream zlib (out);
            zlib.write (raw.getData(), raw.getSize());
        }
        return out.getMemoryBlock();
    }
};

juce::MemoryBlock withByteFlipped (juce::MemoryBlock block, size_t index)
{
    static_cast<juce::uint8*> (block.getData())[index] ^= 0x5a;
    return block;
}

juce::MemoryBlock text (const char* t)
{
    return { t, std::strlen (t) + 1 };
}
} // namespace

TEST (EmbeddedImageDecoding, OnlySoundImageDataReachesTheDecoder)
{
    using B = PngBuilder;
    const auto rgba = B::header (6, 4, 8, 6);
    const auto rows = B::compress (B::scanlines (4, 24));
    const auto end = juce::MemoryBlock();
    const auto half = rows.getSize() / 2;

    // Adam7 passes of a 6 x 4 RGBA image, as rows x pixels: 1x1, 1x1, none (it starts at
    // row 4), 1x1, 1x3, 2x3, 2x6; 24 pixels in all.
    juce::MemoryBlock interlacedRaw;
    for (const auto& [passRows, pixels] : { std::pair (1, 1), std::pair (1, 1), std::pair (1, 1),
                                           std::pair (1, 3), std::pair (2, 3), std::pair (2, 6) })
    {
        const auto pass = B::scanlines (passRows, pixels * 4);
        interlacedRaw.append (pass.getData(), pass.getSize());
    }

    juce::uint8 palette[6] = { 255, 0, 0, 0, 0, 255 };
    const juce::MemoryBlock paletteChunk (palette, sizeof (palette));
    const auto paletteRows = B::compress (B::scanlines (4, 6, 0));

    const struct
    {
        const char* what;
        juce::MemoryBlock png;
        bool sound;
    } cases[] = {
        { "a plain RGBA image", B().chunk ("IHDR", rgba).chunk ("IDAT", rows).chunk ("IEND", end).bytes, true },
        { "an interlaced image", B().chunk ("IHDR", B::header (6, 4, 8, 6, 1)).chunk ("IDAT", B::compress (interlacedRaw)).chunk ("IEND", end).bytes, true },
        { "image data split over two IDAT chunks",
          B().chunk ("IHDR", rgba).chunk ("IDAT", juce::MemoryBlock (rows.getData(), half))
             .chunk ("IDAT", juce::MemoryBlock (static_cast<const char*> (rows.getData()) + half, rows.getSize() - half))
             .chunk ("IEND", end).bytes, true },
        { "a text chunk before the data", B().chunk ("IHDR", rgba).chunk ("tEXt", text ("Comment")).chunk ("IDAT", rows).chunk ("IEND", end).bytes, true },
        { "a palette image", B().chunk ("IHDR", B::header (6, 4, 8, 3)).chunk ("PLTE", paletteChunk).chunk ("IDAT", paletteRows).chunk ("IEND", end).bytes, true },

        { "a palette image without its palette", B().chunk ("IHDR", B::header (6, 4, 8, 3)).chunk ("IDAT", paletteRows).chunk ("IEND", end).bytes, false },
        { "a scanline short", B().chunk ("IHDR", rgba).chunk ("IDAT", B::compress (B::scanlines (3, 24))).chunk ("IEND", end).bytes, false },
        { "a scanline too many", B().chunk ("IHDR", rgba).chunk ("IDAT", B::compress (B::scanlines (5, 24))).chunk ("IEND", end).bytes, false },
        { "an unknown filter type", B().chunk ("IHDR", rgba).chunk ("IDAT", B::compress (B::scanlines (4, 24, 5))).chunk ("IEND", end).bytes, false },
        { "a damaged zlib stream", B().chunk ("IHDR", rgba).chunk ("IDAT", withByteFlipped (rows, half)).chunk ("IEND", end).bytes, false },
        { "a wrong zlib checksum", B().chunk ("IHDR", rgba).chunk ("IDAT", withByteFlipped (rows, rows.getSize() - 1)).chunk ("IEND", end).bytes, false },
        { "no image data", B().chunk ("IHDR", rgba).chunk ("IEND", end).bytes, false },
        { "an unknown critical chunk", B().chunk ("IHDR", rgba).chunk ("QRST", text ("x")).chunk ("IDAT", rows).chunk ("IEND", end).bytes, false },
        { "IDAT chunks with a text chunk between them",
          B().chunk ("IHDR", rgba).chunk ("IDAT", juce::MemoryBlock (rows.getData(), half)).chunk ("tEXt", text ("Comment"))
             .chunk ("IDAT", juce::MemoryBlock (static_cast<const char*> (rows.getData()) + half, rows.getSize() - half))
             .chunk ("IEND", end).bytes, false },
        { "a palette in a grey image",
          B().chunk ("IHDR", B::header (6, 4, 8, 0)).chunk ("PLTE", paletteChunk).chunk ("IDAT", paletteRows).chunk ("IEND", end).bytes, false },
        { "a palette after the image data", B().chunk ("IHDR", rgba).chunk ("IDAT", rows).chunk ("PLTE", paletteChunk).chunk ("IEND", end).bytes, false },
        { "a second header", B().chunk ("IHDR", rgba).chunk ("IHDR", rgba).chunk ("IDAT", rows).chunk ("IEND", end).bytes, false },
        { "an empty IDAT, a text chunk, then the data",
          B().chunk ("IHDR", rgba).chunk ("IDAT", end).chunk ("tEXt", text ("Comment")).chunk ("IDAT", rows).chunk ("IEND", end).bytes, false },
        { "a bit depth RGBA does not have", B().chunk ("IHDR", B::header (6, 4, 4, 6)).chunk ("IDAT", rows).chunk ("IEND", end).bytes, false },
        { "an unknown interlace method", B().chunk ("IHDR", B::header (6, 4, 8, 6, 2)).chunk ("IDAT", rows).chunk ("IEND", end).bytes, false },
        { "data after the end chunk's place", B().chunk ("IHDR", rgba).chunk ("IDAT", rows).bytes, false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (Halvoren::EmbeddedImages::isWellFormedPng (c.png.getData(), c.png.getSize()), c.sound) << c.what;

        const auto image = decodeBytes (c.png);
        EXPECT_EQ (image.isValid(), c.sound) << c.what;
        if (c.sound)
        {
            EXPECT_EQ (image.getWidth(), 6) << c.what;
            EXPECT_EQ (image.getHeight(), 4) << c.what;
        }
    }
}

TEST (EmbeddedImageDecoding, BytesAfterTheEndChunkAreIgnored)
{
    auto png = makePng (9, 9, true);
    png.append ("trailing", 8);
    EXPECT_TRUE (Halvoren::EmbeddedImages::isWellFormedPng (png.getData(), png.getSize()));
    EXPECT_TRUE (decodeBytes (png).isValid());
}

TEST (EmbeddedImageDecoding, AnEntryWithNoBytesDecodesToANullImage)
{
    static const unsigned char placeholder[] = { 0 };
    const Halvoren::Images::Entry missing { "missing", placeholder, 0 };
    EXPECT_FALSE (decode (&missing).isValid());
}

class EmbeddedImage : public ::testing::TestWithParam<ExpectedImage>
{
};

TEST_P (EmbeddedImage, IsAnEightBitPngOfItsSizeAndFormat)
{
    const auto& expected = GetParam();
    const auto* entry = find (expected.name);
    ASSERT_NE (entry, nullptr);
    ASSERT_GT (entry->size, 33) << "resources/" << expected.name << ".png is missing or truncated";

    static const unsigned char signature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
    ASSERT_EQ (std::memcmp (entry->data, signature, sizeof (signature)), 0) << "not a PNG file";

    // The first chunk is IHDR: width, height, bit depth, colour type.
    const auto* header = entry->data + 8;
    ASSERT_EQ (std::memcmp (header + 4, "IHDR", 4), 0);
    EXPECT_EQ (readBigEndian (header + 8), (juce::uint32) expected.width);
    EXPECT_EQ (readBigEndian (header + 12), (juce::uint32) expected.height);
    EXPECT_EQ (header[16], 8) << "bit depth";
    EXPECT_EQ (header[17], expected.opaqueRgb ? 2 : 6) << "colour type (2 = RGB, 6 = RGBA)";
}

TEST_P (EmbeddedImage, DecodesToItsSizeAndFormat)
{
    const auto& expected = GetParam();
    const auto image = decode (expected.name);

    ASSERT_TRUE (image.isValid()) << expected.name << " does not decode";
    EXPECT_EQ (image.getWidth(), expected.width);
    EXPECT_EQ (image.getHeight(), expected.height);

    if (expected.opaqueRgb)
    {
        EXPECT_EQ (image.getFormat(), juce::Image::RGB);
        EXPECT_FALSE (image.hasAlphaChannel());
    }
    else
    {
        EXPECT_EQ (image.getFormat(), juce::Image::ARGB);
        EXPECT_TRUE (image.hasAlphaChannel());
    }
}

TEST_P (EmbeddedImage, EveryFetchDecodesAfresh)
{
    const auto& expected = GetParam();
    const auto first = decode (expected.name);
    const auto second = decode (expected.name);
    ASSERT_TRUE (first.isValid());
    ASSERT_TRUE (second.isValid());

    const juce::Image::BitmapData a (first, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (second, juce::Image::BitmapData::readOnly);
    EXPECT_NE (a.data, b.data) << "two fetches share one decoded image";
}

INSTANTIATE_TEST_SUITE_P (Artwork, EmbeddedImage, ::testing::ValuesIn (expectedImages),
                          [] (const ::testing::TestParamInfo<ExpectedImage>& paramInfo) { return std::string (paramInfo.param.name); });
