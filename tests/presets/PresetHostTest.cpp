/*
 * Drives the command line host through runHost and checks what its preset options do. A test lays
 * out files in the user and all-users folders of the fixture, passes those folders on the command
 * line, and then judges the run by its exit code, its printed text and the state and audio files
 * it wrote. The order under test is state first, preset over it, single settings last. Rejected
 * options must end in one error line and leave no output file.
 */
#include "presets/PresetFolderTree.h"

#include "support/HostRunner.h"
#include "engine/ExactlyEqual.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
using KestraniTest::runHost;

// Takes the text out of a state blob by skipping the first 8 bytes and dropping the last one, the
// layout of JUCE's binary XML: an 8 byte header, UTF-8 text and a closing zero. A blob of 109
// bytes gives 100 bytes of text.
juce::String stateTextOf (const juce::File& blobFile)
{
    juce::MemoryBlock blob;
    // Below 9 bytes the length computed further down would be negative. An unreadable or short
    // file gives an empty string, which the callers notice as a null XML document.
    if (! blobFile.loadFileAsData (blob) || blob.getSize() < 9)
        return {};
    return juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, (int) blob.getSize() - 9);
}

// Reads a whole WAV file into memory. If no reader can be made, the buffer stays at zero channels
// and zero samples, so the sample count checks in the test fail before a sample is touched.
juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    // The stream is released from its smart pointer because the reader takes it over; the last
    // argument makes the format delete the stream if opening fails.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    juce::AudioBuffer<float> audio;
    if (reader != nullptr)
    {
        audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    }
    return audio;
}
} // namespace

class PresetHost : public PresetFolderTree
{
protected:
    // Works on a copy of the list and appends both folder options at the end. A list ending in an
    // option that lacks its value must therefore not go through here, or "--user-presets" would be
    // taken as that value.
    juce::StringArray withFolders (juce::StringArray arguments) const
    {
        arguments.addArray ({ "--user-presets", user.getFullPathName(), "--system-presets", system.getFullPathName() });
        return arguments;
    }

    // Gives a full path below the test's own root, so a file the host writes is found again with
    // root.getChildFile and the same name.
    juce::String path (const char* name) const { return root.getChildFile (name).getFullPathName(); }
};

TEST_F (PresetHost, ListsCategoriesAndPresetsAsTheServiceDoes)
{
    write (user.getChildFile ("Keys/Pad 10.krx"), "<valuetree/>");
    write (user.getChildFile ("Keys/pad 2.krx"), "<valuetree/>");
    write (user.getChildFile ("Both/Mine.krx"), "<valuetree/>");
    write (user.getChildFile ("Init.krx"), "<valuetree/>");
    // "Both" now exists in both folders. It is listed twice, and both times with the user's
    // "Mine", because presets are looked up by category name and the user folder answers first;
    // "Factory" does not appear.
    write (system.getChildFile ("Both/Factory.krx"), "<valuetree/>");
    write (system.getChildFile ("Arp/Up, Down.krx"), "<valuetree/>");
    write (system.getChildFile ("Never Listed.krx"), "<valuetree/>");
    ASSERT_TRUE (system.getChildFile ("Empty").createDirectory());

    const auto run = runHost (withFolders ({ "--list-presets" }));
    ASSERT_EQ (run.exitCode, 0) << run.output;

    // Categories stand at the line start and presets behind a tab. "pad 2" comes before "Pad 10"
    // because numbers are compared as numbers and letter case is ignored. The comma in "Up, Down"
    // does not split the name, and "Empty" has no preset lines.
    const juce::StringArray expected { "Arp", "\tUp, Down", "Both", "\tMine", "Both", "\tMine", "Empty",
                                       "Keys", "\tpad 2", "\tPad 10", "Misc.", "\tInit" };
    EXPECT_EQ (juce::StringArray::fromLines (run.output.trimEnd()), expected) << run.output;

    // The same listing the service gives in this process.
    juce::StringArray fromService;
    for (const auto& category : presets().getCategories())
    {
        fromService.add (category);
        for (const auto& name : presets().getPresetsInCategory (category))
            fromService.add ("\t" + name);
    }
    fromService.add ("Misc.");
    for (const auto& name : presets().getUncategorisedPresets())
        fromService.add ("\t" + name);
    EXPECT_EQ (juce::StringArray::fromLines (run.output.trimEnd()), fromService);
}

