#include "support/EditorHarness.h"

#include <gtest/gtest.h>

#if JUCE_LINUX || JUCE_BSD
 #include <dlfcn.h>
#endif

using KestraniTest::EditorHarness;

namespace
{
/** One sub-menu of the preset menu: its name and its items as (id, text). */
struct SubMenu
{
    juce::String name;
    std::vector<std::pair<int, juce::String>> items;

    bool operator== (const SubMenu& other) const { return name == other.name && items == other.items; }
};

std::ostream& operator<< (std::ostream& out, const SubMenu& menu)
{
    out << menu.name << " {";
    for (const auto& [id, text] : menu.items)
        out << " " << id << ":" << text;
    return out << " }";
}

/** A preset file that sets the mix alone, so which preset was loaded shows in MSTR_MIX. */
juce::String presetWithMix (float mix)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<valuetree>\r\n  <PARAM id=\"MSTR_MIX\" value=\""
           + juce::String (mix) + "\"/>\r\n</valuetree>\r\n";
}
} // namespace

/**
    An editor on a temporary user and all-users folder; `reopen` builds the strip again once the
    test has put its presets on disk, since the strip reads the folders when it is built.
*/
class PresetsStrip : public ::testing::Test
{
protected:
    void TearDown() override { EditorHarness::pump (0); }

    juce::File makePreset (const juce::File& folder, const juce::String& relativePath, float mix = 0.5f)
    {
        const auto file = folder.getChildFile (relativePath);
        EXPECT_TRUE (file.getParentDirectory().createDirectory());
        EXPECT_TRUE (file.replaceWithText (presetWithMix (mix), false, false, nullptr));
        return file;
    }

    void reopen()
    {
        harness.reopen();
        EditorHarness::pump (30);
    }

    Halvoren::PresetsContainer& strip() { return harness.editor().headerContainer.getPresetsContainer(); }
    juce::ComboBox& list() { return strip().getPresetList(); }
    Halvoren::Service::PresetManager& presets() { return harness.processor().presetManager; }
    juce::ValueTree presetState() { return harness.processor().valueTreeState.state.getChildWithName ("preset_state"); }
    juce::String currentName() { return presets().currentPresetName.toString(); }
    float mix() { return harness.get ("MSTR_MIX"); }

    std::vector<SubMenu> menu()
    {
        std::vector<SubMenu> subMenus;
        for (juce::PopupMenu::MenuItemIterator it (*list().getRootMenu(), false); it.next();)
        {
            const auto& item = it.getItem();
            SubMenu subMenu { item.text, {} };
            EXPECT_NE (item.subMenu, nullptr) << item.text;
            if (item.subMenu != nullptr)
                for (juce::PopupMenu::MenuItemIterator inner (*item.subMenu, false); inner.next();)
                    subMenu.items.emplace_back (inner.getItem().itemID, inner.getItem().text);
            subMenus.push_back (subMenu);
        }
        return subMenus;
    }

    /** Clicks a button of the strip (JUCE delivers the click from the message loop). */
    void click (const char* id)
    {
        harness.get<juce::TextButton> (id, &strip()).triggerClick();
        EditorHarness::pump (30);
    }

    /** Presses the mouse on the menu (which arms it) and picks the item, as the pop-up does. */
    void pick (int itemId)
    {
        EditorHarness::press (strip(), list());
        list().setSelectedId (itemId);
        EditorHarness::pump (30);
    }

    /** A knob turned as a panel's knob is, through an attachment with the tree's undo manager,
        until the tree has recorded it: then there is something to undo. */
    void makeUndoableChange()
    {
        juce::Slider knob;
        juce::AudioProcessorValueTreeState::SliderAttachment attachment (harness.processor().valueTreeState, "FILTER_CUTOFF", knob);
        knob.startedDragging();
        knob.setValue (knob.getValue() > 0.5 ? 0.25 : 0.75, juce::sendNotificationSync);
        knob.stoppedDragging();
        ASSERT_TRUE (EditorHarness::pumpUntil ([this] { return harness.processor().undoManager.canUndo(); }));
    }

    /** The whole state as the host would save it. */
    juce::String stateText()
    {
        const juce::ScopedLock lock (harness.processor().stateLock);
        return harness.processor().valueTreeState.copyState().toXmlString();
    }

    EditorHarness harness;
};

//==============================================================================
TEST_F (PresetsStrip, ControlsCarryTheirIdsAndHelpSentences)
{
    struct Control
    {
        const char* id;
        const char* sentence;
    };
    const Control controls[] = {
        { "PRST.ID.SVE", "Save the preset." },
        { "PRST.ID.LOGO", "v1.0.3" },
        { "PRST.ID.PRV", "Previous preset." },
        { "PRST.ID.NXT", "Next preset." },
        { "PRST.ID.LST", "View menu of presets." },
    };

    for (const auto& c : controls)
    {
        SCOPED_TRACE (c.id);
        auto* control = harness.find (c.id, &strip());
        ASSERT_NE (control, nullptr);
        EXPECT_EQ (control->getParentComponent(), &strip());

        EditorHarness::enter (strip(), *control);
        EXPECT_EQ (harness.message(), c.sentence);
        harness.processor().messageEnvelop.message = "before";
        EditorHarness::release (strip(), *control);
        EXPECT_EQ (harness.message(), c.sentence);
        EditorHarness::leave (strip(), *control);
        EXPECT_EQ (harness.message(), "");
    }

    // The strip's own background matches no entry and keeps the message.
    harness.processor().messageEnvelop.message = "kept";
    EditorHarness::enter (strip(), strip());
    EXPECT_EQ (harness.message(), "kept");

    EXPECT_EQ (list().getTextWhenNothingSelected(), "[empty]");
    EXPECT_EQ (list().getTextWhenNoChoicesAvailable(), "[empty]");
    for (const auto* id : { "PRST.ID.SVE", "PRST.ID.PRV", "PRST.ID.NXT" })
        EXPECT_FALSE (harness.get<juce::TextButton> (id, &strip()).getClickingTogglesState()) << id;
}

