// What only the decimation panel does. The behaviours it shares with the filter and formant
// panels (layout, looks, following the parameters, value texts, help sentences, arc sizes, the
// arrows' steps) run over a table of the panels in EffectPanelsTest.cpp.

#include "PanelTestSupport.h"

#include <cmath>

using KestraniTest::EditorHarness;
using namespace KestraniTest::Panels;

namespace
{
// Members are built in declaration order and panel refers into the editor that harness owns, so
// harness has to stay first.
class DecimationPanel : public ::testing::Test
{
protected:
    EditorHarness harness { nullptr, 44100.0 };
    Halvoren::DecimationComponent& panel = harness.editor().componentModule.decimationComponent;

    juce::Slider& slider (const char* id) { return harness.get<juce::Slider> (id, &panel); }
    // The search starts at the panel because "LEFT" and "RIGHT" are also the IDs of the formant
    // panel's arrows.
    juce::TextButton& button (const char* id) { return harness.get<juce::TextButton> (id, &panel); }
    juce::ComboBox& box() { return harness.get<juce::ComboBox> ("DECIMATOR_MODE", &panel); }
};
} // namespace

TEST_F (DecimationPanel, TheArrowsSitOnTheirRoundedPixels)
{
    panel.setSize (410, 360);
    EXPECT_EQ (button ("LEFT").getY(), 37);
    EXPECT_EQ (button ("RIGHT").getY(), 37);

    panel.setSize (205, 180);
    // At half size the left arrow's x of 275 becomes 137.5, which rounds up to 138; truncation
    // would give 137.
    EXPECT_EQ (button ("LEFT").getX(), 138);
}

