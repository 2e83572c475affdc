/*
 * Covers the modulation panel around its three sources: which sub-panel is visible, which
 * background is painted, how the arrows step, where the controls lie and which help sentence the
 * mouse brings up. One fixture identifies the source on show by visibility and by painted pixels,
 * and a second one builds on it to send mouse events to the panel or a sub-panel. The help tests
 * work on the processor's single message string, so the order of enter and leave events decides
 * what it holds.
 */
#include "editor/ModulationPanelRig.h"
#include "lookandfeel/EmbeddedImages.h"

using KestraniTest::EditorHarness;
using KestraniTest::ModulationPanelRig;

namespace
{
struct ModulationPanel : public ::testing::Test, public ModulationPanelRig
{
    /** "ADSR", "LFO" or "Follower" for the one visible sub-panel, "" for none, "several" for more. */
    juce::String visibleSource (const juce::String& slot)
    {
        // The visible sub-panels are collected instead of returning the first, so that two shown
        // at once come out as "several" and fail the comparison.
        juce::StringArray shown;
        if (subPanel<Halvoren::ADSRComponent> (slot).isVisible())
            shown.add ("ADSR");
        if (subPanel<Halvoren::LFOComponent> (slot).isVisible())
            shown.add ("LFO");
        if (subPanel<Halvoren::FollowerComponent> (slot).isVisible())
            shown.add ("Follower");
        return shown.size() > 1 ? juce::String ("several") : shown.joinIntoString ({});
    }

    static juce::Image paintedBackground (Halvoren::ModulationComponent& panel)
    {
        juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
        juce::Graphics g (image);
        // Calling paint directly draws the panel without its children, so the combo box, arrows
        // and sub-panel do not cover the background being compared.
        panel.paint (g);
        return image;
    }

    /** A background image drawn as the panel must draw it: aspect kept, scaled and centred. */
    static juce::Image expectedBackground (const char* name, int width, int height)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        // The same size and the same clear ARGB start as the painted image let scaling and
        // uncovered edges come out alike, which the exact comparison depends on.
        g.drawImage (Halvoren::EmbeddedImages::decode (name), juce::Rectangle<float> ((float) width, (float) height),
                     juce::RectanglePlacement::centred);
        return image;
    }

    // Compares without tolerance, so a single differing pixel makes the images different. Sizes
    // are compared first, which keeps the loops within both images.
    static bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    }

    juce::ComboBox& sourceBox (const juce::String& slot) { return ownControl<juce::ComboBox> (panel (slot), "MOD_SOURCE"); }

    /** Which source's background the panel paints, by comparing with all three. */
    juce::String paintedSource (const juce::String& slot)
    {
        auto& p = panel (slot);
        const auto painted = paintedBackground (p);
        const std::pair<const char*, const char*> backgrounds[] = {
            { "ADSR", "modulationAdsrBackground_205x180" },
            { "LFO", "modulationLfoBackground_205x180" },
            { "Follower", "modulationFollowerBackground_205x180" },
        };
        // The expected images are drawn at the panel's current size, so this works after a resize.
        // The first match wins, which is sound only while the three backgrounds differ at that
        // size.
        for (const auto& [source, name] : backgrounds)
            if (samePixels (painted, expectedBackground (name, p.getWidth(), p.getHeight())))
                return source;
        return "unknown";
    }
};

// One host change and what both slots must show after it. Steps build on each other: the second
// row changes only A and still expects ADSR in B, left there by the first, so rows cannot be
// reordered on their own.
struct SourceStep
{
    const char* slotChanged;
    // Value of the source parameter: 0 is ADSR, 1 is LFO and 2 is Follower.
    int choice;
    const char* shownA;
    const char* shownB;
};
} // namespace

TEST_F (ModulationPanel, TheThreeBackgroundsDiffer)
{
    // Otherwise comparing painted pixels could not tell the sources apart.
    const auto adsr = expectedBackground ("modulationAdsrBackground_205x180", 204, 180);
    const auto lfo = expectedBackground ("modulationLfoBackground_205x180", 204, 180);
    const auto follower = expectedBackground ("modulationFollowerBackground_205x180", 204, 180);
    // All three pairs are compared, since two different pairs would still allow the third to be
    // equal.
    EXPECT_FALSE (samePixels (adsr, lfo));
    EXPECT_FALSE (samePixels (lfo, follower));
    EXPECT_FALSE (samePixels (adsr, follower));
}

