#pragma once

#include "editor/DesignRectangles.h"

#include <juce_graphics/juce_graphics.h>

namespace Halvoren::Artwork
{
/**
    Where the editor's controls land at the design size (630 x 640), worked out the way the
    editor's components place them, so that the painted faces, tracks and fields sit exactly
    under the controls.

    - The window rows and the middle section's panels are truncated toward zero.
    - Controls inside the header and the panels are rounded with juce::roundToInt (halves to
      even) from single-precision fractions of their design grid. The formant and filter panels
      use a 225 x 270 grid but are 222 pixels wide, so their controls come out a little narrower
      than their design rectangles.
    - The modulation panels (204 x 180) place their own controls by fractions of their size and
      their sub-panels on a 410 x 360 grid.

    Every rectangle returned here is in the coordinates of the image it is painted into: the
    editor background for header and effect-panel controls, the modulation panel (before it is
    mapped onto its 205 x 180 background) for the modulation family.
*/
class DesignLayout
{
public:
    static constexpr int editorWidth = 630;
    static constexpr int editorHeight = 640;
    static constexpr int modulationImageWidth = 205;
    static constexpr int modulationImageHeight = 180;

    /** A design rectangle on a grid, placed into a box of the given size (roundToInt rule). */
    static juce::Rectangle<int> place (float x, float y, float w, float h,
                                       float gridWidth, float gridHeight,
                                       int width, int height);

    /** juce::Rectangle::reduced with deltas taken from the box size, as the panels do it. */
    static juce::Rectangle<int> reducedBy (juce::Rectangle<int> r, int width, int height,
                                           float factorX, float factorY);

    // Window rows, in editor coordinates.
    static juce::Rectangle<int> headerRow();
    static juce::Rectangle<int> middleRow();
    static juce::Rectangle<int> footerRow();

    // Middle-section panels, in editor coordinates.
    static juce::Rectangle<int> decimationPanel();
    static juce::Rectangle<int> formantPanel();
    static juce::Rectangle<int> filterPanel();
    static juce::Rectangle<int> modulationPanel (int slotIndex);

    // Controls, in editor coordinates, from their design rectangles.
    static juce::Rectangle<int> headerControl (float x, float y, float w, float h);
    static juce::Rectangle<int> decimationControl (float x, float y, float w, float h);
    static juce::Rectangle<int> formantControl (float x, float y, float w, float h);
    static juce::Rectangle<int> filterControl (float x, float y, float w, float h);

    // The same, from the editor's table of design rectangles.
    static juce::Rectangle<int> headerControl (const DesignRectangle& r) { return headerControl (r.x, r.y, r.w, r.h); }
    static juce::Rectangle<int> decimationControl (const DesignRectangle& r) { return decimationControl (r.x, r.y, r.w, r.h); }
    static juce::Rectangle<int> formantControl (const DesignRectangle& r) { return formantControl (r.x, r.y, r.w, r.h); }
    static juce::Rectangle<int> filterControl (const DesignRectangle& r) { return filterControl (r.x, r.y, r.w, r.h); }

    // Presets strip children, in editor coordinates (the strip truncates).
    static juce::Rectangle<int> presetsStrip();
    static juce::Rectangle<int> presetSaveButton();
    static juce::Rectangle<int> presetPreviousButton();
    static juce::Rectangle<int> presetNextButton();
    static juce::Rectangle<int> presetList();
    static juce::Rectangle<int> logoButton();

    // Modulation family, in modulation-panel coordinates (204 x 180 at the design size).
    static juce::Rectangle<int> modulationPanelSize();
    static juce::Rectangle<int> modulationOwn (float fx, float fy, float fw, float fh, bool squareFromWidth);
    static juce::Rectangle<int> subPanelControl (float x, float y, float w, float h);

    // The same, from the editor's table (fractions for the panel's own controls).
    static juce::Rectangle<int> modulationOwn (const DesignRectangle& f, bool squareFromWidth) { return modulationOwn (f.x, f.y, f.w, f.h, squareFromWidth); }
    static juce::Rectangle<int> subPanelControl (const DesignRectangle& r) { return subPanelControl (r.x, r.y, r.w, r.h); }

    /** Maps modulation-panel coordinates onto the 205 x 180 background, which the panel draws
        scaled by min (w / 205, h / 180) and centred. */
    static juce::AffineTransform modulationPanelToImage();

    /** Centre and radius of the pointer a rotary slider draws in the given bounds. */
    static juce::Point<float> knobCentre (juce::Rectangle<int> bounds);
    static float knobRadius (juce::Rectangle<int> bounds);
};
} // namespace Halvoren::Artwork