TEST_F (PresetHost, PresetIsLoadedBeforeTheSettingsAndTheRender)
{
    // The values are chosen to tell the three sources apart: FORMANT_MODE goes from 1 in the state
    // to 3 here, MSTR_PAN is set here and then overridden, and MSTR_MIX is left out so that the
    // state's 0.5 must survive.
    write (user.getChildFile ("Keys/Warm.krx"), presetText ({ { "DECIMATOR", "0.4" }, { "FILTER_MODE", "1" },
                                                              { "MSTR_PAN", "-0.5" }, { "FORMANT_MODE", "3" } }));

    // The state given with --state-in comes first, the preset over it, --set last.
    ASSERT_EQ (runHost ({ "--signal", "silence", "--seconds", "0.05", "--set", "FORMANT_MODE=1", "--set", "MSTR_MIX=0.5",
                          "--state-out", path ("before.state") }).exitCode, 0);

    const auto run = runHost (withFolders ({ "--signal", "sine:220", "--seconds", "0.25", "--state-in", path ("before.state"),
                                             "--preset", "Warm", "--set", "MSTR_PAN=0.25",
                                             "--out", path ("preset.wav"), "--state-out", path ("after.state") }));
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto xml = juce::parseXML (stateTextOf (root.getChildFile ("after.state")));
    ASSERT_NE (xml, nullptr);
    auto valueOf = [&] (const char* id)
    {
        for (auto* element : xml->getChildWithTagNameIterator ("PARAM"))
            if (element->getStringAttribute ("id") == id)
                return element->getDoubleAttribute ("value");
        // Returned when no element has the ID. It differs from all values expected below, so a
        // missing parameter fails the check.
        return -99.0;
    };
    EXPECT_NEAR (valueOf ("DECIMATOR"), 0.4, 1.0e-6);
    EXPECT_EQ (valueOf ("FORMANT_MODE"), 3.0);
    EXPECT_NEAR (valueOf ("MSTR_MIX"), 0.5, 1.0e-6);   // from the state, the preset leaves it out
    EXPECT_NEAR (valueOf ("MSTR_PAN"), 0.25, 1.0e-6);  // --set over the preset
    ASSERT_NE (xml->getChildByName ("preset_state"), nullptr);
    EXPECT_EQ (xml->getChildByName ("preset_state")->getStringAttribute ("CurrentPreset"), "Warm");

    // The render heard the preset: the same as setting its values by hand.
    ASSERT_EQ (runHost ({ "--signal", "sine:220", "--seconds", "0.25", "--state-in", path ("before.state"),
                          "--set", "DECIMATOR=0.4", "--set", "FILTER_MODE=HP", "--set", "FORMANT_MODE=3",
                          "--set", "MSTR_PAN=0.25", "--out", path ("by-hand.wav") }).exitCode, 0);
    // The control render: same state and pan, but no preset values. It shows further down that the
    // preset changes the sound at all.
    ASSERT_EQ (runHost ({ "--signal", "sine:220", "--seconds", "0.25", "--state-in", path ("before.state"),
                          "--set", "MSTR_PAN=0.25", "--out", path ("without.wav") }).exitCode, 0);

    const auto withPreset = readWav (root.getChildFile ("preset.wav"));
    const auto byHand = readWav (root.getChildFile ("by-hand.wav"));
    const auto without = readWav (root.getChildFile ("without.wav"));
    // 0.25 seconds at 44100 samples per second make 11025.
    ASSERT_EQ (withPreset.getNumSamples(), 11025);
    ASSERT_EQ (byHand.getNumSamples(), withPreset.getNumSamples());
    ASSERT_EQ (without.getNumSamples(), withPreset.getNumSamples());

    bool differsFromWithout = false;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < withPreset.getNumSamples(); ++i)
        {
            // Compared without a tolerance, since two runs with the same settings must give
            // identical samples. This also needs HP, used by hand, to name the mode that the
            // preset stores as 1.
            ASSERT_EQ (withPreset.getSample (channel, i), byHand.getSample (channel, i)) << channel << ", " << i;
            // One differing sample anywhere is enough. Without this check the comparison above
            // would also pass if both renders ignored the preset's values.
            differsFromWithout |= ! Halvoren::exactlyEqual (withPreset.getSample (channel, i), without.getSample (channel, i));
        }
    EXPECT_TRUE (differsFromWithout);
}

