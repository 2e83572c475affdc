/*
 * Turns design fractions and grid coordinates into whole-pixel rectangles for the painting code.
 * The three window rows come first, panels are cut out of the middle row, and controls are placed
 * inside the header, a panel or the presets strip, so an edit to a row moves everything derived
 * from it. A box is measured from its own origin and then shifted by its parent's position. The
 * modulation family stays in panel coordinates until the final transform maps it onto its
 * background image. Nothing is cached: a call recomputes its parents from the constants.
 */
#include "DesignLayout.h"

namespace Halvoren::Artwork
{
namespace
{
// The two overloads keep a double product in double precision up to the cast. Narrowing to float
// first could lift a value just below a whole number onto it and make the result one pixel larger.
int truncated (float value) { return (int) value; }
int truncated (double value) { return (int) value; }

namespace Place = DesignRectangles;
}

// The result is relative to the box's own origin, so callers add the parent's position. Position
// and size are rounded separately: on a 225 grid drawn 222 pixels wide, x = 90 gives 88.8 and
// lands on 89, while a width of 75 gives 74. The right edge is therefore the sum of two rounded
// values, not a rounded edge. Both grid sizes must be non-zero.
juce::Rectangle<int> DesignLayout::place (float x, float y, float w, float h,
                                          float gridWidth, float gridHeight,
                                          int width, int height)
{
    const float fx = x / gridWidth;
    const float fy = y / gridHeight;
    const float fw = w / gridWidth;
    const float fh = h / gridHeight;

    return { juce::roundToInt (fx * (float) width),
             juce::roundToInt (fy * (float) height),
             juce::roundToInt (fw * (float) width),
             juce::roundToInt (fh * (float) height) };
}

// The delta comes from the width and height passed in, not from r, and is taken off both sides.
// With a width of 630 and a factor of 0.01 the delta is 6, so r gets 12 pixels narrower.
juce::Rectangle<int> DesignLayout::reducedBy (juce::Rectangle<int> r, int width, int height,
                                              float factorX, float factorY)
{
    return r.reduced (juce::roundToInt ((float) width * factorX),
                      juce::roundToInt ((float) height * factorY));
}

juce::Rectangle<int> DesignLayout::headerRow()
{
    return { 0, 0, editorWidth, truncated (0.09375f * (float) editorHeight) };
}

// The rows tile the window height: the header takes 0 to 60, this row 540 pixels from 60, and the
// footer 600 to 640. The fractions have to change together, or the rows overlap or leave a gap.
juce::Rectangle<int> DesignLayout::middleRow()
{
    const int top = truncated (0.09375f * (float) editorHeight);
    return { 0, top, editorWidth, truncated (0.84375f * (float) editorHeight) };
}

juce::Rectangle<int> DesignLayout::footerRow()
{
    return { 0, juce::roundToInt (0.9375f * (float) editorHeight),
             editorWidth, juce::roundToInt (0.0625f * (float) editorHeight) };
}

// Comes to 410 x 360 at (0, 60). The modulation panels start where it ends, at y = 420.
juce::Rectangle<int> DesignLayout::decimationPanel()
{
    const auto middle = middleRow();
    const float w = (float) middle.getWidth();
    const float h = (float) middle.getHeight();
    return juce::Rectangle<int> (0, 0, truncated (0.6507937f * w), truncated (0.6666667f * h))
        .translated (middle.getX(), middle.getY());
}

// Starts at x = 408 and is 222 wide, which reaches the window's right edge at 630. Its left edge
// lies two pixels inside the decimation panel, which ends at 410.
juce::Rectangle<int> DesignLayout::formantPanel()
{
    const auto middle = middleRow();
    const float w = (float) middle.getWidth();
    const float h = (float) middle.getHeight();
    return juce::Rectangle<int> (truncated (0.64761907f * w), 0, truncated (0.35238096f * w), truncated (0.5f * h))
        .translated (middle.getX(), middle.getY());
}

juce::Rectangle<int> DesignLayout::filterPanel()
{
    const auto middle = middleRow();
    const float w = (float) middle.getWidth();
    const float h = (float) middle.getHeight();
    // The same 0.5 fraction serves as top and height, so this panel begins exactly where the
    // formant panel ends: 270 pixels down the middle row, or y = 330 in the editor.
    return juce::Rectangle<int> (truncated (0.64761907f * w), truncated (0.5f * h),
                                 truncated (0.35238096f * w), truncated (0.5f * h))
        .translated (middle.getX(), middle.getY());
}

juce::Rectangle<int> DesignLayout::modulationPanel (int slotIndex)
{
    const auto middle = middleRow();
    const double w = (double) middle.getWidth();
    const double h = (double) middle.getHeight();
    const int top = truncated (0.6666667f * (float) h);
    const int width = truncated (0.3238095238095238 * w);
    const int height = truncated (0.3333333333333333 * h);
    // Slot 0 sits at the left edge; every other index gives the second position, one panel width
    // along. The two span 0 to 204 and 204 to 408, meeting the left edge of the filter panel.
    return juce::Rectangle<int> (slotIndex == 0 ? 0 : width, top, width, height)
        .translated (middle.getX(), middle.getY());
}

juce::Rectangle<int> DesignLayout::headerControl (float x, float y, float w, float h)
{
    const auto header = headerRow();
    return place (x, y, w, h, Place::Header::grid.width, Place::Header::grid.height, header.getWidth(), header.getHeight())
        .translated (header.getX(), header.getY());
}

juce::Rectangle<int> DesignLayout::decimationControl (float x, float y, float w, float h)
{
    const auto panel = decimationPanel();
    return place (x, y, w, h, Place::Decimation::grid.width, Place::Decimation::grid.height, panel.getWidth(), panel.getHeight())
        .translated (panel.getX(), panel.getY());
}

juce::Rectangle<int> DesignLayout::formantControl (float x, float y, float w, float h)
{
    const auto panel = formantPanel();
    return place (x, y, w, h, Place::Formant::grid.width, Place::Formant::grid.height, panel.getWidth(), panel.getHeight())
        .translated (panel.getX(), panel.getY());
}

juce::Rectangle<int> DesignLayout::filterControl (float x, float y, float w, float h)
{
    const auto panel = filterPanel();
    return place (x, y, w, h, Place::Filter::grid.width, Place::Filter::grid.height, panel.getWidth(), panel.getHeight())
        .translated (panel.getX(), panel.getY());
}

juce::Rectangle<int> DesignLayout::presetsStrip()
{
    return headerControl (Place::Header::presets);
}

juce::Rectangle<int> DesignLayout::presetSaveButton()
{
    // This button and the two arrows share a 304 x 42 grid laid over the strip, so their numbers
    // are only comparable with each other. The arrows stack: 7 to 23, then 23 to 39.
    const auto strip = presetsStrip();
    return place (0.0f, 5.0f, 37.0f, 37.0f, 304.0f, 42.0f, strip.getWidth(), strip.getHeight())
        .translated (strip.getX(), strip.getY());
}

juce::Rectangle<int> DesignLayout::presetPreviousButton()
{
    const auto strip = presetsStrip();
    return place (45.0f, 7.0f, 22.0f, 16.0f, 304.0f, 42.0f, strip.getWidth(), strip.getHeight())
        .translated (strip.getX(), strip.getY());
}

juce::Rectangle<int> DesignLayout::presetNextButton()
{
    const auto strip = presetsStrip();
    return place (45.0f, 23.0f, 22.0f, 16.0f, 304.0f, 42.0f, strip.getWidth(), strip.getHeight())
        .translated (strip.getX(), strip.getY());
}

juce::Rectangle<int> DesignLayout::presetList()
{
    const auto strip = presetsStrip();
    const float w = (float) strip.getWidth();
    const float h = (float) strip.getHeight();
    // Box and inset are truncated separately, so the fractions can't be merged into one. For a 200
    // x 42 strip the box is (50, 9, 150, 31), the inset is 7 and 1, and the result is (57, 10,
    // 136, 29) before the shift.
    const juce::Rectangle<int> box (truncated (0.25245902f * w), truncated (0.225f * h),
                                    truncated (0.75f * w), truncated (0.747541f * h));
    const int dx = truncated (0.037500000000000006 * (double) w);
    const int dy = truncated (0.03737705051898956 * (double) h);
    return box.reduced (dx, dy).translated (strip.getX(), strip.getY());
}

juce::Rectangle<int> DesignLayout::logoButton()
{
    const auto header = headerRow();
    const float w = (float) header.getWidth();
    const float h = (float) header.getHeight();
    // With a 630 x 60 header this is (-1, 0, 40, 37): the left edge hangs one pixel outside the
    // window, and the width of 40.5 is a tie that goes to the even 40.
    return { juce::roundToInt (-0.0015f * w), 0, juce::roundToInt (0.675f * h), juce::roundToInt (0.6125f * h) };
}

juce::Rectangle<int> DesignLayout::modulationPanelSize()
{
    const auto panel = modulationPanel (0);
    return { 0, 0, panel.getWidth(), panel.getHeight() };
}

juce::Rectangle<int> DesignLayout::modulationOwn (float fx, float fy, float fw, float fh, bool squareFromWidth)
{
    const auto panel = modulationPanelSize();
    const float w = (float) panel.getWidth();
    const float h = (float) panel.getHeight();
    // The rounded width is reused for square controls, and fh is then ignored. A width fraction of
    // 0.25 gives 51 x 51, where the same fraction of the height would give 45.
    const int width = juce::roundToInt (w * fw);
    return { juce::roundToInt (w * fx), juce::roundToInt (h * fy), width,
             squareFromWidth ? width : juce::roundToInt (h * fh) };
}

juce::Rectangle<int> DesignLayout::subPanelControl (float x, float y, float w, float h)
{
    const auto panel = modulationPanelSize();
    return place (x, y, w, h, Place::subPanelGrid.width, Place::subPanelGrid.height, panel.getWidth(), panel.getHeight());
}

juce::AffineTransform DesignLayout::modulationPanelToImage()
{
    // This inverts how the panel draws its background. The scale is min(204 / 205, 180 / 180),
    // about 0.995, so the image is drawn 204 wide and 179.12 high with 0.44 pixels spare above and
    // below. The margin has to be removed before dividing by the scale, because it is measured in
    // panel pixels.
    const auto panel = modulationPanelSize().toFloat();
    const float scale = juce::jmin (panel.getWidth() / (float) modulationImageWidth,
                                    panel.getHeight() / (float) modulationImageHeight);
    const float drawnWidth = (float) modulationImageWidth * scale;
    const float drawnHeight = (float) modulationImageHeight * scale;
    const float left = (panel.getWidth() - drawnWidth) * 0.5f;
    const float top = (panel.getHeight() - drawnHeight) * 0.5f;

    return juce::AffineTransform::translation (-left, -top).scaled (1.0f / scale);
}

juce::Point<float> DesignLayout::knobCentre (juce::Rectangle<int> bounds)
{
    // Halving in float keeps the half pixel of an odd size: x = 10 with a width of 41 is centred
    // on 30.5.
    return { (float) bounds.getX() + (float) bounds.getWidth() * 0.5f,
             (float) bounds.getY() + (float) bounds.getHeight() * 0.5f };
}

float DesignLayout::knobRadius (juce::Rectangle<int> bounds)
{
    // Integer halving drops the half pixel, so a 41 x 50 box has a radius of 20 and the pointer
    // stays inside the shorter side.
    return (float) juce::jmin (bounds.getWidth() / 2, bounds.getHeight() / 2);
}
} // namespace Halvoren::Artwork
