/*
 * Checks a look-and-feel that shows a button as one image, chosen by a style number and the over,
 * on and down flags. faceTable is the reference: the lookup tests compare getFaceName with it, and
 * a rendering test draws its named images as the expected picture. renderFace calls
 * drawButtonImage directly with a style and area set by hand, while paintButton sends a real
 * juce::TextButton through the full paint path. The states array and the table's columns share one
 * order, which the index-based loops rely on.
 */
#include "lookandfeel/EmbeddedImages.h"
#include "lookandfeel/Textbutton_white_lnf.h"
#include "lookandfeel/RenderChecks.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

using Halvoren::Textbutton_white_lnf;

namespace
{
/** The eight states of a button, in the order the face table lists them. */
struct ButtonState
{
    bool over;
    bool on;
    bool down;
};

// The index counts in binary with over as 4, on as 2 and down as 1, so index 5 is over and down
// but not on. The same index selects a style's face, so a new order here means reordering each row
// of faceTable too.
constexpr ButtonState states[8] = {
    { false, false, false }, { false, false, true }, { false, true, false }, { false, true, true },
    { true, false, false },  { true, false, true },  { true, true, false },  { true, true, true },
};

std::string describe (int style, const ButtonState& s)
{
    return "style " + std::to_string (style) + (s.over ? " over" : " not-over") + (s.on ? " on" : " off")
         + (s.down ? " down" : " up");
}

/** The face each style shows, per state: (over, on, down) =
    ---, --d, -o-, -od, v--, v-d, vo-, vod. */
struct StyleFaces
{
    int style;
    const char* faces[8];
};

// Repeated names in a row show which flags a style ignores. Style 0 reacts to down only while over
// is set, styles 1 and 2 never show on or down, and style 3 hides its on state while over. Style
// 15 has one down face for both on and off. A pattern read off one row therefore can't be assumed
// for another.
const StyleFaces faceTable[] = {
    { 0, { "saveButton_41x41", "saveButton_41x41", "saveButton_41x41", "saveButton_41x41",
           "saveButtonOver_41x41", "saveButtonDown_41x41", "saveButtonOver_41x41", "saveButtonDown_41x41" } },
    { 1, { "arrowDownButton_42x24", "arrowDownButton_42x24", "arrowDownButton_42x24", "arrowDownButton_42x24",
           "arrowDownButtonOver_42x24", "arrowDownButtonOver_42x24", "arrowDownButtonOver_42x24", "arrowDownButtonOver_42x24" } },
    { 2, { "arrowUpButton_42x24", "arrowUpButton_42x24", "arrowUpButton_42x24", "arrowUpButton_42x24",
           "arrowUpButtonOver_42x24", "arrowUpButtonOver_42x24", "arrowUpButtonOver_42x24", "arrowUpButtonOver_42x24" } },
    { 3, { "logoButtonOff_63x63", "logoButtonOff_63x63", "logoButtonOn_63x63", "logoButtonOn_63x63",
           "logoButtonOver_63x63", "logoButtonDown_63x63", "logoButtonOver_63x63", "logoButtonDown_63x63" } },
    { 4, { "bypassButtonOff_45x45", "bypassButtonOff_45x45", "bypassButtonOn_45x45", "bypassButtonOn_45x45",
           "bypassButtonOff_45x45", "bypassButtonOffDown_45x45", "bypassButtonOn_45x45", "bypassButtonOnDown_45x45" } },
    { 5, { "dcButtonOff_45x45", "dcButtonOffActive_45x45", "dcButtonOn_45x45", "dcButtonOnActive_45x45",
           "dcButtonOffActive_45x45", "dcButtonOffActive_45x45", "dcButtonOnActive_45x45", "dcButtonOnActive_45x45" } },
    { 6, { "leftArrow_16x16", "leftArrowDown_16x16", "leftArrow_16x16", "leftArrowDown_16x16",
           "leftArrowOver_16x16", "leftArrowDown_16x16", "leftArrowOver_16x16", "leftArrowDown_16x16" } },
    { 7, { "rightArrow_16x16", "rightArrowDown_16x16", "rightArrow_16x16", "rightArrowDown_16x16",
           "rightArrowOver_16x16", "rightArrowDown_16x16", "rightArrowOver_16x16", "rightArrowDown_16x16" } },
    { 8, { "buttonStyle8_16x16", "buttonStyle8Down_16x16", "buttonStyle8_16x16", "buttonStyle8Down_16x16",
           "buttonStyle8Over_16x16", "buttonStyle8Down_16x16", "buttonStyle8Over_16x16", "buttonStyle8Down_16x16" } },
    { 9, { "buttonStyle9_16x16", "buttonStyle9Down_16x16", "buttonStyle9_16x16", "buttonStyle9Down_16x16",
           "buttonStyle9Over_16x16", "buttonStyle9Down_16x16", "buttonStyle9Over_16x16", "buttonStyle9Down_16x16" } },
    { 10, { "filterModeOff_28x18", "filterModeOffDown_28x18", "filterModeOn_28x18", "filterModeOnDown_28x18",
            "filterModeOffOver_28x18", "filterModeOffDown_28x18", "filterModeOnOver_28x18", "filterModeOnDown_28x18" } },
    { 11, { "followerSidechainOff_87x30", "followerSidechainOffActive_87x30", "followerSidechainOn_87x30", "followerSidechainOnDown_87x30",
            "followerSidechainOffActive_87x30", "followerSidechainOffActive_87x30", "followerSidechainOnOver_87x30", "followerSidechainOnDown_87x30" } },
    { 12, { "softClipOff_25x14", "softClipOff_25x14", "softClipOn_25x14", "softClipOn_25x14",
            "softClipOffOver_25x14", "softClipOffOver_25x14", "softClipOnOver_25x14", "softClipOnOver_25x14" } },
    { 13, { "lfoLockOff_71x27", "lfoLockOffDown_71x27", "lfoLockOn_71x27", "lfoLockOnDown_71x27",
            "lfoLockOffOver_71x27", "lfoLockOffDown_71x27", "lfoLockOnOver_71x27", "lfoLockOnDown_71x27" } },
    { 14, { "lfoTripletOff_27x27", "lfoTripletOffDown_27x27", "lfoTripletOn_27x27", "lfoTripletOnDown_27x27",
            "lfoTripletOffOver_27x27", "lfoTripletOffDown_27x27", "lfoTripletOnOver_27x27", "lfoTripletOnDown_27x27" } },
    { 15, { "lfoDottedOff_27x27", "lfoDottedDown_27x27", "lfoDottedOn_27x27", "lfoDottedDown_27x27",
            "lfoDottedOffOver_27x27", "lfoDottedDown_27x27", "lfoDottedOnOver_27x27", "lfoDottedDown_27x27" } },
    { 16, { "adsrSidechainOff_87x30", "adsrSidechainOffDown_87x30", "adsrSidechainOn_87x30", "adsrSidechainOnDown_87x30",
            "adsrSidechainOffOver_87x30", "adsrSidechainOffDown_87x30", "adsrSidechainOnOver_87x30", "adsrSidechainOnDown_87x30" } },
};

/** The images of the set that are not button faces. */
const std::set<std::string> notButtonFaces {
    "editorBackground_630x640", "modulationAdsrBackground_205x180", "modulationLfoBackground_205x180",
    "modulationFollowerBackground_205x180", "rotaryPointer0_28x100", "rotaryPointer1_28x100",
    "rotaryPointer2_28x100", "rotaryPointer3_28x100", "rotaryPointer4_28x100", "linearSliderThumb_21x21"
};

/** Draws what the look-and-feel draws for a state into a canvas, its face area at `area`. */
juce::Image renderFace (int style, const ButtonState& s, juce::Rectangle<float> area, juce::Point<int> canvasSize)
{
    Textbutton_white_lnf lnf;
    lnf.buttonStyle = style;
    // drawButtonImage takes no area argument, so the target rectangle has to be set first. When a
    // real button is painted, this member is filled in on the way, as
    // APaintedTextButtonShowsOnlyItsFace checks.
    lnf.buttonBounds = area;

    auto canvas = KestraniTest::makeCanvas (canvasSize.x, canvasSize.y);
    juce::Graphics g (canvas);
    lnf.drawButtonImage (g, s.over, s.on, s.down);
    // juce::Image is a shared handle to its pixels. g is destroyed as the function returns, so
    // drawing has ended before the caller reads them.
    return canvas;
}

/** The named image drawn stretched into `area`, the way a face should appear. */
juce::Image renderExpected (const char* name, juce::Rectangle<float> area, juce::Point<int> canvasSize)
{
    auto canvas = KestraniTest::makeCanvas (canvasSize.x, canvasSize.y);
    juce::Graphics g (canvas);
    g.drawImage (Halvoren::EmbeddedImages::decode (name), area, juce::RectanglePlacement::stretchToFit);
    return canvas;
}
} // namespace