TEST_F (ModulationPanel, ShowsTheSelectedSourcesSubPanelOverItsBackgroundPerSlot)
{
    for (const auto* slot : { "A", "B" })
    {
        // This is the size at which the backgrounds are checked to differ from each other, so a
        // match names one source.
        panel (slot).setSize (204, 180);
        SCOPED_TRACE (slot);
        // No parameter has been set yet, so these checks also fix LFO as the starting source of
        // both slots.
        EXPECT_EQ (sourceBox (slot).getText(), "LFO");
        EXPECT_EQ (visibleSource (slot), "LFO");
        EXPECT_EQ (paintedSource (slot), "LFO");
    }

    // A host change of one slot moves that panel only.
    const SourceStep steps[] = {
        { "B", 0, "LFO", "ADSR" },
        { "A", 2, "Follower", "ADSR" },
        { "B", 2, "Follower", "Follower" },
        { "A", 0, "ADSR", "Follower" },
        { "B", 1, "ADSR", "LFO" },
        { "A", 1, "LFO", "LFO" },
        { "A", 2, "Follower", "LFO" },
    };
    // Maps the name used in these tests to the text of the combo box. A new source needs an entry,
    // because at throws for a missing key.
    const std::map<juce::String, juce::String> boxText { { "ADSR", "ADSR" }, { "LFO", "LFO" }, { "Follower", "Follower" } };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String ("MOD_SOURCE") + step.slotChanged + " = " + juce::String (step.choice));
        hostSets (juce::String ("MOD_SOURCE") + step.slotChanged, (float) step.choice);

        // Both slots are checked after each step, so a change that also reaches the other panel is
        // caught.
        for (const auto& [slot, shown] : { std::pair { "A", step.shownA }, std::pair { "B", step.shownB } })
        {
            SCOPED_TRACE (slot);
            EXPECT_EQ (visibleSource (slot), shown);
            EXPECT_EQ (paintedSource (slot), shown);
            EXPECT_EQ (sourceBox (slot).getText(), boxText.at (shown));
        }
    }
}

TEST_F (ModulationPanel, ReopenedEditorShowsTheStoredSource)
{
    hostSets ("MOD_SOURCEA", 2.0f);
    hostSets ("MOD_SOURCEB", 0.0f);
    // Neither stored choice is the starting one, LFO, so an editor that ignored the parameters
    // would fail. The panels are looked up again afterwards, as references taken earlier would
    // belong to the closed editor.
    harness.reopen();
    EXPECT_EQ (visibleSource ("A"), "Follower");
    EXPECT_EQ (visibleSource ("B"), "ADSR");
}

TEST_F (ModulationPanel, ArrowsStepTheSourceWithWrapAround)
{
    struct Case { float from; const char* arrow; float to; const char* shown; };
    // Three sources and two arrows make six cases, so each start is tried in both directions,
    // including the wraps from 0 to 2 and from 2 to 0.
    const Case cases[] = {
        { 0.0f, "LEFT", 2.0f, "Follower" },
        { 2.0f, "RIGHT", 0.0f, "ADSR" },
        { 0.0f, "RIGHT", 1.0f, "LFO" },
        { 1.0f, "LEFT", 0.0f, "ADSR" },
        { 1.0f, "RIGHT", 2.0f, "Follower" },
        { 2.0f, "LEFT", 1.0f, "LFO" },
    };

    for (const auto* slot : { "A", "B" })
    {
        const juce::String other = juce::String (slot) == "A" ? "B" : "A";
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (slot) + " " + c.arrow + " from " + juce::String (c.from));
            hostSets ("MOD_SOURCE" + juce::String (slot), c.from);
            // Read after the host change and just before the click, so that the comparison below
            // covers the click alone.
            const auto otherBefore = harness.get ("MOD_SOURCE" + other);

            // The LFO sub-panel has its own LEFT and RIGHT for the waveform, so the search has to
            // start from the panel that owns the source arrows.
            ownControl<juce::TextButton> (panel (slot), c.arrow).triggerClick();
            EditorHarness::pump (50);

            EXPECT_EQ (harness.get ("MOD_SOURCE" + juce::String (slot)), c.to);
            EXPECT_EQ (visibleSource (slot), c.shown);
            EXPECT_EQ (harness.get ("MOD_SOURCE" + other), otherBefore);
        }
    }
}

TEST_F (ModulationPanel, ArrowsWriteNoMessage)
{
    harness.processor().messageEnvelop.message = "before";
    // The click is triggered without the mouse, so the help sentences written on enter, press and
    // release play no part here.
    ownControl<juce::TextButton> (panel ("A"), "RIGHT").triggerClick();
    EditorHarness::pump (50);
    EXPECT_EQ (harness.message(), "before");
}

