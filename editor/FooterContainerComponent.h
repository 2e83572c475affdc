#pragma once

#include "engine/MessageEnvelop.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Halvoren
{
/**
    The window's bottom row: one line showing the record's message. A 50 ms timer copies the
    message into the label and repaints only when the text changed; leaving the footer clears
    the message. The footer paints nothing itself: the window's background shows the strip.

    Message thread only.
*/
class FooterContainerComponent : public juce::Component, private juce::Timer
{
public:
    explicit FooterContainerComponent (MessageEnvelop& record);
    ~FooterContainerComponent() override;

    void mouseExit (const juce::MouseEvent& event) override;
    void resized() override;

    /** The label's text: what the footer shows. */
    juce::String getShownText() const;

    static constexpr int pollIntervalMs = 50;
    static constexpr juce::uint32 textColour = 0xbfffffff;

    /** The label's font height for a footer of height H: trunc (0.6 x H) in single precision. */
    static float getFontHeight (int footerHeight) noexcept;

private:
    void timerCallback() override;

    juce::Label messageLabel;
    MessageEnvelop& messageEnvelop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FooterContainerComponent)
};
} // namespace Halvoren