TEST (TextbuttonFaceTable, EachStyleAndStatePicksItsFace)
{
    // Styles 0 to 16 make 17 rows. The loops visit only rows that exist, so they would not notice
    // a missing one.
    ASSERT_EQ (std::size (faceTable), 17u);

    for (const auto& row : faceTable)
        for (size_t i = 0; i < 8; ++i)
        {
            const auto* actual = Textbutton_white_lnf::getFaceName (row.style, states[i].over, states[i].on, states[i].down);
            ASSERT_NE (actual, nullptr) << describe (row.style, states[i]);
            EXPECT_STREQ (actual, row.faces[i]) << describe (row.style, states[i]);
        }
}

TEST (TextbuttonFaceTable, StylesOutsideZeroToSixteenHaveNoFace)
{
    // -1 and 17 sit directly beside the valid range, and the two int limits catch a lookup that
    // checks just one side or does arithmetic on the style first.
    for (const int style : { -1, -2, 17, 18, 100, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
        for (const auto& s : states)
            EXPECT_EQ (Textbutton_white_lnf::getFaceName (style, s.over, s.on, s.down), nullptr) << describe (style, s);
}

TEST (TextbuttonFaceTable, TheStylesUseEveryButtonFaceOfTheSetAndNothingElse)
{
    // Sets drop the repeats among states and styles. Comparing them for equality finds an embedded
    // face that no style shows as well as a name that isn't embedded.
    std::set<std::string> used;
    for (int style = 0; style <= Textbutton_white_lnf::maxStyle; ++style)
        for (const auto& s : states)
            if (const auto* name = Textbutton_white_lnf::getFaceName (style, s.over, s.on, s.down))
                used.insert (name);

    std::set<std::string> faces;
    // An embedded image counts as a button face unless notButtonFaces lists it, so a new image of
    // another kind has to be added to that list.
    for (const auto& entry : Halvoren::Images::entries)
        if (notButtonFaces.count (entry.name) == 0)
            faces.insert (entry.name);

    // These 69 and the 10 names in notButtonFaces add up to the 79 images that ImagePixelsTest.cpp
    // expects.
    EXPECT_EQ (faces.size(), 69u);
    EXPECT_EQ (used, faces);
}

TEST (TextbuttonFaceTable, ANewLookAndFeelHasNoStyleAndNoBounds)
{
    Textbutton_white_lnf lnf;
    // -1 lies outside 0 to 16, so getFaceName returns null and nothing is drawn until a style is
    // chosen.
    EXPECT_EQ (lnf.buttonStyle, -1);
    EXPECT_TRUE (lnf.buttonBounds.isEmpty());
    // isEmpty looks only at width and height, so the position needs its own check.
    EXPECT_EQ (lnf.buttonBounds.getPosition(), juce::Point<float>());
}

TEST (TextbuttonRendering, DrawsExactlyTheChosenFaceStretchedIntoItsBounds)
{
    // An off-centre, non-square area inside a larger canvas: the face must fill the area and
    // nothing may land outside it.
    const juce::Rectangle<float> area (17.0f, 9.0f, 61.0f, 37.0f);
    // Leaves a margin on all sides: the area ends at x = 17 + 61 = 78 and y = 9 + 37 = 46. Its
    // whole-number edges mean that toNearestInt changes nothing and no edge pixel is half covered.
    const juce::Point<int> canvasSize (100, 60);

    for (const auto& row : faceTable)
        for (size_t i = 0; i < 8; ++i)
        {
            const auto drawn = renderFace (row.style, states[i], area, canvasSize);
            const auto expected = renderExpected (row.faces[i], area, canvasSize);
            const auto what = describe (row.style, states[i]) + " -> " + row.faces[i];

            EXPECT_GT (KestraniTest::countPainted (drawn, area.toNearestInt()), 0) << what;
            EXPECT_EQ (KestraniTest::countPaintedOutside (drawn, area.toNearestInt()), 0) << what;
            EXPECT_EQ (KestraniTest::countDifferentPixels (drawn, expected), 0) << what;
        }
}

TEST (TextbuttonRendering, StylesOutsideTheTableDrawNothing)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, 40.0f, 40.0f);

    for (const int style : { -1, 17, 42 })
        for (const auto& s : states)
            EXPECT_EQ (KestraniTest::countPainted (renderFace (style, s, area, { 40, 40 })), 0) << describe (style, s);
}

