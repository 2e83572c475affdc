#include "lookandfeel/EmbeddedImages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>

/*
    What each embedded image decodes to, pixel for pixel, against the hashes committed in
    tests/fixtures/image-pixels.txt: a new encoding of the artwork files (another filter, another
    deflate level) must leave the decoded pixels exactly as they were. The hash covers the size,
    the pixel format and every pixel as the editor gets it from JUCE's loader (premultiplied, in
    ARGB order, so the same on any byte order). A change meant to alter the art rewrites the file
    on purpose: KESTRANI_WRITE_IMAGE_PIXELS=1 when running this test.
*/
namespace
{
const char* const fixturePath = KESTRANI_SOURCE_DIR "/tests/fixtures/image-pixels.txt";

/** 64-bit FNV-1a over the image's width, height, format and pixels. */
juce::uint64 hashPixels (const juce::Image& image)
{
    juce::uint64 hash = 0xcbf29ce484222325ull;
    const auto add = [&hash] (juce::uint32 value)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            hash ^= (value >> shift) & 0xffu;
            hash *= 0x100000001b3ull;
        }
    };

    add ((juce::uint32) image.getWidth());
    add ((juce::uint32) image.getHeight());
    add ((juce::uint32) image.getFormat());

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < pixels.height; ++y)
    {
        for (int x = 0; x < pixels.width; ++x)
        {
            const auto* pixel = pixels.getPixelPointer (x, y);
            switch (image.getFormat())
            {
                case juce::Image::ARGB: add (reinterpret_cast<const juce::PixelARGB*> (pixel)->getInARGBMaskOrder()); break;
                case juce::Image::RGB: add (reinterpret_cast<const juce::PixelRGB*> (pixel)->getInARGBMaskOrder()); break;
                case juce::Image::SingleChannel: add (*pixel); break;
                case juce::Image::UnknownFormat: break;
            }
        }
    }
    return hash;
}

std::string hexHash (juce::uint64 hash)
{
    return juce::String::toHexString ((juce::int64) hash).paddedLeft ('0', 16).toStdString();
}

/** name -> hash, from the fixture's lines "<name> <hash>". */
std::map<std::string, std::string> readFixture()
{
    std::map<std::string, std::string> hashes;
    std::istringstream lines (juce::File (fixturePath).loadFileAsString().toStdString());
    std::string name, hash;
    while (lines >> name >> hash)
        hashes[name] = hash;
    return hashes;
}

juce::Image oneColour (juce::Image::PixelFormat format, juce::Colour colour)
{
    juce::Image image (format, 9, 7, true);
    image.clear (image.getBounds(), colour);
    return image;
}
} // namespace

TEST (ImagePixelHash, TellsImagesApartByAnyPixelSizeOrFormat)
{
    // The comparison below holds only if a hash moves with every one of these.
    const auto base = oneColour (juce::Image::ARGB, juce::Colour (0x80336699));
    auto onePixel = base.createCopy();
    onePixel.setPixelAt (8, 6, juce::Colour (0x81336699));
    auto oneChannel = base.createCopy();
    oneChannel.setPixelAt (0, 0, juce::Colour (0x80346699));

    const juce::Image others[] = {
        onePixel,
        oneChannel,
        base.rescaled (7, 9, juce::Graphics::lowResamplingQuality),
        oneColour (juce::Image::RGB, juce::Colour (0xff336699)),
        oneColour (juce::Image::ARGB, juce::Colour (0xff336699)),
    };

    const auto baseHash = hashPixels (base);
    EXPECT_EQ (baseHash, hashPixels (base.createCopy()));
    std::set<juce::uint64> hashes { baseHash };
    for (const auto& other : others)
        EXPECT_TRUE (hashes.insert (hashPixels (other)).second) << "two different images share a hash";
}

TEST (ImagePixels, EveryEmbeddedImageDecodesToTheCommittedPixels)
{
    if (std::getenv ("KESTRANI_WRITE_IMAGE_PIXELS") != nullptr)
    {
        juce::String text;
        for (const auto& entry : Halvoren::Images::entries)
        {
            const auto image = Halvoren::EmbeddedImages::decode (&entry);
            ASSERT_TRUE (image.isValid()) << entry.name;
            text << entry.name << " " << hexHash (hashPixels (image)) << "\n";
        }
        ASSERT_TRUE (juce::File (fixturePath).replaceWithText (text));
        GTEST_SKIP() << "wrote " << Halvoren::Images::numImages << " hashes to " << fixturePath;
    }

    const auto fixture = readFixture();
    ASSERT_EQ (fixture.size(), (size_t) Halvoren::Images::numImages) << fixturePath << " must hold one hash per image";

    int compared = 0;
    for (const auto& entry : Halvoren::Images::entries)
    {
        const auto image = Halvoren::EmbeddedImages::decode (&entry);
        ASSERT_TRUE (image.isValid()) << entry.name << " does not decode";

        const auto expected = fixture.find (entry.name);
        ASSERT_NE (expected, fixture.end()) << entry.name << " has no hash in " << fixturePath;
        EXPECT_EQ (hexHash (hashPixels (image)), expected->second) << entry.name << " decodes to other pixels";
        ++compared;
    }
    EXPECT_EQ (compared, 79);
}
