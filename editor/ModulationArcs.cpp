/*
 * Turns a knob position, two amounts and two live values into arc angles and radii, then strokes
 * them. compute does the arithmetic without a graphics context, and draw replays the result in
 * array order.
 */
#include "editor/ModulationArcs.h"

#include "editor/DesignGrid.h"

namespace Halvoren
{
namespace
{
constexpr juce::uint32 rangeColour = 0xffffffff;

// With the knob at mid-scale, start is about 6.283: an amount of 0.25 adds 1.257 and ends at
// 7.540, while 0.75 would reach 10.053 and stops at scaleEnd.
float rangeEnd (float start, double amount) noexcept
{
    const auto a = juce::jlimit (-1.0f, 1.0f, (float) amount);
    return juce::jlimit (ModulationArcs::scaleStart, ModulationArcs::scaleEnd, start + a * ModulationArcs::scaleSpan);
}

float liveEnd (const ModulationArcs::Style& style, float start, float range, double amount, float value) noexcept
{
    const auto x = (float) juce::jlimit (-1.0, 1.0, amount * (double) value);
    const auto raw = start + x * ModulationArcs::scaleSpan;

    // A negative amount puts the range end before the start, so the two are sorted to give jlimit
    // a lower bound that does not exceed the upper.
    if (style.liveArcsStayInRange)
        return juce::jlimit (juce::jmin (start, range), juce::jmax (start, range), raw);

    return juce::jlimit (ModulationArcs::scaleStart, ModulationArcs::scaleEnd, raw);
}
} // namespace

ModulationArcs::Geometry ModulationArcs::compute (const Style& style, int W, int H, float p, double a, double b,
                                                  float mA, float mB) noexcept
{
    const auto knob = DesignGrid::placeFractions (style.knobFractions, W, H);
    const auto ex = juce::roundToInt (style.expandX * (float) W);
    const auto ey = juce::roundToInt (style.expandY * (float) H);
    const auto box = knob.expanded (ex, ey);
    const auto boxHeight = (double) box.getHeight();

    Geometry geometry {};
    geometry.centreX = (float) box.getX() + 0.5f * (float) box.getWidth();
    geometry.centreY = (float) box.getY() + 0.5f * (float) box.getHeight();
    // Five grid units: a panel 450 px wide on a 225 grid gets a 10 px stroke.
    geometry.thickness = (float) W / style.gridWidth * 5.0f;
    geometry.start = scaleStart + scaleSpan * p;

    // Both radii follow the box's height alone, so the arcs stay circular. A box 200 px high gives
    // 93.5 and 107.5, the second reaching beyond the box.
    const auto rA = (float) (0.4675 * boxHeight);
    const auto rB = (float) (0.5375 * boxHeight);
    const auto e1 = rangeEnd (geometry.start, a);
    const auto e3 = rangeEnd (geometry.start, b);

    geometry.arcs = { Arc { rA, e1, juce::Colour (rangeColour) },
                      Arc { rA, liveEnd (style, geometry.start, e1, a, mA), style.liveColour },
                      Arc { rB, e3, juce::Colour (rangeColour) },
                      Arc { rB, liveEnd (style, geometry.start, e3, b, mB), style.liveColour } };
    return geometry;
}

void ModulationArcs::draw (juce::Graphics& g, const Geometry& geometry)
{
    const juce::PathStrokeType stroke (geometry.thickness);

    for (const auto& arc : geometry.arcs)
    {
        juce::Path path;
        // An end below the start, from a negative amount, makes the arc run anticlockwise.
        path.addCentredArc (geometry.centreX, geometry.centreY, arc.radius, arc.radius, 0.0f,
                            geometry.start, arc.end, true);
        g.setColour (arc.colour);
        g.strokePath (path, stroke, juce::AffineTransform());
    }
}
} // namespace Halvoren
