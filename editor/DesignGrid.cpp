/*
 * Turns design-pixel rectangles into whole-pixel bounds. The place overloads divide by the grid
 * size and end in placeFractions, which multiplies by the target size and rounds.
 */
#include "editor/DesignGrid.h"


namespace Halvoren
{
juce::Rectangle<float> DesignGrid::fractionsOf (float x, float y, float w, float h) const noexcept
{
    return { x / width, y / height, w / width, h / height };
}

juce::Rectangle<int> DesignGrid::place (float x, float y, float w, float h, int W, int H) const noexcept
{
    return placeFractions (fractionsOf (x, y, w, h), W, H);
}

juce::Rectangle<int> DesignGrid::place (float x, float y, float w, float h, const juce::Component& c) const noexcept
{
    return place (x, y, w, h, c.getWidth(), c.getHeight());
}

juce::Rectangle<int> DesignGrid::placeFractions (juce::Rectangle<float> f, int W, int H) noexcept
{
    const auto fw = (float) W;
    const auto fh = (float) H;
    // Position and size are rounded separately, so the right edge may differ from the rounded
    // design edge. An x of 69 on a 225-wide grid becomes 138 at W = 450.
    return { juce::roundToInt (f.getX() * fw), juce::roundToInt (f.getY() * fh),
             juce::roundToInt (f.getWidth() * fw), juce::roundToInt (f.getHeight() * fh) };
}

juce::Rectangle<int> DesignGrid::reduced (juce::Rectangle<int> rect, float fx, float fy, int W, int H) noexcept
{
    return rect.reduced (juce::roundToInt ((float) W * fx), juce::roundToInt ((float) H * fy));
}
} // namespace Halvoren
