/*
 * Exercises the LFO sub-panel from both sides: tests set parameters as a host would or move the
 * controls, then read back the knob's value and step, the stored parameters and the message text
 * held by the processor. That message is shared by slots A and B, so several tests first put a
 * known word in it to tell a new text from an old one. Parameter ids end in the slot letter, while
 * the control ids do not.
 */
#include "editor/ModulationPanelRig.h"

using KestraniTest::EditorHarness;
using KestraniTest::ModulationPanelRig;

namespace
{
struct LFOPanel : public ::testing::Test, public ModulationPanelRig
{
    Halvoren::LFOComponent& lfo (const juce::String& slot) { return subPanel<Halvoren::LFOComponent> (slot); }
    juce::Slider& knob (const juce::String& slot) { return control<juce::Slider, Halvoren::LFOComponent> (slot, "LFO_RATE"); }
    juce::TextButton& button (const juce::String& slot, const juce::String& id) { return control<juce::TextButton, Halvoren::LFOComponent> (slot, id); }
    juce::ComboBox& waveBox (const juce::String& slot) { return control<juce::ComboBox, Halvoren::LFOComponent> (slot, "LFO_WAVE"); }

    /** Turns the knob to a position as a drag would, from another position so that it moves. */
    juce::String textAtPosition (const juce::String& slot, int position)
    {
        auto& k = knob (slot);
        // Slider::setValue notifies only when the value changes, so the knob first goes to another
        // position: for position 6 that is (6 + 3) % 8 = 1.
        k.setValue (((position + 3) % 8) * Halvoren::LFOComponent::lockedInterval, juce::sendNotificationSync);
        // If the second move writes nothing, this word comes back and the comparison fails, rather
        // than passing on an old text.
        harness.processor().messageEnvelop.message = "untouched";
        k.setValue (position * Halvoren::LFOComponent::lockedInterval, juce::sendNotificationSync);
        return harness.message();
    }
};

/** The divisions the LFO plays at the eight knob positions: LFO_RATE stores k / 7 on its own
    hundredths (0, 0.14, 0.29 ... 0.86, 1), and the LFO reads trunc (rate x 8) of that. */
const char* const divisionAtPosition[8] { "4", "2", "1", "1/2", "1/4", "1/8", "1/16", "1/64" };
} // namespace

TEST_F (LFOPanel, LockedTextNamesTheDivisionPlayedAtEachPosition)
{
    for (const auto* slot : { "A", "B" })
        for (const bool triplet : { false, true })
            for (const bool dotted : { false, true })
            {
                hostSets ("LFO_TRIPLE" + juce::String (slot), triplet ? 1.0f : 0.0f);
                hostSets ("LFO_DOTTED" + juce::String (slot), dotted ? 1.0f : 0.0f);

                // Position 6 stores 0.86, and 0.86 x 8 = 6.88 is cut to 6, giving 1/16. Position 7
                // stores 1 and gives 8, so the knob skips 7, which is 1/32; only values set by a
                // host reach it.
                for (int position = 0; position < 8; ++position)
                {
                    const juce::String expected = juce::String ("Rate ") + divisionAtPosition[position]
                                                  + (triplet ? " triple" : "") + (dotted ? " dotted" : "") + " beats.";
                    SCOPED_TRACE (juce::String (slot) + " position " + juce::String (position));
                    EXPECT_EQ (textAtPosition (slot, position), expected);
                }
            }
}

TEST_F (LFOPanel, LockedTextFollowsTheParameterAHostSetsBetweenPositions)
{
    // The knob shows 0.99 at its last position, but the LFO plays trunc (0.99 x 8) = 7.
    struct Case { float rate; const char* text; };
    // The text follows the parameter and not the knob's rounded place: 0.9 is nearest to 6/7,
    // whose label is 1/16, but 0.9 x 8 = 7.2 is cut to 7 and reads 1/32.
    const Case cases[] = { { 0.99f, "Rate 1/32 beats." }, { 0.125f, "Rate 2 beats." }, { 0.05f, "Rate 4 beats." },
                           { 0.9f, "Rate 1/32 beats." }, { 1.0f, "Rate 1/64 beats." }, { 0.25f, "Rate 1 beats." } };

    for (const auto& c : cases)
        EXPECT_EQ (textAfterHostSets ("LFO_RATEA", c.rate, 0.5f), c.text) << c.rate;
}