TEST_F (PresetsStrip, ControlsAreDrawnWithTheirLooks)
{
    const std::pair<const char*, int> styles[] = { { "PRST.ID.SVE", 0 }, { "PRST.ID.NXT", 1 }, { "PRST.ID.PRV", 2 } };
    for (const auto& [id, style] : styles)
    {
        auto* lnf = dynamic_cast<Halvoren::Textbutton_white_lnf*> (&harness.find (id, &strip())->getLookAndFeel());
        ASSERT_NE (lnf, nullptr) << id;
        EXPECT_EQ (lnf->buttonStyle, style) << id;
    }

    auto* lnf = dynamic_cast<Halvoren::Combobox_white_lnf*> (&list().getLookAndFeel());
    ASSERT_NE (lnf, nullptr);
    EXPECT_EQ (lnf->textColour, juce::Colour (0x99000000));
    EXPECT_EQ (lnf->textOverColour, juce::Colour (0xb2000000));
    EXPECT_EQ (lnf->boldText, 1);
    EXPECT_EQ (lnf->menuBackgroundColour, juce::Colour (0xffdee4e4));
    EXPECT_EQ (lnf->menuTextColour, juce::Colour (0xff262626));
    EXPECT_EQ (lnf->tickedTextColour, juce::Colour (0xffdee4e4));
    EXPECT_EQ (lnf->tickedBackgroundColour, juce::Colour (0xff303030));
    EXPECT_EQ (lnf->highlightedBackgroundColour, juce::Colour (0xffd4dada));
}

TEST_F (PresetsStrip, LayoutTruncatesTheProportionsOfItsSize)
{
    struct Size
    {
        int width, height;
        juce::Rectangle<int> label, save, next, previous, list;
    };
    // 304 x 42 is the strip in a header of 630 x 60; the others are worked by hand from the
    // fractions (truncated, never rounded: 0.9 x 21 = 18.9 gives 18).
    const Size sizes[] = {
        { 304, 42, { 0, 0, 30, 30 }, { 0, 5, 37, 37 }, { 45, 23, 22, 16 }, { 45, 7, 22, 16 }, { 87, 10, 206, 29 } },
        { 152, 21, { 0, 0, 15, 15 }, { 0, 2, 18, 18 }, { 22, 11, 11, 8 }, { 22, 3, 11, 8 }, { 43, 4, 104, 15 } },
        { 912, 126, { 0, 0, 91, 91 }, { 0, 15, 113, 113 }, { 136, 69, 68, 50 }, { 136, 23, 68, 50 }, { 264, 32, 616, 86 } },
    };

    for (const auto& s : sizes)
    {
        SCOPED_TRACE (juce::String (s.width) + " x " + juce::String (s.height));
        strip().setSize (s.width, s.height);
        EXPECT_EQ (harness.find ("PRST.ID.LOGO", &strip())->getBounds(), s.label);
        EXPECT_EQ (harness.find ("PRST.ID.SVE", &strip())->getBounds(), s.save);
        EXPECT_EQ (harness.find ("PRST.ID.NXT", &strip())->getBounds(), s.next);
        EXPECT_EQ (harness.find ("PRST.ID.PRV", &strip())->getBounds(), s.previous);
        EXPECT_EQ (list().getBounds(), s.list);
    }
}

//==============================================================================
TEST_F (PresetsStrip, MenuHasOneSubMenuPerCategoryThenMisc)
{
    makePreset (harness.userPresets, "Keys/Soft.krx");
    makePreset (harness.userPresets, "Keys/Bright.krx");
    makePreset (harness.userPresets, "Both/Mine.krx");
    makePreset (harness.userPresets, "Init.krx");
    ASSERT_TRUE (harness.userPresets.getChildFile ("Empty").createDirectory());
    makePreset (harness.systemPresets, "Both/Factory.krx");
    makePreset (harness.systemPresets, "Arp/Up.krx");
    makePreset (harness.systemPresets, "Arp/Down 10.krx");
    makePreset (harness.systemPresets, "Arp/Down 9.krx");
    makePreset (harness.systemPresets, "Loose.krx");
    reopen();

    // Both folders hold "Both": two sub-menus side by side, each with the user's presets, and
    // the ids run on without gaps across all of them.
    const std::vector<SubMenu> expected {
        { "Arp", { { 1, "Down 9" }, { 2, "Down 10" }, { 3, "Up" } } },
        { "Both", { { 4, "Mine" } } },
        { "Both", { { 5, "Mine" } } },
        { "Empty", {} },
        { "Keys", { { 6, "Bright" }, { 7, "Soft" } } },
        { "Misc.", { { 8, "Init" } } },
    };
    EXPECT_EQ (menu(), expected);

    const auto all = presets().getAllPresets();
    ASSERT_EQ (list().getNumItems(), all.size());
    for (int i = 0; i < all.size(); ++i)
    {
        EXPECT_EQ (list().getItemId (i), i + 1);
        EXPECT_EQ (list().getItemText (i), all[i]);
    }
}

