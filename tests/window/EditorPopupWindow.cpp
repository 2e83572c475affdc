// With a real window (run under Xvfb): a pop-up menu left open when the host closes the editor
// is closed with it and leaves no window behind; under the sanitizers, nothing it draws with is
// used after the panels are gone.

#include "support/EditorHarness.h"

#include <gtest/gtest.h>

using KestraniTest::EditorHarness;

namespace
{
juce::Array<juce::ComboBox*> comboBoxesUnder (juce::Component& root)
{
    juce::Array<juce::ComboBox*> boxes;
    for (auto* child : root.getChildren())
    {
        if (auto* box = dynamic_cast<juce::ComboBox*> (child))
            boxes.add (box);
        boxes.addArray (comboBoxesUnder (*child));
    }
    return boxes;
}

void showOnScreen (juce::Component& editor)
{
    editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor.setVisible (true);
    EditorHarness::pump (100);
}
} // namespace

TEST (EditorPopupWindow, AnOpenPopupClosesWithTheEditor)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs a display";

    EditorHarness harness;
    const auto count = comboBoxesUnder (harness.editor()).size();
    ASSERT_GT (count, 0);

    for (int index = 0; index < count; ++index)
    {
        showOnScreen (harness.editor());
        auto* box = comboBoxesUnder (harness.editor())[index];
        SCOPED_TRACE (box->getComponentID());

        box->showPopup();
        ASSERT_TRUE (EditorHarness::pumpUntil ([&] { return juce::Desktop::getInstance().getNumComponents() > 1; }, 2000));
        EXPECT_TRUE (box->isPopupActive());

        harness.reopen();   // the host closes the view and opens a new one, off screen
        EditorHarness::pump (200);
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
    }
}