TEST_F (LFOPanel, FreeTextInHertz)
{
    hostSets ("LFO_TEMPOA", 0.0f);
    struct Case { float rate; const char* text; };
    // The texts agree with 20 x rate^4, cut and not rounded to three decimals: 0.33 gives 0.2371
    // and reads 0.237. At 0.08 the result, 0.00082, is cut to zero and the text reads 0.0001
    // instead, while 0.09 gives 0.0013 and reads 0.001.
    const Case cases[] = {
        { 0.5f, "Rate 1.25hz." },    { 0.75f, "Rate 6.328hz." },  { 1.0f, "Rate 20hz." },
        { 0.25f, "Rate 0.078hz." },  { 0.1f, "Rate 0.002hz." },   { 0.0f, "Rate 0.0001hz." },
        { 0.05f, "Rate 0.0001hz." }, { 0.08f, "Rate 0.0001hz." }, { 0.09f, "Rate 0.001hz." },
        { 0.33f, "Rate 0.237hz." },
    };

    for (const auto& c : cases)
        EXPECT_EQ (textAfterHostSets ("LFO_RATEA", c.rate), c.text) << c.rate;
}

TEST_F (LFOPanel, FreshKnobIsLockedOnEightPositionsWhileTheParameterKeepsItsValue)
{
    auto& k = knob ("A");
    // The step is a float division widened to double, so 1.0 / 7.0 worked out in double would not
    // pass this exact comparison.
    EXPECT_EQ (k.getInterval(), (double) (1.0f / 7.0f));
    // 0.25 x 7 = 1.75 rounds to position 2, so the knob stands at 2/7 while the parameter stays at
    // 0.25.
    EXPECT_DOUBLE_EQ (k.getValue(), 2 * Halvoren::LFOComponent::lockedInterval);
    EXPECT_FLOAT_EQ (harness.get ("LFO_RATEA"), 0.25f);
    EXPECT_EQ (harness.message(), "");

    // The last position is exactly 1.
    k.setValue (0.97, juce::sendNotificationSync);
    // Seven of the float steps come to slightly more than 1, so an exact 1.0 means the value is
    // held at the end of the range.
    EXPECT_EQ (k.getValue(), 1.0);
    EXPECT_EQ (harness.get ("LFO_RATEA"), 1.0f);
}

