/*
 * Checks a look-and-feel that draws a linear slider as one thumb image and nothing more. The
 * geometry tests ask the static getThumbBounds which rectangle a value from 0 to 1 should give,
 * without painting. The rendering tests paint into a transparent canvas; where a thumb is due,
 * they draw its image into the expected square on a second canvas and require the two to match
 * pixel for pixel. One of them paints a whole juce::Slider, the other two call drawLinearSlider
 * themselves and so choose its arguments.
 */
#include "lookandfeel/EmbeddedImages.h"
#include "lookandfeel/LNF_LinearWhiteSlider.h"
#include "lookandfeel/RenderChecks.h"

#include <gtest/gtest.h>

using Halvoren::LNF_LinearWhiteSlider;

namespace
{
juce::Image paintSlider (juce::Slider::SliderStyle style, int width, int height, double value)
{
    LNF_LinearWhiteSlider lnf;
    return KestraniTest::paintSlider (lnf, style, width, height, value);
}
} // namespace

// In these cases the thumb's side is the slider's short dimension, and the value moves it over the
// length that remains. Horizontally x = value * (width - height), so 0.3 in 97x13 gives 0.3 * 84 =
// 25.2. Vertically the direction flips, y = (1 - value) * (height - width), so 0.6 in 31x151 gives
// 0.4 * 120 = 48.
TEST (LinearThumbGeometry, TheThumbIsASquareRunningAlongTheSlider)
{
    const struct
    {
        juce::Slider::SliderStyle style;
        double value;
        int width, height;
        juce::Rectangle<float> expected;
    } cases[] = {
        { juce::Slider::LinearHorizontal, 0.0, 200, 20, { 0.0f, 0.0f, 20.0f, 20.0f } },     // flush left
        { juce::Slider::LinearHorizontal, 1.0, 200, 20, { 180.0f, 0.0f, 20.0f, 20.0f } },   // flush right
        { juce::Slider::LinearHorizontal, 0.5, 200, 20, { 90.0f, 0.0f, 20.0f, 20.0f } },
        { juce::Slider::LinearHorizontal, 0.3, 97, 13, { 25.2f, 0.0f, 13.0f, 13.0f } },
        { juce::Slider::LinearVertical, 1.0, 20, 200, { 0.0f, 0.0f, 20.0f, 20.0f } },       // touches the top
        { juce::Slider::LinearVertical, 0.0, 20, 200, { 0.0f, 180.0f, 20.0f, 20.0f } },     // touches the bottom
        { juce::Slider::LinearVertical, 0.25, 20, 200, { 0.0f, 135.0f, 20.0f, 20.0f } },
        { juce::Slider::LinearVertical, 0.6, 31, 151, { 0.0f, 48.0f, 31.0f, 31.0f } },
    };

    for (const auto& c : cases)
    {
        const auto bounds = LNF_LinearWhiteSlider::getThumbBounds (c.style, c.value, c.width, c.height);
        // An empty optional must end the test here, because the next lines dereference it.
        ASSERT_TRUE (bounds.has_value());
        // Positions depend on values such as 0.3 that binary floating point can't hold exactly,
        // hence the small tolerance.
        EXPECT_NEAR (bounds->getX(), c.expected.getX(), 1.0e-4f) << c.value;
        EXPECT_NEAR (bounds->getY(), c.expected.getY(), 1.0e-4f) << c.value;
        EXPECT_FLOAT_EQ (bounds->getWidth(), c.expected.getWidth()) << c.value;
        EXPECT_FLOAT_EQ (bounds->getHeight(), c.expected.getHeight()) << c.value;
    }
}

