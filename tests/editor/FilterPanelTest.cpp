#include "PanelTestSupport.h"

using KestraniTest::EditorHarness;
using namespace KestraniTest::Panels;

namespace
{
class FilterPanel : public ::testing::Test
{
protected:
    EditorHarness harness;
    Halvoren::FilterComponent& panel = harness.editor().componentModule.filterComponent;

    juce::Slider& slider (const char* id) { return harness.get<juce::Slider> (id, &panel); }
    juce::TextButton& button (const char* id) { return harness.get<juce::TextButton> (id, &panel); }
};

const std::vector<PlacedControl> filterLayout {
    { "FILTER_CUTOFF", 69, 106, 90, 90 },
    { "FILTER_CUTOFF_AMOUNT_A", 29, 214, 40, 40 },
    { "FILTER_CUTOFF_AMOUNT_B", 157, 214, 40, 40 },
    { "FILTER_MODE", 32, 43, 42, 22, std::pair { 0.028f, 0.012222222f } },
    { "FILTER_RESONANCE", 164, 43, 46, 46 },
    { "FILTER_BYPASS", 0, 0, 30, 30 },
};
} // namespace

TEST_F (FilterPanel, ControlsLandOnTheirGridRectanglesAtSeveralSizes)
{
    for (const auto& [W, H] : { std::pair { 225, 270 }, std::pair { 450, 540 }, std::pair { 161, 193 }, std::pair { 222, 270 } })
        expectLayout (harness, panel, filterLayout, 225.0f, 270.0f, W, H);

    panel.setSize (225, 270);
    EXPECT_EQ (button ("FILTER_MODE").getBounds(), juce::Rectangle<int> (38, 46, 30, 16));
    EXPECT_EQ (slider ("FILTER_CUTOFF").getBounds(), juce::Rectangle<int> (69, 106, 90, 90));
}

TEST_F (FilterPanel, ControlsCarryTheirLooksTextsAndStyles)
{
    expectRotaryLooks (harness, panel, { { "FILTER_CUTOFF", 1, 0.18f }, { "FILTER_RESONANCE", 2, 0.19f },
                                         { "FILTER_CUTOFF_AMOUNT_A", 2, 0.22f }, { "FILTER_CUTOFF_AMOUNT_B", 2, 0.22f } });
    expectToggleLooks (harness, panel, { { "FILTER_MODE", "LP", 10 }, { "FILTER_BYPASS", "X", 4 } });

    // Both amount knobs share one look-and-feel object.
    EXPECT_EQ (&slider ("FILTER_CUTOFF_AMOUNT_A").getLookAndFeel(), &slider ("FILTER_CUTOFF_AMOUNT_B").getLookAndFeel());
}

TEST_F (FilterPanel, ControlsFollowTheirParametersBothWays)
{
    // A fresh instance: cutoff 0.95, low-pass, running; building the panel wrote nothing.
    EXPECT_NEAR (slider ("FILTER_CUTOFF").getValue(), 0.95, 1e-6);
    EXPECT_FALSE (button ("FILTER_MODE").getToggleState());
    EXPECT_FALSE (button ("FILTER_BYPASS").getToggleState());
    EXPECT_EQ (harness.message(), juce::String());

    expectKnobsBound (harness, panel, { "FILTER_CUTOFF", "FILTER_CUTOFF_AMOUNT_A", "FILTER_CUTOFF_AMOUNT_B", "FILTER_RESONANCE" });
    EXPECT_EQ (slider ("FILTER_CUTOFF_AMOUNT_A").getMinimum(), -1.0);
    EXPECT_EQ (slider ("FILTER_RESONANCE").getMinimum(), 0.0);

    harness.set ("FILTER_MODE", 1.0f);
    EXPECT_TRUE (button ("FILTER_MODE").getToggleState());

    // A click flips the choice; the text stays "LP" and no value text is written.
    harness.processor().messageEnvelop.message = "kept";
    button ("FILTER_MODE").triggerClick();
    button ("FILTER_BYPASS").triggerClick();
    EditorHarness::pump (60);
    EXPECT_EQ ((int) harness.get ("FILTER_MODE"), 0);
    EXPECT_EQ ((int) harness.get ("FILTER_BYPASS"), 1);
    EXPECT_EQ (button ("FILTER_MODE").getButtonText(), juce::String ("LP"));
    EXPECT_EQ (harness.message(), juce::String ("kept"));
}

