#include "editor/NativeWindowSize.h"

namespace Halvoren
{
NativeWindowSize::NativeWindowSize (juce::Component& editorToFollow)
    : editor (editorToFollow)
{
    editor.addComponentListener (this);
    followTopLevelWindow();
}

NativeWindowSize::~NativeWindowSize()
{
    stopTimer();
    if (window != nullptr)
        window->removeComponentListener (this);
    editor.removeComponentListener (this);
}

void NativeWindowSize::followTopLevelWindow()
{
    auto* top = editor.getTopLevelComponent();
    if (top == &editor)
        top = nullptr;

    if (top == window.getComponent())
        return;

    if (window != nullptr)
        window->removeComponentListener (this);

    window = top;

    if (window != nullptr)
        window->addComponentListener (this);
}

void NativeWindowSize::componentParentHierarchyChanged (juce::Component&)
{
    followTopLevelWindow();
}

void NativeWindowSize::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    if (&component == window.getComponent() && wasResized && ! settingBounds)
        startTimer (settleMilliseconds);
}

void NativeWindowSize::componentBeingDeleted (juce::Component& component)
{
    if (&component == window.getComponent())
    {
        component.removeComponentListener (this);
        window = nullptr;
        stopTimer();
    }
}

void NativeWindowSize::timerCallback()
{
    stopTimer();

    if (window == nullptr || ! window->isOnDesktop())
        return;

    // The window already holds the settled bounds, so setting them alone changes nothing: one
    // pixel wider first, which the editor's constrainer answers as any other size, then back.
    // Both reach the native window, as they come from outside its resize handler.
    const juce::ScopedValueSetter<bool> setting (settingBounds, true);
    const auto settled = window->getBounds();
    window->setBounds (settled.withWidth (settled.getWidth() + 1));
    window->setBounds (settled);
}
} // namespace Halvoren
