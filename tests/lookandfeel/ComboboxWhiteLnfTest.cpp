/*
 * Tests a JUCE look-and-feel for combo boxes in two ways: its measuring methods are called
 * directly and compared with numbers, and boxes and menu rows are painted into off-screen images
 * whose pixels are then counted. What ties many tests together is the look-and-feel's record of
 * the last drawn box, from which menu font, header font and text indent are worked out; tests of
 * those values therefore draw a box through recordBox first. Canvases are often larger than the
 * painted area, so that paint landing outside it can be counted. Text positions and blended
 * colours are compared with tolerances, since glyph shapes and edge smoothing make exact values
 * unsuitable.
 */
#include "lookandfeel/Combobox_white_lnf.h"
#include "lookandfeel/RenderChecks.h"

#include <gtest/gtest.h>

using Halvoren::Combobox_white_lnf;

namespace
{
/** Paints a box of that size with the look-and-feel into a canvas at `origin`. */
juce::Image paintBox (Combobox_white_lnf& lnf, juce::ComboBox& box, juce::Rectangle<int> bounds, juce::Point<int> canvasSize)
{
    // Attached before the bounds are set, so that the resize caused by setBounds already lays the
    // box out through this look-and-feel.
    box.setLookAndFeel (&lnf);
    // paintEntireComponent draws from the context's origin and not from the component's own
    // position, so the box gets only the size and setOrigin supplies the offset. Bounds of (10,
    // 10, 160, 30) give a 160 x 30 box drawn from pixel (10, 10).
    box.setBounds (bounds.withZeroOrigin());

    auto canvas = KestraniTest::makeCanvas (canvasSize.x, canvasSize.y);
    {
        // The context lives only in this scope, so that its drawing is finished before the image
        // is handed out.
        juce::Graphics g (canvas);
        g.setOrigin (bounds.getPosition());
        box.paintEntireComponent (g, true);
    }

    // The box refers to the look-and-feel without owning it, and JUCE expects no component to be
    // using a look-and-feel when that is destroyed.
    box.setLookAndFeel (nullptr);
    return canvas;
}

/** Records a box area in the look-and-feel, as a paint of such a box does. */
void recordBox (Combobox_white_lnf& lnf, int width, int height)
{
    // A throwaway box without a size will do: what gets recorded is the width and height passed to
    // drawComboBox.
    juce::ComboBox box;
    // Clamped to one pixel each way because a juce::Image needs a positive size; drawComboBox
    // below still receives the width and height as given.
    auto canvas = KestraniTest::makeCanvas (juce::jmax (1, width), juce::jmax (1, height));
    juce::Graphics g (canvas);
    // The button is up and its area has zero width: (0, 0, 0, height).
    lnf.drawComboBox (g, width, height, false, 0, 0, 0, height, box);
}
} // namespace

// Colours are compared as ARGB with the alpha first: 0xb2 is 178 of 255, about 70 %, and 0x80
// about 50 %. The empty lastComboArea is the state before any box was drawn.
TEST (ComboboxLookAndFeel, StartsWithItsOwnColoursAndBoldText)
{
    Combobox_white_lnf lnf;
    EXPECT_EQ (lnf.lastComboArea, juce::Rectangle<int>());
    EXPECT_EQ (lnf.textColour.getARGB(), 0xb2f5f5f5u);
    EXPECT_EQ (lnf.textOverColour.getARGB(), 0x80f5f5f5u);
    EXPECT_EQ (lnf.menuBackgroundColour.getARGB(), 0xfff5f5f5u);
    EXPECT_EQ (lnf.menuTextColour.getARGB(), 0xff262626u);
    EXPECT_EQ (lnf.tickedTextColour.getARGB(), 0xff262626u);
    EXPECT_EQ (lnf.tickedBackgroundColour.getARGB(), 0x330000ffu);
    EXPECT_EQ (lnf.highlightedBackgroundColour.getARGB(), 0x330000ffu);
    // Asks for non-zero rather than for 1, since boldText is an int used as a flag.
    EXPECT_NE (lnf.boldText, 0);
}

