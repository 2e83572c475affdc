#pragma once

#include "lookandfeel/Combobox_white_lnf.h"

namespace Halvoren::ModeComboColours
{
/** The colours of the effect panels' mode boxes: faint whitesmoke text that brightens under the
    mouse, over a light grey menu with a dark bar behind the ticked item. The menu text colour
    and the bold setting are left to the panel. */
void apply (Combobox_white_lnf& lookAndFeel);
} // namespace Halvoren::ModeComboColours
