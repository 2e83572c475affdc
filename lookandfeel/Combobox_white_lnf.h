#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Halvoren
{
/**
    Draws a juce::ComboBox as its current text alone (no frame, arrow or fill) and its pop-up
    menu as a plain list of text items on a light background, the ticked and the highlighted
    item on a soft-cornered bar. All text is set in Verdana.

    The pop-up is measured from the box this look-and-feel last drew: the menu's font height
    follows the box's height, its text indent the box's width.

    The owner sets the colours and `boldText` right after construction.
*/
class Combobox_white_lnf : public juce::LookAndFeel_V4
{
public:
    Combobox_white_lnf() = default;
    ~Combobox_white_lnf() override = default;

    /** Fills the whole pop-up with `menuBackgroundColour`. */
    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;

    /** Draws one item's text, on a bar when it is ticked or highlighted. Separators, inactive
        items, sub-menu arrows, shortcuts, icons and item colours are not drawn. */
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;

    /** Draws a section name centred in the area of the box last drawn (not in the header row
        JUCE passes), at 0.8 of that box's height. */
    void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;

    /** Verdana, plain, at `getMenuFontHeight()`. */
    juce::Font getPopupMenuFont() override;

    /** Records the box's area and draws its text (or "Default" when it has none), centred. */
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;

    /** A label named after the box's text, with no text of its own. */
    juce::Label* createComboBoxTextBox (juce::ComboBox& box) override;

    /** Keeps the label without bounds (the box draws its own text) and silently re-selects the
        first item whose text equals the box's text. */
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    //==============================================================================
    /** Verdana at a height, bold or plain. */
    static juce::Font makeFont (float height, bool isBold);

    /** The box's font height: 0.8 of the box's height. */
    static float getBoxFontHeight (int boxHeight) noexcept;

    /** The box's font: Verdana at `getBoxFontHeight`, bold when `boldText` is non-zero. */
    juce::Font getBoxFont (int boxHeight) const;

    /** The text a box shows: its own text, or "Default" when that is empty. */
    static juce::String getBoxDisplayText (const juce::String& boxText);

    /** The box's text colour: `textOverColour` while the mouse is over it, else `textColour`. */
    juce::Colour getBoxTextColour (bool isMouseOver) const noexcept;

    /** The pop-up's font height: 0.7 of the last drawn box's height, whole pixels. */
    float getMenuFontHeight() const noexcept;

    /** A section header's font height: 0.8 of the last drawn box's height, whole pixels. */
    float getSectionHeaderFontHeight() const noexcept;

    /** Where item text starts, from the menu's left edge: a tenth of the last drawn box's width. */
    int getMenuTextIndent() const noexcept;

    /** The bar behind a ticked or highlighted item: the item narrowed by 2.5 % of its width at
        each side (whole pixels), never narrower than 0. */
    static juce::Rectangle<int> getItemBarBounds (const juce::Rectangle<int>& itemArea) noexcept;

    /** Corner size of the item bar: 0.15 of the item's height. */
    static float getItemBarCornerSize (const juce::Rectangle<int>& itemArea) noexcept;

    /** The box an item's text is fitted into: from the text indent to the item's right edge. */
    juce::Rectangle<int> getItemTextBounds (const juce::Rectangle<int>& itemArea) const noexcept;

    //==============================================================================
    /** The area of the box last drawn: (buttonX, 0, box width, box height). */
    juce::Rectangle<int> lastComboArea;

    /** Box text. */
    juce::Colour textColour { 0xb2f5f5f5 };
    /** Box text while the mouse is over the box. */
    juce::Colour textOverColour { 0x80f5f5f5 };
    /** Fill of the whole pop-up. */
    juce::Colour menuBackgroundColour { 0xfff5f5f5 };
    /** Item text, except the ticked item's. */
    juce::Colour menuTextColour { 0xff262626 };
    /** Text of the ticked item. */
    juce::Colour tickedTextColour { 0xff262626 };
    /** Bar behind the ticked item. */
    juce::Colour tickedBackgroundColour { 0x330000ff };
    /** Bar behind the highlighted item. */
    juce::Colour highlightedBackgroundColour { 0x330000ff };
    /** Non-zero: the box text is bold. */
    int boldText = 1;

    /** Colour of section names. */
    static constexpr juce::uint32 sectionHeaderColour = 0xff262626;

    /** What an empty box shows. */
    static constexpr const char* emptyBoxText = "Default";

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Combobox_white_lnf)
};
} // namespace Halvoren
