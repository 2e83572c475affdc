/*
 * Checks the ADSR sub-panel from the host's side and from the user's side, in slots A and B.
 * Several tests set a parameter or move a control, then compare parameter, control and message
 * text. A full parameter ID is the control's stem followed by the slot letter, so "MOD_ADSR_DECAY"
 * in slot B is "MOD_ADSR_DECAYB". The text functions are also called directly, without an editor,
 * because a value held by a stepped parameter can differ in its last digits from the plain one.
 */
#include "editor/ModulationPanelRig.h"

using KestraniTest::EditorHarness;
using KestraniTest::ModulationPanelRig;

namespace
{
// GoogleTest builds a new fixture for each test, so a value set in one test never reaches the
// next. Controls are looked up by the stem without the slot letter, plus the slot whose sub-panel
// is meant.
struct ADSRPanel : public ::testing::Test, public ModulationPanelRig
{
    Halvoren::ADSRComponent& adsr (const juce::String& slot) { return subPanel<Halvoren::ADSRComponent> (slot); }
    juce::Slider& slider (const juce::String& slot, const juce::String& id) { return control<juce::Slider, Halvoren::ADSRComponent> (slot, id); }
    juce::TextButton& sidechain (const juce::String& slot) { return control<juce::TextButton, Halvoren::ADSRComponent> (slot, "MOD_ADSR_SC"); }
};

struct TextCase
{
    const char* stem;
    float value;
    const char* text;
};
} // namespace

TEST (ADSRTexts, SingleValuesWidenedToDoubleAndTruncated)
{
    using Halvoren::ADSRComponent;
    // The value stays a float until the call widens it, which decides the expected text: 0.01f
    // widens to 0.0099999998, so 9.9999998 ms is cut to "9ms", while a double 0.01 would give
    // "10ms".
    struct Case { juce::String (*text) (double); float value; const char* expected; };
    const Case cases[] = {
        { ADSRComponent::timeText, 0.0f, "0ms" },          { ADSRComponent::timeText, 0.1f, "100ms" },
        { ADSRComponent::timeText, 0.5f, "500ms" },        { ADSRComponent::timeText, 1.0f, "1000ms" },
        { ADSRComponent::timeText, 0.01f, "9ms" },         { ADSRComponent::timeText, 0.02f, "19ms" },
        { ADSRComponent::sustainText, 1.0f, "0db" },       { ADSRComponent::sustainText, 0.5f, "-60db" },
        { ADSRComponent::sustainText, 0.25f, "-90db" },    { ADSRComponent::sustainText, 0.0f, "-120db" },
        { ADSRComponent::sustainText, 0.33f, "-80.39db" }, { ADSRComponent::sustainText, 0.1f, "-107.99db" },
        { ADSRComponent::thresholdText, 0.15f, "5.4db expansion" },
        { ADSRComponent::thresholdText, 1.0f, "36db expansion" },
        { ADSRComponent::thresholdText, 0.0f, "0db expansion" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.text ((double) c.value), c.expected) << c.value;
}

// The sustain texts differ from the direct calls above: the held 0.32999998 gives 0.32999998 x 120
// - 120 = -80.400002, cut to -80.4, where the plain 0.33f lies just above 0.33 and gives -80.39.
TEST_F (ADSRPanel, ValueTextsOfEachControl)
{
    // A value set through the parameter is stored on its 0.01 steps as JUCE computes them in
    // single precision (0.01f x n), which lies just below some decimals: 0.1 is held as
    // 0.099999994, 0.33 as 0.32999998, 0.15 as 0.14999999, and the texts truncate what is held.
    const TextCase cases[] = {
        { "MOD_ADSR_ATTACK", 0.0f, "0ms" },       { "MOD_ADSR_ATTACK", 0.1f, "99ms" },
        { "MOD_ADSR_ATTACK", 0.5f, "500ms" },     { "MOD_ADSR_ATTACK", 1.0f, "1000ms" },
        { "MOD_ADSR_ATTACK", 0.01f, "9ms" },      { "MOD_ADSR_ATTACK", 0.02f, "19ms" },
        { "MOD_ADSR_DECAY", 0.5f, "500ms" },      { "MOD_ADSR_DECAY", 0.01f, "9ms" },
        { "MOD_ADSR_RELEASE", 1.0f, "1000ms" },   { "MOD_ADSR_RELEASE", 0.02f, "19ms" },
        { "MOD_ADSR_SUSTAIN", 1.0f, "0db" },      { "MOD_ADSR_SUSTAIN", 0.5f, "-60db" },
        { "MOD_ADSR_SUSTAIN", 0.25f, "-90db" },   { "MOD_ADSR_SUSTAIN", 0.0f, "-120db" },
        { "MOD_ADSR_SUSTAIN", 0.33f, "-80.4db" }, { "MOD_ADSR_SUSTAIN", 0.1f, "-108db" },
        { "MOD_ADSR_THRESH", 0.15f, "5.39db expansion" }, { "MOD_ADSR_THRESH", 1.0f, "36db expansion" },
        { "MOD_ADSR_THRESH", 0.0f, "0db expansion" },
    };

    for (const auto* slot : { "A", "B" })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.stem) + slot + " = " + juce::String (c.value));
            EXPECT_EQ (textAfterHostSets (c.stem + juce::String (slot), c.value), c.text);
            // The held 0.32999998 isn't the table's 0.33f, so an exact comparison would fail.
            EXPECT_NEAR (slider (slot, c.stem).getValue(), c.value, 1e-6);
        }
}

