#include "PanelTestSupport.h"

#include <cmath>

using KestraniTest::EditorHarness;
using namespace KestraniTest::Panels;

namespace
{
class DecimationPanel : public ::testing::Test
{
protected:
    EditorHarness harness { nullptr, 44100.0 };
    Halvoren::DecimationComponent& panel = harness.editor().componentModule.decimationComponent;

    juce::Slider& slider (const char* id) { return harness.get<juce::Slider> (id, &panel); }
    juce::TextButton& button (const char* id) { return harness.get<juce::TextButton> (id, &panel); }
    juce::ComboBox& box() { return harness.get<juce::ComboBox> ("DECIMATOR_MODE", &panel); }
};

const std::vector<PlacedControl> decimationLayout {
    { "DECIMATOR", 152, 82, 116, 115 },
    { "DECIMATOR_MODULATION_AMOUNT_A", 102, 212, 41, 41 },
    { "DECIMATOR_MODULATION_AMOUNT_B", 278, 212, 41, 41 },
    { "DECIMATOR_MODE", 296, 32.5f, 80, 27, std::pair { 0.019512195f, 0.0075f } },
    { "DECIMATOR_JITTER", 38, 111, 60, 59 },
    { "DECIMATOR_DITHER", 311, 111, 60, 59 },
    { "DECIMATOR_BITREDUX", 148, 292, 50, 50 },
    { "DECIMATOR_BITREDUX_CRUNCH", 220, 292, 50, 50 },
    { "DECIMATOR_DC", 132, 278, 25, 25 },
    { "DECIMATOR_BYPASS", 130, 10, 30, 30 },
    { "LEFT", 275, 37.25f, 16, 16 },
    { "RIGHT", 380, 37.25f, 16, 16 },
};
} // namespace

TEST_F (DecimationPanel, ControlsLandOnTheirGridRectanglesAtSeveralSizes)
{
    for (const auto& [W, H] : { std::pair { 410, 360 }, std::pair { 205, 180 }, std::pair { 820, 720 }, std::pair { 266, 276 } })
        expectLayout (harness, panel, decimationLayout, 410.0f, 360.0f, W, H);

    panel.setSize (410, 360);
    EXPECT_EQ (box().getBounds(), juce::Rectangle<int> (304, 35, 64, 21));
    EXPECT_EQ (button ("LEFT").getY(), 37);
    EXPECT_EQ (button ("RIGHT").getY(), 37);

    panel.setSize (205, 180);
    EXPECT_EQ (button ("LEFT").getX(), 138);
}

TEST_F (DecimationPanel, ControlsCarryTheirLooksTextsAndStyles)
{
    expectRotaryLooks (harness, panel, { { "DECIMATOR", 0, 0.15f }, { "DECIMATOR_MODULATION_AMOUNT_A", 0, 0.23f },
                                         { "DECIMATOR_MODULATION_AMOUNT_B", 0, 0.23f }, { "DECIMATOR_JITTER", 1, 0.21f },
                                         { "DECIMATOR_DITHER", 1, 0.21f }, { "DECIMATOR_BITREDUX", 1, 0.19f },
                                         { "DECIMATOR_BITREDUX_CRUNCH", 1, 0.19f } });
    expectToggleLooks (harness, panel, { { "DECIMATOR_DC", "DC", 5 }, { "DECIMATOR_BYPASS", "X", 4 },
                                         { "LEFT", "L", 6 }, { "RIGHT", "R", 7 } });

    // The editor's own names for the parameter's "Aliased", "Swamped" and "Soup", in plain text.
    expectModeBox (box(), { "Aliased", "Swamp", "Waste" }, false);

    EXPECT_EQ (&slider ("DECIMATOR_JITTER").getLookAndFeel(), &slider ("DECIMATOR_DITHER").getLookAndFeel());
    EXPECT_EQ (&slider ("DECIMATOR_BITREDUX").getLookAndFeel(), &slider ("DECIMATOR_BITREDUX_CRUNCH").getLookAndFeel());
    EXPECT_EQ (&slider ("DECIMATOR_MODULATION_AMOUNT_A").getLookAndFeel(),
               &slider ("DECIMATOR_MODULATION_AMOUNT_B").getLookAndFeel());
}

