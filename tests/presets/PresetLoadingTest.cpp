/*
 * Checks how the preset service finds a preset by name, loads it into the processor and saves it
 * again. A load goes from name to file, from file to a state tree, and from there to the
 * parameters, the current preset's name and a cleared undo history; a refused load must leave all
 * of these alone. The tests write preset files into the fixture's folders and compare parameter
 * values and state afterwards. For refused loads, prepareKnownState has to run before
 * expectLoadChangesNothing, which relies on the preset name and undo history it sets up.
 */
#include "presets/PresetFolderTree.h"

#include <cmath>
#include <limits>

using KestraniTest::isFiniteNumber;

// Adds a known starting point and a check for loads that must fail, for tests that need to show
// that nothing at all moved.
class PresetLoading : public PresetFolderTree
{
protected:
    /** Puts the processor in a known state: "Before" loaded, a few parameters away from both
        their defaults and from anything the test files hold, and one change in the undo history. */
    void prepareKnownState()
    {
        // This load has to come before the changes below, because a successful load clears the
        // undo history and would take the recorded change with it.
        write (user.getChildFile ("Before.krx"), presetText ({ { "FILTER_CUTOFF", "0.3" } }));
        ASSERT_TRUE (presets().loadPreset ("Before"));

        processor->undoManager.beginNewTransaction();
        set ("MSTR_MIX", 0.33f);
        set ("FILTER_RESONANCE", 0.66f);
        set ("FORMANT_MODE", 2.0f);
        // The parameter tree writes values into its state tree on its own timer, recording them
        // in the undo manager; copyState flushes them at once.
        processor->valueTreeState.copyState();
        // Without something to undo here, the later check that a refused load keeps the history
        // would prove nothing.
        ASSERT_TRUE (processor->undoManager.canUndo());
    }

    /** Loads the name and expects it to change nothing at all. */
    void expectLoadChangesNothing (const juce::String& name)
    {
        // The whole state is compared as text, so a change to a parameter or another part of the
        // tree shows up, not just one to the preset name.
        const auto before = stateText();
        EXPECT_FALSE (presets().loadPreset (name));
        EXPECT_EQ (stateText(), before);
        EXPECT_EQ (presets().currentPresetName.toString(), "Before");
        EXPECT_EQ (currentPresetInState(), "Before");
        // A successful load empties the undo history, so a history that is still there shows that
        // the refused load left it alone.
        EXPECT_TRUE (processor->undoManager.canUndo());
    }
};

