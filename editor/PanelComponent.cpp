/*
 * Wires controls to parameters, help text and drawing, and undoes that in a fixed order. The
 * set-up helpers go through registerControl, which makes the panel listen to the control's mouse;
 * enter, press and release then reach updateHelpMessage, which looks up the component ID in
 * helpTable and writes the sentence into the shared message record. Controls and attachments stay
 * owned by the derived panel, while the lists here hold only pointers and references, so
 * releaseControls has to run before the derived members are destroyed.
 */
#include "editor/PanelComponent.h"

#include "editor/StepArrows.h"

namespace Halvoren
{
PanelComponent::PanelComponent (MessageEnvelop& record, bool clearsOnExit)
    : messageEnvelop (record), clearsOnMouseExit (clearsOnExit)
{
}

PanelComponent::~PanelComponent()
{
    // A panel that forgot releaseControls in its own destructor has already lost its members.
    jassert (released || controls.empty());
}

void PanelComponent::mouseEnter (const juce::MouseEvent& event) { updateHelpMessage (event); }
void PanelComponent::mouseDown (const juce::MouseEvent& event) { updateHelpMessage (event); }
void PanelComponent::mouseUp (const juce::MouseEvent& event) { updateHelpMessage (event); }

void PanelComponent::mouseExit (const juce::MouseEvent&)
{
    if (clearsOnMouseExit)
        writeMessage ({});
}

// The pointer leads into the table itself, so it holds only while the table is left unchanged.
const juce::String* PanelComponent::findHelp (const HelpTable& table, const juce::String& componentId) noexcept
{
    for (const auto& entry : table)
        if (entry.componentId == componentId)
            return &entry.sentence;

    return nullptr;
}

void PanelComponent::updateHelpMessage (const juce::MouseEvent& event)
{
    if (event.eventComponent == nullptr)
        return;

    // With nested listening the event's component can be a child inside the control, and that
    // child's own ID is the one looked up.
    if (const auto* sentence = findHelp (helpTable, event.eventComponent->getComponentID()))
        writeMessage (*sentence);
}

void PanelComponent::writeMessage (const juce::String& text)
{
    messageEnvelop.message = text;
}

void PanelComponent::registerControl (juce::Component& control, bool listenToNested)
{
    addAndMakeVisible (control);
    control.addMouseListener (this, listenToNested);
    controls.push_back (&control);
}

void PanelComponent::addControl (juce::Component& control)
{
    controls.push_back (&control);
}

void PanelComponent::setUpSlider (juce::Slider& slider, juce::AudioProcessorValueTreeState& tree,
                                  const juce::String& parameterId, const juce::String& componentId,
                                  juce::LookAndFeel& controlLookAndFeel, std::unique_ptr<SliderAttachment>& attachment,
                                  std::function<void()> onValueChange, juce::Slider::SliderStyle style,
                                  bool listenToNested)
{
    registerControl (slider, listenToNested);
    slider.setSliderStyle (style);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    attachment = std::make_unique<SliderAttachment> (tree, parameterId, slider);
    // Keeps a reference to the caller's unique_ptr, so that pointer must stay in place until
    // releaseControls.
    addAttachment (attachment);
    slider.setLookAndFeel (&controlLookAndFeel);
    slider.setComponentID (componentId);
    slider.onValueChange = std::move (onValueChange);
}

void PanelComponent::setUpButton (juce::TextButton& button, juce::AudioProcessorValueTreeState& tree,
                                  const juce::String& parameterId, const juce::String& componentId,
                                  const juce::String& text, juce::LookAndFeel& controlLookAndFeel,
                                  std::unique_ptr<ButtonAttachment>& attachment)
{
    registerControl (button, true);
    button.setButtonText (text);
    attachment = std::make_unique<ButtonAttachment> (tree, parameterId, button);
    addAttachment (attachment);
    // The attachment reads the toggle state on a click, so without this a click would not change
    // the parameter.
    button.setClickingTogglesState (true);
    button.setToggleable (true);
    button.setLookAndFeel (&controlLookAndFeel);
    button.setComponentID (componentId);
}

void PanelComponent::setUpComboBox (juce::ComboBox& box, juce::AudioProcessorValueTreeState& tree,
                                    const juce::String& parameterId, const juce::String& componentId,
                                    const juce::StringArray& items, juce::LookAndFeel& controlLookAndFeel,
                                    std::unique_ptr<ComboBoxAttachment>& attachment, bool listenToNested)
{
    registerControl (box, listenToNested);
    // Items come before the attachment, which spreads the parameter's 0 to 1 range over the item
    // count: with three items, 0.5 gives index 1, id 2.
    box.addItemList (items, 1);
    attachment = std::make_unique<ComboBoxAttachment> (tree, parameterId, box);
    addAttachment (attachment);
    box.setLookAndFeel (&controlLookAndFeel);
    box.setComponentID (componentId);
}

void PanelComponent::setUpArrow (juce::TextButton& button, const juce::String& componentId,
                                 juce::LookAndFeel& controlLookAndFeel, juce::ComboBox& box)
{
    registerControl (button, true);
    button.setButtonText (componentId);
    button.setClickingTogglesState (true);
    button.setToggleable (true);
    button.setLookAndFeel (&controlLookAndFeel);
    button.setComponentID (componentId);

    // Compared once at set-up; an ID other than "LEFT" steps right. The box is captured by
    // reference and must outlive the button's clicks.
    const bool left = componentId == "LEFT";
    button.onClick = [&box, left]
    {
        if (left)
            StepArrows::stepLeft (box);
        else
            StepArrows::stepRight (box);
    };
}

void PanelComponent::releaseControls()
{
    if (released)
        return;

    // Set before the work, so a repeated call does nothing; the lists are not emptied, and the
    // base destructor checks this flag.
    released = true;

    // An open pop-up draws with its box's look-and-feel: close it before that object goes.
    for (auto* control : controls)
        if (auto* box = dynamic_cast<juce::ComboBox*> (control); box != nullptr && box->isPopupActive())
            box->hidePopup();

    for (auto& release : releasers)
        release();

    // The control falls back to an inherited or default look; JUCE asserts if a look-and-feel is
    // destroyed while a component still uses it.
    for (auto* control : controls)
        control->setLookAndFeel (nullptr);
}
} // namespace Halvoren
