/*
 * Tests a table of PNG files held as byte arrays: that it lists the expected artwork, that each
 * entry is an intact PNG in the wanted encoding, and that decode turns it into an image of the
 * right size and format. The list expectedImages drives the table test and, through a
 * parameterised fixture, a run of each TEST_P for each image. Two checkers read the PNG structure
 * byte by byte, apart from the decoder under test, and return an empty string or the first fault
 * found. They are tested in turn on small files from JUCE's own encoder, which the first must
 * accept and the second reject.
 */
#include "lookandfeel/EmbeddedImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using Halvoren::EmbeddedImages::decode;
using Halvoren::EmbeddedImages::find;

namespace
{
// One row of the artwork list and the parameter of the EmbeddedImage tests. The name is the key
// passed to find and also becomes part of the test name, so it must be unique and consist of
// letters, digits and underscores, as GoogleTest demands.
struct ExpectedImage
{
    const char* name;
    int width;
    int height;
    bool opaqueRgb; // 8-bit RGB with no alpha; every other image is 8-bit RGBA
};

// GoogleTest finds this function by argument-dependent lookup when it prints a test's parameter,
// so it has to stay in the namespace of ExpectedImage. Without it, the struct would be shown as
// raw bytes.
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
    // Each byte is widened to unsigned 32 bits before the shift; as a plain int, a first byte of
    // 0x80 or more would not fit after moving up 24 bits. The bytes 00 00 01 2c give 300.
    return ((juce::uint32) bytes[0] << 24) | ((juce::uint32) bytes[1] << 16)
         | ((juce::uint32) bytes[2] << 8) | (juce::uint32) bytes[3];
}
} // namespace

// A set drops repeated names, so the sizes are checked as well as the contents: 79 rows with one
// name used twice would leave 78. Comparing whole sets then finds both a lacking and a surplus
// image.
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
    // The size is checked along with the pointer, as a row could pair the right array with another
    // array's length.
    EXPECT_EQ (find ("editorBackground_630x640")->size, Halvoren::Images::editorBackground_630x640Size);
    EXPECT_EQ (find ("rotaryPointer3_28x100")->data, Halvoren::Images::rotaryPointer3_28x100);
    EXPECT_EQ (find ("rotaryPointer3_28x100")->size, Halvoren::Images::rotaryPointer3_28x100Size);
    EXPECT_EQ (find ("adsrSidechainOnDown_87x30")->data, Halvoren::Images::adsrSidechainOnDown_87x30);
    EXPECT_EQ (find ("adsrSidechainOnDown_87x30")->size, Halvoren::Images::adsrSidechainOnDown_87x30Size);
}

// The lookup takes whole names only: it rejects one without its size suffix, one with a file
// extension, one in capitals, and a pointer number one past the last. A miss ends in an invalid
// image and not in a failure.
TEST (EmbeddedImageTable, UnknownNamesFindNothingAndDecodeToNullImages)
{
    for (const auto* name : { "", "saveButton", "saveButton_41x41.png", "SAVEBUTTON_41X41", "rotaryPointer5_28x100" })
    {
        EXPECT_EQ (find (name), nullptr) << name;
        EXPECT_FALSE (decode (juce::StringRef (name)).isValid()) << name;
    }

    // A null entry is what find returns for an unknown name, so its result may go straight into
    // decode.
    EXPECT_FALSE (decode (static_cast<const Halvoren::Images::Entry*> (nullptr)).isValid());
}

