#pragma once

#include "editor/ComponentModule.h"
#include "editor/FooterContainerComponent.h"
#include "editor/HeaderContainer.h"
#include "editor/NativeWindowSize.h"

#include <juce_audio_processors/juce_audio_processors.h>

class TemplateProcessor;

/**
    The plug-in's window: the background art behind three rows (header, middle section,
    footer), resizable at the fixed ratio 630 : 640 within 315 x 320 to 1890 x 1920. Its size is
    kept in the state tree's "lastSize" child, so it returns with the project and travels with
    presets; "ctrl + z" and "ctrl + y" undo and redo parameter changes.

    Closing it needs nothing of its own: each panel closes its open pop-ups and detaches its
    controls before its look-and-feel objects go.

    Message thread only.
*/
class TemplateProcessorEditor : public juce::AudioProcessorEditor, public juce::DragAndDropContainer
{
public:
    explicit TemplateProcessorEditor (TemplateProcessor& processorToEdit);
    ~TemplateProcessorEditor() override;

    void mouseExit (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    static constexpr int designWidth = 630;
    static constexpr int designHeight = 640;
    static constexpr double aspectRatio = 630.0 / 640.0;
    static constexpr int minimumWidth = 315;
    static constexpr int minimumHeight = 320;
    static constexpr int maximumWidth = 1890;
    static constexpr int maximumHeight = 1920;

    static inline const juce::Identifier lastSizeId { "lastSize" };
    static inline const juce::Identifier widthId { "width" };
    static inline const juce::Identifier heightId { "height" };

    Halvoren::MessageEnvelop& messageEnvelop;
    TemplateProcessor& templateProcessor;
    juce::AudioProcessorValueTreeState& valueTreeState;
    Halvoren::HeaderContainer headerContainer;
    Halvoren::ComponentModule componentModule;
    Halvoren::FooterContainerComponent footerContainer;

private:
    // Only in the Standalone under JUCE 8 on Linux (see NativeWindowSize).
    std::unique_ptr<Halvoren::NativeWindowSize> nativeWindowSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemplateProcessorEditor)
};