TEST_F (PresetHost, PresetOfTheAllUsersFolderLoadsWhenTheUserHasNone)
{
    write (system.getChildFile ("Factory/Shared.krx"), presetText ({ { "MSTR_MIX", "0.3" } }));

    const auto run = runHost (withFolders ({ "--signal", "silence", "--seconds", "0.05", "--preset", "Shared",
                                             "--state-out", path ("out.state") }));
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto xml = juce::parseXML (stateTextOf (root.getChildFile ("out.state")));
    ASSERT_NE (xml, nullptr);
    const auto* mix = xml->getChildByAttribute ("id", "MSTR_MIX");
    ASSERT_NE (mix, nullptr);
    EXPECT_NEAR (mix->getDoubleAttribute ("value"), 0.3, 1.0e-6);
    EXPECT_EQ (xml->getChildByName ("preset_state")->getStringAttribute ("CurrentPreset"), "Shared");
}

TEST_F (PresetHost, BadPresetOptionsFailWithOneLineAndWriteNothing)
{
    write (user.getChildFile ("Broken.krx"), "<valuetree><PARAM id=\"MSTR_MIX\"");
    write (user.getChildFile ("Other Plugin.krx"), presetText ({ { "MSTR_MIX", "0.3" } }, "settings"));
    // A preset that loads under its plain name, so the cases with "Warm*" and "../user/Warm" fail
    // because of the name and not for want of a file.
    write (user.getChildFile ("Warm.krx"), presetText ({ { "MSTR_MIX", "0.3" } }));
    const auto plainFile = write (root.getChildFile ("plain.txt"), "not a folder");
    const auto missing = root.getChildFile ("missing").getFullPathName();

    // The lists without withFolders either end in an option whose value is missing or name an
    // unusable folder themselves: one that does not exist, or a plain file.
    const std::vector<juce::StringArray> cases {
        withFolders ({ "--signal", "noise", "--preset", "Nobody" }),
        withFolders ({ "--signal", "noise", "--preset", "Warm*" }),
        withFolders ({ "--signal", "noise", "--preset", "../user/Warm" }),
        withFolders ({ "--signal", "noise", "--preset", "Broken" }),
        withFolders ({ "--signal", "noise", "--preset", "Other Plugin" }),
        { "--signal", "noise", "--preset" },
        { "--signal", "noise", "--preset", "Warm", "--user-presets", missing, "--system-presets", system.getFullPathName() },
        { "--signal", "noise", "--preset", "Warm", "--user-presets", user.getFullPathName(), "--system-presets", missing },
        { "--signal", "noise", "--preset", "Warm", "--user-presets", plainFile.getFullPathName() },
        { "--list-presets", "--user-presets", missing },
        { "--list-presets", "--system-presets" },
    };

    for (const auto& testCase : cases)
    {
        SCOPED_TRACE (testCase.joinIntoString (" "));
        // The outputs first, so that an option missing its value is the last argument.
        juce::StringArray arguments { "--out", path ("out.wav"), "--state-out", path ("out.state") };
        arguments.addArray (testCase);

        const auto run = runHost (arguments);
        EXPECT_NE (run.exitCode, 0);
        EXPECT_TRUE (run.output.startsWith ("kestrani-host: error: ")) << run.output;
        // Trimming removes the final line break, so a line break still present means a second line
        // of output.
        EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << run.output;
        // All cases share these two paths, so a file left by one case would also fail the cases
        // after it.
        EXPECT_FALSE (root.getChildFile ("out.wav").exists());
        EXPECT_FALSE (root.getChildFile ("out.state").exists());
    }
}
