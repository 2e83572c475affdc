/*
 * Builds a processor and its editor around temporary preset folders, and lets tests find controls,
 * send them mouse events and run the message loop. The order is fixed: folders first, then the
 * processor, then any saved state, then the editor; teardown goes the other way. The processor
 * must be told before its editor goes, so each teardown passes through closeEditor. Changes that
 * arrive by timer or asynchronous update are seen only after pump or pumpUntil.
 */
#include "support/EditorHarness.h"

namespace KestraniTest
{
namespace
{
// createTempFile only picks an unused name and creates nothing, so the root and both subfolders
// are made here.
juce::File makePresetRoot()
{
    auto root = juce::File::createTempFile ("kestrani-editor-presets");
    root.createDirectory();
    root.getChildFile ("user").createDirectory();
    root.getChildFile ("system").createDirectory();
    return root;
}
} // namespace

EditorHarness::EditorHarness (const juce::MemoryBlock* state, double sampleRate, int blockSize)
    : presetRoot (makePresetRoot()),
      userPresets (presetRoot.getChildFile ("user")),
      systemPresets (presetRoot.getChildFile ("system")),
      audio (sampleRate, blockSize)
{
    // The folders are set before the restore and before the editor is built, so both already work
    // with the temporary ones.
    audio.processor->presetManager.setPresetFolders (userPresets, systemPresets);

    if (state != nullptr)
        audio.processor->setStateInformation (state->getData(), (int) state->getSize());

    view.reset (dynamic_cast<TemplateProcessorEditor*> (audio.processor->createEditorIfNeeded()));
}

EditorHarness::~EditorHarness()
{
    // The editor refers to the processor, so it goes first; the folders go last, once no processor
    // is left to use them.
    closeEditor();
    audio.processor.reset();
    presetRoot.deleteRecursively();
}

void EditorHarness::reopen()
{
    closeEditor();
    view.reset (dynamic_cast<TemplateProcessorEditor*> (audio.processor->createEditorIfNeeded()));
}

void EditorHarness::closeEditor()
{
    // As a host's wrapper does: the processor forgets its editor before the editor goes. JUCE 8
    // keeps a plain pointer to it, and createEditorIfNeeded gives nothing while one is held.
    if (view != nullptr)
        audio.processor->editorBeingDeleted (view.get());
    view.reset();
}

// A child is tested before its own descendants, and its whole subtree before its next sibling, so
// with duplicate IDs the first in that order wins. The root itself is never matched.
juce::Component* EditorHarness::find (const juce::String& componentId, juce::Component* root)
{
    if (root == nullptr)
        root = view.get();

    for (auto* child : root->getChildren())
    {
        if (child->getComponentID() == componentId)
            return child;

        if (auto* found = find (componentId, child))
            return found;
    }

    return nullptr;
}

void EditorHarness::set (const juce::String& id, float value)
{
    audio.set (id, value);
}

float EditorHarness::get (const juce::String& id) const
{
    return audio.get (id);
}

void EditorHarness::pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool EditorHarness::pumpUntil (const std::function<bool()>& done, int timeoutMilliseconds)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
    // The condition is tested before the clock: one that already holds returns without pumping,
    // and one that comes true during the last 10 ms slice still counts.
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;
        pump (10);
    }
    return true;
}

juce::MouseEvent EditorHarness::mouseEventOn (juce::Component& component)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    // The component is passed as both event and original component, so a listening panel can tell
    // which control was touched. The press position equals the current one, with one click and no
    // drag.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre, juce::ModifierKeys(),
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, centre, now, 1, false);
}

// These four call the listener's handler directly, so the control's own mouse handling does not
// run.
void EditorHarness::enter (juce::Component& listener, juce::Component& component) { listener.mouseEnter (mouseEventOn (component)); }
void EditorHarness::press (juce::Component& listener, juce::Component& component) { listener.mouseDown (mouseEventOn (component)); }
void EditorHarness::release (juce::Component& listener, juce::Component& component) { listener.mouseUp (mouseEventOn (component)); }
void EditorHarness::leave (juce::Component& listener, juce::Component& component) { listener.mouseExit (mouseEventOn (component)); }
} // namespace KestraniTest
