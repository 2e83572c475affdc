#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Halvoren
{
/** A rectangle on a design grid, in design pixels (or, where a panel places its controls by
    fractions of its own size, in those fractions). A plain aggregate so that tables of them
    can be constexpr. */
struct DesignRectangle
{
    float x, y, w, h;
};

/**
    A design grid in design pixels. A child's place on it is kept as four single-precision
    fractions of the grid's width and height, and laid out on a component of any size as
    (roundToInt (fx * W), roundToInt (fy * H), roundToInt (fw * W), roundToInt (fh * H)),
    products in single precision, halves to even.
*/
class DesignGrid
{
public:
    constexpr DesignGrid (float designWidth, float designHeight) noexcept
        : width (designWidth), height (designHeight) {}

    /** The fractions of a design rectangle, each a single-precision quotient. */
    juce::Rectangle<float> fractionsOf (float x, float y, float w, float h) const noexcept;

    /** Places a design rectangle on a component of size W x H. */
    juce::Rectangle<int> place (float x, float y, float w, float h, int W, int H) const noexcept;

    /** Places a design rectangle on the component's current size. */
    juce::Rectangle<int> place (float x, float y, float w, float h, const juce::Component& c) const noexcept;

    /** Places a design rectangle on a component of size W x H. */
    juce::Rectangle<int> place (const DesignRectangle& r, int W, int H) const noexcept { return place (r.x, r.y, r.w, r.h, W, H); }

    /** Places a design rectangle on the component's current size. */
    juce::Rectangle<int> place (const DesignRectangle& r, const juce::Component& c) const noexcept { return place (r.x, r.y, r.w, r.h, c); }

    /** The fractions of a design rectangle, each a single-precision quotient. */
    juce::Rectangle<float> fractionsOf (const DesignRectangle& r) const noexcept { return fractionsOf (r.x, r.y, r.w, r.h); }

    /** Places fractions on a component of size W x H. */
    static juce::Rectangle<int> placeFractions (juce::Rectangle<float> fractions, int W, int H) noexcept;

    /** rect.reduced (roundToInt (fx * W), roundToInt (fy * H)): the single-precision products
        rounded as the layout rounds; width and height never below 0. */
    static juce::Rectangle<int> reduced (juce::Rectangle<int> rect, float fx, float fy, int W, int H) noexcept;

    float width;
    float height;
};
} // namespace Halvoren
