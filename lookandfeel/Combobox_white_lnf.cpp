#include "lookandfeel/Combobox_white_lnf.h"

namespace Halvoren
{
juce::Font Combobox_white_lnf::makeFont (float height, bool isBold)
{
    // A box that has never been drawn (or is 0 px high) would ask for a 0 px font; JUCE 7
    // clamps that silently, JUCE 8 asserts, so keep it at JUCE's own smallest height.
    const auto safeHeight = juce::jmax (0.1f, height);
    const auto style = isBold ? juce::Font::bold : juce::Font::plain;

   #if JUCE_MAJOR_VERSION >= 8
    return juce::Font (juce::FontOptions ("Verdana", safeHeight, style));
   #else
    return juce::Font ("Verdana", safeHeight, style);
   #endif
}

float Combobox_white_lnf::getBoxFontHeight (int boxHeight) noexcept
{
    return (float) ((double) boxHeight * 0.8);
}

juce::Font Combobox_white_lnf::getBoxFont (int boxHeight) const
{
    return makeFont (getBoxFontHeight (boxHeight), boldText != 0);
}

juce::String Combobox_white_lnf::getBoxDisplayText (const juce::String& boxText)
{
    return boxText.isEmpty() ? juce::String (emptyBoxText) : boxText;
}

juce::Colour Combobox_white_lnf::getBoxTextColour (bool isMouseOver) const noexcept
{
    return isMouseOver ? textOverColour : textColour;
}

float Combobox_white_lnf::getMenuFontHeight() const noexcept
{
    return (float) (int) ((float) lastComboArea.getHeight() * 0.7f);
}

float Combobox_white_lnf::getSectionHeaderFontHeight() const noexcept
{
    return (float) (int) ((float) lastComboArea.getHeight() * 0.8f);
}

int Combobox_white_lnf::getMenuTextIndent() const noexcept
{
    return (int) (0.1f * (float) lastComboArea.getWidth());
}

juce::Rectangle<int> Combobox_white_lnf::getItemBarBounds (const juce::Rectangle<int>& itemArea) noexcept
{
    const auto inset = (int) ((double) itemArea.getWidth() * 0.025);

    return { itemArea.getX() + inset,
             itemArea.getY(),
             juce::jmax (0, itemArea.getWidth() - 2 * inset),
             itemArea.getHeight() };
}

float Combobox_white_lnf::getItemBarCornerSize (const juce::Rectangle<int>& itemArea) noexcept
{
    return (float) ((double) itemArea.getHeight() * 0.15);
}

juce::Rectangle<int> Combobox_white_lnf::getItemTextBounds (const juce::Rectangle<int>& itemArea) const noexcept
{
    // The text ends at the item's right edge, so a text too long for the menu shows its ellipsis.
    const auto left = getMenuTextIndent();

    return { left,
             itemArea.getY(),
             juce::jmax (0, itemArea.getRight() - left),
             itemArea.getHeight() };
}

//==============================================================================
void Combobox_white_lnf::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (menuBackgroundColour);
    g.fillRect (0, 0, width, height);
}

void Combobox_white_lnf::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                            bool, bool, bool isHighlighted, bool isTicked, bool,
                                            const juce::String& text, const juce::String&,
                                            const juce::Drawable*, const juce::Colour*)
{
    g.setFont (makeFont (getMenuFontHeight(), false));
    g.setColour (menuTextColour);

    if (isTicked || isHighlighted)
    {
        g.setColour (isTicked ? tickedBackgroundColour : highlightedBackgroundColour);
        g.fillRoundedRectangle (getItemBarBounds (area).toFloat(), getItemBarCornerSize (area));
        g.setColour (isTicked ? tickedTextColour : menuTextColour);
    }

    g.drawText (text, getItemTextBounds (area), juce::Justification::centredLeft, true);
}

void Combobox_white_lnf::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>&,
                                                     const juce::String& sectionName)
{
    // Like the item texts, the name is measured from the box, so it is set in the box's area
    // rather than in the header row JUCE lays out for it.
    g.setFont (makeFont (getSectionHeaderFontHeight(), false));
    g.setColour (juce::Colour (sectionHeaderColour));
    g.drawText (sectionName, lastComboArea, juce::Justification::centred, true);
}

juce::Font Combobox_white_lnf::getPopupMenuFont()
{
    return makeFont (getMenuFontHeight(), false);
}

void Combobox_white_lnf::drawComboBox (juce::Graphics& g, int width, int height, bool,
                                       int buttonX, int, int, int, juce::ComboBox& box)
{
    // The text label never gets bounds, so buttonX is 0 and this is the whole box.
    lastComboArea = { buttonX, 0, width, height };

    g.setFont (getBoxFont (height));
    g.setColour (getBoxTextColour (box.isMouseOver (false)));
    g.drawText (getBoxDisplayText (box.getText()), lastComboArea.toFloat(), juce::Justification::centred, true);
}

juce::Label* Combobox_white_lnf::createComboBoxTextBox (juce::ComboBox& box)
{
    return new juce::Label (box.getText(), {});
}

void Combobox_white_lnf::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setJustificationType (juce::Justification::right);
    label.setText (box.getText(), juce::dontSendNotification);

    // Silently selects the first item (in menu order, sub-menus included) whose text is the
    // box's text, or none when no item has it.
    box.setText (box.getText(), juce::dontSendNotification);
}
} // namespace Halvoren
