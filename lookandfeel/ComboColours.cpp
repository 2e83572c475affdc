/*
 * Writes box and pop-up colours into a look-and-feel's fields, with one preset built on the shared
 * function.
 */
#include "lookandfeel/ComboColours.h"

namespace Halvoren::ComboColours
{
void apply (Combobox_white_lnf& lookAndFeel, juce::Colour textColour, juce::Colour textOverColour)
{
    lookAndFeel.textColour = textColour;
    lookAndFeel.textOverColour = textOverColour;
    lookAndFeel.menuBackgroundColour = juce::Colour (0xffdee4e4u);
    lookAndFeel.tickedTextColour = juce::Colour (0xffdee4e4u);
    lookAndFeel.tickedBackgroundColour = juce::Colour (0xff303030u);
    // menuTextColour is left alone, so a highlighted item keeps its text colour.
    lookAndFeel.highlightedBackgroundColour = juce::Colour (0xffd4dadau);
}

void applyToModeBox (Combobox_white_lnf& lookAndFeel)
{
    // One whitesmoke at two alphas: 0x80 is about 50 % opaque, 0xa6 about 65 %.
    apply (lookAndFeel, juce::Colour (0x80f5f5f5u), juce::Colour (0xa6f5f5f5u));
}
} // namespace Halvoren::ComboColours