TEST_F (DecimationPanel, ControlsFollowTheirParametersBothWays)
{
    // A fresh instance: the knob at the end of its travel, "Aliased", DC on, running.
    EXPECT_EQ (slider ("DECIMATOR").getValue(), 1.0);
    EXPECT_EQ (box().getText(), juce::String ("Aliased"));
    EXPECT_TRUE (button ("DECIMATOR_DC").getToggleState());
    EXPECT_FALSE (button ("DECIMATOR_BYPASS").getToggleState());
    EXPECT_EQ (harness.message(), juce::String());

    expectKnobsBound (harness, panel, { "DECIMATOR", "DECIMATOR_MODULATION_AMOUNT_A", "DECIMATOR_MODULATION_AMOUNT_B",
                                        "DECIMATOR_JITTER", "DECIMATOR_DITHER", "DECIMATOR_BITREDUX", "DECIMATOR_BITREDUX_CRUNCH" });

    // The decimation knob is continuous; the others step by 0.01.
    slider ("DECIMATOR").setValue (0.333, juce::sendNotificationSync);
    EXPECT_NEAR (harness.get ("DECIMATOR"), 0.333f, 1e-6f);
    slider ("DECIMATOR_JITTER").setValue (0.333, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (harness.get ("DECIMATOR_JITTER"), 0.33f);

    for (int choice = 0; choice < 3; ++choice)
    {
        harness.set ("DECIMATOR_MODE", (float) choice);
        EXPECT_EQ (box().getSelectedId(), choice + 1);
    }

    button ("DECIMATOR_DC").triggerClick();
    button ("DECIMATOR_BYPASS").triggerClick();
    EditorHarness::pump (60);
    EXPECT_EQ ((int) harness.get ("DECIMATOR_DC"), 0);
    EXPECT_EQ ((int) harness.get ("DECIMATOR_BYPASS"), 1);

    // The saturation parameter has no control here: moving it writes nothing.
    harness.processor().messageEnvelop.message = "kept";
    harness.set ("DECIMATOR_SATURATOR", 0.7f);
    EXPECT_EQ (harness.message(), juce::String ("kept"));
}

TEST_F (DecimationPanel, KnobsWriteTheirValueTexts)
{
    expectTexts (harness, {
        { "DECIMATOR", 1.0f, "44100 sample rate." },
        { "DECIMATOR", 0.5f, "22050 sample rate." },
        { "DECIMATOR", 0.25f, "11025 sample rate." },
        { "DECIMATOR", 0.123457f, "5444.45 sample rate." },
        { "DECIMATOR", 0.0045f, "198.44 sample rate." },
        { "DECIMATOR", 0.0004f, "20 sample rate." },
        { "DECIMATOR", 0.0f, "20 sample rate." },
        { "DECIMATOR_MODULATION_AMOUNT_A", -1.0f, "-100% modulation." },
        { "DECIMATOR_MODULATION_AMOUNT_A", 0.0f, "0% modulation." },
        { "DECIMATOR_MODULATION_AMOUNT_A", 0.5f, "50% modulation." },
        { "DECIMATOR_MODULATION_AMOUNT_A", 0.29f, "28% modulation." },
        { "DECIMATOR_MODULATION_AMOUNT_A", 1.0f, "100% modulation." },
        { "DECIMATOR_MODULATION_AMOUNT_B", -1.0f, "-100% modulation." },
        { "DECIMATOR_MODULATION_AMOUNT_B", 1.0f, "100% modulation." },
        { "DECIMATOR_JITTER", 0.0f, "0% jitter." },
        { "DECIMATOR_JITTER", 0.01f, "0% jitter." },
        { "DECIMATOR_JITTER", 0.5f, "50% jitter." },
        { "DECIMATOR_JITTER", 0.57f, "56% jitter." },
        { "DECIMATOR_JITTER", 1.0f, "100% jitter." },
        { "DECIMATOR_DITHER", 0.0f, "0% dithering." },
        { "DECIMATOR_DITHER", 0.5f, "50% dithering." },
        { "DECIMATOR_DITHER", 1.0f, "100% dithering." },
        { "DECIMATOR_BITREDUX", 0.0f, "14 bit resolution." },
        { "DECIMATOR_BITREDUX", 0.01f, "13.85 bit resolution." },
        { "DECIMATOR_BITREDUX", 0.25f, "10.25 bit resolution." },
        { "DECIMATOR_BITREDUX", 0.5f, "6.5 bit resolution." },
        // 99 steps of 0.01f give 0.98999995, so the exponent is -0.84999925: six digits show it.
        { "DECIMATOR_BITREDUX", 0.99f, "-0.849999 bit resolution." },
        { "DECIMATOR_BITREDUX", 1.0f, "-1 bit resolution." },
        { "DECIMATOR_BITREDUX_CRUNCH", 0.0f, "0%" },
        // The stepped values sit just below 0.1, 0.2 and 0.3 (0.099999994, 0.19999999, 0.29999998),
        // so their squares truncate one lower.
        { "DECIMATOR_BITREDUX_CRUNCH", 0.1f, "0%" },
        { "DECIMATOR_BITREDUX_CRUNCH", 0.3f, "8%" },
        { "DECIMATOR_BITREDUX_CRUNCH", 0.2f, "3%" },
        { "DECIMATOR_BITREDUX_CRUNCH", 0.5f, "25%" },
        { "DECIMATOR_BITREDUX_CRUNCH", 0.99f, "98%" },
        { "DECIMATOR_BITREDUX_CRUNCH", 1.0f, "100%" },
    });
}

TEST_F (DecimationPanel, TextsFollowTheSteppedSingleprecisionValue)
{
    // A stepped parameter holds start + 0.01f * steps in single precision, and so does its knob.
    for (const auto setting : { 0.1f, 0.2f, 0.3f, 0.7f, 0.99f })
    {
        SCOPED_TRACE (setting);
        const float held = 0.01f * std::floor (setting / 0.01f + 0.5f);
        const auto crunchText = KestraniTest::Panels::textAt (harness, "DECIMATOR_BITREDUX_CRUNCH", setting);
        EXPECT_EQ (slider ("DECIMATOR_BITREDUX_CRUNCH").getValue(), (double) held);
        EXPECT_EQ (crunchText, juce::String ((int) (100.0 * (double) held * (double) held)) + "%");

        const auto bitText = KestraniTest::Panels::textAt (harness, "DECIMATOR_BITREDUX", setting);
        EXPECT_EQ (bitText, juce::String ((double) ((1.0f - held) * 15.0f - 1.0f)) + " bit resolution.");
    }
}

TEST_F (DecimationPanel, TheDecimationTextReadsTheRateOfTheLastPreparation)
{
    expectTexts (harness, { { "DECIMATOR", 1.0f, "44100 sample rate." } });

    harness.audio.prepare (48000.0, 512);
    expectTexts (harness, { { "DECIMATOR", 1.0f, "48000 sample rate." } });

    harness.audio.prepare (96000.0, 256);
    expectTexts (harness, { { "DECIMATOR", 1.0f, "96000 sample rate." },
                            { "DECIMATOR", 0.0f, "20 sample rate." } });

    harness.audio.prepare (44100.0, 512);
    expectTexts (harness, { { "DECIMATOR", 0.25f, "11025 sample rate." } });
}

TEST_F (DecimationPanel, ControlsWriteTheirHelpSentences)
{
    expectHelp (harness, panel, {
        { "DECIMATOR_BYPASS", "Bypasses the Decimator." },
        { "DECIMATOR", "The redux decimator reduces the signals sample rate." },
        { "DECIMATOR_MODULATION_AMOUNT_A", "Adjusts the amount of modulation on the redux control." },
        { "DECIMATOR_MODULATION_AMOUNT_B", "Adjusts the amount of modulation on the redux control." },
        { "DECIMATOR_JITTER", "Adds a bit of randomness to the redux control." },
        { "DECIMATOR_MODE", "Toggle between different levels of grunge aliasing." },
        { "DECIMATOR_DITHER", "Dithers the sound porportional to the loudness of the sound." },
        { "DECIMATOR_DC", "Applies a DC offset." },
        { "DECIMATOR_BITREDUX", "Reduces the bit-resolution." },
        { "DECIMATOR_BITREDUX_CRUNCH", "Convolves the mutated signal with a sine wave." },
        { "LEFT", "Scroll to a different decimation mode." },
        { "RIGHT", "Scroll to a different decimation mode." },
    });
}

TEST_F (DecimationPanel, ArrowsStepTheHoldModeWithWrapAround)
{
    expectArrowSteps (harness, panel, "DECIMATOR_MODE", {
        { "LEFT from the first item", 1, "LEFT", 3 },
        { "LEFT from the middle", 2, "LEFT", 1 },
        { "LEFT from nothing selected", 0, "LEFT", 3 },
        { "RIGHT from the last item", 3, "RIGHT", 1 },
        { "RIGHT from the first item", 1, "RIGHT", 2 },
        { "RIGHT from nothing selected", 0, "RIGHT", 1 },
    });

    harness.set ("DECIMATOR_MODE", 0.0f);
    button ("LEFT").triggerClick();
    EditorHarness::pump (60);
    EXPECT_EQ (box().getText(), juce::String ("Waste"));
    EXPECT_EQ ((int) harness.get ("DECIMATOR_MODE"), 2);
    EXPECT_EQ (harness.processor().valueTreeState.getParameter ("DECIMATOR_MODE")->getCurrentValueAsText(),
               juce::String ("Soup"));
}

TEST_F (DecimationPanel, ArcsStartAtThePointerOfTheSkewedKnob)
{
    expectArcSizes (panel, { { 410, 360, 210.0f, 139.5f, 66.8525f, 76.8625f, 5.0f }, { 820, 720, 420.0f, 279.0f, 134.64f, 154.8f, 10.0f } },
                    juce::Colour (0xffa700e0u));

    // The pointer of a skew-5 knob stands at v^5 of its travel: 1/32 for 0.5, half for 0.5^(1/5).
    struct Position { float value; float position; };
    for (const auto& c : { Position { 0.0f, 0.0f }, Position { 0.5f, 0.03125f }, Position { 0.87055056f, 0.5f },
                           Position { 1.0f, 1.0f } })
    {
        SCOPED_TRACE (c.value);
        harness.set ("DECIMATOR", c.value);
        EXPECT_NEAR (panel.getArcGeometry().start, scaleStart + scaleSpan * c.position, 2e-5f);
    }
}

TEST_F (DecimationPanel, LiveArcsStayInsideTheirRangeArcs)
{
    const ArcControls controls { "DECIMATOR", "DECIMATOR_MODULATION_AMOUNT_A", "DECIMATOR_MODULATION_AMOUNT_B",
                                 [] (float v) { return std::pow (v, 5.0f); }, true };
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
        for (const auto& [range, live] : { std::pair<size_t, size_t> { 0, 1 }, std::pair<size_t, size_t> { 2, 3 } })
        {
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
    EXPECT_EQ (harness.message(), juce::String ("-50% modulation."));

    harness.processor().messageEnvelop.modulationValueB = 0.5f;
    const auto arcs = panel.getArcGeometry();
    EXPECT_LT (arcs.arcs[2].end, arcs.start);
    EXPECT_LT (arcs.arcs[3].end, arcs.start);
}