TEST (ComboboxLookAndFeel, BoxTextIsItsOwnOrDefault)
{
    EXPECT_EQ (Combobox_white_lnf::getBoxDisplayText (""), "Default");
    EXPECT_EQ (Combobox_white_lnf::getBoxDisplayText ("Bright"), "Bright");
    // A single space comes back unchanged, so blank text is not swapped for the default.
    EXPECT_EQ (Combobox_white_lnf::getBoxDisplayText (" "), " ");
}

// The two test colours are both black and differ in alpha alone, 0x99 against 0xb2, which is
// enough to show a swapped pair.
TEST (ComboboxLookAndFeel, BoxTextColourFollowsTheMouse)
{
    Combobox_white_lnf lnf;
    lnf.textColour = juce::Colour (0x99000000);
    lnf.textOverColour = juce::Colour (0xb2000000);
    EXPECT_EQ (lnf.getBoxTextColour (false), juce::Colour (0x99000000));
    EXPECT_EQ (lnf.getBoxTextColour (true), juce::Colour (0xb2000000));
}

TEST (ComboboxLookAndFeel, FontHeightsFollowTheLastBox)
{
    struct Case
    {
        int width, height;
        float boxFont;     // 0.8 x height, not truncated
        float menuFont;    // 0.7 x height, whole pixels
        float headerFont;  // 0.8 x height, whole pixels
        int textIndent;    // a tenth of the width, whole pixels
    };

    // Several sizes tell cutting from rounding: height 12 gives a header height of 9.6, which must
    // become 9 and not 10. A width of 9 is too small for even one pixel of indent.
    const Case cases[] = {
        { 200, 25, 20.0f, 17.0f, 20.0f, 20 },
        { 157, 24, 19.2f, 16.0f, 19.0f, 15 },
        { 100, 12, 9.6f, 8.0f, 9.0f, 10 },
        { 9, 3, 2.4f, 2.0f, 2.0f, 0 },
        { 1260, 51, 40.8f, 35.0f, 40.0f, 126 },
    };

    for (const auto& c : cases)
    {
        // A new object for each case, so that a size recorded by the case before cannot satisfy
        // this one.
        Combobox_white_lnf lnf;
        recordBox (lnf, c.width, c.height);

        EXPECT_EQ (lnf.lastComboArea, juce::Rectangle<int> (0, 0, c.width, c.height));
        // A static function of the height passed in, which needs no recorded box. The result keeps
        // its fraction, and 19.2 has no exact float, hence the tolerance.
        EXPECT_NEAR (Combobox_white_lnf::getBoxFontHeight (c.height), c.boxFont, 1.0e-5f) << c.height;
        EXPECT_FLOAT_EQ (lnf.getMenuFontHeight(), c.menuFont) << c.height;
        EXPECT_FLOAT_EQ (lnf.getPopupMenuFont().getHeight(), c.menuFont) << c.height;
        EXPECT_FLOAT_EQ (lnf.getSectionHeaderFontHeight(), c.headerFont) << c.height;
        EXPECT_EQ (lnf.getMenuTextIndent(), c.textIndent) << c.width;
    }
}

// getTypefaceName gives the name the font was asked for, so the comparison does not depend on
// Verdana being installed; JUCE would draw with a substitute where it is not.
TEST (ComboboxLookAndFeel, EverythingIsSetInVerdana)
{
    Combobox_white_lnf lnf;
    recordBox (lnf, 120, 20);

    const auto menuFont = lnf.getPopupMenuFont();
    EXPECT_EQ (menuFont.getTypefaceName(), "Verdana");
    // boldText is non-zero in a new look-and-feel, as the first test shows, yet the menu font
    // stays regular.
    EXPECT_FALSE (menuFont.isBold());

    EXPECT_TRUE (Combobox_white_lnf::makeFont (12.0f, true).isBold());
    EXPECT_EQ (Combobox_white_lnf::makeFont (12.0f, true).getTypefaceName(), "Verdana");
}