TEST_F (PresetsStrip, MenuWithoutPresetsHoldsAnEmptyMisc)
{
    EXPECT_EQ (menu(), (std::vector<SubMenu> { { "Misc.", {} } }));
    EXPECT_EQ (list().getNumItems(), 0);
    EXPECT_EQ (list().getSelectedId(), 0);

    // Stepping with nothing to step through loads nothing and leaves nothing selected.
    harness.set ("MSTR_MIX", 0.8f);
    click ("PRST.ID.NXT");
    click ("PRST.ID.PRV");
    EXPECT_EQ (list().getSelectedId(), 0);
    EXPECT_FLOAT_EQ (mix(), 0.8f);
    EXPECT_EQ (currentName(), "");
}

//==============================================================================
TEST_F (PresetsStrip, StepsThroughThePresetsInMenuOrderAndWrapsAround)
{
    makePreset (harness.userPresets, "Set/A.krx", 0.1f);
    makePreset (harness.userPresets, "Set/B.krx", 0.2f);
    makePreset (harness.userPresets, "Set/C.krx", 0.3f);
    reopen();

    struct Step
    {
        const char* name;
        const char* current; // the service's currentPresetName before the click ("" for none)
        bool next;
        const char* loaded;
        int selectedId;
        float mix;
    };
    const Step steps[] = {
        { "next with nothing current starts at the first", "", true, "A", 1, 0.1f },
        { "previous with nothing current starts at the last", "", false, "C", 3, 0.3f },
        { "next from the middle", "B", true, "C", 3, 0.3f },
        { "next from the last wraps to the first", "C", true, "A", 1, 0.1f },
        { "previous from the first wraps to the last", "A", false, "C", 3, 0.3f },
        { "previous from the middle", "B", false, "A", 1, 0.1f },
        { "a current name that is not listed counts as none", "Gone", true, "A", 1, 0.1f },
    };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.name);
        presets().currentPresetName = juce::String (s.current);
        harness.set ("MSTR_MIX", 0.9f);
        click (s.next ? "PRST.ID.NXT" : "PRST.ID.PRV");

        EXPECT_EQ (currentName(), s.loaded);
        EXPECT_EQ (presetState()["CurrentPreset"].toString(), s.loaded);
        EXPECT_EQ (list().getSelectedId(), s.selectedId);
        EXPECT_FLOAT_EQ (mix(), s.mix);
    }
}

TEST_F (PresetsStrip, SteppingUsesTheLoadedNameNotTheRestoredOne)
{
    makePreset (harness.userPresets, "Set/A.krx", 0.1f);
    makePreset (harness.userPresets, "Set/B.krx", 0.2f);
    makePreset (harness.userPresets, "Set/C.krx", 0.3f);
    presetState().setProperty ("CurrentPreset", "B", nullptr);
    reopen();
    ASSERT_EQ (list().getText(), "B");

    // This instance has loaded nothing yet: next starts at the first preset, not after B.
    click ("PRST.ID.NXT");
    EXPECT_EQ (currentName(), "A");
    EXPECT_EQ (list().getSelectedId(), 1);
}

TEST_F (PresetsStrip, NameListedTwiceIsSteppedFromItsFirstOccurrence)
{
    // "Both" is in both folders, so its user preset Twin is listed twice: ids 1 and 2.
    makePreset (harness.userPresets, "Both/Twin.krx", 0.1f);
    makePreset (harness.systemPresets, "Both/Hidden.krx", 0.7f);
    makePreset (harness.userPresets, "Solo.krx", 0.3f);
    reopen();
    ASSERT_EQ (presets().getAllPresets(), juce::StringArray ({ "Twin", "Twin", "Solo" }));

    click ("PRST.ID.NXT");
    EXPECT_EQ (currentName(), "Twin");
    EXPECT_EQ (list().getSelectedId(), 1);

    // From Twin, next goes on from its first occurrence: the second listing of the same file.
    click ("PRST.ID.NXT");
    EXPECT_EQ (currentName(), "Twin");
    EXPECT_EQ (list().getSelectedId(), 2);

    click ("PRST.ID.PRV");
    EXPECT_EQ (currentName(), "Solo");
    EXPECT_EQ (list().getSelectedId(), 3);
    EXPECT_FLOAT_EQ (mix(), 0.3f);

    click ("PRST.ID.PRV");
    EXPECT_EQ (currentName(), "Twin");
    EXPECT_EQ (list().getSelectedId(), 2);

    // A list rebuild selects the first occurrence.
    presetState().setProperty ("CurrentPreset", "Twin", nullptr);
    reopen();
    EXPECT_EQ (list().getSelectedId(), 1);
}

//==============================================================================
TEST_F (PresetsStrip, OpeningWithCurrentPresetSelectsItWithoutLoading)
{
    makePreset (harness.userPresets, "Set/A.krx", 0.1f);
    makePreset (harness.userPresets, "Set/B.krx", 0.2f);
    presetState().setProperty ("CurrentPreset", "B", nullptr);
    harness.set ("MSTR_MIX", 0.9f);
    reopen();

    EXPECT_EQ (list().getSelectedId(), 2);
    EXPECT_EQ (list().getText(), "B");
    EXPECT_FLOAT_EQ (mix(), 0.9f);
    EXPECT_EQ (currentName(), "");
    EXPECT_FALSE (strip().isListArmed());
}

