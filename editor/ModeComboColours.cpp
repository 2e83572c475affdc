/*
 * Writes one shared palette into the look-and-feel it is given and leaves its other fields as they
 * were.
 */
#include "editor/ModeComboColours.h"

namespace Halvoren::ModeComboColours
{
void apply (Combobox_white_lnf& lookAndFeel)
{
    // The leading byte is alpha: 0x80 is about 50 %, and 0xa6 below about 65 %.
    lookAndFeel.textColour = juce::Colour (0x80f5f5f5u);
    lookAndFeel.textOverColour = juce::Colour (0xa6f5f5f5u);
    lookAndFeel.menuBackgroundColour = juce::Colour (0xffdee4e4u);
    lookAndFeel.tickedTextColour = juce::Colour (0xffdee4e4u);
    lookAndFeel.tickedBackgroundColour = juce::Colour (0xff303030u);
    lookAndFeel.highlightedBackgroundColour = juce::Colour (0xffd4dadau);
}
} // namespace Halvoren::ModeComboColours