TEST (ComboboxLookAndFeel, BoxTextIsBoldWhileBoldTextIsNonZero)
{
    // 7 rules out a comparison with 1, and -1 a test for a positive value.
    const struct
    {
        int boldText;
        bool bold;
    } cases[] = { { 1, true }, { 0, false }, { 7, true }, { -1, true } };

    for (const auto& c : cases)
    {
        Combobox_white_lnf lnf;
        lnf.boldText = c.boldText;
        // The height is an argument here, so no box has to be drawn first: 0.8 x 25 = 20.
        const auto font = lnf.getBoxFont (25);
        EXPECT_EQ (font.isBold(), c.bold) << c.boldText;
        EXPECT_FALSE (font.isItalic());
        EXPECT_EQ (font.getTypefaceName(), "Verdana");
        EXPECT_FLOAT_EQ (font.getHeight(), 20.0f);
    }
}

// lastComboArea is still empty here, and 0.7 of its height would be a font of height 0. The test
// asks for a positive height and leaves its value open.
TEST (ComboboxLookAndFeel, APopupOpenedBeforeAnyBoxWasDrawnStillGetsAUsableFont)
{
    Combobox_white_lnf lnf;
    EXPECT_GT (lnf.getPopupMenuFont().getHeight(), 0.0f);
}

// The inset is 0.025 x width cut to whole pixels, taken off left and right, while y and height
// stay. An item at x 3 with width 121 gives 3.025, so 3: the bar starts at 6 and is 121 - 6 = 115
// wide. The corner size is 0.15 x height and keeps its fraction, as in 0.15 x 18 = 2.7.
TEST (ComboboxLookAndFeel, ItemBarIsNarrowedByTwoAndAHalfPercentEachSide)
{
    struct Case
    {
        juce::Rectangle<int> item;
        juce::Rectangle<int> bar;
        float corner;
    };

    // Widths 39 and 40 lie on either side of the step from no inset to one pixel, and an item of
    // zero width must stay at zero.
    const Case cases[] = {
        { { 0, 0, 200, 20 }, { 5, 0, 190, 20 }, 3.0f },
        { { 0, 40, 39, 10 }, { 0, 40, 39, 10 }, 1.5f },     // 0.975 px inset is none
        { { 0, 17, 40, 13 }, { 1, 17, 38, 13 }, 1.95f },
        { { 3, 5, 121, 18 }, { 6, 5, 115, 18 }, 2.7f },
        { { 0, 0, 0, 20 }, { 0, 0, 0, 20 }, 3.0f },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (Combobox_white_lnf::getItemBarBounds (c.item), c.bar) << c.item.toString();
        EXPECT_NEAR (Combobox_white_lnf::getItemBarCornerSize (c.item), c.corner, 1.0e-5f) << c.item.toString();
    }
}

// The recorded box is 150 wide, so the indent is 15 for each item, and the text runs from there to
// the item's right edge: 300 - 15 = 285. An item of width 10 is narrower than the indent; its text
// width becomes 0 instead of 10 - 15 = -5.
TEST (ComboboxLookAndFeel, ItemTextStartsAtATenthOfTheBoxWidthWhateverTheMenuWidth)
{
    Combobox_white_lnf lnf;
    recordBox (lnf, 150, 20);

    EXPECT_EQ (lnf.getItemTextBounds ({ 0, 0, 300, 18 }), juce::Rectangle<int> (15, 0, 285, 18));
    EXPECT_EQ (lnf.getItemTextBounds ({ 0, 36, 150, 18 }), juce::Rectangle<int> (15, 36, 135, 18));
    EXPECT_EQ (lnf.getItemTextBounds ({ 0, 0, 10, 18 }), juce::Rectangle<int> (15, 0, 0, 18));
}

