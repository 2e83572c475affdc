#pragma once

#include "DrawingKit.h"

namespace Halvoren::Artwork
{
/** Mouse state a face is painted for: resting, mouse over, or pressed. */
enum class FaceState
{
    idle,
    over,
    down
};

/** The logo's four looks. */
enum class LogoLook
{
    off,
    on,
    over,
    down
};

/**
    Paints the small images the controls draw over the background: the rotary pointers, the
    linear thumb and every button face. Each routine fills a w x h image; the controls stretch
    the image to their bounds, so the art is laid out in the image's own proportions.
*/
class ControlFacePainter
{
public:
    explicit ControlFacePainter (const DrawingKit& kitToUse);

    /** Capsule bar filling the image height; its lower end sits on the knob's centre. */
    void rotaryPointer (juce::Graphics& g, int w, int h, int style) const;
    void linearThumb (juce::Graphics& g, int w, int h) const;

    void saveButton (juce::Graphics& g, int w, int h, FaceState state) const;
    void stepArrow (juce::Graphics& g, int w, int h, bool pointsUp, bool over) const;
    void logo (juce::Graphics& g, int w, int h, LogoLook look) const;
    void bypassLamp (juce::Graphics& g, int w, int h, bool bypassed, bool pressed) const;
    void dcLamp (juce::Graphics& g, int w, int h, bool on, bool active) const;
    void smallArrow (juce::Graphics& g, int w, int h, bool pointsLeft, bool darkSet, FaceState state) const;
    void filterMode (juce::Graphics& g, int w, int h, bool highPass, FaceState state) const;
    /** The raised (or, pressed, sunken) body shared by the pill and square toggles. */
    void toggleBody (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour onColour,
                     bool on, FaceState state) const;
    void pillToggle (juce::Graphics& g, int w, int h, const juce::String& text, juce::Colour onColour,
                     bool on, FaceState state) const;
    void softClip (juce::Graphics& g, int w, int h, bool on, bool over) const;
    void squareToggle (juce::Graphics& g, int w, int h, const juce::String& text, juce::Colour onColour,
                       bool on, FaceState state) const;

private:
    void lampBezel (juce::Graphics& g, juce::Point<float> centre, float outer, float lens, bool pressed) const;
    static juce::Path splashOutline (juce::Point<float> centre, float radius, int seed);
    static juce::Path smoothClosedCurve (const juce::Array<juce::Point<float>>& points);

    const DrawingKit& kit;
};
} // namespace Halvoren::Artwork
