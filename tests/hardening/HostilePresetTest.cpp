// Preset files that once hurt the preset service (found by the preset fuzz target), beside the
// state blobs of HostileStateTest: the same parser, reached through a file.

#include "presets/PresetFolderTree.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{
class HostilePreset : public PresetFolderTree
{
protected:
    static void writeBytes (const juce::File& file, const void* data, size_t size)
    {
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithData (data, size));
    }
};

TEST_F (HostilePreset, RepeatedAttributeLoadsTheFirstAndWritesWhatItLoaded)
{
    write (user.getChildFile ("Twice.krx"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<valuetree>\n"
                                            "  <PARAM id=\"DECIMATOR_JITTER\" value=\"0.25\" value=\"0.75\"/>\n</valuetree>\n");
    ASSERT_TRUE (presets().loadPreset ("Twice"));
    EXPECT_FLOAT_EQ (value ("DECIMATOR_JITTER"), 0.25f);

    // What the service writes next must load back as what it holds now.
    set ("DECIMATOR_JITTER", 0.5f);
    ASSERT_TRUE (presets().writePresetFile (user.getChildFile ("Written.krx")));
    set ("DECIMATOR_JITTER", 0.1f);
    ASSERT_TRUE (presets().loadPreset ("Written"));
    EXPECT_FLOAT_EQ (value ("DECIMATOR_JITTER"), 0.5f);
}

TEST_F (HostilePreset, CutOffUtf8SequenceIsRefusedWithoutReadingPastTheText)
{
    set ("FILTER_CUTOFF", 0.3f);
    const char text[] = "<?xml version=\"1.0\"?><valuetree><PARAM id=\"FILTER_CUTOFF\" value=\"0.8\"/><PARAM id=\"\xf4\xff";
    writeBytes (user.getChildFile ("Cut.krx"), text, sizeof (text) - 1);

    EXPECT_FALSE (presets().loadPreset ("Cut"));
    EXPECT_FLOAT_EQ (value ("FILTER_CUTOFF"), 0.3f);
}

TEST_F (HostilePreset, ProcessingInstructionInsideAnElementIsRefusedAndDoesNotHang)
{
    set ("FILTER_CUTOFF", 0.3f);
    write (user.getChildFile ("Loop.krx"), "<?xml version=\"1.0\"?>\n<valuetree><PARAM id=\"FILTER_CUTOFF\" value=\"0.8\"/>"
                                           "<?x?>text</valuetree>\n");

    // loadPreset takes the message-manager lock, so it runs here on the message thread; a
    // watchdog ends the process if it never returns, so that a parser that loops fails the
    // suite instead of hanging it.
    auto finished = std::make_shared<std::atomic<bool>> (false);
    std::thread ([finished]
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);
        while (! *finished)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                std::fprintf (stderr, "loadPreset did not return within 20 s\n");
                std::_Exit (1);
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }
    }).detach();

    const bool loaded = presets().loadPreset ("Loop");
    *finished = true;

    EXPECT_FALSE (loaded);
    EXPECT_FLOAT_EQ (value ("FILTER_CUTOFF"), 0.3f);
}

TEST_F (HostilePreset, ByteOrderMarkIsAllowedAndOtherEncodingsAreNot)
{
    const juce::String body ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<valuetree>\n  <PARAM id=\"MSTR_MIX\" value=\"0.25\"/>\n</valuetree>\n");

    juce::MemoryOutputStream withMark;
    withMark.write ("\xef\xbb\xbf", 3);
    withMark << body;
    writeBytes (user.getChildFile ("Marked.krx"), withMark.getData(), withMark.getDataSize());
    ASSERT_TRUE (presets().loadPreset ("Marked"));
    EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.25f);

    juce::MemoryOutputStream utf16;
    utf16.writeShort ((short) 0xfeff);
    for (auto c : body)
        utf16.writeShort ((short) c);
    writeBytes (user.getChildFile ("Wide.krx"), utf16.getData(), utf16.getDataSize());
    set ("MSTR_MIX", 0.5f);
    EXPECT_FALSE (presets().loadPreset ("Wide"));
    EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.5f);
}
} // namespace