TEST_F (PresetsStrip, OpeningAfterAHostRestoreNamingNoPresetChangesNothing)
{
    makePreset (harness.userPresets, "Set/A.krx", 0.1f);
    makePreset (harness.userPresets, "Set/B.krx", 0.2f);
    reopen();
    harness.set ("MSTR_MIX", 0.9f);
    juce::MemoryBlock older;
    harness.processor().getStateInformation (older);

    // The user loads B, then the host goes back to the state from before (a revert, an A/B
    // compare): it names no preset, though this instance still remembers B.
    pick (2);
    ASSERT_EQ (currentName(), "B");
    harness.processor().setStateInformation (older.getData(), (int) older.getSize());
    ASSERT_FLOAT_EQ (mix(), 0.9f);
    makeUndoableChange();
    const auto before = stateText();

    reopen();

    EXPECT_EQ (stateText(), before);
    EXPECT_FLOAT_EQ (mix(), 0.9f);
    EXPECT_TRUE (harness.processor().undoManager.canUndo()) << "opening the editor cleared the undo history";
    EXPECT_EQ (list().getSelectedId(), 0) << "the state names no preset";
    EXPECT_FALSE (strip().isListArmed());
}

TEST_F (PresetsStrip, OpeningWithNothingCurrentSelectsNothingAndLoadsNothing)
{
    makePreset (harness.userPresets, "Set/A.krx", 0.1f);
    harness.set ("MSTR_MIX", 0.9f);
    reopen();

    EXPECT_EQ (list().getSelectedId(), 0);
    EXPECT_FLOAT_EQ (mix(), 0.9f);
    EXPECT_FALSE (strip().isListArmed());
}

TEST_F (PresetsStrip, OnlyAPickAfterAPressOnTheMenuLoads)
{
    makePreset (harness.userPresets, "Set/A.krx", 0.1f);
    makePreset (harness.userPresets, "Set/B.krx", 0.2f);
    makePreset (harness.userPresets, "Set/C.krx", 0.3f);
    presetState().setProperty ("CurrentPreset", "B", nullptr);
    reopen();
    harness.set ("MSTR_MIX", 0.9f);

    // Picking the item already selected: no change, nothing loaded, and the list stays armed.
    pick (2);
    EXPECT_FLOAT_EQ (mix(), 0.9f);
    EXPECT_EQ (currentName(), "");
    EXPECT_TRUE (strip().isListArmed());

    // So the next change loads, even one the mouse did not make, and disarms the list.
    list().setSelectedId (3);
    EditorHarness::pump (30);
    EXPECT_FLOAT_EQ (mix(), 0.3f);
    EXPECT_EQ (currentName(), "C");
    EXPECT_FALSE (strip().isListArmed());

    // A change without a press first (keys, the wheel) loads nothing.
    harness.set ("MSTR_MIX", 0.9f);
    list().setSelectedId (1);
    EditorHarness::pump (30);
    EXPECT_FLOAT_EQ (mix(), 0.9f);
    EXPECT_EQ (currentName(), "C");

    pick (1);
    EXPECT_FLOAT_EQ (mix(), 0.9f) << "the item was already selected";
    pick (2);
    EXPECT_FLOAT_EQ (mix(), 0.2f);
    EXPECT_EQ (currentName(), "B");
    EXPECT_EQ (presetState()["CurrentPreset"].toString(), "B");
    EXPECT_FALSE (harness.processor().undoManager.canUndo()) << "a load clears the undo history";
}

TEST_F (PresetsStrip, NextSelectsWithANotificationAndPreviousWithout)
{
    makePreset (harness.userPresets, "Set/A.krx", 0.1f);
    makePreset (harness.userPresets, "Set/B.krx", 0.2f);
    reopen();
    EditorHarness::press (strip(), list());
    ASSERT_TRUE (strip().isListArmed());

    // The step loads A, then its synchronous selection reaches the armed list (which loads A
    // once more) and disarms it.
    click ("PRST.ID.NXT");
    EXPECT_FALSE (strip().isListArmed());
    EXPECT_EQ (currentName(), "A");

    // Previous selects without notifying: the list stays as it was.
    EditorHarness::press (strip(), list());
    click ("PRST.ID.PRV");
    EXPECT_EQ (currentName(), "B");
    EXPECT_EQ (list().getSelectedId(), 2);
    EXPECT_TRUE (strip().isListArmed());
}

//==============================================================================
TEST_F (PresetsStrip, SavedPresetLoadsBackToTheSameState)
{
    makePreset (harness.userPresets, "Keys/Soft.krx", 0.1f);
    reopen();

    const std::pair<const char*, float> settings[] = {
        { "MSTR_MIX", 0.37f }, { "MSTR_PAN", -0.4f }, { "FILTER_CUTOFF", 0.61f }, { "DECIMATOR", 0.2f }, { "MSTR_SOFTCLIP", 1.0f },
    };
    for (const auto& [id, value] : settings)
        harness.set (id, value);
    presetState().setProperty ("CurrentPreset", "Earlier", nullptr);

    // Typed without an extension: the dialog's result gets ".krx".
    strip().saveChosenFile (harness.userPresets.getChildFile ("Keys/Night"));
    const auto file = harness.userPresets.getChildFile ("Keys/Night.krx");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_FALSE (harness.userPresets.getChildFile ("Keys/Night").exists());
    EXPECT_EQ (currentName(), "Night");
    EXPECT_EQ (presetState()["CurrentPreset"].toString(), "Night");

    // The file holds the whole state as it was, with the name current before the save.
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("valuetree"));
    ASSERT_NE (xml->getChildByName ("preset_state"), nullptr);
    EXPECT_EQ (xml->getChildByName ("preset_state")->getStringAttribute ("CurrentPreset"), "Earlier");

    // The menu was rebuilt with the new preset in it, selected.
    EXPECT_EQ (menu()[0], (SubMenu { "Keys", { { 1, "Night" }, { 2, "Soft" } } }));
    EditorHarness::pump (30);
    EXPECT_EQ (list().getText(), "Night");

    for (const auto& [id, value] : settings)
        harness.set (id, 0.0f);
    ASSERT_TRUE (presets().loadPreset ("Night"));
    for (const auto& [id, value] : settings)
        EXPECT_FLOAT_EQ (harness.get (id), value) << id;
}