//==============================================================================
TEST (ComboboxRendering, ABoxShowsOnlyItsCentredTextInItsTextColour)
{
    Combobox_white_lnf lnf;
    // An opaque colour, because the default alpha of 0xb2 = 178 lies below the limit of 200 that
    // marks a solid pixel further down.
    lnf.textColour = juce::Colour (0xff20c040);

    juce::ComboBox box;
    box.addItem ("Wide", 1);
    box.setSelectedId (1, juce::dontSendNotification);

    // Leaves 10 px of canvas free on each side of the box (180 = 160 + 2 x 10, 50 = 30 + 2 x 10),
    // where paint outside the box would be found.
    const juce::Rectangle<int> bounds (10, 10, 160, 30);
    const auto drawn = paintBox (lnf, box, bounds, { 180, 50 });

    EXPECT_GT (KestraniTest::countPainted (drawn), 0);
    EXPECT_EQ (KestraniTest::countPaintedOutside (drawn, bounds), 0);

    // No frame, arrow or fill: the text sits around the middle, the edges stay clear.
    const auto painted = KestraniTest::paintedBounds (drawn);
    // The painted area has to lie between x 40 and x 140, so a frame line or an arrow near either
    // end of the box would push it past these limits.
    EXPECT_GT (painted.getX(), bounds.getX() + 30);
    EXPECT_LT (painted.getRight(), bounds.getRight() - 30);
    EXPECT_NEAR (painted.getCentreX(), bounds.getCentreX(), 4);

    // Every solid pixel is text in the text colour (edges only blend it with transparency).
    int solid = 0;
    // Colours with partial alpha lose precision when read back from premultiplied pixels, so each
    // channel may be off by up to 6.
    KestraniTest::forEachPixel (drawn, [&solid] (int x, int y, juce::Colour c)
    {
        if (c.getAlpha() < 200)
            return;

        ++solid;
        EXPECT_NEAR (c.getRed(), 0x20, 6) << x << "," << y;
        EXPECT_NEAR (c.getGreen(), 0xc0, 6) << x << "," << y;
        EXPECT_NEAR (c.getBlue(), 0x40, 6) << x << "," << y;
    });
    // Without this, an image with no solid pixel would pass the colour checks unexamined.
    EXPECT_GT (solid, 0);
}

// Three boxes of equal size are painted alike and compared pixel by pixel. The empty one has to
// match a box whose selected item reads "Default", which leaves no room for the text set with
// setTextWhenNothingSelected. The third box is the control: it shows that a different text does
// change the picture.
TEST (ComboboxRendering, AnEmptyBoxShowsDefaultAndNeverTheNothingSelectedText)
{
    const juce::Rectangle<int> bounds (0, 0, 160, 30);

    Combobox_white_lnf lnf;
    juce::ComboBox empty, showingDefault, other;
    empty.addItem ("First", 1);
    empty.setTextWhenNothingSelected ("Choose a preset");
    showingDefault.addItem ("Default", 1);
    showingDefault.setSelectedId (1, juce::dontSendNotification);
    other.addItem ("Vowels", 1);
    other.setSelectedId (1, juce::dontSendNotification);

    const auto emptyImage = paintBox (lnf, empty, bounds, { 160, 30 });
    const auto defaultImage = paintBox (lnf, showingDefault, bounds, { 160, 30 });
    const auto otherImage = paintBox (lnf, other, bounds, { 160, 30 });

    EXPECT_GT (KestraniTest::countPainted (emptyImage), 0);
    EXPECT_EQ (KestraniTest::countDifferentPixels (emptyImage, defaultImage), 0);
    EXPECT_GT (KestraniTest::countDifferentPixels (emptyImage, otherImage), 0);
}

// JUCE keeps a combo box's text in a child label, which a look-and-feel usually places on each
// resize. Here the label must stay without an area, so that it paints nothing over the text the
// look-and-feel draws, while it still holds the text for getText and the like.
TEST (ComboboxRendering, TheTextLabelNeverGetsBounds)
{
    Combobox_white_lnf lnf;
    juce::ComboBox box;
    box.addItem ("One", 1);
    box.setLookAndFeel (&lnf);
    box.setBounds (0, 0, 120, 24);
    box.setSelectedId (1, juce::dontSendNotification);
    // A second resize, now with an item selected, since the label must stay empty when there is
    // text to place as well.
    box.setBounds (0, 0, 140, 28);

    ASSERT_EQ (box.getNumChildComponents(), 1);
    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);
    EXPECT_TRUE (label->getBounds().isEmpty());
    EXPECT_EQ (label->getJustificationType(), juce::Justification (juce::Justification::right));
    EXPECT_EQ (label->getText(), "One");

    box.setLookAndFeel (nullptr);
}

