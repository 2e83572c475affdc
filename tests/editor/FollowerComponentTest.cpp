/*
 * Checks the value texts, drag travel, sidechain button and layout of the follower panels in slots
 * A and B. The text functions are called directly in one test and reached through the parameters
 * in another, where the held value can differ slightly from the one set and change the text. Drags
 * are mouse events built by hand and sent straight to a knob, with the result read back from the
 * parameter. A triggered click arrives later, so the message loop has to run before its effect is
 * checked.
 */
#include "editor/ModulationPanelRig.h"

using KestraniTest::EditorHarness;
using KestraniTest::ModulationPanelRig;

namespace
{
struct FollowerPanel : public ::testing::Test, public ModulationPanelRig
{
    Halvoren::FollowerComponent& follower (const juce::String& slot) { return subPanel<Halvoren::FollowerComponent> (slot); }
    juce::Slider& knob (const juce::String& slot, const juce::String& id) { return control<juce::Slider, Halvoren::FollowerComponent> (slot, id); }

    /** A mouse event of the main source on `component`, `offset` pixels from its centre. */
    static juce::MouseEvent eventAt (juce::Component& component, juce::Point<float> offset)
    {
        const auto position = component.getLocalBounds().getCentre().toFloat() + offset;
        // The press point stays at the centre whatever the offset, so the offset alone is the
        // distance dragged.
        const auto down = component.getLocalBounds().getCentre().toFloat();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &component, &component, now, down, now, 1, false);
    }

    /** Drags a knob straight up by `pixels` and releases it. */
    static void dragUp (juce::Slider& slider, float pixels)
    {
        slider.mouseDown (eventAt (slider, {}));
        // The tenth step already reaches the full distance, so the release at the same point adds
        // no movement. Up is negative y.
        for (int step = 1; step <= 10; ++step)
            slider.mouseDrag (eventAt (slider, { 0.0f, -pixels * (float) step / 10.0f }));
        slider.mouseUp (eventAt (slider, { 0.0f, -pixels }));
    }
};
} // namespace

// Gain scales by 60 below zero and by 30 above, then cuts towards zero to one decimal. The float
// 0.01 is just under 0.01, so 0.29999999 reads "0.2db" and its negative, -0.5999999, reads
// "-0.5db". Times are cut to whole milliseconds.
TEST (FollowerTexts, SingleValuesWidenedToDoubleAndTruncated)
{
    using Halvoren::FollowerComponent;
    struct Case { juce::String (*text) (double); float value; const char* expected; };
    const Case cases[] = {
        { FollowerComponent::gainText, -1.0f, "-60db expansion" }, { FollowerComponent::gainText, -0.5f, "-30db expansion" },
        { FollowerComponent::gainText, 0.0f, "0db expansion" },    { FollowerComponent::gainText, 0.5f, "15db expansion" },
        { FollowerComponent::gainText, 1.0f, "30db expansion" },   { FollowerComponent::gainText, 0.33f, "9.9db expansion" },
        { FollowerComponent::gainText, 0.01f, "0.2db expansion" }, { FollowerComponent::gainText, -0.01f, "-0.5db expansion" },
        { FollowerComponent::timeText, 0.1f, "100ms" },            { FollowerComponent::timeText, 1.0f, "1000ms" },
        { FollowerComponent::timeText, 0.0f, "0ms" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.text ((double) c.value), c.expected) << c.value;
}

TEST_F (FollowerPanel, ValueTextsOfEachKnob)
{
    // Set through the parameter, a value is held on its 0.01 steps from the range's start as
    // JUCE computes them in single precision: on the gain's -1..1 range 0.33 is held as
    // 0.32999992 and -0.01 as -0.01000005, on 0..1 0.1 as 0.099999994.
    struct Case { const char* stem; float value; const char* text; };
    const Case cases[] = {
        { "GAIN", -1.0f, "-60db expansion" }, { "GAIN", -0.5f, "-30db expansion" }, { "GAIN", 0.0f, "0db expansion" },
        { "GAIN", 0.5f, "15db expansion" },   { "GAIN", 1.0f, "30db expansion" },   { "GAIN", 0.33f, "9.8db expansion" },
        { "GAIN", 0.01f, "0.2db expansion" }, { "GAIN", -0.01f, "-0.6db expansion" },
        { "RISE", 0.1f, "99ms" }, { "RISE", 1.0f, "1000ms" }, { "RISE", 0.0f, "0ms" }, { "RISE", 0.01f, "9ms" },
        { "FALL", 0.1f, "99ms" }, { "FALL", 1.0f, "1000ms" }, { "FALL", 0.0f, "0ms" }, { "FALL", 0.02f, "19ms" },
    };

    for (const auto* slot : { "A", "B" })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.stem) + slot + " = " + juce::String (c.value));
            // The parameter's ID is the stem plus the slot letter, "GAIN" and "B" giving "GAINB".
            // The held 0.32999992 times 30 is 9.8999976, hence "9.8db" here against "9.9db" in the
            // direct call.
            EXPECT_EQ (textAfterHostSets (c.stem + juce::String (slot), c.value), c.text);
            EXPECT_NEAR (knob (slot, c.stem).getValue(), c.value, 1e-6);
        }
}

