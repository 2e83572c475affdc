#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Halvoren::Artwork
{
/**
    The colours of the plug-in's artwork, in one place so that the backgrounds and the control
    faces agree. Each section has a light, a mid and a deep tone of its hue; the modulation area,
    the footer and the header have neutral tones of their own.
*/
struct ArtworkPalette
{
    // Window frame: the dark base behind the panels, the modulation area and the footer.
    static const juce::Colour windowBase;
    static const juce::Colour modulationBody;
    static const juce::Colour modulationBodyDeep;
    static const juce::Colour footerTop;
    static const juce::Colour footerBottom;

    // Header plate: warm light grey, with the preset field nearly white.
    static const juce::Colour headerTop;
    static const juce::Colour headerBottom;
    static const juce::Colour headerInk;
    static const juce::Colour presetField;
    static const juce::Colour stepperPlate;

    // Section hues.
    static const juce::Colour decimatorLight;
    static const juce::Colour decimatorMid;
    static const juce::Colour decimatorDeep;
    static const juce::Colour formantLight;
    static const juce::Colour formantMid;
    static const juce::Colour formantDeep;
    static const juce::Colour filterLight;
    static const juce::Colour filterMid;
    static const juce::Colour filterDeep;

    // Knob bodies.
    static const juce::Colour silverHigh;
    static const juce::Colour silverLow;
    static const juce::Colour graphiteHigh;
    static const juce::Colour graphiteLow;
    static const juce::Colour knobRim;

    // Lettering.
    static const juce::Colour labelOnColour;
    static const juce::Colour labelOnDark;

    // Lamps.
    static const juce::Colour lampGreen;
    static const juce::Colour lampGreenCore;
    static const juce::Colour lampPurple;
    static const juce::Colour lampPurpleCore;
    static const juce::Colour lampUnlit;

    // Toggle pills.
    static const juce::Colour pillGrey;
    static const juce::Colour pillGreyLight;
    static const juce::Colour pillPurple;
    static const juce::Colour pillBlue;
    static const juce::Colour pillPinkRed;
    static const juce::Colour pinkAccent;
};
} // namespace Halvoren::Artwork
