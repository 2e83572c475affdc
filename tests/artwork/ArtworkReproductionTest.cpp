#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

// Running the artwork tool gives back the committed resources/ byte for byte: the art, the
// encoding and the set of files all follow from the tool's code. The committed files are painted
// by JUCE 7's software renderer (Debian's JUCE) with the DejaVu fonts; another renderer paints
// other pixels, and without the fonts the lettering differs.
TEST (Artwork, TheToolWritesTheCommittedFiles)
{
   #if JUCE_MAJOR_VERSION != 7
    GTEST_SKIP() << "the committed art is painted with JUCE 7's renderer, this build has JUCE " << JUCE_MAJOR_VERSION;
   #endif
    if (juce::String (KESTRANI_ARTWORK_PATH).isEmpty())
        GTEST_SKIP() << "built without the tools (KESTRANI_BUILD_TOOLS=OFF)";

    const auto folder = juce::File::createTempFile ("kestrani-artwork");
    ASSERT_TRUE (folder.createDirectory());

    juce::ChildProcess tool;
    ASSERT_TRUE (tool.start (juce::StringArray { KESTRANI_ARTWORK_PATH, folder.getFullPathName() }));
    const auto output = tool.readAllProcessOutput();
    ASSERT_TRUE (tool.waitForProcessToFinish (120000));
    const auto exitCode = tool.getExitCode();

    const auto written = folder.findChildFiles (juce::File::findFiles, false, "*.png");
    const auto committed = juce::File (KESTRANI_SOURCE_DIR).getChildFile ("resources").findChildFiles (juce::File::findFiles, false, "*.png");

    if (output.contains ("DejaVu font files not found"))
    {
        folder.deleteRecursively();
        GTEST_SKIP() << "the DejaVu fonts (fonts-dejavu-core, fonts-dejavu-extra) are not installed";
    }

    EXPECT_EQ (exitCode, 0u) << output;
    EXPECT_EQ (committed.size(), 79);
    EXPECT_EQ (written.size(), committed.size()) << output;

    for (const auto& file : committed)
    {
        const auto copy = folder.getChildFile (file.getFileName());
        EXPECT_TRUE (copy.existsAsFile()) << file.getFileName() << " is not written";
        EXPECT_TRUE (copy.hasIdenticalContentTo (file)) << file.getFileName() << " differs from the committed file";
    }

    folder.deleteRecursively();
}