// A resize looks the shown text up in the menu again and selects the first item that has it.
// "Crisp" occurs twice, as id 2 in the sub-menu and as id 3 after it, so the id moves from 3 to 2
// while the text stays the same.
TEST (ComboboxRendering, ResizingSilentlyReselectsTheFirstItemWithTheShownText)
{
    Combobox_white_lnf lnf;
    juce::ComboBox box;
    juce::PopupMenu category;
    category.addItem (1, "Warm");
    category.addItem (2, "Crisp");
    box.getRootMenu()->addSubMenu ("Factory", category);
    box.addItem ("Crisp", 3);

    int changes = 0;
    box.onChange = [&changes] { ++changes; };

    box.setLookAndFeel (&lnf);
    // Sized before the selection is made, so that id 3 is still in place when the second resize
    // comes.
    box.setBounds (0, 0, 120, 24);
    box.setSelectedId (3, juce::dontSendNotification);
    ASSERT_EQ (box.getSelectedId(), 3);

    box.setBounds (0, 0, 240, 48);
    EXPECT_EQ (box.getSelectedId(), 2) << "the first \"Crisp\" in menu order, inside the sub-menu";
    EXPECT_EQ (box.getText(), "Crisp");

    // A text that no item has keeps the text and selects nothing.
    box.setText ("Renamed", juce::dontSendNotification);
    box.setBounds (0, 0, 120, 24);
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (box.getText(), "Renamed");

    EXPECT_EQ (changes, 0);

    box.setLookAndFeel (nullptr);
}

//==============================================================================
namespace
{
// Paints one menu row. The fixed arguments describe an active item that is no separator, opens no
// sub-menu and has no shortcut text, icon or text colour of its own, so the picture depends on
// highlight, tick and text. The canvas reaches 20 px past the area's right edge and 10 px below
// it, to show paint that spills over.
juce::Image paintItem (Combobox_white_lnf& lnf, juce::Rectangle<int> area, bool highlighted, bool ticked, const juce::String& text)
{
    auto canvas = KestraniTest::makeCanvas (area.getRight() + 20, area.getBottom() + 10);
    juce::Graphics g (canvas);
    lnf.drawPopupMenuItem (g, area, false, true, highlighted, ticked, false, text, {}, nullptr, nullptr);
    return canvas;
}

/** Sets the menu colours every owner in the plug-in uses and records a 200 x 25 box. */
void setUpMenuColours (Combobox_white_lnf& lnf)
{
    // menuTextColour is not set here and keeps its default of 0xff262626, which the text colour
    // test looks for.
    lnf.menuBackgroundColour = juce::Colour (0xffdee4e4);
    lnf.tickedTextColour = juce::Colour (0xffdee4e4);
    lnf.tickedBackgroundColour = juce::Colour (0xff303030);
    lnf.highlightedBackgroundColour = juce::Colour (0xffd4dada);
    // Gives the menu tests an indent of 20 and a menu font of 17 px (0.7 x 25 = 17.5, cut).
    recordBox (lnf, 200, 25);
}
} // namespace

// All 4800 pixels of the 80 x 60 popup are painted and none of the 10 px strips beside and below
// it, so the fill covers exactly the size passed in.
TEST (ComboboxMenuRendering, BackgroundFillsThePopup)
{
    Combobox_white_lnf lnf;
    setUpMenuColours (lnf);
    auto canvas = KestraniTest::makeCanvas (90, 70);
    {
        juce::Graphics g (canvas);
        lnf.drawPopupMenuBackground (g, 80, 60);
    }

    EXPECT_EQ (KestraniTest::countPainted (canvas, { 0, 0, 80, 60 }), 80 * 60);
    EXPECT_EQ (KestraniTest::countPaintedOutside (canvas, { 0, 0, 80, 60 }), 0);
    EXPECT_EQ (canvas.getPixelAt (40, 30), juce::Colour (0xffdee4e4));
}