TEST_F (PresetsStrip, SaveWithNothingSelectedSelectsTheSavedPresetAndKeepsTheUndoHistory)
{
    reopen();
    ASSERT_EQ (list().getSelectedId(), 0);
    harness.set ("MSTR_MIX", 0.37f);
    makeUndoableChange();

    const auto file = harness.userPresets.getChildFile ("Fresh.krx");
    strip().saveChosenFile (file);
    ASSERT_TRUE (file.existsAsFile());

    // What is on disk is not read back: the state already is the saved preset.
    ASSERT_TRUE (file.replaceWithText (presetWithMix (0.11f), false, false, nullptr));
    EditorHarness::pump (30);
    EXPECT_EQ (list().getText(), "Fresh");
    EXPECT_FLOAT_EQ (mix(), 0.37f);
    EXPECT_TRUE (harness.processor().undoManager.canUndo()) << "the save cleared the undo history";
    EXPECT_FALSE (strip().isListArmed());
}

TEST_F (PresetsStrip, SaveWithAnItemSelectedOnlySelectsTheSavedPreset)
{
    makePreset (harness.userPresets, "Keys/Soft.krx", 0.1f);
    presetState().setProperty ("CurrentPreset", "Soft", nullptr);
    reopen();
    ASSERT_EQ (list().getText(), "Soft");
    harness.set ("MSTR_MIX", 0.37f);

    const auto file = harness.userPresets.getChildFile ("Keys/Copy.krx");
    strip().saveChosenFile (file);
    ASSERT_TRUE (file.replaceWithText (presetWithMix (0.11f), false, false, nullptr));
    EditorHarness::pump (30);

    EXPECT_EQ (list().getText(), "Copy");
    EXPECT_FLOAT_EQ (mix(), 0.37f) << "the clear's notification disarmed the list";
}

TEST_F (PresetsStrip, SaveOutsideThePresetFoldersSelectsNothing)
{
    makePreset (harness.userPresets, "Keys/Soft.krx", 0.1f);
    reopen();

    const auto outside = harness.presetRoot.getChildFile ("elsewhere/Away.krx");
    ASSERT_TRUE (outside.getParentDirectory().createDirectory());
    strip().saveChosenFile (outside);
    EditorHarness::pump (30);

    EXPECT_TRUE (outside.existsAsFile());
    EXPECT_EQ (presetState()["CurrentPreset"].toString(), "Away");
    EXPECT_EQ (list().getSelectedId(), 0);
}

TEST_F (PresetsStrip, TypedNamesAreSavedAsPresetsTheMenuLists)
{
    reopen();
    const auto unicode = juce::String (juce::CharPointer_UTF8 ("Ch\xc5\x93ur \xc3\x9c" "ber \xe5\x90\x88\xe5\x94\xb1"));
    const auto longest = juce::String::repeatedString ("n", 238); // with "_temp" and 8 digits: 255 bytes
    const auto tooLong = juce::String::repeatedString ("n", 239);

    struct Case
    {
        juce::String typed, written, listedAs, footer;
    };
    const Case cases[] = {
        { "Night", "Night.krx", "Night", "before" },
        { "Mr. Bass", "Mr. Bass.krx", "Mr. Bass", "before" },
        { "Lead v1.2", "Lead v1.2.krx", "Lead v1.2", "before" },
        { "Pad.", "Pad..krx", "Pad.", "before" },
        { ".hidden", ".hidden.krx", ".hidden", "before" },
        { "Notes.txt", "Notes.txt.krx", "Notes.txt", "before" },
        { "Deep.krx", "Deep.krx", "Deep", "before" },
        { "Loud.KRX", juce::File::areFileNamesCaseSensitive() ? "Loud.krx" : "Loud.KRX", "Loud", "before" },
        { unicode, unicode + ".krx", unicode, "before" },
        { longest, longest + ".krx", longest, "before" },
        { tooLong, {}, {}, "The preset name is too long: choose a shorter one." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed.toStdString());
        harness.processor().messageEnvelop.message = "before";
        strip().saveChosenFile (harness.userPresets.getChildFile (c.typed));
        EditorHarness::pump (30);

        EXPECT_EQ (harness.message(), c.footer);
        if (c.written.isEmpty())
        {
            EXPECT_EQ (harness.userPresets.findChildFiles (juce::File::findFiles, false, tooLong + "*").size(), 0);
            EXPECT_NE (currentName(), tooLong);
            continue;
        }

        EXPECT_TRUE (harness.userPresets.getChildFile (c.written).existsAsFile());
        EXPECT_FALSE (harness.userPresets.getChildFile (c.typed).existsAsFile() && c.typed != c.written);
        EXPECT_EQ (currentName(), c.listedAs);
        EXPECT_EQ (presetState()["CurrentPreset"].toString(), c.listedAs);
        EXPECT_TRUE (presets().getUncategorisedPresets().contains (c.listedAs));
        EXPECT_EQ (list().getText(), c.listedAs);

        // And it loads back by the name it is listed under.
        EXPECT_TRUE (presets().loadPreset (c.listedAs));
    }
}

