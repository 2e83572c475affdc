#pragma once

#include "support/EditorHarness.h"

#include "lookandfeel/Combobox_white_lnf.h"
#include "lookandfeel/LNF_BoundRotaryWhiteSlider.h"
#include "lookandfeel/Textbutton_white_lnf.h"
#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace KestraniTest::Panels
{
/** A control's rectangle on its panel's design grid, optionally reduced by fractions of W and H. */
struct PlacedControl
{
    const char* componentId;
    float x, y, w, h;
    std::optional<std::pair<float, float>> reduction = {};
};

/** One coordinate as the layout computes it: the design value over the grid size as a float
    fraction, times the panel's size in single precision, rounded halves to even. */
inline int onGrid (float design, float gridSize, int size)
{
    const float fraction = design / gridSize;
    return juce::roundToInt (fraction * (float) size);
}

inline juce::Rectangle<int> expectedBounds (const PlacedControl& c, float gridW, float gridH, int W, int H)
{
    int x = onGrid (c.x, gridW, W), y = onGrid (c.y, gridH, H);
    int w = onGrid (c.w, gridW, W), h = onGrid (c.h, gridH, H);

    if (c.reduction)
    {
        const int dx = juce::roundToInt ((float) W * c.reduction->first);
        const int dy = juce::roundToInt ((float) H * c.reduction->second);
        x += dx;
        y += dy;
        w = std::max (0, w - 2 * dx);
        h = std::max (0, h - 2 * dy);
    }

    return { x, y, w, h };
}

/** Lays the panel out at W x H and compares every control with its grid rectangle. */
inline void expectLayout (EditorHarness& harness, juce::Component& panel, const std::vector<PlacedControl>& table,
                          float gridW, float gridH, int W, int H)
{
    panel.setSize (W, H);
    for (const auto& c : table)
    {
        SCOPED_TRACE (juce::String (c.componentId) + " at " + juce::String (W) + " x " + juce::String (H));
        auto* control = harness.find (c.componentId, &panel);
        ASSERT_NE (control, nullptr);
        EXPECT_EQ (control->getBounds(), expectedBounds (c, gridW, gridH, W, H));
    }
}

/** The message a knob writes when its parameter moves to `value` (through the attachment, as
    automation or a preset moves it); the parameter is first moved elsewhere so that the knob's
    value really changes. */
inline juce::String textAt (EditorHarness& harness, const juce::String& parameterId, float value)
{
    harness.set (parameterId, Halvoren::exactlyEqual (value, 0.37f) ? 0.38f : 0.37f);
    harness.processor().messageEnvelop.message.clear();
    harness.set (parameterId, value);
    return harness.message();
}

struct TextCase
{
    const char* parameterId;
    float value;
    const char* text;
};

inline void expectTexts (EditorHarness& harness, const std::vector<TextCase>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.parameterId) + " at " + juce::String (c.value, 6));
        EXPECT_EQ (textAt (harness, c.parameterId, c.value), juce::String (c.text));
    }
}

struct HelpCase
{
    const char* componentId;
    const char* sentence;
};

/** Enter, press and release write the sentence; leaving clears the line. */
inline void expectHelp (EditorHarness& harness, juce::Component& panel, const std::vector<HelpCase>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.componentId);
        auto* control = harness.find (c.componentId, &panel);
        ASSERT_NE (control, nullptr);

        harness.processor().messageEnvelop.message = "before";
        EditorHarness::enter (panel, *control);
        EXPECT_EQ (harness.message(), juce::String (c.sentence));

        harness.processor().messageEnvelop.message = "before";
        EditorHarness::press (panel, *control);
        EXPECT_EQ (harness.message(), juce::String (c.sentence));

        harness.processor().messageEnvelop.message = "before";
        EditorHarness::release (panel, *control);
        EXPECT_EQ (harness.message(), juce::String (c.sentence));

        EditorHarness::leave (panel, *control);
        EXPECT_EQ (harness.message(), juce::String());
    }

    // The panel's own background has no sentence: the line keeps what it had.
    harness.processor().messageEnvelop.message = "kept";
    EditorHarness::enter (panel, panel);
    EditorHarness::press (panel, panel);
    EditorHarness::release (panel, panel);
    EXPECT_EQ (harness.message(), juce::String ("kept"));
}

struct ArrowCase
{
    const char* name;
    int startId;        // 0: nothing selected
    const char* arrow;  // "LEFT" or "RIGHT"
    int expectedId;
};

/** Each arrow click moves the box at once and its parameter only after the asynchronous
    notification has been delivered. */
