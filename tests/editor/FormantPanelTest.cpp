#include "PanelTestSupport.h"

#include "lookandfeel/Combobox_white_lnf.h"
#include "lookandfeel/LNF_BoundRotaryWhiteSlider.h"
#include "lookandfeel/Textbutton_white_lnf.h"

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
    struct Rotary { const char* id; int style; float width; };
    for (const auto& r : { Rotary { "FORMANT_MORPH", 1, 0.18f }, Rotary { "FORMANT_RESONANCE", 2, 0.19f },
                           Rotary { "FORMANT_MODULATION_AMOUNT_A", 2, 0.22f }, Rotary { "FORMANT_MODULATION_AMOUNT_B", 2, 0.22f } })
    {
        SCOPED_TRACE (r.id);
        auto& knob = slider (r.id);
        auto* look = dynamic_cast<Halvoren::LNF_BoundRotaryWhiteSlider*> (&knob.getLookAndFeel());
        ASSERT_NE (look, nullptr);
        EXPECT_EQ (look->pointerStyle, r.style);
        EXPECT_FLOAT_EQ (look->pointerWidthFactor, r.width);
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    }
    EXPECT_EQ (&slider ("FORMANT_MODULATION_AMOUNT_A").getLookAndFeel(), &slider ("FORMANT_MODULATION_AMOUNT_B").getLookAndFeel());

    struct Toggle { const char* id; const char* text; int style; };
    for (const auto& t : { Toggle { "FORMANT_BYPASS", "X", 4 }, Toggle { "LEFT", "L", 6 }, Toggle { "RIGHT", "R", 7 } })
    {
        SCOPED_TRACE (t.id);
        auto& b = button (t.id);
        auto* look = dynamic_cast<Halvoren::Textbutton_white_lnf*> (&b.getLookAndFeel());
        ASSERT_NE (look, nullptr);
        EXPECT_EQ (look->buttonStyle, t.style);
        EXPECT_EQ (b.getButtonText(), juce::String (t.text));
        EXPECT_TRUE (b.getClickingTogglesState());
    }

    auto* look = dynamic_cast<Halvoren::Combobox_white_lnf*> (&box().getLookAndFeel());
    ASSERT_NE (look, nullptr);
    EXPECT_EQ (look->textColour, juce::Colour (0x80f5f5f5u));
    EXPECT_EQ (look->textOverColour, juce::Colour (0xa6f5f5f5u));
    EXPECT_EQ (look->menuBackgroundColour, juce::Colour (0xffdee4e4u));
    EXPECT_EQ (look->tickedTextColour, juce::Colour (0xffdee4e4u));
    EXPECT_EQ (look->tickedBackgroundColour, juce::Colour (0xff303030u));
    EXPECT_EQ (look->highlightedBackgroundColour, juce::Colour (0xffd4dadau));
    EXPECT_EQ (look->menuTextColour, juce::Colour (0xff262626u));
    EXPECT_NE (look->boldText, 0);

    ASSERT_EQ (box().getNumItems(), 5);
    const char* items[] = { "AE", "OA", "EO", "AYA", "IE" };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (box().getItemId (i), i + 1);
        EXPECT_EQ (box().getItemText (i), juce::String (items[i]));
    }
}

TEST_F (FormantPanel, ControlsFollowTheirParametersBothWays)
{
    // A fresh instance: "AE", the bank bypassed; building the panel wrote nothing.
    EXPECT_EQ (box().getText(), juce::String ("AE"));
    EXPECT_TRUE (button ("FORMANT_BYPASS").getToggleState());
    EXPECT_EQ (harness.message(), juce::String());

    for (const auto* id : { "FORMANT_MORPH", "FORMANT_MODULATION_AMOUNT_A", "FORMANT_MODULATION_AMOUNT_B", "FORMANT_RESONANCE" })
    {
        SCOPED_TRACE (id);
        harness.set (id, 0.42f);
        EXPECT_EQ (slider (id).getValue(), (double) harness.get (id));
        EXPECT_NEAR (slider (id).getValue(), 0.42, 1e-6);
        slider (id).setValue (0.63, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (harness.get (id), 0.63f);
    }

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
    panel.setSize (225, 270);
    const auto geometry = panel.getArcGeometry();
    EXPECT_FLOAT_EQ (geometry.centreX, 114.0f);
    EXPECT_FLOAT_EQ (geometry.centreY, 151.0f);
    EXPECT_FLOAT_EQ (geometry.arcs[0].radius, 52.36f);
    EXPECT_FLOAT_EQ (geometry.arcs[2].radius, 60.2f);
    EXPECT_FLOAT_EQ (geometry.thickness, 5.0f);
    EXPECT_EQ (geometry.arcs[1].colour, juce::Colour (0xffff1779u));
    EXPECT_EQ (geometry.arcs[3].colour, juce::Colour (0xffff1779u));

    // The bank starts bypassed: its arcs draw all the same.
    ASSERT_TRUE (button ("FORMANT_BYPASS").getToggleState());

    const ArcCase cases[] = {
        { "fresh: nothing to draw", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f },
        { "full amount, half value", 0.0f, 1.0f, 0.5f, 0.5f, 0.25f },
        { "mid knob, opposite amounts", 0.5f, -0.7f, 0.7f, 0.6f, 0.9f },
        { "sustain beyond 1", 0.1f, 0.3f, -0.3f, 5.0f, 5.0f },
        { "no source", 0.6f, 0.5f, -0.5f, -1.0f, -1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        harness.set ("FORMANT_MORPH", c.knob);
        harness.set ("FORMANT_MODULATION_AMOUNT_A", c.amountA);
        harness.set ("FORMANT_MODULATION_AMOUNT_B", c.amountB);
        harness.processor().messageEnvelop.modulationValueA = c.valueA;
        harness.processor().messageEnvelop.modulationValueB = c.valueB;

        const auto arcs = panel.getArcGeometry();
        const auto p = harness.get ("FORMANT_MORPH");
        EXPECT_FLOAT_EQ (arcs.start, scaleStart + scaleSpan * p);
        const auto ends = expectedArcEnds (p, harness.get ("FORMANT_MODULATION_AMOUNT_A"),
                                           harness.get ("FORMANT_MODULATION_AMOUNT_B"), c.valueA, c.valueB, false);
        for (size_t i = 0; i < ends.size(); ++i)
            EXPECT_FLOAT_EQ (arcs.arcs[i].end, ends[i]) << "arc " << i;
    }

    // A white arc to the scale's end and a pink one over half the scale.
    harness.set ("FORMANT_MORPH", 0.0f);
    harness.set ("FORMANT_MODULATION_AMOUNT_A", 1.0f);
    harness.processor().messageEnvelop.modulationValueA = 0.5f;
    const auto half = panel.getArcGeometry();
    EXPECT_FLOAT_EQ (half.arcs[0].end, scaleEnd);
    EXPECT_NEAR (half.arcs[1].end, scaleStart + 0.5f * scaleSpan, 1e-5);
}
