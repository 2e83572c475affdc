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

const std::vector<PlacedControl> formantLayout {
    { "FORMANT_MORPH", 69, 106, 90, 90 },
    { "FORMANT_MODULATION_AMOUNT_A", 29, 212, 40, 40 },
    { "FORMANT_MODULATION_AMOUNT_B", 157, 212, 40, 40 },
    { "FORMANT_MODE", 32, 45, 42, 22 },
    { "FORMANT_RESONANCE", 164.5f, 41, 46, 46 },
    { "FORMANT_BYPASS", 0, 0, 30, 30 },
    { "LEFT", 12, 45, 16, 16 },
    { "RIGHT", 78, 45, 16, 16 },
};
} // namespace

TEST_F (FormantPanel, ControlsLandOnTheirGridRectanglesAtSeveralSizes)
{
    for (const auto& [W, H] : { std::pair { 225, 270 }, std::pair { 450, 540 }, std::pair { 161, 193 }, std::pair { 222, 270 } })
        expectLayout (harness, panel, formantLayout, 225.0f, 270.0f, W, H);

    panel.setSize (225, 270);
    EXPECT_EQ (slider ("FORMANT_RESONANCE").getBounds(), juce::Rectangle<int> (164, 41, 46, 46));
}

TEST_F (FormantPanel, ControlsCarryTheirLooksTextsAndStyles)
{
    expectRotaryLooks (harness, panel, { { "FORMANT_MORPH", 1, 0.18f }, { "FORMANT_RESONANCE", 2, 0.19f },
                                         { "FORMANT_MODULATION_AMOUNT_A", 2, 0.22f }, { "FORMANT_MODULATION_AMOUNT_B", 2, 0.22f } });
    expectToggleLooks (harness, panel, { { "FORMANT_BYPASS", "X", 4 }, { "LEFT", "L", 6 }, { "RIGHT", "R", 7 } });
    expectModeBox (box(), { "AE", "OA", "EO", "AYA", "IE" }, true);
    EXPECT_EQ (&slider ("FORMANT_MODULATION_AMOUNT_A").getLookAndFeel(), &slider ("FORMANT_MODULATION_AMOUNT_B").getLookAndFeel());
}

TEST_F (FormantPanel, ControlsFollowTheirParametersBothWays)
{
    // A fresh instance: "AE", the bank bypassed; building the panel wrote nothing.
    EXPECT_EQ (box().getText(), juce::String ("AE"));
    EXPECT_TRUE (button ("FORMANT_BYPASS").getToggleState());
    EXPECT_EQ (harness.message(), juce::String());

    expectKnobsBound (harness, panel, { "FORMANT_MORPH", "FORMANT_MODULATION_AMOUNT_A", "FORMANT_MODULATION_AMOUNT_B",
                                        "FORMANT_RESONANCE" });

    for (int choice = 0; choice < 5; ++choice)
    {
        harness.set ("FORMANT_MODE", (float) choice);
        EXPECT_EQ (box().getSelectedId(), choice + 1);
    }
    box().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ ((int) harness.get ("FORMANT_MODE"), 1);

    button ("FORMANT_BYPASS").triggerClick();
    EditorHarness::pump (60);
    EXPECT_EQ ((int) harness.get ("FORMANT_BYPASS"), 0);
}

TEST_F (FormantPanel, KnobsWriteTheirValueTextsButTheMorphKnobWritesNone)
{
    expectTexts (harness, {
        { "FORMANT_MODULATION_AMOUNT_A", -1.0f, "-100% modulation." },
        { "FORMANT_MODULATION_AMOUNT_A", 0.0f, "0% modulation." },
        { "FORMANT_MODULATION_AMOUNT_A", 0.5f, "50% modulation." },
        { "FORMANT_MODULATION_AMOUNT_A", 1.0f, "100% modulation." },
        { "FORMANT_MODULATION_AMOUNT_B", -1.0f, "-100% modulation." },
        { "FORMANT_MODULATION_AMOUNT_B", 0.29f, "28% modulation." },
        { "FORMANT_MODULATION_AMOUNT_B", 1.0f, "100% modulation." },
        { "FORMANT_RESONANCE", 0.0f, "0%" },
        { "FORMANT_RESONANCE", 0.29f, "28%" },
        { "FORMANT_RESONANCE", 0.5f, "50%" },
        { "FORMANT_RESONANCE", 1.0f, "100%" },
        { "FORMANT_MORPH", 0.0f, "" },
        { "FORMANT_MORPH", 0.5f, "" },
        { "FORMANT_MORPH", 1.0f, "" },
    });

    // A press and a drag of the morph knob leave its help sentence.
    auto& morph = slider ("FORMANT_MORPH");
    EditorHarness::press (panel, morph);
    morph.setValue (0.8, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (harness.get ("FORMANT_MORPH"), 0.8f);
    EXPECT_EQ (harness.message(), juce::String ("Morphs between vowels."));
}

TEST_F (FormantPanel, ControlsWriteTheirHelpSentences)
{
    expectHelp (harness, panel, {
        { "FORMANT_BYPASS", "Bypasses the formant filter." },
        { "FORMANT_MORPH", "Morphs between vowels." },
        { "FORMANT_MODULATION_AMOUNT_A", "Adjusts the amount of modulation on the formant control." },
        { "FORMANT_MODULATION_AMOUNT_B", "Adjusts the amount of modulation on the formant control." },
        { "FORMANT_RESONANCE", "Adjusts the level of resonance." },
        { "FORMANT_MODE", "Selects which formants to morph between." },
        { "LEFT", "Scroll to a different formant vowel." },
        { "RIGHT", "Scroll to a different formant vowel." },
    });
}

TEST_F (FormantPanel, ArrowsStepTheVowelPairWithWrapAround)
{
    expectArrowSteps (harness, panel, "FORMANT_MODE", {
        { "LEFT from the first item", 1, "LEFT", 5 },
        { "LEFT from the middle", 3, "LEFT", 2 },
        { "LEFT from nothing selected", 0, "LEFT", 5 },
        { "RIGHT from the last item", 5, "RIGHT", 1 },
        { "RIGHT from the first item", 1, "RIGHT", 2 },
        { "RIGHT from nothing selected", 0, "RIGHT", 1 },
    });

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
    expectArcSizes (panel, { { 225, 270, 114.0f, 151.0f, 52.36f, 60.2f, 5.0f }, { 450, 540, 228.0f, 302.0f, 104.72f, 120.4f, 10.0f } },
                    juce::Colour (0xffff1779u));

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
