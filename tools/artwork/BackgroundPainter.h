#pragma once

#include "DrawingKit.h"

namespace Halvoren::Artwork
{
/**
    Paints the editor's window background and the three modulation backgrounds: panel plates,
    knob bodies, tick rings, modulation grooves, slider tracks, fields and lettering, each placed
    under the control that the editor puts there (see DesignLayout).
*/
class BackgroundPainter
{
public:
    explicit BackgroundPainter (const DrawingKit& kitToUse);

    /** The whole 630 x 640 window. */
    void editor (juce::Graphics& g) const;

    /** The 205 x 180 modulation backgrounds, one per source. */
    void adsr (juce::Graphics& g) const;
    void lfo (juce::Graphics& g) const;
    void follower (juce::Graphics& g) const;

private:
    struct ArcGeometry
    {
        juce::Point<float> centre;
        float innerRadius = 0.0f;
        float outerRadius = 0.0f;
        float thickness = 0.0f;
    };

    static ArcGeometry arcGeometry (juce::Rectangle<int> knob, juce::Rectangle<int> panel,
                                    float gridWidth, float expandX, float expandY);

    void header (juce::Graphics& g) const;
    void decimation (juce::Graphics& g) const;
    void formant (juce::Graphics& g) const;
    void filter (juce::Graphics& g) const;
    void modulationArea (juce::Graphics& g) const;
    void footer (juce::Graphics& g) const;

    void sectionPlate (juce::Graphics& g, juce::Rectangle<int> panel, juce::Colour light, juce::Colour mid,
                       juce::Colour deep) const;
    void sectionTitle (juce::Graphics& g, const juce::String& text, float left, float centreY, float ruleEnd) const;
    void caption (juce::Graphics& g, const juce::String& text, juce::Point<float> centre) const;

    /** The large knob an effect panel draws its modulation arcs around. */
    void mainKnob (juce::Graphics& g, juce::Rectangle<int> knob, const ArcGeometry& arcs, KnobFinish finish,
                   juce::Colour slot, const juce::String& text) const;

    /** A knob body with a tick ring and its label below; returns the label's centre. */
    juce::Point<float> knob (juce::Graphics& g, juce::Rectangle<int> bounds, KnobFinish finish, float bodyFactor,
                             juce::Colour ticks, const juce::String& text, juce::Colour textColour,
                             float textHeight, int tickCount = 11, bool compact = false) const;

    /** Frame, title bar and mode field shared by the three modulation backgrounds. */
    void modulationFrame (juce::Graphics& g, juce::Colour titleLight, juce::Colour titleDeep) const;

    const DrawingKit& kit;
};
} // namespace Halvoren::Artwork
