/*
 * Defines the colour constants shared by the artwork painters. Each value is 0xAARRGGBB, so a
 * leading ff means fully opaque.
 */
#include "ArtworkPalette.h"

namespace Halvoren::Artwork
{
const juce::Colour ArtworkPalette::windowBase         { 0xff151519 };
const juce::Colour ArtworkPalette::modulationBody     { 0xff26262d };
const juce::Colour ArtworkPalette::modulationBodyDeep { 0xff1c1c22 };
const juce::Colour ArtworkPalette::footerTop          { 0xff1d1d23 };
const juce::Colour ArtworkPalette::footerBottom       { 0xff111114 };

const juce::Colour ArtworkPalette::headerTop          { 0xffe7e4df };
const juce::Colour ArtworkPalette::headerBottom       { 0xffcfcbc4 };
const juce::Colour ArtworkPalette::headerInk          { 0xff3a3840 };
const juce::Colour ArtworkPalette::presetField        { 0xfff8f7f4 };
const juce::Colour ArtworkPalette::stepperPlate       { 0xff2d2c33 };

// The section plates run from light at the top to mid, with deep laid over the lower half. The
// light and mid tones also colour the modulation title bars: decimator for the follower, formant
// for the LFO and filter for the ADSR. Changing a section hue therefore changes a modulation panel
// too.
const juce::Colour ArtworkPalette::decimatorLight     { 0xff7b45b8 };
const juce::Colour ArtworkPalette::decimatorMid       { 0xff5a2f92 };
const juce::Colour ArtworkPalette::decimatorDeep      { 0xff2c1550 };
const juce::Colour ArtworkPalette::formantLight       { 0xff4f86e6 };
const juce::Colour ArtworkPalette::formantMid         { 0xff2f5fc0 };
const juce::Colour ArtworkPalette::formantDeep        { 0xff142b63 };
const juce::Colour ArtworkPalette::filterLight        { 0xffef6f9f };
const juce::Colour ArtworkPalette::filterMid          { 0xffd0467e };
const juce::Colour ArtworkPalette::filterDeep         { 0xff5e1535 };

const juce::Colour ArtworkPalette::silverHigh         { 0xfff6f5f2 };
const juce::Colour ArtworkPalette::silverLow          { 0xffb4b3b8 };
const juce::Colour ArtworkPalette::graphiteHigh       { 0xff4a4a52 };
const juce::Colour ArtworkPalette::graphiteLow        { 0xff1d1d22 };
const juce::Colour ArtworkPalette::knobRim            { 0xff141417 };

// The one translucent colour here: alpha ee is 238 of 255, about 93 percent, so lettering picks up
// a little of the plate beneath. Code that wants it fainter should scale this alpha rather than
// replace it.
const juce::Colour ArtworkPalette::labelOnColour      { 0xeef7f4fb };
const juce::Colour ArtworkPalette::labelOnDark        { 0xffc9c8d0 };

const juce::Colour ArtworkPalette::lampGreen          { 0xff2fd15a };
const juce::Colour ArtworkPalette::lampGreenCore      { 0xffc8ffd2 };
const juce::Colour ArtworkPalette::lampPurple         { 0xffa23cf0 };
const juce::Colour ArtworkPalette::lampPurpleCore     { 0xfff0d2ff };
const juce::Colour ArtworkPalette::lampUnlit          { 0xff55555c };

const juce::Colour ArtworkPalette::pillGrey           { 0xff55555d };
const juce::Colour ArtworkPalette::pillGreyLight      { 0xff6c6c75 };
// The catalogue copies this colour and the next two into its paint closures when it is
// constructed.
const juce::Colour ArtworkPalette::pillPurple         { 0xff8a3fd6 };
const juce::Colour ArtworkPalette::pillBlue           { 0xff2f7be6 };
const juce::Colour ArtworkPalette::pillPinkRed        { 0xffe8365f };
const juce::Colour ArtworkPalette::pinkAccent         { 0xffff7fae };
} // namespace Halvoren::Artwork