// With an indent of 20, the first painted column must lie from 20 to 23; the 3 px allow for the
// gap a glyph may have before its ink. A bar would start further left and fail this.
TEST (ComboboxMenuRendering, APlainItemIsTextFromTheIndentOnly)
{
    Combobox_white_lnf lnf;
    setUpMenuColours (lnf);
    const juce::Rectangle<int> area (0, 0, 240, 20);
    const auto drawn = paintItem (lnf, area, false, false, "Ah - Oh");

    ASSERT_GT (KestraniTest::countPainted (drawn), 0);
    const auto painted = KestraniTest::paintedBounds (drawn);
    EXPECT_GE (painted.getX(), lnf.getMenuTextIndent());
    EXPECT_LE (painted.getX(), lnf.getMenuTextIndent() + 3);
    EXPECT_EQ (KestraniTest::countPaintedOutside (drawn, area), 0);
}

TEST (ComboboxMenuRendering, TickedAndHighlightedItemsSitOnTheirBars)
{
    struct Case
    {
        bool highlighted, ticked;
        juce::uint32 barColour;
    };

    const Case cases[] = {
        { false, true, 0xff303030 },
        { true, false, 0xffd4dada },
        { true, true, 0xff303030 },  // ticked wins
    };

    const juce::Rectangle<int> area (0, 0, 240, 20);
    // The bar of a 240 px row is inset by 0.025 x 240 = 6 and spans x 6 up to 234. The samples
    // below fall at x 10 and 229 inside it and at x 5 and 234 beside it; the text starts at 20 and
    // the corner size is 3.
    const auto bar = Combobox_white_lnf::getItemBarBounds (area);

    for (const auto& c : cases)
    {
        Combobox_white_lnf lnf;
        setUpMenuColours (lnf);
        const auto drawn = paintItem (lnf, area, c.highlighted, c.ticked, "Ee - Oo");

        // Inside the bar, clear of its rounded corners and of the text: the bar colour.
        EXPECT_EQ (drawn.getPixelAt (bar.getX() + 4, area.getCentreY()), juce::Colour (c.barColour));
        EXPECT_EQ (drawn.getPixelAt (bar.getRight() - 5, area.getCentreY()), juce::Colour (c.barColour));
        // Beside the bar: nothing.
        EXPECT_EQ (drawn.getPixelAt (bar.getX() - 1, area.getCentreY()).getAlpha(), 0);
        EXPECT_EQ (drawn.getPixelAt (bar.getRight(), area.getCentreY()).getAlpha(), 0);
        EXPECT_EQ (KestraniTest::countPaintedOutside (drawn, bar), 0);
    }
}

TEST (ComboboxMenuRendering, TickedTextUsesTheTickedColourOthersTheMenuTextColour)
{
    const juce::Rectangle<int> area (0, 0, 240, 20);

    // Count bar pixels that took on a text colour: compare against the same bar with no text.
    auto countNear = [] (const juce::Image& image, juce::Colour colour)
    {
        int count = 0;
        KestraniTest::forEachPixel (image, [&] (int, int, juce::Colour c)
        {
            // The limit of 8 is tied to the colours used here: the ticked bar 0x303030 is 10 steps
            // per channel from the menu text colour 0x262626. A limit above 10 would count the bar
            // itself as text.
            if (c.getAlpha() == 255 && std::abs (c.getRed() - colour.getRed()) < 8
                && std::abs (c.getGreen() - colour.getGreen()) < 8 && std::abs (c.getBlue() - colour.getBlue()) < 8)
                ++count;
        });
        return count;
    };

    Combobox_white_lnf lnf;
    setUpMenuColours (lnf);
    const auto ticked = paintItem (lnf, area, false, true, "Ee - Oo");
    const auto highlighted = paintItem (lnf, area, true, false, "Ee - Oo");

    EXPECT_GT (countNear (ticked, juce::Colour (0xffdee4e4)), 0);
    EXPECT_EQ (countNear (ticked, juce::Colour (0xff262626)), 0);
    EXPECT_GT (countNear (highlighted, juce::Colour (0xff262626)), 0);
}

