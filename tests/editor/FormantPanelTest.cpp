// What only the formant panel does. The behaviours it shares with the filter and decimation
// panels (layout, looks, following the parameters, value texts, help sentences, arc sizes, the
// arrows' steps) run over a table of the panels in EffectPanelsTest.cpp.

#include "PanelTestSupport.h"

using KestraniTest::EditorHarness;
using namespace KestraniTest::Panels;

namespace
{
class FormantPanel : public ::testing::Test
{
protected:
    EditorHarness harness;
    Halvoren::FormantComponent& panel = harness.editor().componentModule.formantComponent;

    juce::Slider& slider (const char* id) { return harness.get<juce::Slider> (id, &panel); }
    juce::TextButton& button (const char* id) { return harness.get<juce::TextButton> (id, &panel); }
    juce::ComboBox& box() { return harness.get<juce::ComboBox> ("FORMANT_MODE", &panel); }
};
} // namespace

TEST_F (FormantPanel, PressingAndDraggingTheMorphKnobLeavesItsHelpSentence)
{
    // The morph knob writes no value text (its rows are in the panels' text table), so a press
    // and a drag leave its help sentence.
    auto& morph = slider ("FORMANT_MORPH");
    EditorHarness::press (panel, morph);
    morph.setValue (0.8, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (harness.get ("FORMANT_MORPH"), 0.8f);
    EXPECT_EQ (harness.message(), juce::String ("Morphs between vowels."));
}

TEST_F (FormantPanel, ARealClickAndSeveralQuickClicksStepTheVowelPair)
{
    // A real click, and several clicks before the notification arrive as one.
    harness.set ("FORMANT_MODE", 0.0f);
    button ("RIGHT").triggerClick();
    EditorHarness::pump (60);
    EXPECT_EQ ((int) harness.get ("FORMANT_MODE"), 1);
    EXPECT_EQ (box().getText(), juce::String ("OA"));

    harness.processor().messageEnvelop.message = "kept";
    button ("LEFT").onClick();
    button ("LEFT").onClick();
    button ("LEFT").onClick();
    EditorHarness::pump (60);
    EXPECT_EQ (box().getText(), juce::String ("AYA"));   // OA, AE, IE, AYA
    EXPECT_EQ ((int) harness.get ("FORMANT_MODE"), 3);
    EXPECT_EQ (harness.message(), juce::String ("kept"));
}

TEST_F (FormantPanel, ArcsFollowTheMorphKnobAndThePublishedValues)
{
    // The bank starts bypassed: its arcs draw all the same.
    ASSERT_TRUE (button ("FORMANT_BYPASS").getToggleState());

    const ArcControls controls { "FORMANT_MORPH", "FORMANT_MODULATION_AMOUNT_A", "FORMANT_MODULATION_AMOUNT_B",
                                 [] (float v) { return v; }, false };
    expectArcEnds (harness, panel, controls, {
        { "fresh: nothing to draw", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f },
        { "full amount, half value", 0.0f, 1.0f, 0.5f, 0.5f, 0.25f },
        { "mid knob, opposite amounts", 0.5f, -0.7f, 0.7f, 0.6f, 0.9f },
        { "sustain beyond 1", 0.1f, 0.3f, -0.3f, 5.0f, 5.0f },
        { "no source", 0.6f, 0.5f, -0.5f, -1.0f, -1.0f },
    });

    // A white arc to the scale's end and a pink one over half the scale.
    harness.set ("FORMANT_MORPH", 0.0f);
    harness.set ("FORMANT_MODULATION_AMOUNT_A", 1.0f);
    harness.processor().messageEnvelop.modulationValueA = 0.5f;
    const auto half = panel.getArcGeometry();
    EXPECT_FLOAT_EQ (half.arcs[0].end, scaleEnd);
    EXPECT_NEAR (half.arcs[1].end, scaleStart + 0.5f * scaleSpan, 1e-5);
}
