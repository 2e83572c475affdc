#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Halvoren::StepArrows
{
/** The item id LEFT selects from `selectedId` in a box of ids 1..numItems: one back, or the
    last item from the first item or from no selection. */
int previousId (int selectedId, int numItems) noexcept;

/** The item id RIGHT selects: one on, or the first item from the last item or from no selection. */
int nextId (int selectedId, int numItems) noexcept;

/** Steps the box one item back, notifying its listeners asynchronously, so the parameter of
    its attachment follows a moment later on the message thread. */
void stepLeft (juce::ComboBox& box);

/** Steps the box one item on, notifying asynchronously. */
void stepRight (juce::ComboBox& box);
} // namespace Halvoren::StepArrows