//==============================================================================
TEST_F (PresetLoading, NamesMatchWholeFileNamesOnly)
{
    // One row of the table: the files to create, the name to ask for and the file that should
    // answer. Paths are relative to the row's own user folder.
    struct Case
    {
        juce::StringArray files;   // under the user folder, each with its own MSTR_MIX value
        juce::String name;
        juce::String expected;     // the file that must load, or empty for none
    };

    // JUCE's file patterns give a meaning to * and ?, to the separators comma and semicolon, and
    // to quotes. These rows show that a name is compared as plain text instead: "Pad*" finds the
    // file of that very name and not "Pad1". The name must also be complete, without extension,
    // folder or stray spaces, and a dot inside it does not end it.
    const std::vector<Case> cases {
        { { "Pad1.krx" }, "Pad*", "" },
        { { "Pad1.krx", "Pad*.krx", "Pad2.krx" }, "Pad*", "Pad*.krx" },
        { { "PadX.krx" }, "Pad?", "" },
        { { "A/Soft.krx" }, "Lead, Soft", "" },
        { { "A/Soft.krx", "B/Lead, Soft.krx" }, "Lead, Soft", "B/Lead, Soft.krx" },
        { { "B.krx" }, "A;B", "" },
        { { "Bob's Pad.krx" }, "Bob's Pad", "Bob's Pad.krx" },
        { { "Say \"Ah\".krx", "Ah.krx" }, "Say \"Ah\"", "Say \"Ah\".krx" },
        { { "Pad 1.krx", "Pad 1.2.krx" }, "Pad 1.2", "Pad 1.2.krx" },
        { { "Pad 1.2.krx" }, "Pad 1", "" },
        { { "Warm.krx" }, "Warm.krx", "" },
        { { "Warm.krx" }, " Warm", "" },
        { { "Warm.krx" }, "*", "" },
        { { "Warm.krx" }, "*.krx", "" },
        { { "Bass/Warm.krx" }, "Bass/Warm", "" },
        { { "Keys/.Hidden.krx" }, ".Hidden", "Keys/.Hidden.krx" },
        { { "A/B/C/Far Away.krx" }, "Far Away", "A/B/C/Far Away.krx" },
        { { "Warm.krx" }, "", "" },
    };

    int row = 0;
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE ("name '" + testCase.name + "'");
        // Each row gets a fresh pair of folders, starting at rows/1, so files of earlier rows
        // cannot answer for this one. The all-users folder is not created, which the search has to
        // accept.
        const auto rowUser = root.getChildFile ("rows/" + juce::String (++row) + "/user");
        const auto rowSystem = rowUser.getSiblingFile ("system");
        presets().setPresetFolders (rowUser, rowSystem);

        for (int i = 0; i < testCase.files.size(); ++i)
        {
            // The value tells which file was loaded. In the row with three files, "Pad*.krx" is at
            // index 1 and holds 0.2, while its neighbours hold 0.1 and 0.3.
            const auto mix = juce::String (0.1 + 0.1 * i);
            write (rowUser.getChildFile (testCase.files[i]), presetText ({ { "MSTR_MIX", mix.toRawUTF8() } }));
        }

        const auto found = presets().findPresetFile (testCase.name);

        if (testCase.expected.isEmpty())
        {
            EXPECT_EQ (found, juce::File());
            // No file in the table holds 0.95, so a value that stays there shows that nothing was
            // loaded.
            set ("MSTR_MIX", 0.95f);
            EXPECT_FALSE (presets().loadPreset (testCase.name));
            EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.95f);
        }
        else
        {
            EXPECT_EQ (found, rowUser.getChildFile (testCase.expected));
            ASSERT_TRUE (presets().loadPreset (testCase.name));
            // Finds the expected file's place in the list again, to work out the value that was
            // written into it.
            const auto index = testCase.files.indexOf (testCase.expected);
            EXPECT_NEAR (value ("MSTR_MIX"), 0.1 + 0.1 * index, 1.0e-6);
            EXPECT_EQ (presets().currentPresetName.toString(), testCase.name);
        }
    }
}

TEST_F (PresetLoading, NamesNeverReachOutsideTheFolders)
{
    // Real presets are put where such paths would lead, so that a name treated as a path would
    // find something and the test would fail.
    write (root.getChildFile ("Escape.krx"), presetText ({ { "MSTR_MIX", "0.1" } }));
    write (root.getChildFile ("elsewhere/Escape.krx"), presetText ({ { "MSTR_MIX", "0.1" } }));
    prepareKnownState();

    // "../Escape" with the extension added leads from the user folder to the file in root. The
    // full paths are given without extension for the same reason: adding it would hit an existing
    // file.
    const juce::StringArray names { "../Escape", "../../Escape", "user/../Escape", "../elsewhere/Escape",
                                    root.getChildFile ("Escape").getFullPathName(),
                                    root.getChildFile ("elsewhere/Escape").getFullPathName(), "~/Escape" };

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        EXPECT_EQ (presets().findPresetFile (name), juce::File());
        expectLoadChangesNothing (name);
    }
}