TEST_F (FilterPanel, KnobsWriteTheirValueTexts)
{
    expectTexts (harness, {
        { "FILTER_CUTOFF", 0.0f, "20Hz." },
        { "FILTER_CUTOFF", 0.01f, "22.09Hz." },
        { "FILTER_CUTOFF", 0.5f, "5265Hz." },
        { "FILTER_CUTOFF", 0.95f, "18954.4Hz." },
        { "FILTER_CUTOFF", 1.0f, "21000Hz." },
        { "FILTER_RESONANCE", 0.0f, "0.7db" },
        { "FILTER_RESONANCE", 0.5f, "5.53db" },
        { "FILTER_RESONANCE", 1.0f, "20db" },
        { "FILTER_CUTOFF_AMOUNT_A", -1.0f, "-100% modulation." },
        { "FILTER_CUTOFF_AMOUNT_A", 0.0f, "0% modulation." },
        { "FILTER_CUTOFF_AMOUNT_A", 0.5f, "50% modulation." },
        { "FILTER_CUTOFF_AMOUNT_A", 1.0f, "100% modulation." },
        { "FILTER_CUTOFF_AMOUNT_B", -1.0f, "-100% modulation." },
        { "FILTER_CUTOFF_AMOUNT_B", 0.29f, "28% modulation." },
        // -1 + 71 steps of 0.01f lands just beyond -0.29, so the truncation keeps 29.
        { "FILTER_CUTOFF_AMOUNT_B", -0.29f, "-29% modulation." },
        { "FILTER_CUTOFF_AMOUNT_B", 1.0f, "100% modulation." },
    });
}

TEST_F (FilterPanel, ADragEndsOnTheTextOfTheStoredValue)
{
    // The knob first holds the double 0.29, then the parameter's float comes back to it.
    slider ("FILTER_CUTOFF_AMOUNT_A").setValue (0.29, juce::sendNotificationSync);
    EXPECT_EQ (harness.message(), juce::String ("28% modulation."));
    EXPECT_EQ (slider ("FILTER_CUTOFF_AMOUNT_A").getValue(), (double) harness.get ("FILTER_CUTOFF_AMOUNT_A"));
}

TEST_F (FilterPanel, ControlsWriteTheirHelpSentences)
{
    expectHelp (harness, panel, {
        { "FILTER_BYPASS", "Bypasses the filter." },
        { "FILTER_CUTOFF", "Adjust the cutoff of the filter." },
        { "FILTER_CUTOFF_AMOUNT_A", "Adjusts the amount of modulation on the filter." },
        { "FILTER_CUTOFF_AMOUNT_B", "Adjusts the amount of modulation on the filter." },
        { "FILTER_RESONANCE", "Adjust the filter's resonance." },
        { "FILTER_MODE", "Adjust the filter mode." },
    });
}

TEST_F (FilterPanel, ArcsSitAroundTheCutoffKnob)
{
    expectArcSizes (panel, { { 225, 270, 114.0f, 151.0f, 52.36f, 60.2f, 5.0f }, { 450, 540, 228.0f, 302.0f, 104.72f, 120.4f, 10.0f } },
                    juce::Colour (0xff2543eeu));
}

TEST_F (FilterPanel, ArcsFollowTheKnobsAndThePublishedValues)
{
    const ArcControls controls { "FILTER_CUTOFF", "FILTER_CUTOFF_AMOUNT_A", "FILTER_CUTOFF_AMOUNT_B",
                                 [] (float v) { return v; }, false };
    expectArcEnds (harness, panel, controls, {
        { "fresh: nothing to draw", 0.95f, 0.0f, 0.0f, 0.0f, 0.0f },
        { "full amount, half value", 0.2f, 1.0f, 0.0f, 0.5f, 0.0f },
        { "negative amount", 0.7f, -0.5f, 0.3f, 0.8f, 0.4f },
        { "value beyond 1 grows past the range arc", 0.3f, 0.25f, -0.25f, 5.0f, 3.0f },
        { "no source runs the live arc the other way", 0.5f, 0.4f, 0.6f, -1.0f, -1.0f },
        { "amounts beyond the scale end", 0.9f, 1.0f, -1.0f, 1.0f, 1.0f },
    });

    // Past the range arc, up to the whole scale for the amount's sign.
    harness.set ("FILTER_CUTOFF", 0.3f);
    harness.set ("FILTER_CUTOFF_AMOUNT_A", 0.25f);
    harness.processor().messageEnvelop.modulationValueA = 5.0f;
    const auto grown = panel.getArcGeometry();
    EXPECT_GT (grown.arcs[1].end, grown.arcs[0].end);
    EXPECT_FLOAT_EQ (grown.arcs[1].end, scaleEnd);
}

TEST_F (FilterPanel, ABypassedFilterKeepsItsControlsAndArcs)
{
    harness.set ("FILTER_BYPASS", 1.0f);
    EXPECT_TRUE (button ("FILTER_BYPASS").getToggleState());

    slider ("FILTER_CUTOFF").setValue (0.4, juce::sendNotificationSync);
    slider ("FILTER_CUTOFF_AMOUNT_A").setValue (0.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (harness.get ("FILTER_CUTOFF"), 0.4f);
    EXPECT_FLOAT_EQ (harness.get ("FILTER_CUTOFF_AMOUNT_A"), 0.5f);

    harness.processor().messageEnvelop.modulationValueA = 0.5f;
    const auto geometry = panel.getArcGeometry();
    EXPECT_GT (geometry.arcs[0].end, geometry.start);
    EXPECT_GT (geometry.arcs[1].end, geometry.start);
}
