#include "editor/FooterContainerComponent.h"

#include <gtest/gtest.h>

namespace
{
/** Stands in for the footer's image buffer and counts what would be redrawn. */
struct CountingCache : juce::CachedComponentImage
{
    int invalidations = 0;
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++invalidations; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { ++invalidations; return true; }
    void releaseResources() override {}
};

void pump (int milliseconds)
{
    // Waits by dispatching messages; a plain sleep would hold up the message thread and the
    // polling with it.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::Label& labelOf (Halvoren::FooterContainerComponent& footer)
{
    return *dynamic_cast<juce::Label*> (footer.getChildComponent (0));
}
} // namespace

TEST (Footer, ShowsTheMessageWithinOneTickAndRedrawsOnlyWhenItChanges)
{
    // Declared before the footer, so it is destroyed after the footer that reads it.
    Halvoren::MessageEnvelop record;
    Halvoren::FooterContainerComponent footer (record);
    footer.setBounds (0, 600, 630, 40);
    footer.setVisible (true);
    EXPECT_TRUE (footer.getShownText().isEmpty());

    // The footer takes ownership, so there is no delete here, and the pointer is good only while
    // the footer lives.
    auto* cache = new CountingCache();
    footer.setCachedComponentImage (cache);

    record.message = "Adjust the cutoff of the filter.";
    pump (Halvoren::FooterContainerComponent::pollIntervalMs + 40);
    EXPECT_EQ (footer.getShownText(), "Adjust the cutoff of the filter.");
    EXPECT_GT (cache->invalidations, 0);

    cache->invalidations = 0;
    // Four intervals with an unchanged message must cause no redraw at all.
    pump (4 * Halvoren::FooterContainerComponent::pollIntervalMs);
    EXPECT_EQ (cache->invalidations, 0);

    record.message = {};
    pump (Halvoren::FooterContainerComponent::pollIntervalMs + 40);
    EXPECT_TRUE (footer.getShownText().isEmpty());
    EXPECT_GT (cache->invalidations, 0);
}

TEST (Footer, LabelStyleAndFontFollowTheHeight)
{
    Halvoren::MessageEnvelop record;
    Halvoren::FooterContainerComponent footer (record);
    auto& label = labelOf (footer);
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xbfffffffu));
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_FALSE (label.isEditable());

    struct Case { int width, height; float font; };
    // The font is 0.6 of the height cut to a whole number: 26 x 0.6 = 15.6 gives 15.
    const Case cases[] = { { 630, 40, 24.0f }, { 315, 20, 12.0f }, { 409, 26, 15.0f }, { 1890, 120, 72.0f } };
    for (const auto& c : cases)
    {
        footer.setSize (c.width, c.height);
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), c.font) << c.height;
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (2, 0, c.width, c.height));
    }

    EXPECT_NE (footer.getCachedComponentImage(), nullptr) << "buffered to an image";
}