TEST_F (PresetLoading, UserFolderComesBeforeTheAllUsersFolder)
{
    write (system.getChildFile ("Warm.krx"), presetText ({ { "MSTR_MIX", "0.2" } }));
    write (system.getChildFile ("Factory/Warm.krx"), presetText ({ { "MSTR_MIX", "0.3" } }));
    // The user's file lies two folders deep and one all-users file lies at the top, so the load of
    // 0.4 shows that the order of the folders counts before depth.
    write (user.getChildFile ("Mine/Deeper/Warm.krx"), presetText ({ { "MSTR_MIX", "0.4" } }));
    write (system.getChildFile ("Factory/Only Factory.krx"), presetText ({ { "MSTR_MIX", "0.5" } }));

    ASSERT_TRUE (presets().loadPreset ("Warm"));
    EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.4f);

    // Presets of the all-users folder load from any depth, including directly inside it.
    ASSERT_TRUE (presets().loadPreset ("Only Factory"));
    EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.5f);

    // Without the user's Warm, one of the all-users folder's (which one is the file system's
    // order of the folder's entries).
    user.getChildFile ("Mine").deleteRecursively();
    // With the user's copy gone, the search must move on to the all-users folder.
    EXPECT_TRUE (presets().findPresetFile ("Warm").isAChildOf (system));
    ASSERT_TRUE (presets().loadPreset ("Warm"));
    EXPECT_TRUE (juce::approximatelyEqual (value ("MSTR_MIX"), 0.2f) || juce::approximatelyEqual (value ("MSTR_MIX"), 0.3f));
}

TEST_F (PresetLoading, LetterCaseFollowsTheFileSystem)
{
    write (user.getChildFile ("Keys/Warm.krx"), presetText ({ { "MSTR_MIX", "0.2" } }));
    write (user.getChildFile ("Keys/Bright.KRX"), presetText ({ { "MSTR_MIX", "0.3" } }));

    // Both the name and the extension follow the file system's rule. Where case matters, neither
    // "warm" nor a file ending in .KRX is found.
    if (juce::File::areFileNamesCaseSensitive())
    {
        EXPECT_EQ (presets().findPresetFile ("warm"), juce::File());
        EXPECT_EQ (presets().findPresetFile ("Bright"), juce::File());
    }
    else
    {
        ASSERT_TRUE (presets().loadPreset ("warm"));
        // The name recorded is the file's.
        EXPECT_EQ (presets().currentPresetName.toString(), "Warm");
        EXPECT_EQ (presets().findPresetFile ("Bright"), user.getChildFile ("Keys/Bright.KRX"));
    }
}

TEST_F (PresetLoading, SymbolicLinkLoopsDoNotStopTheSearch)
{
    ASSERT_TRUE (user.getChildFile ("Keys").createDirectory());
    // Keys/Loop points back to the user folder, so a search that followed links without limit
    // would go through Keys/Loop/Keys/Loop and so on.
    ASSERT_TRUE (user.createSymbolicLink (user.getChildFile ("Keys/Loop"), true));
    write (system.getChildFile ("Arp/Far.krx"), presetText ({ { "MSTR_MIX", "0.2" } }));

    // "Far" is in the all-users folder, which is searched second, so the search of the looping
    // user folder has to end first.
    ASSERT_TRUE (presets().loadPreset ("Far"));
    EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.2f);
    // A name that exists nowhere makes the search run through both folders to the end.
    EXPECT_FALSE (presets().loadPreset ("Nowhere"));
}

