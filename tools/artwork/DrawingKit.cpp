/*
 * Draws the shared surfaces of the artwork (knobs, tick rings, grooves, wells, plates and text)
 * straight into the caller's graphics context. Each surface is built from back to front, with
 * shadow or lit edge first, then the fill, then shading and outlines, so the order of the calls is
 * part of the look. Ticks and scale grooves share the same start and end angles and therefore line
 * up around a common centre. Text goes through one layout helper, which measuring and drawing both
 * use. The drawing methods leave their last colour or gradient set in the context, while clip
 * changes are undone.
 */
#include "DrawingKit.h"

namespace Halvoren::Artwork
{
DrawingKit::DrawingKit (const ArtworkFonts& fontsToUse)
    : fonts (fontsToUse)
{
}

// Angle 0 points straight up and angles grow clockwise, because y runs downwards: a quarter turn
// gives (centre.x + radius, centre.y). JUCE's centred arcs use the same convention, so one pair of
// angles serves ticks and grooves alike.
juce::Point<float> DrawingKit::onCircle (juce::Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

juce::Rectangle<float> DrawingKit::circle (juce::Point<float> centre, float radius)
{
    return { centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f };
}

// Paints outwards-in: shadow, full disc, ridges, then a smaller face that leaves the skirt
// showing. At radius 20 the rim width is 1.7, the face radius 16.77 and there are 28 ridges.
// Detail drops out on small knobs, where it would blur together.
void DrawingKit::knobBody (juce::Graphics& g, juce::Point<float> centre, float radius, KnobFinish finish) const
{
    const bool silver = finish == KnobFinish::silver;

    // Contact shadow, then a longer soft one falling downwards.
    {
        juce::Path disc;
        disc.addEllipse (circle (centre, radius));
        // The lower limits keep a shadow visible on tiny knobs. Radius 20 gives a blur of 6 and a
        // drop of 2; radius 5 would round to a blur of 1 and is held at 2.
        const int blur = juce::jmax (2, juce::roundToInt (radius * 0.28f));
        juce::DropShadow (juce::Colours::black.withAlpha (0.55f), blur,
                          { 0, juce::jmax (1, juce::roundToInt (radius * 0.10f)) }).drawForPath (g, disc);
    }

    // Outer rim: a dark skirt lit from above.
    const float rimWidth = juce::jlimit (1.2f, 4.0f, radius * 0.085f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5b5a62), centre.x, centre.y - radius,
                                             juce::Colour (0xff0d0d10), centre.x, centre.y + radius, false));
    g.fillEllipse (circle (centre, radius));

    // Knurled skirt: fine radial ridges on larger knobs.
    const float skirtInner = radius - rimWidth * 1.9f;
    if (radius > 12.0f)
    {
        // The count follows the radius so that the spacing stays roughly even. The limits hold it
        // at 24 just above radius 12 and at 72 from about radius 52.
        const int ridges = juce::jlimit (24, 72, juce::roundToInt (radius * 1.4f));
        for (int i = 0; i < ridges; ++i)
        {
            const float a = juce::MathConstants<float>::twoPi * (float) i / (float) ridges;
            const float light = 0.5f + 0.5f * -std::cos (a); // brighter at the top
            g.setColour (juce::Colours::white.withAlpha (0.05f + 0.10f * light));
            // The ends stop short of the face edge and the outer edge, so the strokes stay on the
            // skirt.
            g.drawLine (juce::Line<float> (onCircle (centre, skirtInner + 0.5f, a),
                                           onCircle (centre, radius - 0.6f, a)), 0.8f);
        }
    }

    // Face.
    const float faceRadius = radius > 12.0f ? skirtInner : radius - rimWidth;
    const juce::Colour high = silver ? juce::Colour (0xfff7f6f3) : juce::Colour (0xff55555e);
    const juce::Colour low = silver ? juce::Colour (0xffa9a8ae) : juce::Colour (0xff1b1b20);
    g.setGradientFill (juce::ColourGradient (high, centre.x - faceRadius * 0.55f, centre.y - faceRadius * 0.9f,
                                             low, centre.x + faceRadius * 0.45f, centre.y + faceRadius * 0.95f, false));
    g.fillEllipse (circle (centre, faceRadius));

