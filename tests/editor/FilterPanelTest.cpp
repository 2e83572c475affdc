// What only the filter panel does. The behaviours it shares with the formant and decimation
// panels (layout, looks, following the parameters, value texts, help sentences, arc sizes) run
// over a table of the three panels in EffectPanelsTest.cpp.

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
} // namespace

TEST_F (FilterPanel, TheModeToggleFollowsItsParameterAndKeepsItsText)
{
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

TEST_F (FilterPanel, ADragEndsOnTheTextOfTheStoredValue)
{
    // The knob first holds the double 0.29, then the parameter's float comes back to it.
    slider ("FILTER_CUTOFF_AMOUNT_A").setValue (0.29, juce::sendNotificationSync);
    EXPECT_EQ (harness.message(), juce::String ("28% modulation."));
    EXPECT_EQ (slider ("FILTER_CUTOFF_AMOUNT_A").getValue(), (double) harness.get ("FILTER_CUTOFF_AMOUNT_A"));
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