TEST (LinearThumbGeometry, ValuesBeyondTheRangeStayAtTheEnds)
{
    const struct
    {
        juce::Slider::SliderStyle style;
        double outside, end;
    } cases[] = {
        { juce::Slider::LinearHorizontal, 1.5, 1.0 },
        { juce::Slider::LinearHorizontal, -0.2, 0.0 },
        { juce::Slider::LinearVertical, 7.0, 1.0 },
        { juce::Slider::LinearVertical, -3.0, 0.0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (LNF_LinearWhiteSlider::getThumbBounds (c.style, c.outside, 120, 120),
                   LNF_LinearWhiteSlider::getThumbBounds (c.style, c.end, 120, 120)) << c.outside;
}

TEST (LinearThumbGeometry, OtherStylesHaveNoThumb)
{
    // A linear-sounding name is not enough for a thumb: the bar styles and the two- and
    // three-value styles must return an empty optional too, like the rotary and button ones.
    for (const auto style : { juce::Slider::LinearBar, juce::Slider::LinearBarVertical, juce::Slider::Rotary,
                              juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::IncDecButtons,
                              juce::Slider::TwoValueHorizontal, juce::Slider::ThreeValueVertical })
        EXPECT_FALSE (LNF_LinearWhiteSlider::getThumbBounds (style, 0.5, 100, 20).has_value()) << (int) style;
}

TEST (LinearThumbRendering, TheThumbIsDrawnWhereItsValuePutsItAndNowhereElse)
{
    const struct
    {
        juce::Slider::SliderStyle style;
        int width, height;
        double value;
        // Whole pixels, so integer regions can be counted with no half-covered edge: a vertical
        // 24x160 slider at 0.25 gives y = 0.75 * (160 - 24) = 102.
        juce::Rectangle<int> thumb;
    } cases[] = {
        { juce::Slider::LinearHorizontal, 200, 20, 0.0, { 0, 0, 20, 20 } },
        { juce::Slider::LinearHorizontal, 200, 20, 0.5, { 90, 0, 20, 20 } },
        { juce::Slider::LinearHorizontal, 200, 20, 1.0, { 180, 0, 20, 20 } },
        { juce::Slider::LinearVertical, 24, 160, 1.0, { 0, 0, 24, 24 } },
        { juce::Slider::LinearVertical, 24, 160, 0.25, { 0, 102, 24, 24 } },
        { juce::Slider::LinearVertical, 24, 160, 0.0, { 0, 136, 24, 24 } },
    };

    for (const auto& c : cases)
    {
        const auto drawn = paintSlider (c.style, c.width, c.height, c.value);

        // The thumb image stretched into its square, and nothing else: no track or text.
        auto expected = KestraniTest::makeCanvas (c.width, c.height);
        {
            juce::Graphics g (expected);
            g.drawImage (Halvoren::EmbeddedImages::decode ("linearSliderThumb_21x21"), c.thumb.toFloat(),
                         juce::RectanglePlacement::stretchToFit);
        }

        // Two blank canvases would also have no differing pixels, so this count shows that
        // something was drawn at all.
        EXPECT_GT (KestraniTest::countPainted (drawn, c.thumb), 0) << c.value;
        EXPECT_EQ (KestraniTest::countPaintedOutside (drawn, c.thumb), 0) << c.value;
        EXPECT_EQ (KestraniTest::countDifferentPixels (drawn, expected), 0) << c.value;
    }
}

TEST (LinearThumbRendering, ASliderOfAnotherStyleDrawsNothing)
{
    // Called directly: a bar slider with no text box also gets an outline from juce::Slider itself.
    LNF_LinearWhiteSlider lnf;

    for (const auto style : { juce::Slider::LinearBar, juce::Slider::LinearBarVertical, juce::Slider::Rotary,
                              juce::Slider::TwoValueHorizontal })
    {
        juce::Slider slider (style, juce::Slider::NoTextBox);
        slider.setRange (0.0, 1.0);
        slider.setBounds (0, 0, 120, 30);

        auto canvas = KestraniTest::makeCanvas (120, 30);
        {
            juce::Graphics g (canvas);
            // The slider is only passed in and never given this look-and-feel. The area is the
            // full canvas and the position of 60 is half way, so a blank result can't come from an
            // empty area.
            lnf.drawLinearSlider (g, 0, 0, 120, 30, 60.0f, 0.0f, 120.0f, style, slider);
        }
        EXPECT_EQ (KestraniTest::countPainted (canvas), 0) << (int) style;
    }
}

TEST (LinearThumbRendering, TheThumbFollowsTheValueNotThePositionArguments)
{
    LNF_LinearWhiteSlider lnf;
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setRange (0.0, 1.0);
    slider.setValue (1.0, juce::dontSendNotification);
    slider.setBounds (0, 0, 150, 30);

    // JUCE's own arguments describe a thumb at the far left of a different, inset area.
    auto canvas = KestraniTest::makeCanvas (150, 30);
    {
        juce::Graphics g (canvas);
        lnf.drawLinearSlider (g, 10, 5, 90, 20, 10.0f, 10.0f, 100.0f, juce::Slider::LinearHorizontal, slider);
    }

    // Value 1.0 over the slider's full 150x30 bounds gives x = 1.0 * (150 - 30) = 120 and a side
    // of 30. The area passed above would give a side of 20 starting at x = 10 instead.
    auto expected = KestraniTest::makeCanvas (150, 30);
    {
        juce::Graphics g (expected);
        g.drawImage (Halvoren::EmbeddedImages::decode ("linearSliderThumb_21x21"), { 120.0f, 0.0f, 30.0f, 30.0f },
                     juce::RectanglePlacement::stretchToFit);
    }

    EXPECT_GT (KestraniTest::countPainted (canvas), 0);
    EXPECT_EQ (KestraniTest::countDifferentPixels (canvas, expected), 0);
}
