// Preset files that once hurt the preset service (found by the preset fuzz target), beside the
// state blobs of HostileStateTest: the same parser, reached through a file.

#include "presets/PresetFolderTree.h"

#include "presets/PresetFileAccess.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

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

    /** loadPreset takes the message-manager lock, so it runs here on the message thread; a
        watchdog ends the process if it never returns, so that a parser that loops or a read
        that waits fails the suite instead of hanging it. */
    bool loadWithinTime (const juce::String& name)
    {
        auto finished = std::make_shared<std::atomic<bool>> (false);
        std::thread ([finished, name]
        {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);
            while (! *finished)
            {
                if (std::chrono::steady_clock::now() > deadline)
                {
                    std::fprintf (stderr, "loadPreset (%s) did not return within 20 s\n", name.toRawUTF8());
                    std::_Exit (1);
                }
                std::this_thread::sleep_for (std::chrono::milliseconds (20));
            }
        }).detach();

        const bool loaded = presets().loadPreset (name);
        *finished = true;
        return loaded;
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

    EXPECT_FALSE (loadWithinTime ("Loop"));
    EXPECT_FLOAT_EQ (value ("FILTER_CUTOFF"), 0.3f);
}

// Found by the preset fuzz target: a "<![CDATA[" inside the processing instruction before the
// root, which the parser skips whole, once hid from the pre-parse scan a processing instruction
// inside the root, on which the parser loops for ever.
TEST_F (HostilePreset, SectionOpenerInsideAProcessingInstructionIsNoHidingPlace)
{
    set ("FILTER_CUTOFF", 0.3f);
    write (user.getChildFile ("Hidden.krx"), "<?<![CDATA[?><v><?" "?>B"); // split: "??>" is a trigraph
    EXPECT_FALSE (loadWithinTime ("Hidden"));
    write (user.getChildFile ("Unended.krx"), "<?xml version=\"1.0\"?><?x <valuetree><PARAM id=\"FILTER_CUTOFF\" value=\"0.8\"/></valuetree>");
    EXPECT_FALSE (loadWithinTime ("Unended"));
    EXPECT_FLOAT_EQ (value ("FILTER_CUTOFF"), 0.3f);

    // A processing instruction before the root that ends is still allowed.
    write (user.getChildFile ("Instructed.krx"), "<?xml version=\"1.0\"?><?app <![CDATA[ ?><valuetree><PARAM id=\"FILTER_CUTOFF\" value=\"0.8\"/></valuetree>");
    EXPECT_TRUE (loadWithinTime ("Instructed"));
    EXPECT_FLOAT_EQ (value ("FILTER_CUTOFF"), 0.8f);
}

// Files with a preset's name that are no preset: a named pipe (opening it would wait for a
// writer), a device (it never ends) and a file of gigabytes (read whole into memory). Each is
// neither listed nor loaded, in a category and uncategorised, and loading its name changes
// nothing; where a regular file of the same name lies in the all-users folder, that one loads.
TEST_F (HostilePreset, PipesDevicesAndHugeFilesAreNeitherListedNorLoaded)
{
    const auto makePipe = [] (const juce::File& file) { return ::mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0; };
    const auto makeDevice = [] (const juce::File& file) { return juce::File ("/dev/zero").createSymbolicLink (file, true); };
    const auto makeHuge = [] (const juce::File& file)
    {
        // Sparse: four gigabytes long, nothing written.
        return file.create() && ::truncate (file.getFullPathName().toRawUTF8(), (off_t) 4 << 30) == 0;
    };
    const std::pair<const char*, std::function<bool (const juce::File&)>> kinds[] {
        { "Pipe", makePipe }, { "Device", makeDevice }, { "Huge", makeHuge }
    };

    for (const auto& [name, make] : kinds)
    {
        SCOPED_TRACE (name);
        ASSERT_TRUE (user.getChildFile ("Bad").createDirectory());
        ASSERT_TRUE (make (user.getChildFile ("Bad").getChildFile (juce::String (name) + ".krx")));
        ASSERT_TRUE (make (user.getChildFile (juce::String (name) + "Loose.krx")));
        write (user.getChildFile ("Bad").getChildFile ("Fine.krx"), presetText ({ { "MSTR_MIX", "0.25" } }));

        EXPECT_EQ (presets().getPresetsInCategory ("Bad"), juce::StringArray ("Fine"));
        EXPECT_TRUE (presets().getUncategorisedPresets().isEmpty());
        EXPECT_EQ (presets().getAllPresets(), juce::StringArray ("Fine"));

        set ("MSTR_MIX", 0.5f);
        presets().currentPresetName = "Before";
        EXPECT_FALSE (loadWithinTime (name));
        EXPECT_FALSE (loadWithinTime (juce::String (name) + "Loose"));
        EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.5f);
        EXPECT_EQ (presets().currentPresetName.toString(), "Before");

        write (system.getChildFile ("Shared").getChildFile (juce::String (name) + ".krx"), presetText ({ { "MSTR_MIX", "0.75" } }));
        EXPECT_TRUE (loadWithinTime (name));
        EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.75f);

        ASSERT_TRUE (user.deleteRecursively() && system.deleteRecursively());
        ASSERT_TRUE (user.createDirectory() && system.createDirectory());
    }
}

TEST_F (HostilePreset, SixteenMebibytesIsTheLargestPresetFile)
{
    const auto limit = (size_t) Halvoren::Service::PresetFileAccess::maximumFileSize;
    const auto text = presetText ({ { "MSTR_MIX", "0.25" } });

    // A well-formed preset padded with white space after its root element to the size given.
    const auto writePadded = [&] (const char* name, size_t size)
    {
        juce::MemoryBlock bytes (size, false);
        bytes.fillWith (' ');
        bytes.copyFrom (text.toRawUTF8(), 0, text.getNumBytesAsUTF8());
        writeBytes (user.getChildFile (name), bytes.getData(), bytes.getSize());
    };
    writePadded ("AtLimit.krx", limit);
    writePadded ("OverLimit.krx", limit + 1);

    EXPECT_EQ (presets().getUncategorisedPresets().size(), 1);
    EXPECT_TRUE (presets().getUncategorisedPresets().contains ("AtLimit"));

    set ("MSTR_MIX", 0.5f);
    EXPECT_FALSE (loadWithinTime ("OverLimit"));
    EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.5f);
    EXPECT_TRUE (loadWithinTime ("AtLimit"));
    EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.25f);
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