inline void expectArrowSteps (EditorHarness& harness, juce::Component& panel, const juce::String& boxId,
                              const std::vector<ArrowCase>& cases)
{
    auto& box = harness.get<juce::ComboBox> (boxId, &panel);
    auto* parameter = harness.processor().valueTreeState.getParameter (boxId);
    ASSERT_NE (parameter, nullptr);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Start the parameter away from the choice the step lands on, so following is visible.
        const int awayChoice = c.expectedId == 1 ? 1 : 0;
        harness.set (boxId, (float) awayChoice);
        EditorHarness::pump (20);
        if (c.startId == 0)
            box.setSelectedId (0, juce::dontSendNotification);
        else
            box.setSelectedId (c.startId, juce::dontSendNotification);
        ASSERT_EQ (box.getSelectedId(), c.startId);

        auto& arrow = harness.get<juce::TextButton> (c.arrow, &panel);
        ASSERT_TRUE (arrow.onClick != nullptr);
        arrow.onClick();

        EXPECT_EQ (box.getSelectedId(), c.expectedId);
        EXPECT_EQ ((int) harness.get (boxId), awayChoice) << "the parameter followed before the notification";

        EditorHarness::pump (60);
        EXPECT_EQ ((int) harness.get (boxId), c.expectedId - 1);
        EXPECT_EQ (box.getSelectedId(), c.expectedId);
    }
}
} // namespace KestraniTest::Panels

namespace KestraniTest::Panels
{
/** The knob's scale in the constants the arcs use. */
constexpr float scaleStart = 3.76991f;
constexpr float scaleSpan = 5.02655f;
constexpr float scaleEnd = 8.79646f;

struct ArcCase
{
    const char* name;
    float knob;         // the main knob's parameter value
    float amountA, amountB;
    float valueA, valueB;
};

/** The end angles of the four arcs (A range, A live, B range, B live) for a knob position p. */
inline std::array<float, 4> expectedArcEnds (float p, float a, float b, float mA, float mB, bool liveInsideRange)
{
    const float t = scaleStart + scaleSpan * p;
    const auto rangeEnd = [t] (float amount) { return juce::jlimit (scaleStart, scaleEnd, t + amount * scaleSpan); };
    const auto liveEnd = [&] (double amount, float value, float range)
    {
        const auto x = (float) juce::jlimit (-1.0, 1.0, amount * (double) value);
        const float raw = t + x * scaleSpan;
        return liveInsideRange ? juce::jlimit (std::min (t, range), std::max (t, range), raw)
                               : juce::jlimit (scaleStart, scaleEnd, raw);
    };

    const float e1 = rangeEnd (a), e3 = rangeEnd (b);
    return { e1, liveEnd ((double) a, mA, e1), e3, liveEnd ((double) b, mB, e3) };
}
} // namespace KestraniTest::Panels