TEST_F (ModulationPanel, LaysOutItsControlsAndEverySubPanel)
{
    struct Case { int width, height; juce::Rectangle<int> box, left, right; };
    // The second size doubles the first, but the bounds do not double exactly: the box moves from
    // y 4 to 9 and the arrows grow from 15 to 31. Each size therefore needs its own numbers.
    const Case cases[] = {
        { 204, 180, { 61, 4, 82, 18 }, { 41, 4, 15, 15 }, { 148, 4, 15, 15 } },
        { 408, 360, { 122, 9, 163, 36 }, { 82, 9, 31, 31 }, { 296, 9, 31, 31 } },
    };

    for (const auto& c : cases)
    {
        auto& p = panel ("B");
        // setSize runs the layout before it returns, so the bounds can be read straight away.
        p.setSize (c.width, c.height);
        EXPECT_EQ (ownControl<juce::ComboBox> (p, "MOD_SOURCE").getBounds(), c.box);
        EXPECT_EQ (ownControl<juce::TextButton> (p, "LEFT").getBounds(), c.left);
        EXPECT_EQ (ownControl<juce::TextButton> (p, "RIGHT").getBounds(), c.right);

        // Hidden ones too, so a sub-panel shown later already has the panel's size.
        EXPECT_EQ (subPanel<Halvoren::ADSRComponent> ("B").getBounds(), p.getLocalBounds());
        EXPECT_EQ (subPanel<Halvoren::LFOComponent> ("B").getBounds(), p.getLocalBounds());
        EXPECT_EQ (subPanel<Halvoren::FollowerComponent> ("B").getBounds(), p.getLocalBounds());
    }
}

namespace
{
// Names the component that holds a control and receives its mouse events; it also decides whether
// the sentence is cleared when the mouse leaves.
enum class Owner { panel, adsr, lfo, follower };

struct HelpRow
{
    Owner owner;
    // Unique only within one owner: LEFT and RIGHT occur under both the panel and the LFO, with
    // different sentences.
    const char* componentId;
    const char* sentence; // nullptr: the control has none
};

const HelpRow helpRows[] = {
    { Owner::panel, "MOD_SOURCE", "Selects the modulation mode." },
    { Owner::panel, "LEFT", "Scroll to a different modulation mode." },
    { Owner::panel, "RIGHT", "Scroll to a different modulation mode." },
    { Owner::adsr, "MOD_ADSR_ATTACK", "Sets the length of the attack." },
    { Owner::adsr, "MOD_ADSR_DECAY", "Sets the length of the decay." },
    { Owner::adsr, "MOD_ADSR_SUSTAIN", "Sets the sustain level." },
    { Owner::adsr, "MOD_ADSR_RELEASE", "Sets the length of the release." },
    { Owner::adsr, "MOD_ADSR_THRESH", "Sets the input threshold to trigger the ADSR envelope." },
    { Owner::adsr, "MOD_ADSR_SC", nullptr },
    { Owner::lfo, "LFO_RATE", "Sets the rate of the low-frequency-oscillator." },
    { Owner::lfo, "LFO_TEMPO", "Locks the rate slider to sync to the beat." },
    { Owner::lfo, "LFO_WAVE", "Selects a waveform." },
    { Owner::lfo, "LFO_TRIPLE", "Sync to triplets. Warning: lock button must be engaged." },
    { Owner::lfo, "LFO_DOTTED", "Sync to dotted. Warning: lock button must be engaged." },
    { Owner::lfo, "LEFT", "Scroll to a different waveform." },
    { Owner::lfo, "RIGHT", "Scroll to a different waveform." },
    { Owner::follower, "SDCHN", "Sidechain mode to route from a different track." },
    { Owner::follower, "GAIN", "Adjusts the sensitivity of the envelope follower." },
    { Owner::follower, "RISE", "Adds a smoothness to the rise of the envelope follower." },
    { Owner::follower, "FALL", "Adds a smoothness to the fall of the envelope follower." },
};

struct ModulationHelp : public ModulationPanel
{
    // Turns an owner into the component of the given slot. The result serves both as the receiver
    // of mouse events and as the parent in which controls are looked up.
    juce::Component& listener (Owner owner, const juce::String& slot)
    {
        switch (owner)
        {
            case Owner::adsr: return subPanel<Halvoren::ADSRComponent> (slot);
            case Owner::lfo: return subPanel<Halvoren::LFOComponent> (slot);
            case Owner::follower: return subPanel<Halvoren::FollowerComponent> (slot);
            // The panel shares the default branch, so a reference is returned for any value of the
            // enum.
            case Owner::panel:
            default: return panel (slot);
        }
    }

    juce::Component& controlOf (Owner owner, const juce::String& slot, const juce::String& id)
    {
        // Searching under the owner is what makes LEFT with Owner::lfo the waveform arrow and LEFT
        // with Owner::panel the source arrow.
        auto& parent = listener (owner, slot);
        return ownControl<juce::Component> (parent, id);
    }

    void setMessage (const juce::String& text) { harness.processor().messageEnvelop.message = text; }
};
} // namespace

