// Preset files that the checks before parsing must still load, or refuse for what they are,
// and files in a preset folder that are no preset files at all. The documents refused in every
// way in are in HostileDocumentTest.

#include "presets/PresetFileAccess.h"
#include "presets/PresetFolderTree.h"
#include "support/HangWatchdog.h"

#include <functional>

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

    /** loadPreset, which must run on the message thread, under a watchdog: a read that waits
        for ever fails the suite instead of hanging it. */
    bool loadWithinTime (const juce::String& name)
    {
        const KestraniTest::HangWatchdog watchdog ("loadPreset");
        return presets().loadPreset (name);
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