//==============================================================================
TEST_F (PresetLoading, LoadingSetsTheParametersAndTheCurrentPreset)
{
    prepareKnownState();
    const auto resonanceBefore = value ("FILTER_RESONANCE");

    // Written out by hand because it needs things out of the ordinary: a parameter without a
    // value, an ID that no parameter has, an extra child and no "preset_state".
    write (user.getChildFile ("Keys/Warm.krx"),
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<valuetree>\r\n"
           "  <PARAM id=\"MSTR_MIX\" value=\"0.25\"/>\r\n"
           "  <PARAM id=\"FORMANT_MODE\" value=\"4\"/>\r\n"
           "  <PARAM id=\"MSTR_PAN\"/>\r\n"
           "  <PARAM id=\"NOT_A_PARAMETER\" value=\"7\"/>\r\n"
           "  <lastSize width=\"945\" height=\"960\"/>\r\n"
           "</valuetree>\r\n");
    // Moves the pan away from its default. Otherwise the 0 expected after the load could simply be
    // the value it had before.
    set ("MSTR_PAN", -0.5f);

    ASSERT_TRUE (presets().loadPreset ("Warm"));

    EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.25f);
    EXPECT_EQ (value ("FORMANT_MODE"), 4.0f);
    // An element without "value" gives the default; a parameter the file leaves out keeps its value.
    EXPECT_EQ (value ("MSTR_PAN"), 0.0f);
    EXPECT_FLOAT_EQ (value ("FILTER_RESONANCE"), resonanceBefore);

    // The file had no "preset_state": the loaded state gets one with the preset's name.
    EXPECT_EQ (presets().currentPresetName.toString(), "Warm");
    EXPECT_EQ (currentPresetInState(), "Warm");

    const auto state = processor->valueTreeState.copyState();
    // Children that are not parameters come into the state with the file, and so does the element
    // with the unknown ID.
    EXPECT_EQ ((int) state.getChildWithName ("lastSize")["width"], 945);
    EXPECT_TRUE (state.getChildWithProperty ("id", "NOT_A_PARAMETER").isValid());

    // Every parameter has an element with a value, so a preset saved now carries them all.
    for (auto* parameter : processor->getParameters())
    {
        // The cast is used without a null check, so this relies on all of the processor's
        // parameters carrying an ID.
        const auto id = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID;
        const auto element = state.getChildWithProperty ("id", id);
        ASSERT_TRUE (element.isValid()) << id;
        EXPECT_TRUE (isFiniteNumber (element["value"].toString())) << id;
        // The tree and the live value must agree for the parameters the file leaves out as well.
        EXPECT_FLOAT_EQ ((float) element["value"], processor->valueTreeState.getRawParameterValue (id)->load()) << id;
    }
}

TEST_F (PresetLoading, LoadedNameReplacesTheFilesOwnCurrentPreset)
{
    write (user.getChildFile ("Warm.krx"),
           "<valuetree><PARAM id=\"MSTR_MIX\" value=\"0.25\"/><preset_state CurrentPreset=\"Cold\" note=\"kept\"/></valuetree>");

    ASSERT_TRUE (presets().loadPreset ("Warm"));
    EXPECT_EQ (currentPresetInState(), "Warm");
    // The extra property shows that the file's child is kept and just its name property is
    // overwritten, not that the child is replaced by a new one.
    EXPECT_EQ (processor->valueTreeState.state.getChildWithName ("preset_state")["note"].toString(), "kept");
}

TEST_F (PresetLoading, LoadingClearsTheUndoHistory)
{
    prepareKnownState();
    const auto mixBefore = value ("MSTR_MIX");

    // A choice value between two indices is rounded by the parameter, which writes the rounded
    // value back into the tree: that write must not land in the new history either.
    write (user.getChildFile ("Warm.krx"), presetText ({ { "MSTR_MIX", "0.25" }, { "FILTER_MODE", "0.6" } }));
    ASSERT_TRUE (presets().loadPreset ("Warm"));

    EXPECT_FALSE (processor->undoManager.canUndo());
    EXPECT_FALSE (processor->undoManager.canRedo());
    // undo returns false and the value stays at 0.25, so the load cannot be taken back step by
    // step to the earlier mix.
    EXPECT_FALSE (processor->undoManager.undo());
    EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.25f);
    EXPECT_NE (value ("MSTR_MIX"), mixBefore);

    // Nor later, when the parameter tree writes the values into the tree (its timer does what
    // copyState does first).
    processor->valueTreeState.copyState();
    // A second check is needed because copyState may itself write pending values into the tree,
    // and these would be recorded if the load had left any behind.
    EXPECT_FALSE (processor->undoManager.canUndo());
}

TEST_F (PresetLoading, RootInOtherLetterCaseIsAcceptedAsTheStateType)
{
    write (user.getChildFile ("Shout.krx"), presetText ({ { "MSTR_MIX", "0.25" } }, "VALUETREE"));

    ASSERT_TRUE (presets().loadPreset ("Shout"));
    EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.25f);
    // The state keeps its own type and does not take over the file's spelling. hasType is exact
    // about letter case, so "VALUETREE" would fail here.
    EXPECT_TRUE (processor->valueTreeState.state.hasType ("valuetree"));
}