namespace KestraniTest::Panels
{
struct RotaryLook
{
    const char* componentId;
    int pointerStyle;
    float pointerWidthFactor;
};

/** Rotary knobs with no text box, each drawn by a pointer look-and-feel with its settings. */
inline void expectRotaryLooks (EditorHarness& harness, juce::Component& panel, const std::vector<RotaryLook>& table)
{
    for (const auto& r : table)
    {
        SCOPED_TRACE (r.componentId);
        auto& knob = harness.get<juce::Slider> (r.componentId, &panel);
        auto* look = dynamic_cast<Halvoren::LNF_BoundRotaryWhiteSlider*> (&knob.getLookAndFeel());
        ASSERT_NE (look, nullptr);
        EXPECT_EQ (look->pointerStyle, r.pointerStyle);
        EXPECT_FLOAT_EQ (look->pointerWidthFactor, r.pointerWidthFactor);
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    }
}

struct ToggleLook
{
    const char* componentId;
    const char* text;
    int buttonStyle;
};

/** Toggle buttons with their (never drawn) texts and image styles. */
inline void expectToggleLooks (EditorHarness& harness, juce::Component& panel, const std::vector<ToggleLook>& table)
{
    for (const auto& t : table)
    {
        SCOPED_TRACE (t.componentId);
        auto& button = harness.get<juce::TextButton> (t.componentId, &panel);
        auto* look = dynamic_cast<Halvoren::Textbutton_white_lnf*> (&button.getLookAndFeel());
        ASSERT_NE (look, nullptr);
        EXPECT_EQ (look->buttonStyle, t.buttonStyle);
        EXPECT_EQ (button.getButtonText(), juce::String (t.text));
        EXPECT_TRUE (button.getClickingTogglesState());
        EXPECT_TRUE (button.isToggleable());
    }
}

/** A mode box: its items with ids 1..N and the mode boxes' colours. */
inline void expectModeBox (juce::ComboBox& box, const juce::StringArray& items, bool boldText)
{
    ASSERT_EQ (box.getNumItems(), items.size());
    for (int i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ (box.getItemId (i), i + 1);
        EXPECT_EQ (box.getItemText (i), items[i]);
    }

    auto* look = dynamic_cast<Halvoren::Combobox_white_lnf*> (&box.getLookAndFeel());
    ASSERT_NE (look, nullptr);
    EXPECT_EQ (look->textColour, juce::Colour (0x80f5f5f5u));
    EXPECT_EQ (look->textOverColour, juce::Colour (0xa6f5f5f5u));
    EXPECT_EQ (look->menuBackgroundColour, juce::Colour (0xffdee4e4u));
    EXPECT_EQ (look->tickedTextColour, juce::Colour (0xffdee4e4u));
    EXPECT_EQ (look->tickedBackgroundColour, juce::Colour (0xff303030u));
    EXPECT_EQ (look->highlightedBackgroundColour, juce::Colour (0xffd4dadau));
    EXPECT_EQ (look->menuTextColour, juce::Colour (0xff262626u));
    EXPECT_EQ (look->boldText != 0, boldText);
}

/** Each knob takes its parameter's value (the single-precision one) and sets it when moved. */
inline void expectKnobsBound (EditorHarness& harness, juce::Component& panel, const std::vector<const char*>& ids)
{
    for (const auto* id : ids)
    {
        SCOPED_TRACE (id);
        auto& knob = harness.get<juce::Slider> (id, &panel);
        harness.set (id, 0.42f);
        EXPECT_EQ (knob.getValue(), (double) harness.get (id));
        EXPECT_NEAR (knob.getValue(), 0.42, 1e-6);
        knob.setValue (0.63, juce::sendNotificationSync);
        EXPECT_NEAR (harness.get (id), 0.63f, 1e-6f);
    }
}

struct ArcSize
{
    int W, H;
    float centreX, centreY, radiusA, radiusB, thickness;
};

/** Centre, radii, stroke and colours of the arcs at panel sizes. */
inline void expectArcSizes (Halvoren::EffectPanel& panel, const std::vector<ArcSize>& sizes, juce::Colour liveColour)
{
    for (const auto& s : sizes)
    {
        SCOPED_TRACE (juce::String (s.W) + " x " + juce::String (s.H));
        panel.setSize (s.W, s.H);
        const auto geometry = panel.getArcGeometry();
        EXPECT_FLOAT_EQ (geometry.centreX, s.centreX);
        EXPECT_FLOAT_EQ (geometry.centreY, s.centreY);
        EXPECT_FLOAT_EQ (geometry.thickness, s.thickness);
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ (geometry.arcs[i].radius, i < 2 ? s.radiusA : s.radiusB) << "arc " << i;
            EXPECT_EQ (geometry.arcs[i].colour, i % 2 == 0 ? juce::Colour (0xffffffffu) : liveColour) << "arc " << i;
        }
    }
}

/** The parameters an effect panel's arcs are drawn from. */
struct ArcControls
{
    const char* knobId;
    const char* amountAId;
    const char* amountBId;
    std::function<float (float)> positionOf;    // the knob's value to its pointer's position
    bool liveInsideRange;
};

/** Sets each case's parameters and published values, and compares the arcs' start and ends. */
inline void expectArcEnds (EditorHarness& harness, Halvoren::EffectPanel& panel, const ArcControls& controls,
                           const std::vector<ArcCase>& cases)
{
    auto& record = harness.processor().messageEnvelop;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        harness.set (controls.knobId, c.knob);
        harness.set (controls.amountAId, c.amountA);
        harness.set (controls.amountBId, c.amountB);
        record.modulationValueA = c.valueA;
        record.modulationValueB = c.valueB;

        const auto geometry = panel.getArcGeometry();
        const auto p = controls.positionOf (harness.get (controls.knobId));
        EXPECT_NEAR (geometry.start, scaleStart + scaleSpan * p, 2e-6f);

        const auto ends = expectedArcEnds (p, harness.get (controls.amountAId), harness.get (controls.amountBId),
                                           c.valueA, c.valueB, controls.liveInsideRange);
        for (size_t i = 0; i < ends.size(); ++i)
            EXPECT_NEAR (geometry.arcs[i].end, ends[i], 1e-5f) << "arc " << i;
    }
}
} // namespace KestraniTest::Panels