    // Concentric machining on the face.
    if (faceRadius > 10.0f)
    {
        // Rings begin at 18% of the face radius and stop a pixel inside its edge. A face of 16.77
        // gets eight, from about 3.0 to 14.2.
        for (float r = faceRadius * 0.18f; r < faceRadius - 1.0f; r += 1.6f)
        {
            g.setColour ((silver ? juce::Colours::black : juce::Colours::white).withAlpha (0.025f));
            g.drawEllipse (circle (centre, r), 0.7f);
        }
    }

    // Soft specular bloom at the upper left.
    {
        // In a radial gradient the distance between the two points is the radius. Both share the
        // same y, so the highlight fades out 0.9 face radii from its centre, and filling the face
        // circle keeps it off the skirt.
        juce::ColourGradient bloom (juce::Colours::white.withAlpha (silver ? 0.55f : 0.16f),
                                    centre.x - faceRadius * 0.35f, centre.y - faceRadius * 0.55f,
                                    juce::Colours::white.withAlpha (0.0f),
                                    centre.x - faceRadius * 0.35f + faceRadius * 0.9f, centre.y - faceRadius * 0.55f, true);
        g.setGradientFill (bloom);
        g.fillEllipse (circle (centre, faceRadius));
    }

    // Bevel: a light edge above, a dark edge below.
    {
        // A stroke is centred on its outline, so the ellipse is pulled in by half the bevel to put
        // the outer edge exactly on the face edge.
        const float bevel = juce::jlimit (0.7f, 1.6f, faceRadius * 0.05f);
        juce::ColourGradient edge (juce::Colours::white.withAlpha (silver ? 0.9f : 0.35f), centre.x, centre.y - faceRadius,
                                   juce::Colours::black.withAlpha (0.45f), centre.x, centre.y + faceRadius, false);
        g.setGradientFill (edge);
        g.drawEllipse (circle (centre, faceRadius - bevel * 0.5f), bevel);
    }

    // Hairline between face and skirt.
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (circle (centre, faceRadius + 0.4f), 0.7f);
}

void DrawingKit::tickRing (juce::Graphics& g, juce::Point<float> centre, float innerRadius, float outerRadius,
                           int count, juce::Colour colour, float thickness) const
{
    // A single tick would divide by zero in the step below, so a ring needs at least a start and
    // an end.
    if (count < 2)
        return;

    for (int i = 0; i < count; ++i)
    {
        const float t = (float) i / (float) (count - 1);
        const float angle = scaleStart + t * (scaleEnd - scaleStart);
        // The ends are major, and so is the middle when there is one: 11 ticks mark 0, 5 and 10,
        // while 10 ticks mark only 0 and 9. Major ticks grow inwards, so with radii 20 and 24 they
        // start at 18.2 and all outer ends stay on one circle.
        const bool major = i == 0 || i == count - 1 || (count % 2 == 1 && i == count / 2);
        const float inner = major ? innerRadius - (outerRadius - innerRadius) * 0.45f : innerRadius;

        g.setColour (major ? colour : colour.withMultipliedAlpha (0.7f));
        g.drawLine (juce::Line<float> (onCircle (centre, inner, angle), onCircle (centre, outerRadius, angle)),
                    major ? thickness * 1.25f : thickness);
    }
}

