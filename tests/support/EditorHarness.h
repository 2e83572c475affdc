#pragma once

#include "editor/TemplateProcessorEditor.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace KestraniTest
{
/**
    A prepared processor whose preset service points at a temporary "user" and "system" folder
    (deleted with the harness), and its editor, built on the message thread as a host builds it.
    Nothing is put on the desktop, so it runs without a display.
*/
class EditorHarness
{
public:
    /** `state` given: restored into the processor before the editor is built. */
    explicit EditorHarness (const juce::MemoryBlock* state = nullptr, double sampleRate = 48000.0, int blockSize = 512);
    ~EditorHarness();

    TemplateProcessor& processor() { return *audio.processor; }
    TemplateProcessorEditor& editor() { return *view; }

    /** Destroys the editor and builds a new one for the same processor. */
    void reopen();

    /** The first component with this component ID, depth first under `root` (the editor when
        null), or nullptr. */
    juce::Component* find (const juce::String& componentId, juce::Component* root = nullptr);

    /** As find, cast to the control's type; fails the test when it is missing or of another type. */
    template <typename ComponentType>
    ComponentType& get (const juce::String& componentId, juce::Component* root = nullptr)
    {
        auto* typed = dynamic_cast<ComponentType*> (find (componentId, root));
        if (typed == nullptr)
        {
            ADD_FAILURE() << "no component \"" << componentId << "\" of the expected type";
            throw std::runtime_error ("missing component");
        }
        return *typed;
    }

    /** Sets a parameter from its own (not normalised) value, as a host's automation would. */
    void set (const juce::String& id, float value);

    /** The parameter's current value in its own range. */
    float get (const juce::String& id) const;

    /** Runs the message loop for `milliseconds`: timers, asynchronous updates and the
        attachments' deliveries of parameter changes. */
    static void pump (int milliseconds = 60);

    /** Runs the message loop until `done` holds, for at most `timeoutMilliseconds`; returns
        whether it held. The parameter tree writes values into its state on a timer that slows
        down to 500 ms when idle, so waits on the state use this rather than a fixed pump. */
    static bool pumpUntil (const std::function<bool()>& done, int timeoutMilliseconds = 3000);

    /** A mouse event of the main mouse source on `component` at its centre, as the component's
        listeners receive it. */
    static juce::MouseEvent mouseEventOn (juce::Component& component);

    /** Sends the mouse handlers of `listener` (a panel that listens to its controls) an enter,
        press, release or exit on `component`. */
    static void enter (juce::Component& listener, juce::Component& component);
    static void press (juce::Component& listener, juce::Component& component);
    static void release (juce::Component& listener, juce::Component& component);
    static void leave (juce::Component& listener, juce::Component& component);

    /** The footer's current message. */
    juce::String message() const { return audio.processor->messageEnvelop.message; }

    juce::File presetRoot;
    juce::File userPresets;
    juce::File systemPresets;
    ProcessorHarness audio;

private:
    void closeEditor();

    std::unique_ptr<TemplateProcessorEditor> view;
};
} // namespace KestraniTest
