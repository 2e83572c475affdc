#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Halvoren
{
/**
    Keeps the native window of the editor's top-level window at the size JUCE settled on.

    JUCE 8's X11 windows do not pass on to the native window a size that the window takes
    while it handles the native window's own resize (the ConfigureNotify of a window manager,
    or of xdotool). The Standalone's window then shrinks to the editor's ratio and limits
    inside JUCE but keeps the size it was given on screen. Once a resize has rested for a
    moment, this sets the window's bounds again from outside that handler, so that the native
    window follows them.

    The editor makes one only when it runs in the Standalone under JUCE 8 on Linux; a plug-in
    host sizes its own windows. Message thread only.
*/
class NativeWindowSize : private juce::ComponentListener, private juce::Timer
{
public:
    explicit NativeWindowSize (juce::Component& editor);
    ~NativeWindowSize() override;

    /** How long a resize rests before the window is set again: a window manager's drag is
        left alone until it stops. */
    static constexpr int settleMilliseconds = 80;

private:
    void componentParentHierarchyChanged (juce::Component& component) override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentBeingDeleted (juce::Component& component) override;
    void timerCallback() override;

    void followTopLevelWindow();

    juce::Component& editor;
    juce::Component::SafePointer<juce::Component> window;
    bool settingBounds = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativeWindowSize)
};
} // namespace Halvoren
