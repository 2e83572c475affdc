#pragma once

#include "lookandfeel/Combobox_white_lnf.h"

namespace Halvoren::ComboColours
{
/** Gives a box its text colours (at rest and under the mouse) and the pop-up every box of the
    editor shares: a light grey menu with a dark bar behind the ticked item. */
void apply (Combobox_white_lnf& lookAndFeel, juce::Colour textColour, juce::Colour textOverColour);

/** The effect panels' mode boxes: faint whitesmoke text that brightens under the mouse. */
void applyToModeBox (Combobox_white_lnf& lookAndFeel);
} // namespace Halvoren::ComboColours