TEST_F (ADSRPanel, BuildingWritesNothingAndTheControlsShowTheirParameters)
{
    EXPECT_EQ (harness.message(), "");
    EXPECT_NEAR (slider ("A", "MOD_ADSR_ATTACK").getValue(), 0.03, 1e-6); // the default 0.025 on the 0.01 steps
    EXPECT_FLOAT_EQ ((float) slider ("A", "MOD_ADSR_DECAY").getValue(), 0.5f);
    EXPECT_FLOAT_EQ ((float) slider ("A", "MOD_ADSR_SUSTAIN").getValue(), 0.25f);
    EXPECT_FLOAT_EQ ((float) slider ("A", "MOD_ADSR_THRESH").getValue(), 0.15f);
    EXPECT_EQ (slider ("A", "MOD_ADSR_SUSTAIN").getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (slider ("A", "MOD_ADSR_THRESH").getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
}

TEST_F (ADSRPanel, HiddenSubPanelFollowsItsParameters)
{
    // Guards the premise: with the sub-panel visible, the test would say nothing about updates to
    // a hidden one.
    ASSERT_FALSE (adsr ("A").isVisible()); // a fresh slot shows its LFO
    EXPECT_EQ (textAfterHostSets ("MOD_ADSR_RELEASEA", 0.5f), "500ms");
    EXPECT_FLOAT_EQ ((float) slider ("A", "MOD_ADSR_RELEASE").getValue(), 0.5f);
}

TEST_F (ADSRPanel, ControlsMoveTheirOwnSlotsParameterOnly)
{
    // The synchronous notification runs the slider's listeners before setValue returns, so the
    // parameter can be read at once.
    slider ("B", "MOD_ADSR_DECAY").setValue (0.8, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (harness.get ("MOD_ADSR_DECAYB"), 0.8f);
    EXPECT_FLOAT_EQ (harness.get ("MOD_ADSR_DECAYA"), 0.5f);
    EXPECT_EQ (harness.message(), "799ms"); // 0.8 is held as 0.79999995

    sidechain ("A").triggerClick();
    // triggerClick only posts the click; the message loop has to run before the parameter changes.
    EditorHarness::pump (30);
    EXPECT_EQ (harness.get ("MOD_ADSR_SCA"), 1.0f);
    EXPECT_EQ (harness.get ("MOD_ADSR_SCB"), 0.0f);
    EXPECT_FALSE (sidechain ("B").getToggleState());

    hostSets ("MOD_ADSR_SCB", 1.0f);
    EXPECT_TRUE (sidechain ("B").getToggleState());
}

TEST_F (ADSRPanel, LaysOutOnItsDesignGrid)
{
    // Both rectangles are written out because the second isn't simply half the first: x 258
    // becomes 128 and 230 becomes 114.
    expectPlaces (adsr ("A"), {
        { "MOD_ADSR_ATTACK", { 58, 116, 26, 184 }, { 29, 58, 13, 92 } },
        { "MOD_ADSR_DECAY", { 102, 116, 26, 184 }, { 51, 58, 13, 92 } },
        { "MOD_ADSR_SUSTAIN", { 145, 116, 26, 184 }, { 72, 58, 13, 92 } },
        { "MOD_ADSR_RELEASE", { 186, 116, 26, 184 }, { 93, 58, 13, 92 } },
        { "MOD_ADSR_THRESH", { 258, 132, 98, 100 }, { 128, 66, 49, 50 } },
        { "MOD_ADSR_SC", { 230, 250, 164, 58 }, { 114, 125, 82, 29 } },
    });
}
