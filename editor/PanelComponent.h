#pragma once

#include "engine/MessageEnvelop.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

namespace Halvoren
{
/**
    What every panel of the editor does the same way: the help sentences written on mouse
    enter, press and release, the line cleared on mouse exit, and the set-up and tear-down of
    its controls. A panel gives its help table and its control table; the set-up helpers bind
    a control to its parameter, make the panel its mouse listener, give it its look-and-feel
    and component ID, and remember how to detach it again.

    Message thread only.
*/
class PanelComponent : public juce::Component
{
public:
    /** One help sentence, written when the component under the mouse has this component ID. */
    struct HelpEntry
    {
        juce::String componentId;
        juce::String sentence;
    };

    using HelpTable = std::vector<HelpEntry>;

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    /** `clearsOnMouseExit` false keeps a help sentence after the mouse leaves the panel. */
    explicit PanelComponent (MessageEnvelop& record, bool clearsOnMouseExit = true);
    ~PanelComponent() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    /** Writes the sentence of the first help entry whose ID equals (case-sensitive) the component
        ID of the event's component; no match leaves the message as it was. */
    virtual void updateHelpMessage (const juce::MouseEvent& event);

    /** The help table, in the order it is searched. */
    const HelpTable& getHelpTable() const noexcept { return helpTable; }

    /** The sentence for a component ID, or nullptr when the table has none. */
    static const juce::String* findHelp (const HelpTable& table, const juce::String& componentId) noexcept;

protected:
    /** Replaces the footer's text. */
    void writeMessage (const juce::String& text);

    /** A knob or fader: visible child, the panel as mouse listener (with nested children unless
        `listenToNested` is false), the style, no text box, the attachment (which gives it the
        parameter's range and value), the look-and-feel, the component ID, then `onValueChange`,
        so building the panel writes no value text. */
    void setUpSlider (juce::Slider& slider, juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId,
                      const juce::String& componentId, juce::LookAndFeel& lookAndFeel,
                      std::unique_ptr<SliderAttachment>& attachment, std::function<void()> onValueChange = {},
                      juce::Slider::SliderStyle style = juce::Slider::RotaryHorizontalVerticalDrag,
                      bool listenToNested = true);

    /** A bound toggle button: visible child, mouse listener, its text, the attachment, clicking
        toggles its state, the look-and-feel and the component ID. */
    void setUpButton (juce::TextButton& button, juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId,
                      const juce::String& componentId, const juce::String& text, juce::LookAndFeel& lookAndFeel,
                      std::unique_ptr<ButtonAttachment>& attachment);

    /** A bound combo box: visible child, mouse listener, its items with ids 1..N, the attachment,
        the look-and-feel and the component ID. */
    void setUpComboBox (juce::ComboBox& box, juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId,
                        const juce::String& componentId, const juce::StringArray& items, juce::LookAndFeel& lookAndFeel,
                        std::unique_ptr<ComboBoxAttachment>& attachment, bool listenToNested = true);

    /** A step arrow ("LEFT" or "RIGHT") beside a combo box: not bound; each click steps the box
        with an asynchronous notification. */
    void setUpArrow (juce::TextButton& button, const juce::String& componentId, juce::LookAndFeel& lookAndFeel,
                     juce::ComboBox& box);

    /** Remembers a control set up by hand, so releaseControls detaches its look-and-feel. */
    void addControl (juce::Component& control);

    /** Remembers an attachment made by hand, so releaseControls resets it. */
    template <typename Attachment>
    void addAttachment (std::unique_ptr<Attachment>& attachment)
    {
        releasers.push_back ([&attachment] { attachment.reset(); });
    }

    /** Closes any open pop-up of the panel's combo boxes, resets every attachment and clears
        every control's look-and-feel. Each panel calls it first in its destructor, while its
        controls, attachments and look-and-feel objects all still exist. */
    void releaseControls();

    MessageEnvelop& messageEnvelop;
    HelpTable helpTable;

private:
    void registerControl (juce::Component& control, bool listenToNested);

    const bool clearsOnMouseExit;
    std::vector<juce::Component*> controls;
    std::vector<std::function<void()>> releasers;
    bool released = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelComponent)
};
} // namespace Halvoren