TEST_F (PresetsStrip, SaveAfterTheUserFolderWasDeletedMakesItAgain)
{
    reopen();
    ASSERT_TRUE (harness.userPresets.deleteRecursively());

    harness.processor().messageEnvelop.message = "before";
    strip().saveChosenFile (harness.userPresets.getChildFile ("Keys/Back"));
    EditorHarness::pump (30);

    EXPECT_TRUE (harness.userPresets.getChildFile ("Keys/Back.krx").existsAsFile());
    EXPECT_EQ (harness.message(), "before");
    EXPECT_EQ (list().getText(), "Back");
}

//==============================================================================
TEST_F (PresetsStrip, EachMenuItemLoadsItsOwnFile)
{
    makePreset (harness.userPresets, "Bass/Init.krx", 0.1f);
    makePreset (harness.userPresets, "Pads/Init.krx", 0.2f);
    makePreset (harness.userPresets, "Init.krx", 0.3f);
    reopen();
    ASSERT_EQ (presets().getAllPresets(), juce::StringArray ({ "Init", "Init", "Init" }));

    const std::pair<int, float> picks[] = { { 2, 0.2f }, { 3, 0.3f }, { 1, 0.1f }, { 3, 0.3f } };
    for (const auto& [id, expectedMix] : picks)
    {
        SCOPED_TRACE (id);
        pick (id);
        EXPECT_FLOAT_EQ (mix(), expectedMix);
        EXPECT_EQ (list().getSelectedId(), id);
        EXPECT_EQ (currentName(), "Init");
    }

    // A save into one category selects that category's item.
    strip().saveChosenFile (harness.userPresets.getChildFile ("Pads/Init.krx"));
    EditorHarness::pump (30);
    EXPECT_EQ (list().getSelectedId(), 2);
}

namespace
{
/** A preset file that stops half-way through its first element. */
juce::String cutOffPreset() { return presetWithMix (0.5f).substring (0, 60); }
} // namespace

TEST_F (PresetsStrip, APresetThatDoesNotLoadIsReportedAndSteppedOver)
{
    makePreset (harness.userPresets, "Set/A.krx", 0.1f);
    ASSERT_TRUE (makePreset (harness.userPresets, "Set/B.krx").replaceWithText (cutOffPreset(), false, false, nullptr));
    makePreset (harness.userPresets, "Set/C.krx", 0.3f);
    reopen();

    pick (1);
    ASSERT_EQ (currentName(), "A");
    const auto before = stateText();

    // Picked: nothing changes, the footer says so, and the box stays on A.
    harness.processor().messageEnvelop.message = "before";
    pick (2);
    EXPECT_EQ (harness.message(), "The preset could not be loaded.");
    EXPECT_EQ (stateText(), before);
    EXPECT_EQ (list().getSelectedId(), 1);
    EXPECT_EQ (list().getText(), "A");

    // Stepped over, both ways.
    struct Step
    {
        const char* button;
        const char* loaded;
        int selectedId;
        float mix;
    };
    const Step steps[] = {
        { "PRST.ID.NXT", "C", 3, 0.3f },
        { "PRST.ID.PRV", "A", 1, 0.1f },
        { "PRST.ID.PRV", "C", 3, 0.3f },
        { "PRST.ID.NXT", "A", 1, 0.1f },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.button) + " to " + step.loaded);
        harness.processor().messageEnvelop.message = "before";
        click (step.button);
        EXPECT_EQ (currentName(), step.loaded);
        EXPECT_EQ (list().getSelectedId(), step.selectedId);
        EXPECT_FLOAT_EQ (mix(), step.mix);
        EXPECT_NE (harness.message(), "The preset could not be loaded.");
    }
}

TEST_F (PresetsStrip, WhenNoPresetLoadsAStepStopsAfterOneRound)
{
    const auto a = makePreset (harness.userPresets, "Set/A.krx", 0.1f);
    const auto b = makePreset (harness.userPresets, "Set/B.krx", 0.2f);
    reopen();
    pick (2);
    ASSERT_EQ (currentName(), "B");

    // Both gone after the menu was built: one cut off, one deleted.
    ASSERT_TRUE (a.replaceWithText (cutOffPreset(), false, false, nullptr));
    ASSERT_TRUE (b.deleteFile());
    const auto before = stateText();

    for (const auto* button : { "PRST.ID.NXT", "PRST.ID.PRV" })
    {
        SCOPED_TRACE (button);
        harness.processor().messageEnvelop.message = "before";
        click (button);
        EXPECT_EQ (harness.message(), "The preset could not be loaded.");
        EXPECT_EQ (stateText(), before);
        EXPECT_EQ (currentName(), "B");
        EXPECT_EQ (list().getSelectedId(), 2) << "the box shows the preset still current";
    }

    // A pick of either: the same.
    pick (1);
    EXPECT_EQ (harness.message(), "The preset could not be loaded.");
    EXPECT_EQ (stateText(), before);
    EXPECT_EQ (list().getSelectedId(), 2);
}

