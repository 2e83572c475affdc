/*
 * Checks the rotary knob's pointer from the arithmetic up to the painted pixels. The static
 * functions come first: which pointer a style selects, its angle, its rectangle and the transform
 * that places it. The decoded images follow, and then whole sliders are painted and their pixels
 * compared with the expected line from the centre to the tip. That line comes from tipDirection,
 * which works in degrees without calling the class under test, so an error in the class cannot
 * cancel itself out. Two of the rendering tests call drawRotarySlider directly, because they need
 * control over its coordinates or over what is drawn after it.
 */
#include "lookandfeel/EmbeddedImages.h"
#include "lookandfeel/LNF_BoundRotaryWhiteSlider.h"
#include "lookandfeel/RenderChecks.h"

#include <gtest/gtest.h>

#include <cmath>

using Halvoren::LNF_BoundRotaryWhiteSlider;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
// In degrees the range runs from 216 to 504, a sweep of 288; tipDirection uses these same numbers
// and must change with them.
constexpr float defaultStart = 1.2f * pi; // JUCE's default rotary range
constexpr float defaultEnd = 2.8f * pi;

/** Distance from point p to the segment a-b. */
float distanceToSegment (juce::Point<float> p, juce::Point<float> a, juce::Point<float> b)
{
    const auto ab = b - a;
    // t is where p projects onto the line, limited to the segment so that points beyond an end are
    // measured to that end. With a = (0, 0), b = (10, 0) and p = (13, 4), t is 1.3, limited to 1,
    // and the distance is 5. The points a and b must differ, since the squared length is the
    // divisor.
    const auto t = juce::jlimit (0.0f, 1.0f, (p - a).getDotProduct (ab) / ab.getDotProduct (ab));
    return p.getDistanceFrom (a + ab * t);
}

/** The pointer tip's direction for a position: clockwise from straight up. */
juce::Point<float> tipDirection (float position)
{
    const auto degrees = 216.0f + position * 288.0f;
    const auto radians = juce::degreesToRadians (degrees);
    // The cosine is negated because y grows downwards in an image. Position 0 gives about (-0.59,
    // 0.81), lower left; 0.5 gives (0, -1), straight up; 1 gives about (0.59, 0.81), lower right.
    return { std::sin (radians), -std::cos (radians) };
}

// Fixes the slider style for this file, so the tests below vary only size, value and
// look-and-feel.
juce::Image paintSlider (LNF_BoundRotaryWhiteSlider& lnf, int width, int height, double value)
{
    return KestraniTest::paintSlider (lnf, juce::Slider::RotaryHorizontalVerticalDrag, width, height, value);
}
} // namespace

TEST (RotaryPointerStyle, OneToFourSelectTheirOwnPointerAnythingElsePointerZero)
{
    // Values on both sides of the valid range are tried, down to the smallest int, which has no
    // positive counterpart and would overflow if code negated it.
    const struct
    {
        int style;
        int index;
        const char* name;
    } cases[] = {
        { 0, 0, "rotaryPointer0_28x100" },
        { 1, 1, "rotaryPointer1_28x100" },
        { 2, 2, "rotaryPointer2_28x100" },
        { 3, 3, "rotaryPointer3_28x100" },
        { 4, 4, "rotaryPointer4_28x100" },
        { 5, 0, "rotaryPointer0_28x100" },
        { -1, 0, "rotaryPointer0_28x100" },
        { 100, 0, "rotaryPointer0_28x100" },
        { std::numeric_limits<int>::min(), 0, "rotaryPointer0_28x100" },
    };

    for (const auto& c : cases)
    {
        // Index and name are checked for the same style, so the two functions cannot disagree
        // unnoticed.
        EXPECT_EQ (LNF_BoundRotaryWhiteSlider::getPointerIndex (c.style), c.index) << c.style;
        EXPECT_STREQ (LNF_BoundRotaryWhiteSlider::getPointerImageName (c.style), c.name) << c.style;
    }
}