namespace
{
/** A small PNG file written by JUCE's own encoder, with or without alpha. */
juce::MemoryBlock makePng (int width, int height, bool withAlpha)
{
    // The last argument clears the image, so the corners the ellipse leaves free have defined
    // pixels: transparent with alpha, black without.
    juce::Image image (withAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height, true);
    {
        // Closed before the image is encoded, so that the drawing is complete by then.
        juce::Graphics g (image);
        g.setColour (juce::Colours::orange.withAlpha (withAlpha ? 0.5f : 1.0f));
        g.fillEllipse (image.getBounds().toFloat());
    }

    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

/** Bitwise CRC-32 of PNG chunks (ISO 3309, reflected polynomial 0xedb88320). */
juce::uint32 chunkCrc (const juce::uint8* data, size_t numBytes)
{
    // The register starts with all bits set and is inverted at the end. Each byte enters at the
    // low end and leaves bit by bit, and the polynomial is mixed in whenever a 1 drops out. The
    // four bytes "IEND" alone give 0xae426082.
    juce::uint32 c = 0xffffffffu;
    for (size_t i = 0; i < numBytes; ++i)
    {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ ((c & 1) != 0 ? 0xedb88320u : 0u);
    }
    return ~c;
}

/**
    Empty when the bytes are a sound, non-interlaced 8-bit PNG file of that size (RGB or RGBA):
    the chunks lie within the bytes, each with its CRC, IHDR first and IEND last; the IDAT chunks
    come in one run whose zlib stream inflates to exactly the scanlines the header asks for.
    Else what is wrong.
*/
std::string pngFault (const unsigned char* bytes, size_t numBytes, int width, int height, bool opaqueRgb)
{
    static const unsigned char signature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
    // The length is tested first, so that memcmp does not read past a shorter buffer.
    if (numBytes < 8 || std::memcmp (bytes, signature, 8) != 0)
        return "not a PNG file";

    std::vector<std::string> types;
    juce::MemoryBlock imageData;
    size_t position = 8;

    // A chunk is its data plus 12 bytes: four each for length, type and CRC. The loop goes on
    // while at least an empty chunk would still fit.
    while (position + 12 <= numBytes)
    {
        const auto length = (size_t) readBigEndian (bytes + position);
        // Written as a subtraction, which cannot wrap because the loop condition ensures that 12
        // bytes are left. Adding a huge length to the position could wrap where size_t has 32
        // bits.
        if (length > numBytes - position - 12)
            return "a chunk runs past the end of the file";

        const auto* typed = bytes + position + 4;
        const std::string type (reinterpret_cast<const char*> (typed), 4);
        // The CRC covers the type and the data but not the length field. For the 13 data bytes of
        // an IHDR chunk it runs over 17 bytes, and the stored value follows right after them.
        if (chunkCrc (typed, length + 4) != readBigEndian (typed + 4 + length))
            return "the CRC of a " + type + " chunk is wrong";

        if (type == "IDAT")
        {
            // An IDAT chunk after one of another type starts a run, which is a fault once an
            // earlier run exists: in IDAT, tEXt, IDAT the third chunk fails. The current type is
            // added to the list only after this test.
            if (! types.empty() && types.back() != "IDAT" && std::find (types.begin(), types.end(), "IDAT") != types.end())
                return "the IDAT chunks are not in one run";
            imageData.append (typed + 4, length);
        }

        types.push_back (type);
        position += length + 12;
    }

    // Reached with 1 to 11 bytes left over, too few for a chunk and therefore not read by the
    // loop.
    if (position != numBytes)
        return "bytes after the last whole chunk";
    // The test for an empty list comes first because front() and back() need an element; a bare
    // signature gets this far.
    if (types.empty() || types.front() != "IHDR" || types.back() != "IEND")
        return "the chunks do not run from IHDR to IEND";

    // The first chunk's data begins at 8 + 4 + 4 = 16, after signature, length and type. It holds
    // the width at 0, the height at 4, the bit depth at 8, the colour type at 9 and the interlace
    // method at 12.
    const auto* header = bytes + 16;
    if (readBigEndian (header) != (juce::uint32) width || readBigEndian (header + 4) != (juce::uint32) height)
        return "the header gives another size";
    // Colour type 2 is RGB and 6 is RGBA.
    if (header[8] != 8 || header[9] != (opaqueRgb ? 2 : 6) || header[12] != 0)
        return "not a non-interlaced 8-bit " + std::string (opaqueRgb ? "RGB" : "RGBA") + " image";

    // Reads imageData in place without copying it, so that block has to outlive the stream.
    juce::MemoryInputStream compressed (imageData, false);
    juce::GZIPDecompressorInputStream inflater (compressed);
    juce::MemoryBlock scanlines;
    // The output stream is a temporary: its destructor trims the block to the bytes written, and
    // that has to happen before getSize is called below. The -1 means reading up to the end.
    juce::MemoryOutputStream (scanlines, false).writeFromInputStream (inflater, -1);

    // A scanline is one filter byte followed by its pixels. A 20 x 12 RGBA image needs 12 x (1 +
    // 20 x 4) = 972 bytes.
    const auto expectedSize = (size_t) height * (1 + (size_t) width * (opaqueRgb ? 3 : 4));
    if (! inflater.isExhausted() || scanlines.getSize() != expectedSize)
        return "the image data does not inflate to " + std::to_string (expectedSize) + " bytes";

    // Looks at the first byte of each scanline, where PNG allows the filter types 0 to 4. In the
    // 20 x 12 example these are bytes 0, 81, 162 and so on.
    for (size_t row = 0; row < (size_t) height; ++row)
        if (static_cast<const juce::uint8*> (scanlines.getData())[row * (expectedSize / (size_t) height)] > 4)
            return "a scanline has an unknown filter type";

    return {};
}

/**
    Empty when a sound PNG file is written the way the artwork tool writes it, for the loader's
    speed: its image data in stored deflate blocks only and every scanline with filter type 0.
    Else what differs.
*/
std::string encodingFault (const unsigned char* bytes, size_t numBytes, int width, int height, bool opaqueRgb)
{
    // The IDAT data is joined first, because chunk borders may fall anywhere in the zlib stream,
    // even inside a block's header.
    juce::MemoryBlock stream;
    for (size_t position = 8; position + 12 <= numBytes;)
    {
        const auto length = (size_t) readBigEndian (bytes + position);
        if (std::memcmp (bytes + position + 4, "IDAT", 4) == 0)
            stream.append (bytes + position + 8, length);
        position += length + 12;
    }

    // A zlib header, then blocks of type 00: a header byte, LEN, NLEN, LEN bytes.
    const auto* data = static_cast<const juce::uint8*> (stream.getData());
    const auto size = stream.getSize();
    // The smallest stream has a 2-byte zlib header, one 5-byte block header and a 4-byte checksum.
    // The low four bits of the first byte name the method, and 8 is deflate.
    if (size < 2 + 5 + 4 || (data[0] & 0x0f) != 8)
        return "no zlib stream";

    juce::MemoryBlock scanlines;
    size_t position = 2;
    // Starts behind the zlib header and goes from block to block until one is marked as the last.
    // Stored blocks are padded to whole bytes, which is why the stream can be followed without
    // reading single bits.
    for (bool last = false; ! last;)
    {
        if (position + 5 > size)
            return "the blocks run past the stream";
        // Bit 0 of the header byte marks the last block and bits 1 and 2 hold the type, hence the
        // masks 0x06 here and 1 below.
        if ((data[position] & 0x06) != 0)
            return "a deflate block is compressed, not stored";
        last = (data[position] & 1) != 0;
        // Stored lengths have the low byte first, unlike the PNG chunk lengths: 10 27 means 0x2710
        // = 10000. With 16 bits a block holds 65535 bytes at most, so the 630 x 640 background,
        // with 640 x 2521 = 1613440 bytes, takes at least 25 blocks.
        const auto length = (size_t) (data[position + 1] | (data[position + 2] << 8));
        // The second length is the first with its bits inverted, so the two combine to 0xffff:
        // 0x2710 goes with 0xd8ef.
        if ((length ^ (size_t) (data[position + 3] | (data[position + 4] << 8))) != 0xffff || position + 5 + length > size)
            return "a stored block's length is wrong";
        scanlines.append (data + position + 5, length);
        position += 5 + length;
    }

    // An RGB image 205 px wide has rows of 1 + 615 = 616 bytes, which makes 110880 for 180 rows.
    const auto rowBytes = 1 + (size_t) width * (opaqueRgb ? 3 : 4);
    if (scanlines.getSize() != rowBytes * (size_t) height)
        return "the stored blocks do not hold the image's scanlines";
    // With filter type 0 the row holds the pixel values themselves; the other types store
    // differences from neighbouring bytes.
    for (size_t row = 0; row < (size_t) height; ++row)
        if (static_cast<const juce::uint8*> (scanlines.getData())[row * rowBytes] != 0)
            return "scanline " + std::to_string (row) + " is filtered";

    return {};
}

// Puts the bytes into an entry of its own, so that decode can be tried on files the table does not
// hold. The entry borrows the bytes, so the block must stay alive during the call.
juce::Image decodeBytes (const juce::MemoryBlock& bytes)
{
    const Halvoren::Images::Entry entry { "test", static_cast<const unsigned char*> (bytes.getData()), (int) bytes.getSize() };
    return decode (&entry);
}
} // namespace

TEST (EmbeddedImageDecoding, APngFileDecodesToItsSizeAndFormat)
{
    // Both formats, an odd width in each and the smallest possible image of one pixel.
    const struct
    {
        int width, height;
        bool alpha;
    } cases[] = { { 7, 5, true }, { 13, 2, false }, { 1, 1, true }, { 64, 40, false } };

    for (const auto& c : cases)
    {
        const auto png = makePng (c.width, c.height, c.alpha);
        // The checker asks whether the file is opaque, the table whether it has alpha, hence the
        // negation.
        EXPECT_EQ (pngFault (static_cast<const unsigned char*> (png.getData()), png.getSize(), c.width, c.height, ! c.alpha), "")
            << "the check of the artwork must pass JUCE's own files";

        const auto image = decodeBytes (png);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);
        EXPECT_EQ (image.hasAlphaChannel(), c.alpha);
    }
}

