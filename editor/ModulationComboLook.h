#pragma once

#include "lookandfeel/Combobox_white_lnf.h"

namespace Halvoren::ModulationComboLook
{
/** The modulation family's combo colours: dark text over the light field of the background
    image, and a light menu with a dark bar behind the ticked item. Only the box's resting text
    colour differs between the source box and the wave box. */
void apply (Combobox_white_lnf& lookAndFeel, juce::Colour textColour);
} // namespace Halvoren::ModulationComboLook