void DrawingKit::scaleGroove (juce::Graphics& g, juce::Point<float> centre, float radius, float thickness,
                              juce::Colour slotColour) const
{
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, scaleStart, scaleEnd, true);

    // Lit lower lip, then the slot, then a shadow along its upper inside edge.
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    // This stroke is one pixel wider than the slot and shifted down by 0.6. The slot painted over
    // it leaves 1.1 pixels showing below and none above at the top of the arc, whatever the
    // thickness.
    g.strokePath (arc, juce::PathStrokeType (thickness + 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                  juce::AffineTransform::translation (0.0f, 0.6f));
    g.setColour (slotColour);
    g.strokePath (arc, juce::PathStrokeType (thickness + 1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    juce::Path inner;
    // The shadow runs nearer the centre than the slot's middle line. With radius 50 and thickness
    // 4 it is a 1.6 pixel stroke at radius 49, well within the 5 pixel slot.
    inner.addCentredArc (centre.x, centre.y, radius - thickness * 0.25f, radius - thickness * 0.25f, 0.0f, scaleStart, scaleEnd, true);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.strokePath (inner, juce::PathStrokeType (thickness * 0.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                  juce::AffineTransform::translation (0.0f, -0.4f));
}

// Depth scales the highlight, shadow strength, shadow offset and outline together, so a smaller
// value gives a shallower well and 0 leaves only the fill.
void DrawingKit::insetField (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius,
                             juce::Colour fill, float depth) const
{
    // Lit lower edge outside the well.
    g.setColour (juce::Colours::white.withAlpha (0.18f * depth));
    // Painted before the fill, which hides most of it. What remains is 1.5 pixels below the well
    // and half a pixel at each side, with nothing above.
    g.fillRoundedRectangle (area.translated (0.0f, 1.0f).expanded (0.5f), cornerRadius + 0.5f);

    g.setColour (fill);
    g.fillRoundedRectangle (area, cornerRadius);

    // Inner shadow from the top edge.
    {
        juce::Graphics::ScopedSaveState save (g);
        juce::Path well;
        well.addRoundedRectangle (area, cornerRadius);
        g.reduceClipRegion (well);

        // The shadow is cast by a frame around the well, not by the well itself. Even-odd filling
        // turns the rounded rectangle into a hole, and shifting that hole down makes the shadow
        // heavier along the top. At depth 1 the blur is 5, less than the 8 pixel margin, so the
        // frame's outer edge doesn't show inside.
        juce::Path frame;
        frame.addRectangle (area.expanded (8.0f));
        frame.addRoundedRectangle (area.translated (0.0f, 1.2f * depth), cornerRadius);
        frame.setUsingNonZeroWinding (false);
        juce::DropShadow (juce::Colours::black.withAlpha (0.55f * depth), juce::roundToInt (3.0f + 2.0f * depth), {}).drawForPath (g, frame);
    }

    g.setColour (juce::Colours::black.withAlpha (0.35f * depth));
    // Drawn after the clip is released, since the stroke reaches 0.1 pixels beyond the well and
    // would otherwise be trimmed.
    g.drawRoundedRectangle (area.reduced (0.25f), cornerRadius, 0.7f);
}

void DrawingKit::panelPlate (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius,
                             juce::Colour top, juce::Colour bottom) const
{
    juce::Path plate;
    plate.addRoundedRectangle (area, cornerRadius);

    juce::DropShadow (juce::Colours::black.withAlpha (0.6f), 6, { 0, 2 }).drawForPath (g, plate);

    g.setGradientFill (juce::ColourGradient (top, area.getX(), area.getY(), bottom, area.getX(), area.getBottom(), false));
    g.fillPath (plate);

    // A broad, faint sheen from the upper left keeps large plates from looking flat.
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (plate);
        // The fade runs diagonally and ends 60% of the way across and down, leaving the lower
        // right with the plain vertical gradient. The clip is limited to this block so that the
        // outline's outer half can still be drawn.
        juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.10f), area.getX(), area.getY(),
                                    juce::Colours::white.withAlpha (0.0f), area.getX() + area.getWidth() * 0.6f,
                                    area.getY() + area.getHeight() * 0.6f, false);
        g.setGradientFill (sheen);
        g.fillPath (plate);
    }

    // Edge: a light line along the top, a dark outline around.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.strokePath (plate, juce::PathStrokeType (1.0f));

    juce::Path topEdge;
    // The line leaves out the rounded corners, and one pixel down it sits just inside the dark
    // outline, which covers half a pixel on either side of the edge.
    topEdge.startNewSubPath (area.getX() + cornerRadius, area.getY() + 1.0f);
    topEdge.lineTo (area.getRight() - cornerRadius, area.getY() + 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.22f));
    g.strokePath (topEdge, juce::PathStrokeType (1.0f));
}