TEST (EmbeddedImageDecoding, TheArtworkCheckFindsDamage)
{
    // The check below passes the 79 images only if it can fail: each kind of damage is caught.
    const auto png = makePng (20, 12, true);
    const auto* bytes = static_cast<const unsigned char*> (png.getData());
    const auto size = png.getSize();

    // Flips one bit in a copy, so that each case starts from the intact file.
    const auto flipped = [&png] (size_t index)
    {
        auto copy = png;
        static_cast<juce::uint8*> (copy.getData())[index] ^= 0x40;
        return copy;
    };
    const auto faultOf = [] (const juce::MemoryBlock& b, int width = 20, int height = 12, bool opaque = false)
    {
        return pngFault (static_cast<const unsigned char*> (b.getData()), b.getSize(), width, height, opaque);
    };

    // The intact file has to pass first, or the faults found below would prove nothing.
    EXPECT_EQ (faultOf (png), "");
    EXPECT_NE (faultOf (juce::MemoryBlock (bytes, size / 2)), "") << "cut in half";
    // An IEND chunk has no data and takes 12 bytes. Without it the file still ends on a whole
    // chunk with correct CRCs, so it is the test of the last chunk's type that catches this.
    EXPECT_NE (faultOf (juce::MemoryBlock (bytes, size - 12)), "") << "no end chunk";
    EXPECT_NE (faultOf (flipped (1)), "") << "wrong signature";
    // Counted from the end: 12 bytes of IEND, 4 of the previous chunk's CRC, then that chunk's
    // last 4 data bytes. The flipped byte is the first of those four and shows up as a wrong CRC.
    EXPECT_NE (faultOf (flipped (size - 20)), "") << "a flipped byte in the image data";
    // The file is intact in this case and the next; the expectation differs, and the header
    // comparison has to notice.
    EXPECT_NE (faultOf (png, 21, 12), "") << "another width";
    EXPECT_NE (faultOf (png, 20, 12, true), "") << "another pixel format";
}