//==============================================================================
TEST_F (PresetLoading, FilesThatAreNotThereOrEmptyChangeNothing)
{
    // Documents that are not presets are in HostileDocumentTest, through a file and a state alike.
    const auto good = presetText ({ { "MSTR_MIX", "0.25" }, { "FILTER_CUTOFF", "0.1" } });
    prepareKnownState();

    write (user.getChildFile ("Empty.krx"), "");
    expectLoadChangesNothing ("Empty");

    // A preset whose file was deleted since it was listed.
    write (user.getChildFile ("Gone.krx"), good);
    // Proves that the preset was really there and listed before its file is deleted, so the failed
    // load is due to the deletion.
    ASSERT_EQ (presets().getUncategorisedPresets().indexOf ("Gone") >= 0, true);
    ASSERT_TRUE (user.getChildFile ("Gone.krx").deleteFile());
    expectLoadChangesNothing ("Gone");
    expectLoadChangesNothing ("");
}

TEST_F (PresetLoading, NestingWithinReasonAndMarkupInCommentsStillLoad)
{
    const auto nested = juce::String::repeatedString ("<a>", 20) + juce::String::repeatedString ("</a>", 20);
    // A thousand opening tags that are not closed. They appear in a comment and in a CDATA
    // section, where they are plain text, so the real nesting stays at the 20 levels inside
    // "notes". Counting tags in the raw text would wrongly see a depth of a thousand.
    const auto manyTags = juce::String::repeatedString ("<a>", 1000);

    write (user.getChildFile ("Busy.krx"),
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE valuetree>\r\n"
           "<!-- " + manyTags + " -->\r\n<valuetree>\r\n"
           "  <PARAM id=\"MSTR_MIX\" value=\"0.25\"/>\r\n"
           "  <notes text=\"" + juce::String::repeatedString ("&lt;a&gt;", 100) + "\">" + nested + "</notes>\r\n"
           "  <![CDATA[" + manyTags + "]]>\r\n"
           "</valuetree>\r\n");

    ASSERT_TRUE (presets().loadPreset ("Busy"));
    EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.25f);
    // The nested element must arrive in the state too, so the file is taken whole and not merely
    // read for its parameters.
    EXPECT_TRUE (processor->valueTreeState.state.getChildWithName ("notes").isValid());
}

TEST_F (PresetLoading, RefusedFileLeavesAStateThatTheProjectCanRestore)
{
    write (user.getChildFile ("Foreign.krx"), presetText ({ { "MSTR_MIX", "0.25" } }, "SomeOtherPlugin"));
    set ("MSTR_MIX", 0.4f);
    EXPECT_FALSE (presets().loadPreset ("Foreign"));

    juce::MemoryBlock blob;
    processor->getStateInformation (blob);
    // Sends the state through a second processor, as when a project is closed and opened again.
    // The refused file's 0.25 must not turn up there; the 0.4 set by hand must.
    TemplateProcessor reopened;
    reopened.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_FLOAT_EQ (reopened.valueTreeState.getRawParameterValue ("MSTR_MIX")->load(), 0.4f);
}

TEST_F (PresetLoading, NumbersInAnyPlainFormAreTaken)
{
    const std::vector<std::pair<const char*, float>> cases {
        { "0.25", 0.25f }, { " 0.25 ", 0.25f }, { "+0.25", 0.25f }, { "2.5e-01", 0.25f }, { "25E-2", 0.25f },
        { ".5", 0.5f }, { "1", 1.0f }, { "1.0", 1.0f }, { "0", 0.0f }, { "5e-1", 0.5f }, { "1E+0", 1.0f },
        // Outside the range: clamped by the parameter, as the host's values are.
        { "7", 1.0f }, { "-3", 0.0f },
    };

    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE (text);
        write (user.getChildFile ("Plain.krx"), presetText ({ { "MSTR_MIX", text } }));
        // Puts the parameter on a value that no row expects, so a load that did nothing cannot
        // pass on the result of the row before.
        set ("MSTR_MIX", 0.33f);
        ASSERT_TRUE (presets().loadPreset ("Plain"));
        EXPECT_NEAR (value ("MSTR_MIX"), expected, 1.0e-7f);
    }
}

