#include "editor/TemplateProcessorEditor.h"

#include "processor/TemplateProcessor.h"
#include "lookandfeel/EmbeddedImages.h"

TemplateProcessorEditor::TemplateProcessorEditor (TemplateProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit),
      messageEnvelop (processorToEdit.messageEnvelop),
      templateProcessor (processorToEdit),
      valueTreeState (processorToEdit.valueTreeState),
      headerContainer (processorToEdit.presetManager, processorToEdit.valueTreeState, processorToEdit.messageEnvelop),
      componentModule (processorToEdit.valueTreeState, processorToEdit.messageEnvelop),
      footerContainer (processorToEdit.messageEnvelop)
{
    addAndMakeVisible (headerContainer);
    addAndMakeVisible (componentModule);
    addAndMakeVisible (footerContainer);

    getConstrainer()->setFixedAspectRatio (aspectRatio);

    // The stored size first, then the limits: JUCE re-applies the constrainer to it, so a size
    // outside the limits or off the ratio comes back within them.
    const auto [width, height] = [this]
    {
        const juce::ScopedLock lock (templateProcessor.stateLock);
        const auto lastSize = valueTreeState.state.getOrCreateChildWithName (lastSizeId, nullptr);
        return std::pair ((int) lastSize.getProperty (widthId, 409.5), (int) lastSize.getProperty (heightId, 416.0));
    }();
    setSize (width, height);
    setResizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    setResizable (true, true);

   #if JUCE_MAJOR_VERSION >= 8 && JUCE_LINUX
    if (processorToEdit.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
        nativeWindowSize = std::make_unique<Halvoren::NativeWindowSize> (*this);
   #endif
}

TemplateProcessorEditor::~TemplateProcessorEditor() = default;

void TemplateProcessorEditor::mouseExit (const juce::MouseEvent&)
{
    messageEnvelop.message = {};
}

void TemplateProcessorEditor::paint (juce::Graphics& g)
{
    // Decoded at every paint, as the other artwork is: nothing is cached.
    const auto background = Halvoren::EmbeddedImages::decode ("editorBackground_630x640");

    if (background.isValid())
        g.drawImage (background, getLocalBounds().toFloat(), juce::RectanglePlacement::centred);
}

bool TemplateProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    setMouseCursor (juce::MouseCursor());

    // The host may be saving or restoring the state (and with it the undo history) meanwhile.
    if (key == juce::KeyPress::createFromDescription ("ctrl + z"))
    {
        const juce::ScopedLock lock (templateProcessor.stateLock);
        templateProcessor.undoManager.undo();
        return true;
    }

    if (key == juce::KeyPress::createFromDescription ("ctrl + y"))
    {
        const juce::ScopedLock lock (templateProcessor.stateLock);
        templateProcessor.undoManager.redo();
        return true;
    }

    // Swallowed: JUCE reads this description as Control + Shift + M.
    return key == juce::KeyPress::createFromDescription ("ctrl + shft + c + m");
}

void TemplateProcessorEditor::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    const auto h = (float) H;

    const auto headerHeight = (int) (0.09375f * h);
    headerContainer.setBounds (0, 0, W, headerHeight);
    componentModule.setBounds (0, headerHeight, W, (int) (0.84375f * h));
    footerContainer.setBounds (0, juce::roundToInt (0.9375f * h), W, juce::roundToInt (0.0625f * h));

    // Not undoable: the window's size is no edit of the user's sound.
    const juce::ScopedLock lock (templateProcessor.stateLock);
    auto lastSize = valueTreeState.state.getOrCreateChildWithName (lastSizeId, nullptr);
    lastSize.setProperty (widthId, W, nullptr);
    lastSize.setProperty (heightId, H, nullptr);
}
