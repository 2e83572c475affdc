/*
 * Overwrites fields of a look-and-feel object the caller owns and keeps no reference to it.
 */
#include "editor/ModulationComboLook.h"

namespace Halvoren::ModulationComboLook
{
void apply (Combobox_white_lnf& lookAndFeel, juce::Colour textColour)
{
    lookAndFeel.textColour = textColour;
    // Black at alpha 0xa6, 166 of 255, so about 65 % opaque.
    lookAndFeel.textOverColour = juce::Colour (0xa6000000u);
    lookAndFeel.menuBackgroundColour = juce::Colour (0xffdee4e4u);
    lookAndFeel.tickedTextColour = juce::Colour (0xffdee4e4u);
    lookAndFeel.tickedBackgroundColour = juce::Colour (0xff303030u);
    lookAndFeel.highlightedBackgroundColour = juce::Colour (0xffd4dadau);
    lookAndFeel.boldText = 0;
}
} // namespace Halvoren::ModulationComboLook