TEST_F (LFOPanel, LockChangesTheKnobsStepWithoutAMessageOrAParameterChange)
{
    auto& k = knob ("A");
    hostSets ("LFO_TEMPOA", 0.0f);
    hostSets ("LFO_RATEA", 0.33f);
    EXPECT_EQ (k.getInterval(), 0.0);
    EXPECT_FLOAT_EQ ((float) k.getValue(), 0.33f);

    harness.processor().messageEnvelop.message = "untouched";
    hostSets ("LFO_TEMPOA", 1.0f);
    EXPECT_EQ (k.getInterval(), Halvoren::LFOComponent::lockedInterval);
    EXPECT_DOUBLE_EQ (k.getValue(), 2 * Halvoren::LFOComponent::lockedInterval); // the nearest seventh
    // The knob's jump to 2/7 must not be sent on, or engaging the lock would by itself change the
    // stored rate.
    EXPECT_FLOAT_EQ (harness.get ("LFO_RATEA"), 0.33f);
    EXPECT_EQ (harness.message(), "untouched");

    // Unlocked again, the knob stays where it is and moves freely.
    hostSets ("LFO_TEMPOA", 0.0f);
    EXPECT_EQ (k.getInterval(), 0.0);
    EXPECT_DOUBLE_EQ (k.getValue(), 2 * Halvoren::LFOComponent::lockedInterval);
    EXPECT_EQ (harness.message(), "untouched");
    k.setValue (0.61, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (harness.get ("LFO_RATEA"), 0.61f);
    EXPECT_EQ (harness.message(), "Rate 2.769hz.");
}

TEST_F (LFOPanel, TripletAndDottedShowOnlyAtTheNextRateChange)
{
    EXPECT_EQ (textAtPosition ("A", 3), "Rate 1/2 beats.");
    hostSets ("LFO_TRIPLEA", 1.0f);
    hostSets ("LFO_DOTTEDA", 1.0f);
    // The switches write nothing themselves, so this is still the text from position 3.
    EXPECT_EQ (harness.message(), "Rate 1/2 beats.");
    EXPECT_EQ (textAtPosition ("A", 4), "Rate 1/4 triple dotted beats.");
}

TEST_F (LFOPanel, HiddenSubPanelFollowsRateAndLock)
{
    hostSets ("MOD_SOURCEB", 0.0f);
    ASSERT_FALSE (lfo ("B").isVisible());

    hostSets ("LFO_TEMPOB", 0.0f);
    EXPECT_EQ (knob ("B").getInterval(), 0.0);
    EXPECT_EQ (textAfterHostSets ("LFO_RATEB", 0.5f), "Rate 1.25hz.");
    EXPECT_FLOAT_EQ ((float) knob ("B").getValue(), 0.5f);

    hostSets ("LFO_TEMPOB", 1.0f);
    EXPECT_EQ (knob ("B").getInterval(), Halvoren::LFOComponent::lockedInterval);
    EXPECT_EQ (knob ("A").getInterval(), Halvoren::LFOComponent::lockedInterval);
}

TEST_F (LFOPanel, WaveArrowsWrapAroundInTheirOwnSlot)
{
    struct Case { float from; const char* arrow; float to; const char* text; };
    const Case cases[] = {
        { 0.0f, "LEFT", 7.0f, "Trap" }, { 7.0f, "RIGHT", 0.0f, "Sine" }, { 0.0f, "RIGHT", 1.0f, "Square" },
        { 4.0f, "LEFT", 3.0f, "Ramp" }, { 5.0f, "RIGHT", 6.0f, "Pulse" },
    };

    for (const auto* slot : { "A", "B" })
        for (const auto& c : cases)
        {
            const juce::String s (slot), other (s == "A" ? "B" : "A");
            SCOPED_TRACE (s + " " + c.arrow + " from " + juce::String (c.from));
            hostSets ("LFO_WAVE" + s, c.from);
            // The other slot waits at 2, which no case starts from or ends at, so a click that
            // moved it would show.
            hostSets ("LFO_WAVE" + other, 2.0f);

            button (s, c.arrow).triggerClick();
            // triggerClick only queues the click, so messages have to be handled before the result
            // can be read.
            EditorHarness::pump (50);

            EXPECT_EQ (harness.get ("LFO_WAVE" + s), c.to);
            EXPECT_EQ (waveBox (s).getText(), c.text);
            EXPECT_EQ (harness.get ("LFO_WAVE" + other), 2.0f);
        }
}

TEST_F (LFOPanel, ButtonsMoveTheirOwnSlotsParameters)
{
    for (const auto* stem : { "LFO_TEMPO", "LFO_TRIPLE", "LFO_DOTTED" })
    {
        // Only slot A is read here and B is expected to end at the inverse, so both slots must
        // start with the same setting.
        const auto before = harness.get (juce::String (stem) + "A");
        button ("B", stem).triggerClick();
        EditorHarness::pump (30);
        EXPECT_EQ (harness.get (juce::String (stem) + "B"), 1.0f - before) << stem;
        EXPECT_EQ (harness.get (juce::String (stem) + "A"), before) << stem;
    }
}

TEST_F (LFOPanel, LaysOutOnItsDesignGrid)
{
    // The second rectangle is not always half of the first: LFO_TRIPLE goes from x 228 to 113, not
    // 114. Both have to be written out when a control moves.
    expectPlaces (lfo ("A"), {
        { "LFO_RATE", { 142, 96, 128, 128 }, { 71, 48, 64, 64 } },
        { "LFO_TEMPO", { 92, 302, 128, 46 }, { 46, 151, 64, 23 } },
        { "LFO_TRIPLE", { 228, 302, 46, 46 }, { 113, 151, 23, 23 } },
        { "LFO_DOTTED", { 276, 302, 46, 46 }, { 137, 151, 23, 23 } },
        { "LFO_WAVE", { 142, 240, 124, 40 }, { 71, 120, 62, 20 } },
        { "LEFT", { 102, 244, 28, 28 }, { 51, 122, 14, 14 } },
        { "RIGHT", { 270, 244, 28, 28 }, { 134, 122, 14, 14 } },
    });
}
