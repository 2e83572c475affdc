/*
 * Shows the shared message record's text by polling: a timer tick compares the label with the
 * record and copies the text across on a difference, so a writer of the record needs no link to
 * the footer. Leaving the footer empties the record, not the label, which follows at the next
 * tick.
 */
#include "editor/FooterContainerComponent.h"

namespace Halvoren
{
FooterContainerComponent::FooterContainerComponent (MessageEnvelop& record)
    : messageLabel ({}, {}), messageEnvelop (record)
{
    setBufferedToImage (true);
    startTimer (pollIntervalMs);
    addAndMakeVisible (messageLabel);
    messageLabel.setColour (juce::Label::textColourId, juce::Colour (textColour));
}

FooterContainerComponent::~FooterContainerComponent()
{
    // Members are destroyed before the Timer base, so the callbacks stop while the label still
    // exists.
    stopTimer();
}

void FooterContainerComponent::mouseExit (const juce::MouseEvent&)
{
    messageEnvelop.message = {};
}

// The int cast drops the fraction: a height of 27 gives 16.2 and so 16, and a height of 1 gives 0,
// which resized() raises to 0.1.
float FooterContainerComponent::getFontHeight (int footerHeight) noexcept
{
    return (float) (int) (0.6f * (float) footerHeight);
}

void FooterContainerComponent::resized()
{
    // JUCE 8 asserts on a 0 px font, which a footer under 2 px high would ask for.
    const auto height = juce::jmax (0.1f, getFontHeight (getHeight()));
   #if JUCE_MAJOR_VERSION >= 8
    messageLabel.setFont (juce::Font (juce::FontOptions (height, juce::Font::plain)));
   #else
    messageLabel.setFont (juce::Font (height, juce::Font::plain));
   #endif
    messageLabel.setBounds (2, 0, getWidth(), getHeight());
}

juce::String FooterContainerComponent::getShownText() const
{
    return messageLabel.getText();
}

void FooterContainerComponent::timerCallback()
{
    if (messageLabel.getText() == messageEnvelop.message)
        return;

    messageLabel.setText (messageEnvelop.message, juce::sendNotificationAsync);
    repaint();
}
} // namespace Halvoren