TEST_F (FollowerPanel, HiddenSubPanelFollowsItsParameters)
{
    // The test proves something only while slot B is hidden, so it stops here otherwise.
    ASSERT_FALSE (follower ("B").isVisible());
    EXPECT_EQ (textAfterHostSets ("GAINB", -0.5f), "-30db expansion");
    EXPECT_FLOAT_EQ ((float) knob ("B", "GAIN").getValue(), -0.5f);
    EXPECT_FLOAT_EQ ((float) knob ("A", "GAIN").getValue(), 0.0f);
}

TEST_F (FollowerPanel, KnobsDragMoreFinelyThanTheDefault)
{
    struct Case { const char* stem; float pixels; float from; float to; };
    // The whole range takes 800 pixels: 400 pixels move RISE by 0.5, from 0.1 to 0.6, and GAIN,
    // whose range is 2 wide, by 1.0.
    const Case cases[] = {
        { "RISE", 400.0f, 0.1f, 0.6f },  // half the range in 400 pixels
        { "FALL", 200.0f, 0.1f, 0.35f },
        { "GAIN", 400.0f, 0.0f, 1.0f },  // the gain range is twice as wide
        { "GAIN", 200.0f, 0.0f, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stem);
        // Each row sets its own start, as the second GAIN row would otherwise begin at the 1.0
        // left by the first.
        hostSets (juce::String (c.stem) + "A", c.from);
        auto& k = knob ("A", c.stem);
        k.setSize (36, 36);
        dragUp (k, c.pixels);
        // The tolerance is just over one 0.01 step, so landing on a neighbouring step passes.
        EXPECT_NEAR (harness.get (juce::String (c.stem) + "A"), c.to, 0.011f);
    }
}

TEST_F (FollowerPanel, SidechainButtonFlipsItsOwnSlotOnly)
{
    control<juce::TextButton, Halvoren::FollowerComponent> ("A", "SDCHN").triggerClick();
    // triggerClick only posts the click; the parameter changes once the message loop has run.
    EditorHarness::pump (30);
    EXPECT_EQ (harness.get ("SDCHNA"), 1.0f);
    EXPECT_EQ (harness.get ("SDCHNB"), 0.0f);
}

TEST_F (FollowerPanel, LaysOutOnItsDesignGrid)
{
    // The second rectangle of a row is half the first, except that FALL's x is 142 where half of
    // 286 is 143.
    expectPlaces (follower ("A"), {
        { "SDCHN", { 122, 286, 164, 58 }, { 61, 143, 82, 29 } },
        { "GAIN", { 138, 94, 128, 132 }, { 69, 47, 64, 66 } },
        { "RISE", { 50, 202, 72, 72 }, { 25, 101, 36, 36 } },
        { "FALL", { 286, 202, 72, 72 }, { 142, 101, 36, 36 } },
    });
}
