#pragma once

#include "ArtworkFonts.h"

#include <juce_graphics/juce_graphics.h>

namespace Halvoren::Artwork
{
/** The finish of a painted knob body: silver takes a dark pointer, graphite a light one. */
enum class KnobFinish
{
    silver,
    graphite
};

/**
    Drawing routines shared by the background and control-face painters: knob bodies, tick
    rings, modulation grooves, inset fields, panel plates, slider grooves and lettering.
    Angles follow JUCE's rotary convention: 0 is twelve o'clock, growing clockwise, and a knob's
    scale runs from 1.2 pi to 2.8 pi.
*/
class DrawingKit
{
public:
    explicit DrawingKit (const ArtworkFonts& fontsToUse);

    static constexpr float scaleStart = juce::MathConstants<float>::pi * 1.2f;
    static constexpr float scaleEnd = juce::MathConstants<float>::pi * 2.8f;

    static juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle);
    static juce::Rectangle<float> circle (juce::Point<float> centre, float radius);

    /** Knob body of the given outer radius, with its shadow, rim, face and highlights. */
    void knobBody (juce::Graphics& g, juce::Point<float> centre, float radius, KnobFinish finish) const;

    /** Tick marks along the knob's scale; the two end ticks and the centre tick are longer. */
    void tickRing (juce::Graphics& g, juce::Point<float> centre, float innerRadius, float outerRadius,
                   int count, juce::Colour colour, float thickness) const;

    /** Recessed slot along the knob's scale in which a modulation arc is drawn. */
    void scaleGroove (juce::Graphics& g, juce::Point<float> centre, float radius, float thickness,
                      juce::Colour slotColour) const;

    /** A recessed rounded field (combo-box wells, the preset name field). */
    void insetField (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius,
                     juce::Colour fill, float depth) const;

    /** A raised panel plate with a vertical gradient, a top highlight and an edge line. */
    void panelPlate (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius,
                     juce::Colour top, juce::Colour bottom) const;

    /** The slot of a linear slider: a narrow recessed groove between two points. */
    void sliderGroove (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to,
                       float thickness, juce::Colour slot) const;

    /** Capitals centred on a point, snapped to whole pixels for crisp edges. */
    void label (juce::Graphics& g, const juce::String& text, juce::Point<float> centre,
                float height, juce::Colour colour, float tracking = 0.06f, bool narrow = false) const;

    /** The same lettering with a one-pixel engraved shadow under it. */
    void engravedLabel (juce::Graphics& g, const juce::String& text, juce::Point<float> centre,
                        float height, juce::Colour colour, juce::Colour shadow,
                        float tracking = 0.06f, bool narrow = false) const;

    /** Width of a label as label() would draw it. */
    float labelWidth (const juce::String& text, float height, float tracking = 0.06f, bool narrow = false) const;

    /** Lettering fitted and centred into a box (button faces). */
    void fittedLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box,
                      juce::Colour colour, float tracking = 0.04f, bool narrow = false) const;

    const ArtworkFonts& fonts;

private:
    juce::GlyphArrangement arrange (const juce::String& text, float height, float tracking, bool narrow) const;
};
} // namespace Halvoren::Artwork