void DrawingKit::sliderGroove (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to,
                               float thickness, juce::Colour slot) const
{
    const auto stroke = juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path centreLine;
    centreLine.startNewSubPath (from);
    centreLine.lineTo (to);
    juce::Path rounded;
    // The stroke is turned into a filled outline because the same shape is needed as highlight,
    // slot, clip and shadow hole. Its round caps reach half the thickness beyond both end points,
    // so callers must leave room for them.
    stroke.createStrokedPath (rounded, centreLine);

    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.fillPath (rounded, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (slot);
    g.fillPath (rounded);

    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (rounded);
    // Uses the same frame-with-a-hole shadow as the inset field. The margin is taken from the
    // outlined shape, caps included, and its 6 pixels exceed the blur of 3. The clip lasts until
    // the method returns, so anything drawn later here would be confined to the slot.
    juce::Path frame;
    frame.addRectangle (rounded.getBounds().expanded (6.0f));
    frame.addPath (rounded, juce::AffineTransform::translation (0.0f, 1.0f));
    frame.setUsingNonZeroWinding (false);
    juce::DropShadow (juce::Colours::black.withAlpha (0.8f), 3, {}).drawForPath (g, frame);
}

// Lays out one line with its baseline starting at (0, 0), leaving placement to the caller.
// Tracking is a proportion of the font height, so 0.05 at height 12 adds 0.6 pixels per character
// and the spacing scales with the text.
juce::GlyphArrangement DrawingKit::arrange (const juce::String& text, float height, float tracking, bool narrow) const
{
    const auto font = (narrow ? fonts.condensed (height) : fonts.label (height)).withExtraKerningFactor (tracking);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return glyphs;
}

float DrawingKit::labelWidth (const juce::String& text, float height, float tracking, bool narrow) const
{
    // The count of -1 takes in all glyphs and the flag includes spaces. The label methods measure
    // the same way, so this width matches what they centre.
    return arrange (text, height, tracking, narrow).getBoundingBox (0, -1, true).getWidth();
}

void DrawingKit::label (juce::Graphics& g, const juce::String& text, juce::Point<float> centre,
                        float height, juce::Colour colour, float tracking, bool narrow) const
{
    auto glyphs = arrange (text, height, tracking, narrow);
    const auto bounds = glyphs.getBoundingBox (0, -1, true);
    // Whole-pixel shifts keep the baseline on the pixel grid, at the cost of up to half a pixel of
    // centring. A shift of 32.7 becomes 33 and the text lands 0.3 to the right.
    const float dx = std::round (centre.x - bounds.getCentreX());
    const float dy = std::round (centre.y - bounds.getCentreY());

    g.setColour (colour);
    glyphs.draw (g, juce::AffineTransform::translation (dx, dy));
}

void DrawingKit::engravedLabel (juce::Graphics& g, const juce::String& text, juce::Point<float> centre,
                                float height, juce::Colour colour, juce::Colour shadow,
                                float tracking, bool narrow) const
{
    // The shadow goes first so that the text covers it. Its offset is a whole pixel because a
    // fraction would be rounded in label() and show as nothing or a full pixel, depending on the
    // position.
    label (g, text, centre.translated (0.0f, 1.0f), height, shadow, tracking, narrow);
    label (g, text, centre, height, colour, tracking, narrow);
}

void DrawingKit::fittedLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box,
                              juce::Colour colour, float tracking, bool narrow) const
{
    // Find the cap height that fills the box's height, then shrink to its width if needed.
    float height = box.getHeight() * 1.35f;
    auto glyphs = arrange (text, height, tracking, narrow);
    auto bounds = glyphs.getBoundingBox (0, -1, true);
    // The first layout is only a trial used to measure proportions, and the tighter ratio wins. If
    // a 40 x 10 box is tried at 13.5 and the text measures 60 x 13.5, the ratios are 0.67 and
    // 0.74, so the height becomes 9.
    const float scale = juce::jmin (box.getWidth() / bounds.getWidth(), box.getHeight() / bounds.getHeight());
    height *= scale;

    // The text is laid out and measured again at the final height, since the trial bounds no
    // longer apply. The shift is left unrounded, so the text is centred exactly in the box, unlike
    // in label().
    glyphs = arrange (text, height, tracking, narrow);
    bounds = glyphs.getBoundingBox (0, -1, true);
    g.setColour (colour);
    glyphs.draw (g, juce::AffineTransform::translation (box.getCentreX() - bounds.getCentreX(),
                                                        box.getCentreY() - bounds.getCentreY()));
}
} // namespace Halvoren::Artwork