TEST_F (ModulationHelp, EnterPressAndReleaseWriteTheControlsSentence)
{
    for (const auto* slot : { "A", "B" })
        for (const auto& row : helpRows)
        {
            SCOPED_TRACE (juce::String (slot) + " " + row.componentId);
            auto& owner = listener (row.owner, slot);
            auto& control = controlOf (row.owner, slot, row.componentId);
            // A control without a sentence must leave the message alone, so the word set before
            // each event is expected back.
            const juce::String expected = row.sentence != nullptr ? juce::String (row.sentence) : juce::String ("before");

            // The word is put back before each of the three events, so each must write the
            // sentence itself and cannot pass on the text of the one before.
            setMessage ("before");
            // The source is not switched for each row. With LFO on show from the start, the ADSR
            // and Follower rows send their events to hidden sub-panels.
            EditorHarness::enter (owner, control);
            EXPECT_EQ (harness.message(), expected);

            setMessage ("before");
            EditorHarness::press (owner, control);
            EXPECT_EQ (harness.message(), expected);

            setMessage ("before");
            EditorHarness::release (owner, control);
            EXPECT_EQ (harness.message(), expected);

            // The panel's own controls keep their sentence after the mouse leaves; a sub-panel clears.
            EditorHarness::leave (owner, control);
            // Leaving a sub-panel control empties the message even for MOD_ADSR_SC, which never
            // wrote one.
            EXPECT_EQ (harness.message(), row.owner == Owner::panel ? expected : juce::String());
        }
}

TEST_F (ModulationHelp, BackgroundsLeaveTheMessageAsItWas)
{
    for (const auto owner : { Owner::panel, Owner::adsr, Owner::lfo, Owner::follower })
    {
        auto& component = listener (owner, "A");
        setMessage ("before");
        // Passing the component as its own control stands for the mouse being over the bare
        // background. Leaving is not tried here, because a sub-panel clears the message then.
        EditorHarness::enter (component, component);
        EditorHarness::press (component, component);
        EditorHarness::release (component, component);
        EXPECT_EQ (harness.message(), "before");
    }
}

TEST_F (ModulationHelp, SentenceStaysFromAPanelControlOntoTheSubPanelsBackground)
{
    struct Case { float source; Owner owner; const char* subControl; const char* subSentence; };
    const Case cases[] = {
        { 0.0f, Owner::adsr, "MOD_ADSR_DECAY", "Sets the length of the decay." },
        { 1.0f, Owner::lfo, "LFO_WAVE", "Selects a waveform." },
        { 2.0f, Owner::follower, "GAIN", "Adjusts the sensitivity of the envelope follower." },
    };

    for (const auto* slot : { "A", "B" })
        for (const auto& c : cases)
            for (const auto* panelControl : { "MOD_SOURCE", "LEFT", "RIGHT" })
            {
                SCOPED_TRACE (juce::String (slot) + " " + panelControl + " then " + c.subControl);
                // Shows the sub-panel that the mouse will move onto, so the events follow a path
                // possible on screen.
                hostSets (juce::String ("MOD_SOURCE") + slot, c.source);
                auto& p = panel (slot);
                auto& sub = listener (c.owner, slot);
                auto& from = ownControl<juce::Component> (p, panelControl);
                const juce::String panelSentence = juce::String (panelControl) == "MOD_SOURCE"
                                                       ? "Selects the modulation mode."
                                                       : "Scroll to a different modulation mode.";
                // Starting empty makes sure that the sentence found below comes from this pass,
                // not from the previous case.
                setMessage ({});

                // Off the panel's control and onto the sub-panel's own background.
                EditorHarness::enter (p, from);
                EditorHarness::leave (p, from);
                EditorHarness::enter (sub, sub);
                // This holds only if leaving the panel's control does not clear and entering the
                // sub-panel's background does not write.
                EXPECT_EQ (harness.message(), panelSentence);

                // On onto a sub-panel control: its sentence replaces the panel's.
                auto& control = controlOf (c.owner, slot, c.subControl);
                // This exit already clears the message, so the sentence checked next can come only
                // from entering the control.
                EditorHarness::leave (sub, sub);
                EditorHarness::enter (sub, control);
                EXPECT_EQ (harness.message(), c.subSentence);

                // Back onto the background, then out of the panel: the sub-panel's exit clears.
                EditorHarness::leave (sub, control);
                EditorHarness::enter (sub, sub);
                // Leaving the control cleared the text, and the background brings neither the
                // control's sentence nor the panel's back.
                EXPECT_EQ (harness.message(), "");
                // The panel's sentence is written once more, so that the last exit has something
                // to clear; the message was already empty at this point.
                EditorHarness::enter (p, from);
                EditorHarness::leave (p, from);
                EditorHarness::enter (sub, sub);
                EditorHarness::leave (sub, sub);
                EXPECT_EQ (harness.message(), "");
            }
}