//==============================================================================
TEST_F (PresetLoading, SavedPresetRestoresEveryParameter)
{
    // The fixed seed gives the same values in each run, so a failure can be repeated.
    juce::Random random (0x6b7278);
    for (auto* parameter : processor->getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());

    // The null undo manager keeps these direct edits of the tree out of the undo history.
    auto lastSize = processor->valueTreeState.state.getOrCreateChildWithName ("lastSize", nullptr);
    lastSize.setProperty ("width", 787, nullptr);
    lastSize.setProperty ("height", 800, nullptr);
    processor->valueTreeState.state.getChildWithName ("preset_state").setProperty ("CurrentPreset", "Earlier", nullptr);

    const auto file = user.getChildFile ("Keys/Round Trip.krx");
    // The folder has to be made first: savePreset fails when the parent is missing, as
    // FailedSaveKeepsTheCurrentPreset shows.
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (presets().savePreset (file));

    EXPECT_EQ (presets().currentPresetName.toString(), "Round Trip");
    EXPECT_EQ (currentPresetInState(), "Round Trip");
    // The file itself carries the name that was current before the save.
    const auto written = juce::parseXML (file);
    ASSERT_NE (written, nullptr);
    // The file is written before the current name changes. That does no harm, since a load
    // replaces the name in the file with the one it was loaded under.
    EXPECT_EQ (written->getChildByName ("preset_state")->getStringAttribute ("CurrentPreset"), "Earlier");

    // A new instance, as in a new project, on the same folders.
    TemplateProcessor reopened;
    // The new processor starts on its default folders, so it has to be pointed at this test's
    // folders before it can find the preset.
    reopened.presetManager.setPresetFolders (user, system);
    ASSERT_TRUE (reopened.presetManager.loadPreset ("Round Trip"));

    for (auto* parameter : processor->getParameters())
    {
        const auto id = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID;
        // Looked up by ID in both processors, so the comparison does not depend on the order of
        // the parameters.
        EXPECT_FLOAT_EQ (reopened.valueTreeState.getRawParameterValue (id)->load(), value (id.toRawUTF8())) << id;
    }

    const auto reopenedSize = reopened.valueTreeState.state.getChildWithName ("lastSize");
    EXPECT_EQ ((int) reopenedSize["width"], 787);
    EXPECT_EQ ((int) reopenedSize["height"], 800);
    EXPECT_EQ (reopened.presetManager.currentPresetName.toString(), "Round Trip");
}

TEST_F (PresetLoading, WrittenFileHasThePresetFormat)
{
    set ("MSTR_MIX", 0.25f);
    const auto file = user.getChildFile ("Format.krx");
    // Calls the writer directly and not savePreset, so that the end of the test can check that
    // writing alone leaves the current preset's name unset.
    ASSERT_TRUE (presets().writePresetFile (file));

    // Read as raw bytes, so that the line ends reach the checks unchanged.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<valuetree>\r\n")) << text.substring (0, 80);
    EXPECT_TRUE (text.endsWith ("</valuetree>\r\n"));
    // Once all CR LF pairs are removed, a CR or LF that remains must have stood alone.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfAnyOf ("\r\n"), -1) << "every line ends in CR LF";

    // One element per line, two spaces per level, "id" before "value", in ascending ID order.
    const auto lines = juce::StringArray::fromLines (text.replace ("\r\n", "\n"));
    juce::StringArray ids;
    for (const auto& line : lines)
        if (line.startsWith ("  <PARAM "))
        {
            EXPECT_TRUE (line.startsWith ("  <PARAM id=\"")) << line;
            EXPECT_TRUE (line.endsWith ("\"/>")) << line;
            EXPECT_LT (line.indexOf ("id=\""), line.indexOf ("value=\"")) << line;
            ids.add (line.fromFirstOccurrenceOf ("id=\"", false, false).upToFirstOccurrenceOf ("\"", false, false));
        }

    EXPECT_EQ (ids.size(), (int) processor->getParameters().size());
    // The comparison is strict, so an ID that occurs twice fails as well as one out of order.
    for (int i = 1; i < ids.size(); ++i)
        EXPECT_LT (ids[i - 1].compare (ids[i]), 0) << ids[i - 1] << " / " << ids[i];
    // With no preset loaded, the child is written without a name property but is not left out.
    EXPECT_TRUE (lines.contains ("  <preset_state/>")) << text;
    EXPECT_TRUE (text.contains ("<PARAM id=\"MSTR_MIX\" value=\"0.25\"/>"));

    // The names of the current preset are the save's business, not the writer's.
    EXPECT_TRUE (presets().currentPresetName.getValue().isVoid());
    EXPECT_FALSE (processor->valueTreeState.state.getChildWithName ("preset_state").hasProperty ("CurrentPreset"));
}