TEST (EmbeddedImageDecoding, AnEntryWithNoBytesDecodesToANullImage)
{
    // C++ has no arrays of length zero, so the array holds one byte and the size of 0 says that
    // there is no data. decode has to go by the size, as the pointer is not null.
    static const unsigned char placeholder[] = { 0 };
    const Halvoren::Images::Entry missing { "missing", placeholder, 0 };
    EXPECT_FALSE (decode (&missing).isValid());
}

// Has no state of its own and serves to hand each TEST_P an ExpectedImage. The four parameterised
// tests run once for each of the 79 rows, 316 runs in all.
class EmbeddedImage : public ::testing::TestWithParam<ExpectedImage>
{
};

TEST_P (EmbeddedImage, IsASoundPngFileOfItsSizeAndFormat)
{
    const auto& expected = GetParam();
    const auto* entry = find (expected.name);
    // An ASSERT leaves the test at once, which is needed here because the entry is dereferenced
    // next.
    ASSERT_NE (entry, nullptr);
    // A size of 0 is reported as an absent resource file, which says more than the "not a PNG
    // file" that pngFault would return.
    ASSERT_GT (entry->size, 0) << "resources/" << expected.name << ".png is missing";

    EXPECT_EQ (pngFault (entry->data, (size_t) entry->size, expected.width, expected.height, expected.opaqueRgb), "")
        << "resources/" << expected.name << ".png";
}

TEST_P (EmbeddedImage, IsWrittenUnfilteredAndStored)
{
    // The editor decodes the background at every paint: the files carry their pixels as they
    // are, for the loader to copy rather than inflate and unfilter.
    const auto& expected = GetParam();
    const auto* entry = find (expected.name);
    ASSERT_NE (entry, nullptr);
    ASSERT_GT (entry->size, 0);

    EXPECT_EQ (encodingFault (entry->data, (size_t) entry->size, expected.width, expected.height, expected.opaqueRgb), "")
        << "resources/" << expected.name << ".png: write it with build/bin/kestrani-artwork";
}

// The test accepts whatever fault is named, as the check stops at the first one and does not reach
// the filters of a compressed file.
TEST (EmbeddedImageDecoding, TheEncodingCheckFindsCompressedOrFilteredFiles)
{
    // JUCE's own encoder filters and compresses: its files must fail the check above.
    const auto png = makePng (40, 30, true);
    EXPECT_NE (encodingFault (static_cast<const unsigned char*> (png.getData()), png.getSize(), 40, 30, false), "");
}

// Opaque files have to arrive as RGB without an alpha channel and the rest as ARGB, so a decoder
// that turned everything into one format would fail here.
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

    // Compares the addresses of the pixel memory. Both images are still alive at this point, so
    // the second cannot have reused memory freed by the first, and different addresses mean
    // separate pixels.
    const juce::Image::BitmapData a (first, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (second, juce::Image::BitmapData::readOnly);
    EXPECT_NE (a.data, b.data) << "two fetches share one decoded image";
}

// The last argument builds the test name from the image name, as in
// Artwork/EmbeddedImage.EveryFetchDecodesAfresh/saveButton_41x41. A failure thus names its image,
// and a filter can run the tests of one image alone.
INSTANTIATE_TEST_SUITE_P (Artwork, EmbeddedImage, ::testing::ValuesIn (expectedImages),
                          [] (const ::testing::TestParamInfo<ExpectedImage>& paramInfo) { return std::string (paramInfo.param.name); });