TEST_F (PresetsStrip, AddingTheExtensionAsksBeforeReplacingAFile)
{
    const auto existing = makePreset (harness.userPresets, "Keys/Soft.krx", 0.1f);
    reopen();
    harness.set ("MSTR_MIX", 0.37f);

    std::vector<juce::File> asked;
    bool answer = false;
    strip().confirmReplace = [&] (const juce::File& target, std::function<void (bool)> reply)
    {
        asked.push_back (target);
        reply (answer);
    };

    // Declined: the file stays as it was and nothing is recorded.
    strip().saveChosenFile (harness.userPresets.getChildFile ("Keys/Soft"));
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0], existing);
    EXPECT_EQ (existing.loadFileAsString(), presetWithMix (0.1f));
    EXPECT_EQ (currentName(), "");

    // Accepted: replaced.
    answer = true;
    strip().saveChosenFile (harness.userPresets.getChildFile ("Keys/Soft"));
    ASSERT_EQ (asked.size(), 2u);
    EXPECT_NE (existing.loadFileAsString(), presetWithMix (0.1f));
    EXPECT_EQ (currentName(), "Soft");

    // The dialog itself asked about a name that already had the extension, and a new name
    // needs no question.
    strip().saveChosenFile (existing);
    strip().saveChosenFile (harness.userPresets.getChildFile ("Keys/Brand New"));
    EXPECT_EQ (asked.size(), 2u);
    EXPECT_TRUE (harness.userPresets.getChildFile ("Keys/Brand New.krx").existsAsFile());
}

//==============================================================================
TEST_F (PresetsStrip, NameOfAnAllUsersPresetIsRefusedWithAMessage)
{
    // The user's own "Bass" hides the all-users Lead from the menu, but the name stays taken.
    makePreset (harness.systemPresets, "Bass/Lead.krx", 0.1f);
    makePreset (harness.systemPresets, "Pads/Wide.krx", 0.2f);
    makePreset (harness.userPresets, "Bass/Mine.krx", 0.3f);
    reopen();
    ASSERT_FALSE (presets().getAllPresets().contains ("Lead"));

    const juce::File refused[] = {
        harness.userPresets.getChildFile ("lead"),
        harness.userPresets.getChildFile ("Bass/LEAD.krx"),
        harness.presetRoot.getChildFile ("Wide.krx"),
    };
    for (const auto& file : refused)
    {
        SCOPED_TRACE (file.getFullPathName());
        harness.processor().messageEnvelop.message = "before";
        strip().saveChosenFile (file);
        EXPECT_FALSE (file.exists());
        EXPECT_FALSE (file.withFileExtension ("krx").exists());
        EXPECT_EQ (harness.message(), "A preset for all users has this name: choose another one.");
        EXPECT_EQ (currentName(), "");
        EXPECT_FALSE (presetState().hasProperty ("CurrentPreset"));
    }

    // A name that merely contains one is free.
    strip().saveChosenFile (harness.userPresets.getChildFile ("Lead 2"));
    EXPECT_TRUE (harness.userPresets.getChildFile ("Lead 2.krx").existsAsFile());
}

TEST_F (PresetsStrip, FailedWriteChangesNothingAndSaysSo)
{
    makePreset (harness.userPresets, "Keys/Soft.krx", 0.1f);
    presetState().setProperty ("CurrentPreset", "Soft", nullptr);
    presets().currentPresetName = "Soft";
    reopen();

    // Tests run as root, which writes into read-only folders: a folder under a plain file
    // cannot exist for anyone.
    const auto blocker = harness.presetRoot.getChildFile ("blocker");
    ASSERT_TRUE (blocker.replaceWithText ("a file, not a folder"));
    makePreset (harness.userPresets, "Keys/Added Later.krx");

    harness.processor().messageEnvelop.message = "before";
    strip().saveChosenFile (blocker.getChildFile ("Lost.krx"));
    EditorHarness::pump (30);

    EXPECT_FALSE (blocker.getChildFile ("Lost.krx").exists());
    EXPECT_EQ (harness.message(), "The preset could not be saved.");
    EXPECT_EQ (currentName(), "Soft");
    EXPECT_EQ (presetState()["CurrentPreset"].toString(), "Soft");
    EXPECT_EQ (list().getText(), "Soft");
    EXPECT_EQ (list().getNumItems(), 1) << "the list is not rebuilt";
}

TEST_F (PresetsStrip, CancelledDialogDoesNothing)
{
    makePreset (harness.userPresets, "Keys/Soft.krx", 0.1f);
    reopen();
    makePreset (harness.userPresets, "Keys/Added Later.krx");
    harness.processor().messageEnvelop.message = "before";

    // A chooser that was closed without a choice, through the strip's completion callback.
    juce::FileChooser cancelled ("cancelled");
    strip().saveChooserClosed (cancelled);
    strip().saveChosenFile (juce::File());
    EditorHarness::pump (30);

    EXPECT_EQ (harness.userPresets.findChildFiles (juce::File::findFiles, true).size(), 2);
    EXPECT_EQ (harness.message(), "before");
    EXPECT_EQ (currentName(), "");
    EXPECT_EQ (list().getNumItems(), 1) << "the list is not rebuilt";
}

namespace
{
template <typename Type>
Type* findInside (juce::Component* root, const std::function<bool (Type&)>& matches = [] (Type&) { return true; })
{
    if (auto* typed = dynamic_cast<Type*> (root); typed != nullptr && matches (*typed))
        return typed;

    for (auto* child : root->getChildren())
        if (auto* found = findInside<Type> (child, matches))
            return found;

    return nullptr;
}

juce::TextButton* buttonCalled (juce::Component* root, const juce::String& text)
{
    return findInside<juce::TextButton> (root, [&text] (juce::TextButton& b) { return b.getButtonText() == text; });
}

juce::Component* topModal()
{
    return juce::ModalComponentManager::getInstance()->getModalComponent (0);
}

/** Outside a JUCE application nothing replaces Xlib's error handler, which ends the process
    on the first error; a bare X server without a window manager lacks atoms (WM_STATE) that
    JUCE asks about, and answers with one. A host installs its own handler. */
void tolerateXErrors()
{
   #if JUCE_LINUX || JUCE_BSD
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);
    if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD))
        if (auto set = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
            set ([] (void*, void*) { return 0; });
   #endif
}
} // namespace