TEST (RotaryPointerGeometry, AStartsWithStyleZeroAndAFifteenPercentPointer)
{
    LNF_BoundRotaryWhiteSlider lnf;
    // Other tests lean on these defaults: StylesOutsideOneToFourDrawPointerZero paints an
    // untouched object as its reference for pointer 0.
    EXPECT_EQ (lnf.pointerStyle, 0);
    EXPECT_FLOAT_EQ (lnf.pointerWidthFactor, 0.15f);
}

TEST (RotaryPointerGeometry, AngleRunsFromStartToEnd)
{
    // The angle is start + position * (end - start). The last row has its end before its start, so
    // the angle must fall: pi - 0.75 * pi = 0.25 * pi.
    const struct
    {
        float position, start, end, angle;
    } cases[] = {
        { 0.0f, defaultStart, defaultEnd, 1.2f * pi },
        { 0.5f, defaultStart, defaultEnd, 2.0f * pi },
        { 1.0f, defaultStart, defaultEnd, 2.8f * pi },
        { 0.25f, 0.0f, 2.0f * pi, 0.5f * pi },
        { 0.75f, pi, 0.0f, 0.25f * pi },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (LNF_BoundRotaryWhiteSlider::getPointerAngle (c.position, c.start, c.end), c.angle, 1.0e-5f);
}

TEST (RotaryPointerGeometry, PointerRectangleUsesTheSmallerHalfSide)
{
    // With r the smaller of width / 2 and height / 2, both in whole pixels, the rectangle is 2 * r
    // * factor wide, centred on x = 0, and reaches from y = -0.725 * r down to 0. For 100 x 100
    // and 0.15, r is 50, which gives a width of 15 and a height of 36.25.
    const struct
    {
        int width, height;
        float factor;
        juce::Rectangle<float> expected;
    } cases[] = {
        { 100, 100, 0.15f, { -7.5f, -36.25f, 15.0f, 36.25f } },
        { 101, 60, 0.2f, { -6.0f, -21.75f, 12.0f, 21.75f } },   // r = 30
        { 61, 200, 0.25f, { -7.5f, -21.75f, 15.0f, 21.75f } },  // r = 61 / 2 = 30
        { 7, 7, 0.5f, { -1.5f, -2.175f, 3.0f, 2.175f } },       // r = 3
        { 1, 40, 0.2f, { 0.0f, 0.0f, 0.0f, 0.0f } },            // r = 0: nothing to draw
    };

    for (const auto& c : cases)
    {
        const auto r = LNF_BoundRotaryWhiteSlider::getPointerBounds (c.width, c.height, c.factor);
        const auto what = std::to_string (c.width) + "x" + std::to_string (c.height);
        EXPECT_NEAR (r.getX(), c.expected.getX(), 1.0e-4f) << what;
        EXPECT_NEAR (r.getY(), c.expected.getY(), 1.0e-4f) << what;
        EXPECT_NEAR (r.getWidth(), c.expected.getWidth(), 1.0e-4f) << what;
        EXPECT_NEAR (r.getHeight(), c.expected.getHeight(), 1.0e-4f) << what;
    }
}

TEST (RotaryPointerGeometry, TransformTurnsClockwiseAboutTheMiddleOfTheSlider)
{
    // Besides squares, a wide slider and one with odd sides, where whole and halved pixels part:
    // 45 x 91 has its centre at (22.5, 45.5), but r is 22.
    const struct
    {
        float position;
        int width, height;
    } cases[] = {
        { 0.0f, 100, 100 }, { 0.5f, 100, 100 }, { 1.0f, 100, 100 }, { 0.3f, 160, 80 }, { 0.9f, 45, 91 },
    };

    for (const auto& c : cases)
    {
        const auto angle = LNF_BoundRotaryWhiteSlider::getPointerAngle (c.position, defaultStart, defaultEnd);
        const auto transform = LNF_BoundRotaryWhiteSlider::getPointerTransform (angle, c.width, c.height);
        // Only the top edge of this rectangle is used, and the width factor does not affect it, so
        // the 0.2 has no influence here.
        const auto bounds = LNF_BoundRotaryWhiteSlider::getPointerBounds (c.width, c.height, 0.2f);
        const juce::Point<float> centre ((float) c.width * 0.5f, (float) c.height * 0.5f);
        const auto r = (float) juce::jmin (c.width / 2, c.height / 2);

        // The pointer's base (its own origin) sits on the centre, its tip 0.725 r out along
        // the direction of the position.
        const auto base = juce::Point<float> (0.0f, 0.0f).transformedBy (transform);
        // Before the transform the pointer stands upright on the origin, so its tip is at the
        // negative y of the top edge. For 100 x 100 at position 0.5 the tip must land on (50,
        // 13.75), straight above the centre.
        const auto tip = juce::Point<float> (0.0f, bounds.getY()).transformedBy (transform);
        const auto expectedTip = centre + tipDirection (c.position) * (0.725f * r);

        EXPECT_NEAR (base.x, centre.x, 1.0e-3f);
        EXPECT_NEAR (base.y, centre.y, 1.0e-3f);
        EXPECT_NEAR (tip.x, expectedTip.x, 1.0e-3f) << c.position;
        EXPECT_NEAR (tip.y, expectedTip.y, 1.0e-3f) << c.position;
    }
}

//==============================================================================
TEST (RotaryPointerImages, TheConstructorDecodesAllFivePointers)
{
    LNF_BoundRotaryWhiteSlider lnf;
    for (int style = 0; style < LNF_BoundRotaryWhiteSlider::numPointers; ++style)
    {
        const auto& image = lnf.getPointerImage (style);
        // Asserted, since the size of an image that failed to decode says nothing.
        ASSERT_TRUE (image.isValid()) << style;
        EXPECT_EQ (image.getWidth(), 28);
        EXPECT_EQ (image.getHeight(), 100);
    }
}

TEST (RotaryPointerImages, EachLookAndFeelHoldsItsOwnDecodedPointers)
{
    LNF_BoundRotaryWhiteSlider first, second;
    for (int style = 0; style < LNF_BoundRotaryWhiteSlider::numPointers; ++style)
    {
        // An invalid image has no pixels to map, so this has to hold before BitmapData is created.
        ASSERT_TRUE (first.getPointerImage (style).isValid());
        const juce::Image::BitmapData a (first.getPointerImage (style), juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData b (second.getPointerImage (style), juce::Image::BitmapData::readOnly);
        // Copies of a juce::Image share their pixels, so differing addresses show that each object
        // decoded its own. The pixel count below then shows that both hold the same picture.
        EXPECT_NE (a.data, b.data) << style;
        EXPECT_EQ (KestraniTest::countDifferentPixels (first.getPointerImage (style), second.getPointerImage (style)), 0);
    }
}

//==============================================================================
TEST (RotaryPointerRendering, ThePointerLiesAlongItsRadiusAndNowhereElse)
{
    const struct
    {
        int width, height;
        double value;
        float factor;
    } cases[] = {
        { 100, 100, 0.0, 0.15f },
        { 100, 100, 0.5, 0.15f },
        { 100, 100, 1.0, 0.22f },
        { 160, 80, 0.25, 0.2f },   // wider than high: r = 40, centred at (80, 40)
        { 70, 140, 0.8, 0.25f },   // higher than wide
    };

    for (const auto& c : cases)
    {
        // A new object for each case, so that one case's width factor cannot reach the next.
        LNF_BoundRotaryWhiteSlider lnf;
        lnf.pointerWidthFactor = c.factor;
        const auto drawn = paintSlider (lnf, c.width, c.height, c.value);

        const juce::Point<float> centre ((float) c.width * 0.5f, (float) c.height * 0.5f);
        const auto r = (float) juce::jmin (c.width / 2, c.height / 2);
        // For 160 x 80 at 0.25, r is 40 and the direction is 288 degrees, so the tip lies 29
        // pixels from the centre, at about (52.4, 31.0).
        const auto tip = centre + tipDirection ((float) c.value) * (0.725f * r);
        // Half of the pointer's full width, 2 * r * factor; 7.5 pixels in the first case.
        const auto halfWidth = r * c.factor;
        const auto what = std::to_string (c.width) + "x" + std::to_string (c.height) + " at " + std::to_string (c.value);

        int painted = 0, nearTip = 0, nearCentre = 0;
        KestraniTest::forEachPixel (drawn, [&] (int x, int y, juce::Colour colour)
        {
            // Leaves the callback for this pixel only; the walk over the image goes on.
            if (colour.getAlpha() == 0)
                return;

            ++painted;
            // The middle of the pixel, since x and y name its top left corner.
            const juce::Point<float> p ((float) x + 0.5f, (float) y + 0.5f);
            // The extra 1.5 pixels allow for the softened edge of a rotated image.
            EXPECT_LE (distanceToSegment (p, centre, tip), halfWidth + 1.5f) << what << ": stray pixel at " << x << "," << y;
            // The stray-pixel check alone would accept a pointer that is too short, or one that
            // floats away from the centre, because its pixels would still lie along the line.
            // Counting near both ends rules that out.
            nearTip += p.getDistanceFrom (tip) < halfWidth + 2.0f ? 1 : 0;
            nearCentre += p.getDistanceFrom (centre) < halfWidth + 2.0f ? 1 : 0;
        });

        EXPECT_GT (painted, 0) << what;
        EXPECT_GT (nearTip, 0) << what << ": the pointer does not reach 0.725 of the radius";
        EXPECT_GT (nearCentre, 0) << what << ": the pointer does not start at the centre";
    }
}

TEST (RotaryPointerRendering, StylesOutsideOneToFourDrawPointerZero)
{
    LNF_BoundRotaryWhiteSlider zero, five, minusOne, two;
    five.pointerStyle = 5;
    minusOne.pointerStyle = -1;
    two.pointerStyle = 2;

    const auto expected = paintSlider (zero, 90, 90, 0.4);
    // Two blank images would compare as equal, so the reference must contain something first.
    EXPECT_GT (KestraniTest::countPainted (expected), 0);
    EXPECT_EQ (KestraniTest::countDifferentPixels (paintSlider (five, 90, 90, 0.4), expected), 0);
    EXPECT_EQ (KestraniTest::countDifferentPixels (paintSlider (minusOne, 90, 90, 0.4), expected), 0);

    // Pointer 2 is a different grey, so it must not render like pointer 0.
    EXPECT_GT (KestraniTest::countDifferentPixels (paintSlider (two, 90, 90, 0.4), expected), 0);
}

TEST (RotaryPointerRendering, XAndYFromJuceAreIgnored)
{
    LNF_BoundRotaryWhiteSlider lnf;
    juce::Slider slider;

    // Calls the drawing method directly, since a painted slider would choose x and y itself. The
    // size stays 80 x 80, so only the offset differs between the two images.
    auto drawAt = [&] (int x, int y)
    {
        auto canvas = KestraniTest::makeCanvas (80, 80);
        juce::Graphics g (canvas);
        lnf.drawRotarySlider (g, x, y, 80, 80, 0.6f, defaultStart, defaultEnd, slider);
        return canvas;
    };

    const auto atOrigin = drawAt (0, 0);
    // Keeps the comparison below from passing on two empty canvases.
    EXPECT_GT (KestraniTest::countPainted (atOrigin), 0);
    EXPECT_EQ (KestraniTest::countDifferentPixels (drawAt (13, 27), atOrigin), 0);
}

TEST (RotaryPointerRendering, TheRotationDoesNotLeakIntoLaterDrawing)
{
    LNF_BoundRotaryWhiteSlider lnf;
    juce::Slider slider;

    auto canvas = KestraniTest::makeCanvas (80, 80);
    juce::Graphics g (canvas);
    lnf.drawRotarySlider (g, 0, 0, 80, 80, 0.3f, defaultStart, defaultEnd, slider);
    // Drawn through the same Graphics, straight after the knob. A rotation still in force would
    // carry this square away from the corner.
    g.setColour (juce::Colours::red);
    g.fillRect (0, 0, 4, 4);

    // Both points are about 54 pixels from the centre, while the pointer's tip is only 29 away
    // (0.725 * 40), so the pointer itself cannot colour them. The first must lie in the red
    // square, and the second shows that nothing landed in the opposite corner.
    EXPECT_EQ (canvas.getPixelAt (1, 1), juce::Colours::red);
    EXPECT_EQ (canvas.getPixelAt (78, 1).getAlpha(), 0);
}