TEST (ComboboxMenuRendering, ATextTooWideIsCutOnOneLine)
{
    Combobox_white_lnf lnf;
    setUpMenuColours (lnf);
    // An item as high as JUCE makes it for the 17 px menu font.
    const juce::Rectangle<int> area (0, 0, 120, 22);
    const auto drawn = paintItem (lnf, area, false, false, "A very long preset name that never fits in this menu");

    // One line, ending before the item's right edge (where the ellipsis goes).
    const auto painted = KestraniTest::paintedBounds (drawn);
    ASSERT_FALSE (painted.isEmpty());
    EXPECT_LE (painted.getRight(), area.getRight());
    // The right edge may lie from 109 to 120, so text cut off well before the available width
    // fails too.
    EXPECT_GT (painted.getRight(), area.getRight() - 12);
    // Wrapped onto a second line, the text would be at least two font heights tall.
    EXPECT_LE ((float) painted.getHeight(), 1.5f * lnf.getMenuFontHeight());
}

// Both the place and the font size of a section name come from the recorded box, so the area
// passed in for the header has no say in either.
TEST (ComboboxMenuRendering, ASectionNameIsCentredInTheLastBoxNotInItsOwnHeader)
{
    // The header row JUCE hands over lies elsewhere and has another size than the box; the name
    // is still set in the box's area, at the box's height.
    struct Case
    {
        juce::Rectangle<int> box;      // (0, 0, width, height) of the last drawn box
        juce::Rectangle<int> header;   // the area JUCE passes for the section header
    };

    // Each header lies clear of its box, the first below it from y 40 and the second to its right
    // from x 150, so that paint in one cannot be taken for paint in the other.
    const Case cases[] = {
        { { 0, 0, 200, 25 }, { 0, 40, 320, 18 } },
        { { 0, 0, 120, 40 }, { 150, 0, 90, 12 } },
    };

    for (const auto& c : cases)
    {
        Combobox_white_lnf lnf;
        setUpMenuColours (lnf);
        // Replaces the 200 x 25 box that setUpMenuColours has just recorded; the last one drawn
        // counts.
        recordBox (lnf, c.box.getWidth(), c.box.getHeight());

        auto canvas = KestraniTest::makeCanvas (340, 70);
        {
            juce::Graphics g (canvas);
            lnf.drawPopupMenuSectionHeader (g, c.header, "Factory");
        }

        const auto what = "box " + c.box.toString() + ", header " + c.header.toString();
        const auto painted = KestraniTest::paintedBounds (canvas);
        ASSERT_FALSE (painted.isEmpty()) << what;

        // Centred across the box and within its height (the descender of the y may reach a
        // little past its lower edge), and nothing in the header row.
        EXPECT_NEAR (painted.getCentreX(), c.box.getCentreX(), 3) << what << ", painted " << painted.toString();
        // Widened by 4 px above and below but not sideways.
        EXPECT_TRUE (c.box.expanded (0, 4).contains (painted)) << what << ", painted " << painted.toString();
        EXPECT_EQ (KestraniTest::countPainted (canvas, c.header), 0) << what;

        // Solid pixels carry the section colour, whatever the menu text colours are.
        KestraniTest::forEachPixel (canvas, [&what] (int x, int y, juce::Colour colour)
        {
            if (colour.getAlpha() < 200)
                return;

            EXPECT_NEAR (colour.getRed(), 0x26, 6) << what << " at " << x << "," << y;
            EXPECT_NEAR (colour.getBlue(), 0x26, 6) << what << " at " << x << "," << y;
        });
    }
}