// JUCE's own save dialog opened for real: it needs a display (run the suite under xvfb-run).
TEST_F (PresetsStrip, SaveButtonOpensTheDialogOnTheUserFolder)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "a native dialog runs in another process";

    const auto soft = makePreset (harness.userPresets, "Soft.krx", 0.1f);
    reopen();
    juce::Desktop::getInstance().getDisplays(); // opens the display, loading Xlib
    tolerateXErrors();

    click ("PRST.ID.SVE");
    auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (topModal());
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Please enter the name of the preset to save");

    auto* browser = findInside<juce::FileBrowserComponent> (dialog);
    ASSERT_NE (browser, nullptr);
    EXPECT_TRUE (browser->isSaveMode());
    EXPECT_EQ (browser->getRoot(), harness.userPresets);
    EXPECT_TRUE (browser->isFileSuitable (harness.userPresets.getChildFile ("Any.krx")));
    EXPECT_FALSE (browser->isFileSuitable (harness.userPresets.getChildFile ("Any.txt")));

    // A second click while the dialog is open is ignored.
    click ("PRST.ID.SVE");
    EXPECT_EQ (topModal(), dialog);

    // Replacing an existing file asks first; declining returns to the dialog.
    browser->setFileName ("Soft.krx");
    ASSERT_NE (buttonCalled (dialog, "Save"), nullptr);
    buttonCalled (dialog, "Save")->triggerClick();
    EditorHarness::pump (60);
    auto* question = dynamic_cast<juce::AlertWindow*> (topModal());
    ASSERT_NE (question, nullptr);
    ASSERT_NE (buttonCalled (question, "Cancel"), nullptr);
    buttonCalled (question, "Cancel")->triggerClick();
    EditorHarness::pump (60);
    EXPECT_EQ (topModal(), dialog);
    EXPECT_EQ (soft.loadFileAsString(), presetWithMix (0.1f));

    // A new name typed without the extension is saved with it.
    browser->setFileName ("Typed");
    buttonCalled (dialog, "Save")->triggerClick();
    EditorHarness::pump (100);
    EXPECT_EQ (topModal(), nullptr);
    EXPECT_TRUE (harness.userPresets.getChildFile ("Typed.krx").existsAsFile());
    EXPECT_EQ (currentName(), "Typed");
    EXPECT_TRUE (presets().getUncategorisedPresets().contains ("Typed"));

    // A name with a dot in it is a name, not an extension.
    click ("PRST.ID.SVE");
    dialog = dynamic_cast<juce::FileChooserDialogBox*> (topModal());
    ASSERT_NE (dialog, nullptr);
    browser = findInside<juce::FileBrowserComponent> (dialog);
    ASSERT_NE (browser, nullptr);
    browser->setFileName ("Mr. Bass");
    buttonCalled (dialog, "Save")->triggerClick();
    EditorHarness::pump (100);
    EXPECT_EQ (topModal(), nullptr);
    EXPECT_TRUE (harness.userPresets.getChildFile ("Mr. Bass.krx").existsAsFile());
    EXPECT_EQ (currentName(), "Mr. Bass");
    EXPECT_EQ (list().getText(), "Mr. Bass");

    // Cancelling the dialog saves nothing.
    click ("PRST.ID.SVE");
    dialog = dynamic_cast<juce::FileChooserDialogBox*> (topModal());
    ASSERT_NE (dialog, nullptr);
    buttonCalled (dialog, "Cancel")->triggerClick();
    EditorHarness::pump (100);
    EXPECT_EQ (topModal(), nullptr);
    EXPECT_EQ (harness.userPresets.findChildFiles (juce::File::findFiles, false).size(), 3);
}

// The strip's own replace question (the dialog asked about the name as typed, not about the one
// with the extension added) is a window of its own: it must not outlive the editor.
TEST_F (PresetsStrip, ReplaceQuestionAnswersAndClosesWithTheEditor)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const auto soft = makePreset (harness.userPresets, "Soft.krx", 0.1f);
    reopen();
    juce::Desktop::getInstance().getDisplays();
    tolerateXErrors();
    harness.set ("MSTR_MIX", 0.37f);

    strip().saveChosenFile (harness.userPresets.getChildFile ("Soft"));
    EditorHarness::pump (30);
    auto* question = dynamic_cast<juce::AlertWindow*> (topModal());
    ASSERT_NE (question, nullptr);
    ASSERT_NE (buttonCalled (question, "Overwrite"), nullptr);
    buttonCalled (question, "Overwrite")->triggerClick();
    EditorHarness::pump (60);
    EXPECT_EQ (topModal(), nullptr);
    EXPECT_NE (soft.loadFileAsString(), presetWithMix (0.1f));
    EXPECT_EQ (currentName(), "Soft");

    const auto replaced = soft.loadFileAsString();
    strip().saveChosenFile (harness.userPresets.getChildFile ("Soft"));
    EditorHarness::pump (30);
    const juce::Component::SafePointer<juce::Component> open (topModal());
    ASSERT_NE (dynamic_cast<juce::AlertWindow*> (open.getComponent()), nullptr);

    harness.closeEditor();
    EditorHarness::pump (60);
    EXPECT_EQ (open.getComponent(), nullptr);
    EXPECT_EQ (topModal(), nullptr);
    EXPECT_EQ (soft.loadFileAsString(), replaced);
}
