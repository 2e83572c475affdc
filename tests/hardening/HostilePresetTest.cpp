// Preset files that the checks before parsing must still load, or refuse for what they are.
// The documents refused in every way in are in HostileDocumentTest.

#include "presets/PresetFolderTree.h"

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