TEST_F (PresetLoading, FailedSaveKeepsTheCurrentPreset)
{
    write (user.getChildFile ("Earlier.krx"), presetText ({ { "MSTR_MIX", "0.5" } }));
    ASSERT_TRUE (presets().loadPreset ("Earlier"));

    // A folder that is missing, and one that cannot exist because its parent is a plain file
    // (which stops root as well, unlike a read-only folder).
    const auto blocker = write (root.getChildFile ("blocker"), "a file, not a folder");
    // Both paths fail while writing, which must happen before the current name is touched. The
    // name therefore has to remain "Earlier" in the service and in the state alike.
    for (const auto& file : { root.getChildFile ("no such folder/Lost.krx"), blocker.getChildFile ("Lost.krx") })
    {
        SCOPED_TRACE (file.getFullPathName());
        EXPECT_FALSE (presets().savePreset (file));
        EXPECT_FALSE (file.exists());
        EXPECT_EQ (presets().currentPresetName.toString(), "Earlier");
        EXPECT_EQ (currentPresetInState(), "Earlier");
    }
}

TEST_F (PresetLoading, PresetFromAnEarlierBuildStillLoads)
{
    const auto fixture = juce::File (KESTRANI_SOURCE_DIR).getChildFile ("tests/fixtures/preset-1.0.0.krx");
    ASSERT_TRUE (fixture.existsAsFile()) << fixture.getFullPathName();
    ASSERT_TRUE (user.getChildFile ("Choirs").createDirectory());
    // The file is copied under a new name, so the fixture in the source folder stays as it is and
    // the preset's name comes from the copy.
    ASSERT_TRUE (fixture.copyFileTo (user.getChildFile ("Choirs/Old Choir.krx")));

    EXPECT_EQ (presets().getAllPresets(), juce::StringArray ({ "Old Choir" }));
    ASSERT_TRUE (presets().loadPreset ("Old Choir"));

    // Every parameter holds the value its element in the file gives.
    const auto xml = juce::parseXML (fixture);
    // The expected values are read from the fixture with the XML parser alone, independently of
    // the service under test.
    ASSERT_NE (xml, nullptr);
    int parameters = 0;
    for (auto* element : xml->getChildWithTagNameIterator ("PARAM"))
    {
        const auto id = element->getStringAttribute ("id");
        SCOPED_TRACE (id);
        auto* raw = processor->valueTreeState.getRawParameterValue (id);
        // An ID in the fixture that the processor no longer has fails here, before the pointer is
        // used.
        ASSERT_NE (raw, nullptr);
        EXPECT_FLOAT_EQ (raw->load(), (float) element->getDoubleAttribute ("value"));
        ++parameters;
    }
    // The loop proves that the file's elements have parameters; the equal count guards the other
    // direction, a parameter that the file does not mention.
    EXPECT_EQ (parameters, (int) processor->getParameters().size());

    // The fixture was saved with these settings, away from their defaults.
    EXPECT_EQ (value ("FORMANT_MODE"), 3.0f);
    EXPECT_EQ (value ("FORMANT_BYPASS"), 0.0f);
    EXPECT_NEAR (value ("FORMANT_MORPH"), 0.7f, 1.0e-6f);
    EXPECT_NEAR (value ("MSTR_PAN"), -0.25f, 1.0e-6f);
    EXPECT_EQ (value ("MOD_SOURCEA"), 2.0f);
    EXPECT_EQ (currentPresetInState(), "Old Choir");
    EXPECT_EQ ((int) processor->valueTreeState.state.getChildWithName ("lastSize")["width"], 630);
}