TEST (TextbuttonRendering, AnEmptyButtonShowsNothing)
{
    // These styles all have faces, so a blank canvas comes from the zero-sized area and not from
    // the lookup.
    for (const int style : { 0, 3, 10 })
        EXPECT_EQ (KestraniTest::countPainted (renderFace (style, states[0], { 5.0f, 5.0f, 0.0f, 0.0f }, { 20, 20 })), 0);
}

namespace
{
struct PaintedButtonCase
{
    int style;
    bool toggleOn;
    juce::Button::ButtonState state; // JUCE's state; the mouse itself is never over the button here
    const char* expectedFace;
};

juce::Image paintButton (Textbutton_white_lnf& lnf, bool toggleOn, juce::Button::ButtonState state,
                         juce::Rectangle<int> bounds, juce::Point<int> canvasSize)
{
    // The caption matters: text drawn over the face would show up as differing pixels.
    juce::TextButton button ("SC");
    button.setLookAndFeel (&lnf);
    // paintEntireComponent draws in the button's own coordinates, so the button sits at zero and
    // setOrigin below moves the result to its place on the canvas.
    button.setBounds (bounds.withZeroOrigin());
    button.setToggleState (toggleOn, juce::dontSendNotification);
    // Sets the state without a mouse event, so down can be true while the mouse-over test stays
    // false.
    button.setState (state);

    auto canvas = KestraniTest::makeCanvas (canvasSize.x, canvasSize.y);
    {
        juce::Graphics g (canvas);
        g.setOrigin (bounds.getPosition());
        button.paintEntireComponent (g, true);
    }

    button.setLookAndFeel (nullptr);
    return canvas;
}
} // namespace

