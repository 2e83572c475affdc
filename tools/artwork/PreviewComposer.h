#pragma once

#include "ArtworkCatalogue.h"

namespace Halvoren::Artwork
{
/**
    Development aid: composes the painted images the way the editor shows them (background,
    pointers, thumbs and faces at their controls' bounds, sample modulation arcs), and a contact
    sheet of the whole set, so that alignment and states can be checked by eye.
*/
class PreviewComposer
{
public:
    explicit PreviewComposer (const ArtworkCatalogue& catalogueToUse);

    /** The editor at the design size times scale; sources are 0 ADSR, 1 LFO, 2 follower. */
    juce::Image editorMock (int scale, int sourceA, int sourceB, bool alternateStates) const;

    /** Every image of the set on a neutral ground, each enlarged by the given factor. */
    juce::Image contactSheet (int scale) const;

    /** A region of an image blown up with nearest-neighbour sampling, to inspect single pixels. */
    static juce::Image zoomed (const juce::Image& source, juce::Rectangle<int> area, int factor);

private:
    juce::Image image (const juce::String& name) const;

    void pointer (juce::Graphics& g, juce::Rectangle<int> bounds, int style, float widthFactor, float position) const;
    void face (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& name) const;
    void horizontalThumb (juce::Graphics& g, juce::Rectangle<int> bounds, float value) const;
    void verticalThumb (juce::Graphics& g, juce::Rectangle<int> bounds, float value) const;
    void arcs (juce::Graphics& g, juce::Point<float> centre, float rA, float rB, float thickness, float position,
               float amountA, float amountB, float modA, float modB, juce::Colour colour) const;
    void modulationPanel (juce::Graphics& g, juce::Rectangle<int> bounds, int source, bool alternateStates) const;

    const ArtworkCatalogue& catalogue;
};
} // namespace Halvoren::Artwork