TEST_F (DecimationPanel, TheDecimationKnobIsContinuousAndTheOthersStep)
{
    // The decimation knob is continuous; the others step by 0.01.
    slider ("DECIMATOR").setValue (0.333, juce::sendNotificationSync);
    EXPECT_NEAR (harness.get ("DECIMATOR"), 0.333f, 1e-6f);
    slider ("DECIMATOR_JITTER").setValue (0.333, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (harness.get ("DECIMATOR_JITTER"), 0.33f);
}

TEST_F (DecimationPanel, TheSaturationParameterHasNoControlHere)
{
    // Moving it writes nothing.
    harness.processor().messageEnvelop.message = "kept";
    // The marker text is in place before the change, so even an empty text written by it would
    // fail the test.
    harness.set ("DECIMATOR_SATURATOR", 0.7f);
    EXPECT_EQ (harness.message(), juce::String ("kept"));
}

TEST_F (DecimationPanel, TextsFollowTheSteppedSingleprecisionValue)
{
    // A stepped parameter holds start + 0.01f * steps in single precision, and so does its knob.
    for (const auto setting : { 0.1f, 0.2f, 0.3f, 0.7f, 0.99f })
    {
        SCOPED_TRACE (setting);
        // Repeats the snapping to the nearest step: 0.3 / 0.01 + 0.5 floors to 30, and 0.01f x 30
        // is 0.29999998.
        const float held = 0.01f * std::floor (setting / 0.01f + 0.5f);
        const auto crunchText = KestraniTest::Panels::textAt (harness, "DECIMATOR_BITREDUX_CRUNCH", setting);
        // Compared exactly, because a tolerance would hide a knob that keeps the unrounded
        // decimal.
        EXPECT_EQ (slider ("DECIMATOR_BITREDUX_CRUNCH").getValue(), (double) held);
        // The text is the square in percent, cut to a whole number: 0.29999998 squared is just
        // under 0.09, so 0.3 shows "8%".
        EXPECT_EQ (crunchText, juce::String ((int) (100.0 * (double) held * (double) held)) + "%");

        const auto bitText = KestraniTest::Panels::textAt (harness, "DECIMATOR_BITREDUX", setting);
        EXPECT_EQ (bitText, juce::String ((double) ((1.0f - held) * 15.0f - 1.0f)) + " bit resolution.");
    }
}

TEST_F (DecimationPanel, TheDecimationTextReadsTheRateOfTheLastPreparation)
{
    expectTexts (harness, { { "DECIMATOR", 1.0f, "44100 sample rate." } });

    // The editor stays open across the new preparation, so a rate remembered when it was built
    // would fail here.
    harness.audio.prepare (48000.0, 512);
    expectTexts (harness, { { "DECIMATOR", 1.0f, "48000 sample rate." } });

    harness.audio.prepare (96000.0, 256);
    // At 0 the text stops at 20 instead of reading 0.
    expectTexts (harness, { { "DECIMATOR", 1.0f, "96000 sample rate." },
                            { "DECIMATOR", 0.0f, "20 sample rate." } });

    harness.audio.prepare (44100.0, 512);
    expectTexts (harness, { { "DECIMATOR", 0.25f, "11025 sample rate." } });
}

TEST_F (DecimationPanel, ARealClickStepsTheHoldModeAndTheParameterNamesItsOwnChoice)
{
    harness.set ("DECIMATOR_MODE", 0.0f);
    // One step left of choice 0 wraps to choice 2, the last item. The box names it "Waste" while
    // the parameter's own text is "Soup", so neither name may be derived from the other.
    button ("LEFT").triggerClick();
    EditorHarness::pump (60);
    EXPECT_EQ (box().getText(), juce::String ("Waste"));
    EXPECT_EQ ((int) harness.get ("DECIMATOR_MODE"), 2);
    EXPECT_EQ (harness.processor().valueTreeState.getParameter ("DECIMATOR_MODE")->getCurrentValueAsText(),
               juce::String ("Soup"));
}

TEST_F (DecimationPanel, ArcsStartAtThePointerOfTheSkewedKnob)
{
    // The pointer of a skew-5 knob stands at v^5 of its travel: 1/32 for 0.5, half for 0.5^(1/5).
    struct Position { float value; float position; };
    for (const auto& c : { Position { 0.0f, 0.0f }, Position { 0.5f, 0.03125f }, Position { 0.87055056f, 0.5f },
                           Position { 1.0f, 1.0f } })
    {
        SCOPED_TRACE (c.value);
        harness.set ("DECIMATOR", c.value);
        // The arc begins where the pointer stands, not at the plain value: 0.5 starts 1/32 along
        // the scale instead of halfway.
        EXPECT_NEAR (panel.getArcGeometry().start, scaleStart + scaleSpan * c.position, 2e-5f);
    }
}

TEST_F (DecimationPanel, LiveArcsStayInsideTheirRangeArcs)
{
    const ArcControls controls { "DECIMATOR", "DECIMATOR_MODULATION_AMOUNT_A", "DECIMATOR_MODULATION_AMOUNT_B",
                                 [] (float v) { return std::pow (v, 5.0f); }, true };
    // Each row holds the knob, the amounts of A and B, then the modulation values of A and B, in
    // the order the loop below applies them.
    const std::vector<ArcCase> cases {
        { "fresh: nothing to draw", 1.0f, 0.0f, 0.0f, 0.0f, 0.0f },
        { "part of the range", 0.8f, -0.5f, 0.25f, 0.5f, 0.75f },
        { "sustain beyond 1 stops at the range end", 0.6f, -0.3f, 0.3f, 5.0f, 2.0f },
        { "no source collapses onto the knob", 0.7f, -0.4f, 0.4f, -1.0f, -1.0f },
        { "range clamped at the scale start", 0.9f, -1.0f, 0.2f, 0.9f, 0.1f },
    };
    expectArcEnds (harness, panel, controls, cases);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        harness.set ("DECIMATOR", c.knob);
        harness.set ("DECIMATOR_MODULATION_AMOUNT_A", c.amountA);
        harness.set ("DECIMATOR_MODULATION_AMOUNT_B", c.amountB);
        harness.processor().messageEnvelop.modulationValueA = c.valueA;
        harness.processor().messageEnvelop.modulationValueB = c.valueB;
        const auto arcs = panel.getArcGeometry();
        // Arcs 0 and 2 are the ranges of A and B, arcs 1 and 3 the live arcs inside them.
        for (const auto& [range, live] : { std::pair<size_t, size_t> { 0, 1 }, std::pair<size_t, size_t> { 2, 3 } })
        {
            // A negative amount puts the range end before the start, so the limits are ordered
            // with min and max first.
            EXPECT_GE (arcs.arcs[live].end, std::min (arcs.start, arcs.arcs[range].end));
            EXPECT_LE (arcs.arcs[live].end, std::max (arcs.start, arcs.arcs[range].end));
        }
    }

    // A value of -1 collapses the live arc onto the knob's angle; above 1 it ends on the range end.
    harness.set ("DECIMATOR", 0.7f);
    harness.set ("DECIMATOR_MODULATION_AMOUNT_A", 0.4f);
    harness.processor().messageEnvelop.modulationValueA = -1.0f;
    EXPECT_FLOAT_EQ (panel.getArcGeometry().arcs[1].end, panel.getArcGeometry().start);
    harness.processor().messageEnvelop.modulationValueA = 5.0f;
    EXPECT_FLOAT_EQ (panel.getArcGeometry().arcs[1].end, panel.getArcGeometry().arcs[0].end);
}

TEST_F (DecimationPanel, ABypassedDecimatorKeepsItsControlsAndArcs)
{
    button ("DECIMATOR_BYPASS").triggerClick();
    EditorHarness::pump (60);
    ASSERT_EQ ((int) harness.get ("DECIMATOR_BYPASS"), 1);

    slider ("DECIMATOR").setValue (0.9, juce::sendNotificationSync);
    slider ("DECIMATOR_MODULATION_AMOUNT_B").setValue (-0.5, juce::sendNotificationSync);
    EXPECT_NEAR (harness.get ("DECIMATOR"), 0.9f, 1e-6f);
    EXPECT_FLOAT_EQ (harness.get ("DECIMATOR_MODULATION_AMOUNT_B"), -0.5f);
    // The message holds the text of the last knob moved, so the amount has to be set after the
    // decimation knob.
    EXPECT_EQ (harness.message(), juce::String ("-50% modulation."));

    harness.processor().messageEnvelop.modulationValueB = 0.5f;
    const auto arcs = panel.getArcGeometry();
    // A negative amount with a source value of 0.5 pulls both of B's arcs back from the knob; at
    // -1 the live arc would collapse onto the start and the strict comparison would fail.
    EXPECT_LT (arcs.arcs[2].end, arcs.start);
    EXPECT_LT (arcs.arcs[3].end, arcs.start);
}