TEST (TextbuttonRendering, APaintedTextButtonShowsOnlyItsFace)
{
    // JUCE's highlight flag is set for the over and down states, but the face follows the
    // component's own mouse-over test (false here) and the down flag.
    const PaintedButtonCase cases[] = {
        { 0, false, juce::Button::buttonNormal, "saveButton_41x41" },
        { 0, false, juce::Button::buttonDown, "saveButton_41x41" },
        { 1, false, juce::Button::buttonOver, "arrowDownButton_42x24" },
        { 3, true, juce::Button::buttonNormal, "logoButtonOn_63x63" },
        { 3, false, juce::Button::buttonNormal, "logoButtonOff_63x63" },
        { 4, true, juce::Button::buttonDown, "bypassButtonOn_45x45" },
        { 5, false, juce::Button::buttonDown, "dcButtonOffActive_45x45" },
        { 6, false, juce::Button::buttonDown, "leftArrowDown_16x16" },
        { 10, true, juce::Button::buttonNormal, "filterModeOn_28x18" },
        { 12, true, juce::Button::buttonDown, "softClipOn_25x14" },
        { 15, true, juce::Button::buttonDown, "lfoDottedDown_27x27" },
        { 15, false, juce::Button::buttonDown, "lfoDottedDown_27x27" },
    };

    // The face follows the button's current bounds, whatever the image's own aspect.
    const juce::Rectangle<int> boundsToTry[] = { { 12, 7, 50, 30 }, { 3, 2, 21, 63 } };
    const juce::Point<int> canvasSize (80, 70);

    for (const auto& bounds : boundsToTry)
        for (const auto& c : cases)
        {
            Textbutton_white_lnf lnf;
            lnf.buttonStyle = c.style;

            // With over false, a case falls in one of the first four columns. Style 4, on and
            // down, is states[3] and shows bypassButtonOn_45x45; bypassButtonOnDown_45x45 would
            // need over as well, states[7].
            const auto drawn = paintButton (lnf, c.toggleOn, c.state, bounds, canvasSize);
            const auto expected = renderExpected (c.expectedFace, bounds.toFloat(), canvasSize);
            const auto what = "style " + std::to_string (c.style) + " -> " + c.expectedFace + " in " + bounds.toString().toStdString();

            // The stored bounds are in button coordinates, (0, 0, 50, 30) for the first rectangle,
            // while the expected image is drawn at (12, 7) on the canvas. The look-and-feel is new
            // for each case, so the value must have been set during painting.
            EXPECT_EQ (lnf.buttonBounds, bounds.withZeroOrigin().toFloat()) << what;
            EXPECT_GT (KestraniTest::countPainted (drawn, bounds), 0) << what;
            EXPECT_EQ (KestraniTest::countPaintedOutside (drawn, bounds), 0) << what;
            EXPECT_EQ (KestraniTest::countDifferentPixels (drawn, expected), 0) << what;
        }
}

TEST (TextbuttonRendering, AButtonWhoseStyleWasNeverSetIsInvisible)
{
    Textbutton_white_lnf lnf;
    // The button is 40x20, so its area isn't empty and the blank canvas follows from the style of
    // -1. Neither the toggle nor the pressed state may bring in JUCE's standard drawing.
    const auto drawn = paintButton (lnf, true, juce::Button::buttonDown, { 0, 0, 40, 20 }, { 40, 20 });
    EXPECT_EQ (KestraniTest::countPainted (drawn), 0) << "no background, frame or text either";
}
