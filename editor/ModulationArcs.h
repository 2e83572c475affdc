#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace Halvoren
{
/**
    The four arcs an effect panel draws around its main knob: for each slot a white range arc
    (amount x the whole scale, from the knob's angle) and, over it on the same radius, a
    coloured live arc (amount x the slot's published value). Angles are JUCE's: 0 at twelve
    o'clock, clockwise; the knob's scale runs from 1.2 pi to 2.8 pi.
*/
class ModulationArcs
{
public:
    /** Scale start and span, in the single-precision constants the knob pointers use. */
    static constexpr float scaleStart = 3.76991f;
    static constexpr float scaleSpan = 5.02655f;
    static constexpr float scaleEnd = 8.79646f;

    /** A panel's constants. */
    struct Style
    {
        juce::Rectangle<float> knobFractions;   // the main knob on the panel's grid
        float expandX, expandY;                 // the box's expansion, fractions of W and H
        float gridWidth;                        // the stroke is W / gridWidth * 5 thick
        juce::Colour liveColour;
        bool liveArcsStayInRange;               // the decimation panel clamps its live arcs to the range arcs
    };

    /** One arc: from `start` to `end` on a circle of `radius`. */
    struct Arc
    {
        float radius;
        float end;
        juce::Colour colour;
    };

    /** Everything one paint draws. */
    struct Geometry
    {
        float centreX, centreY;
        float thickness;
        float start;                // the knob's angle
        std::array<Arc, 4> arcs;    // A range, A live, B range, B live: the draw order
    };

    /** The arcs for a panel of W x H, its knob at position p (0..1 on its scale), amounts a and
        b (-1..1) and published values mA and mB. */
    static Geometry compute (const Style& style, int W, int H, float p, double a, double b, float mA, float mB) noexcept;

    /** Draws the arcs in their order, each a new path stroked with mitered joints and butt ends. */
    static void draw (juce::Graphics& g, const Geometry& geometry);
};
} // namespace Halvoren
