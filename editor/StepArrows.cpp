/*
 * Works out wrapped item ids and selects them in a combo box, keeping no state.
 */
#include "editor/StepArrows.h"

namespace Halvoren::StepArrows
{
int previousId (int selectedId, int numItems) noexcept
{
    // Id 0 (no selection) fails the test as id 1 does, so both wrap to numItems.
    return selectedId > 1 ? selectedId - 1 : numItems;
}

int nextId (int selectedId, int numItems) noexcept
{
    return selectedId < numItems ? selectedId + 1 : 1;
}

void stepLeft (juce::ComboBox& box)
{
    box.setSelectedId (previousId (box.getSelectedId(), box.getNumItems()), juce::sendNotificationAsync);
}

void stepRight (juce::ComboBox& box)
{
    box.setSelectedId (nextId (box.getSelectedId(), box.getNumItems()), juce::sendNotificationAsync);
}
} // namespace Halvoren::StepArrows
