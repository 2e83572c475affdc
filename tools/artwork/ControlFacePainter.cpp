/*
 * Draws the faces of the editor's small controls (pointer bar, slider thumb, buttons, lamps,
 * toggles, logo) straight into a juce::Graphics, sized from a width and height with the origin at
 * the top left. Colours and small offsets are chosen from the state arguments, and layers go on
 * back to front: shadow or glow, body, highlights, then outline and lettering. The two lamps share
 * lampBezel, the pill and square toggles share toggleBody, and the logo gets its shape from
 * splashOutline, which smooths its rim with smoothClosedCurve. Painting changes no members, so
 * faces can be drawn in any order; the kit member is used for lettering.
 */
#include "ControlFacePainter.h"

#include "ArtworkPalette.h"

namespace Halvoren::Artwork
{
ControlFacePainter::ControlFacePainter (const DrawingKit& kitToUse)
    : kit (kitToUse)
{
}

//==============================================================================
void ControlFacePainter::rotaryPointer (juce::Graphics& g, int w, int h, int style) const
{
    // The bar takes 64% of the width, centred, and the full height. With w = 10 it is 6.4 wide,
    // starts at x = 1.8 and has a corner radius of 3.2, half its width, so both ends are
    // semicircles.
    const float width = (float) w;
    const float height = (float) h;
    const float barWidth = width * 0.64f;
    const juce::Rectangle<float> bar ((width - barWidth) * 0.5f, 0.0f, barWidth, height);
    const float corner = barWidth * 0.5f;

    juce::Colour body;
    juce::Colour outline;

    switch (style)
    {
        case 1:  body = juce::Colour (0xff8e8d96); outline = juce::Colour (0xff3c3b42); break;
        case 2:  body = juce::Colour (0xffcfced5); outline = juce::Colour (0xff55545c); break;
        case 3:  body = juce::Colour (0xffdedde3); outline = juce::Colour (0xff6a6970); break;
        case 4:  body = juce::Colour (0xffffffff); outline = juce::Colour (0xff1a1a1e); break;
        // Style 0 and any unlisted number share these dark colours. The fainter core line further
        // down is tied to style 0 itself, so an unlisted style gets this body with the stronger
        // 0.22 line.
        default: body = juce::Colour (0xff36353b); outline = juce::Colour (0xff111114); break;
    }

    // Rounded across its width like a bar of turned metal.
    juce::ColourGradient shade (body.darker (0.35f), bar.getX(), 0.0f, body.darker (0.35f), bar.getRight(), 0.0f, false);
    // Stops are fractions of the bar's width. The brightest one lies left of the middle, which
    // puts the light on the left, and the core line is shifted left by 8% of the width to sit near
    // it.
    shade.addColour (0.38, body.brighter (0.22f));
    shade.addColour (0.55, body);
    g.setGradientFill (shade);
    g.fillRoundedRectangle (bar, corner);

    // A lighter core line gives the bar its sheen.
    g.setColour (juce::Colours::white.withAlpha (style == 0 ? 0.14f : 0.22f));
    // The line is shortened by 1.6 corner radii in total, which keeps it out of the rounded ends.
    g.fillRoundedRectangle (bar.withSizeKeepingCentre (barWidth * 0.18f, height - corner * 1.6f).translated (-barWidth * 0.08f, 0.0f),
                            barWidth * 0.09f);

    g.setColour (outline);
    // The rectangle is inset by half the stroke width (1.5 for a 3.0 stroke, 0.75 for a 1.5
    // stroke), so the outline's outer edge lands on the bar's edge and is not cut off at the top
    // and bottom of the image.
    g.drawRoundedRectangle (bar.reduced (style == 4 ? 1.5f : 0.75f), corner, style == 4 ? 3.0f : 1.5f);
}

// Round slider thumb: shadowed disc, a shallow dish, then a thin rim. It is sized from the shorter
// side, so a non-square area still gives a true circle.
void ControlFacePainter::linearThumb (juce::Graphics& g, int w, int h) const
{
    const juce::Point<float> centre ((float) w * 0.5f, (float) h * 0.5f - 0.3f);
    // The 2.1 pixel margin leaves room for the shadow inside the image. At 20 x 20 the radius is
    // 7.9 around (10, 9.7), so the disc ends at y = 17.6 and the space below it is slightly larger
    // than the space above. Sides of 4.2 or less leave no radius at all.
    const float radius = (float) juce::jmin (w, h) * 0.5f - 2.1f;

    juce::Path disc;
    disc.addEllipse (DrawingKit::circle (centre, radius));
    juce::DropShadow (juce::Colours::black.withAlpha (0.55f), 2, { 0, 1 }).drawForPath (g, disc);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffffff), centre.x, centre.y - radius,
                                             juce::Colour (0xffc9c8cf), centre.x, centre.y + radius, false));
    g.fillPath (disc);

    // Shallow dish in the middle.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd8d7dd), centre.x, centre.y - radius * 0.45f,
                                             juce::Colour (0xfffbfbfc), centre.x, centre.y + radius * 0.45f, false));
    // The dish runs from dark at the top to light at the bottom, the reverse of the disc around
    // it. That reversal is what makes it read as hollow, so the two gradients have to stay
    // opposed.
    g.fillEllipse (DrawingKit::circle (centre, radius * 0.45f));

    g.setColour (juce::Colour (0xff2a2a30).withAlpha (0.75f));
    // Pulling the ellipse in by 0.4 keeps the 0.9 wide stroke almost wholly on the disc; it passes
    // the edge by just 0.05.
    g.drawEllipse (DrawingKit::circle (centre, radius - 0.4f), 0.9f);
}

//==============================================================================
void ControlFacePainter::saveButton (juce::Graphics& g, int w, int h, FaceState state) const
{
    // The inset of 2 leaves space for the drop shadow. The corner radius and all icon measures,
    // vertical ones included, derive from the width of this area, so the icon keeps its place only
    // when w and h are about equal.
    const auto area = juce::Rectangle<float> ((float) w, (float) h).reduced (2.0f);
    const float corner = area.getWidth() * 0.22f;

    juce::Colour top, bottom, ink;
    switch (state)
    {
        case FaceState::over: top = juce::Colour (0xff56555f); bottom = juce::Colour (0xff3a3941); ink = juce::Colour (0xffffffff); break;
        case FaceState::down: top = juce::Colour (0xfff9d6e3); bottom = juce::Colour (0xffefbcd0); ink = juce::Colour (0xff6a2946); break;
        case FaceState::idle:
        // Idle shares the default label, so a value outside the listed states is painted as idle
        // and the three colours are set on every path.
        default:              top = juce::Colour (0xff3a3940); bottom = juce::Colour (0xff25242a); ink = juce::Colour (0xffe4e2e8); break;
    }

    juce::Path square;
    square.addRoundedRectangle (area, corner);
    juce::DropShadow (juce::Colours::black.withAlpha (state == FaceState::down ? 0.25f : 0.45f), 2, { 0, 1 }).drawForPath (g, square);
    g.setGradientFill (juce::ColourGradient (top, 0.0f, area.getY(), bottom, 0.0f, area.getBottom(), false));
    g.fillPath (square);
    g.setColour (juce::Colours::white.withAlpha (state == FaceState::down ? 0.5f : 0.16f));
    // The highlight lies 0.8 inside the edge, and its corner radius shrinks by the same 0.8 to
    // stay concentric with the outer corner.
    g.drawRoundedRectangle (area.reduced (0.8f), corner - 0.8f, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawRoundedRectangle (area, corner, 0.8f);

    // Download arrow over a tray.
    const float s = area.getWidth();
    const float cx = area.getCentreX();
    // Arrow and tray both measure from y0, so the one pixel added when pressed moves the whole
    // icon. For a 24 pixel button s is 20, y0 is 5.6, the arrow tip is at 14.2 and the tray floor
    // at 17.2.
    const float y0 = area.getY() + s * 0.18f + (state == FaceState::down ? 1.0f : 0.0f);
    const float stroke = s * 0.085f;

    juce::Path arrow;
    arrow.startNewSubPath (cx, y0);
    arrow.lineTo (cx, y0 + s * 0.42f);
    // A second sub-path starts the arrow head, so the pen does not draw a line back from the
    // shaft. The head's tip is 0.01 s below the shaft's end, which hides that end under the curved
    // joint.
    arrow.startNewSubPath (cx - s * 0.17f, y0 + s * 0.26f);
    arrow.lineTo (cx, y0 + s * 0.43f);
    arrow.lineTo (cx + s * 0.17f, y0 + s * 0.26f);

    juce::Path tray;
    // The tray's sides begin at 0.44 s, level with the arrow tip at 0.43 s, so the arrow appears
    // to drop into it.
    tray.startNewSubPath (area.getX() + s * 0.22f, y0 + s * 0.44f);
    tray.lineTo (area.getX() + s * 0.22f, y0 + s * 0.58f);
    tray.lineTo (area.getRight() - s * 0.22f, y0 + s * 0.58f);
    tray.lineTo (area.getRight() - s * 0.22f, y0 + s * 0.44f);

    const juce::PathStrokeType pen (stroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour (ink);
    g.strokePath (arrow, pen);
    g.strokePath (tray, pen);
}

// Solid triangle centred in the area and 46% of it in each direction: 20 x 10 gives 9.2 x 4.6.
// Only the vertical signs differ between up and down, so both directions occupy the same box.
// Hovering darkens the arrow.
void ControlFacePainter::stepArrow (juce::Graphics& g, int w, int h, bool pointsUp, bool over) const
{
    const float width = (float) w;
    const float height = (float) h;
    const float triangleWidth = width * 0.46f;
    const float triangleHeight = height * 0.46f;
    const float cx = width * 0.5f;
    const float cy = height * 0.5f;

    juce::Path triangle;
    if (pointsUp)
        triangle.addTriangle (cx - triangleWidth * 0.5f, cy + triangleHeight * 0.5f,
                              cx + triangleWidth * 0.5f, cy + triangleHeight * 0.5f,
                              cx, cy - triangleHeight * 0.5f);
    else
        triangle.addTriangle (cx - triangleWidth * 0.5f, cy - triangleHeight * 0.5f,
                              cx + triangleWidth * 0.5f, cy - triangleHeight * 0.5f,
                              cx, cy + triangleHeight * 0.5f);

    // Rounding comes before the shadow, so that shadow and fill share one outline.
    triangle = triangle.createPathWithRoundedCorners (2.0f);
    juce::DropShadow (juce::Colours::black.withAlpha (0.6f), 2, { 0, 1 }).drawForPath (g, triangle);
    g.setColour (over ? juce::Colour (0xff9c9ba4) : juce::Colour (0xfffbfbfd));
    g.fillPath (triangle);
}

//==============================================================================
juce::Path ControlFacePainter::smoothClosedCurve (const juce::Array<juce::Point<float>>& points)
{
    // Catmull-Rom through the points, as cubic segments.
    juce::Path path;
    // Fewer than three points enclose no area, so the caller gets an empty path back.
    const int n = points.size();
    if (n < 3)
        return path;

    path.startNewSubPath (points[0]);
    for (int i = 0; i < n; ++i)
    {
        // Indices wrap around the ring, and n is added first because i - 1 is negative for i = 0:
        // with 28 points, (0 - 1 + 28) % 28 = 27. At i = 27 the segment runs from point 27 to
        // point 0, with point 1 as its far neighbour.
        const auto p0 = points[(i - 1 + n) % n];
        const auto p1 = points[i];
        const auto p2 = points[(i + 1) % n];
        const auto p3 = points[(i + 2) % n];
        // The slope at a point is half the distance between its two neighbours, and a cubic's
        // handle is a third of the slope, hence the division by 6. Segments that meet at a point
        // use the same slope there, so the curve has no kink.
        const auto c1 = p1 + (p2 - p0) / 6.0f;
        const auto c2 = p2 - (p3 - p1) / 6.0f;
        path.cubicTo (c1, c2, p2);
    }
    // The last segment has already returned to points[0]; closing joins the ends and adds no
    // visible line.
    path.closeSubPath();
    return path;
}

// Builds the ink splash around centre. The random numbers come from the seed alone and every
// length is a multiple of radius, so one seed gives the same shape at any size. The farthest a
// droplet can reach is just under 1.46 + 0.12 = 1.58 radii, which callers must leave room for.
juce::Path ControlFacePainter::splashOutline (juce::Point<float> centre, float radius, int seed)
{
    juce::Random random (seed);
    juce::Path splash;

    // Main body: a lumpy disc with a few long streaks thrown outwards.
    juce::Array<juce::Point<float>> rim;
    const int lobes = 28;
    for (int i = 0; i < lobes; ++i)
    {
        const float angle = juce::MathConstants<float>::twoPi * (float) i / (float) lobes;
        // This draw happens for streak lobes too, although their value is replaced below. Each
        // draw moves the generator on, so skipping it, or reordering any draw in this method,
        // changes every later lobe and droplet.
        float r = radius * (0.80f + 0.22f * random.nextFloat());
        // Lobes 3, 10, 17 and 24 become streaks, a quarter turn apart, at 1.25 to 1.45 radii. The
        // other odd lobes are pulled in by 10%, so the rim alternates between 0.80 to 1.02 and
        // 0.72 to 0.92 radii.
        if (i % 7 == 3)
            r = radius * (1.25f + 0.20f * random.nextFloat());  // streak
        else if (i % 2 == 1)
            r *= 0.90f;
        rim.add (DrawingKit::onCircle (centre, r, angle));
    }
    splash.addPath (smoothClosedCurve (rim));

    // Droplets flung off around it.
    for (int i = 0; i < 9; ++i)
    {
        // Each droplet takes its angle, distance and size in this order from the same generator.
        // Distances start at 1.20 radii, beyond the ordinary lobes, though a droplet may still
        // touch a streak.
        const float angle = juce::MathConstants<float>::twoPi * random.nextFloat();
        const float distance = radius * (1.20f + 0.26f * random.nextFloat());
        const float size = radius * (0.045f + 0.075f * random.nextFloat());
        splash.addEllipse (DrawingKit::circle (DrawingKit::onCircle (centre, distance, angle), size));
    }

    return splash;
}

// The looks share one outline and differ in colours, in the strength of the sheen and, for down,
// in scale.
void ControlFacePainter::logo (juce::Graphics& g, int w, int h, LogoLook look) const
{
    const juce::Point<float> centre ((float) w * 0.5f, (float) h * 0.5f);
    // A factor of 0.30 keeps the whole splash in the picture: the outermost droplet reaches about
    // 1.58 x 0.30 = 0.47 of the shorter side, under the 0.5 available. A larger factor would risk
    // cutting droplets off.
    const float radius = (float) juce::jmin (w, h) * 0.30f;

    juce::Colour ink;
    juce::Colour letter = ArtworkPalette::headerTop;
    float scale = 1.0f;

    switch (look)
    {
        case LogoLook::on:   ink = juce::Colour (0xff8f8499); letter = juce::Colour (0xffe9e4ee); break;
        case LogoLook::over: ink = juce::Colour (0xff3d1766); break;
        case LogoLook::down: ink = juce::Colour (0xff050507); scale = 0.93f; letter = juce::Colour (0xffb9b4c0); break;
        case LogoLook::off:
        // Off and over leave the letter in the header's top colour, so it looks like a hole in the
        // ink although it is painted on top.
        default:             ink = juce::Colour (0xff0c0c0f); break;
    }

    auto splash = splashOutline (centre, radius, 0x4b35);
    // Scaling about the centre keeps the pressed splash in place; without the pivot it would slide
    // towards the top left corner. The letter height uses the same scale.
    splash.applyTransform (juce::AffineTransform::scale (scale, scale, centre.x, centre.y));

    g.setColour (ink);
    g.fillPath (splash);

    // Wet sheen along the upper left of the body.
    {
        // The saved state ends with this block and takes the clip with it, so the letter below is
        // not confined to the splash outline.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (splash);
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (look == LogoLook::on ? 0.18f : 0.12f),
                                                 centre.x - radius, centre.y - radius,
                                                 juce::Colours::white.withAlpha (0.0f), centre.x, centre.y, false));
        g.fillPath (splash);
    }

    // The maker's initial, knocked out of the ink.
    const float letterHeight = radius * 1.3f * scale;
    // The circle only supplies the centre, because withSizeKeepingCentre replaces its size. At 100
    // x 100 the radius is 30 and the letter's box is 35.1 x 39, or 7% smaller when pressed.
    kit.fittedLabel (g, "K", DrawingKit::circle (centre.translated (0.5f, 0.0f), letterHeight * 0.5f)
                                 .withSizeKeepingCentre (letterHeight * 0.9f, letterHeight),
                     letter, 0.0f);
}

//==============================================================================
void ControlFacePainter::lampBezel (juce::Graphics& g, juce::Point<float> centre, float outer, float lens, bool pressed) const
{
    // Draws the shadow, metal ring and dark seat shared by both lamps. It paints no lens, so
    // callers draw theirs afterwards, on top of the seat. When pressed, the shadow loses its
    // offset and the ring its bright top, so the lamp looks pushed in.
    juce::Path ring;
    ring.addEllipse (DrawingKit::circle (centre, outer));
    juce::DropShadow (juce::Colours::black.withAlpha (pressed ? 0.35f : 0.6f), pressed ? 2 : 3, { 0, pressed ? 0 : 1 }).drawForPath (g, ring);

    g.setGradientFill (juce::ColourGradient (pressed ? juce::Colour (0xff4a4a52) : juce::Colour (0xff7c7b84), centre.x, centre.y - outer,
                                             juce::Colour (0xff141417), centre.x, centre.y + outer, false));
    g.fillPath (ring);

    // The seat the lens sits in, darker on top.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0a0a0c), centre.x, centre.y - lens,
                                             juce::Colour (0xff45454c), centre.x, centre.y + lens * 1.1f, false));
    // The seat covers 45% of the gap between lens and rim, but at least one pixel, so it stays
    // visible on small lamps. For a 20 pixel dcLamp the gap is 2.11, 45% of which is 0.95, so the
    // minimum of 1 applies.
    g.fillEllipse (DrawingKit::circle (centre, lens + juce::jmax (1.0f, (outer - lens) * 0.45f)));
}

// The lamp is lit while the effect runs, that is, when bypassed is false.
void ControlFacePainter::bypassLamp (juce::Graphics& g, int w, int h, bool bypassed, bool pressed) const
{
    const juce::Point<float> centre ((float) w * 0.5f, (float) h * 0.5f);
    const float outer = (float) juce::jmin (w, h) * 0.36f;
    const float lens = outer * 0.70f;
    const bool lit = ! bypassed;

    if (lit)
    {
        // Glow spilling onto the panel.
        juce::ColourGradient halo (ArtworkPalette::lampGreen.withAlpha (pressed ? 0.30f : 0.45f), centre.x, centre.y,
                                   ArtworkPalette::lampGreen.withAlpha (0.0f), centre.x + (float) w * 0.5f, centre.y, true);
        // The glow has to go down before the bezel, which then covers its bright centre and leaves
        // only the part around the ring. It fades to nothing at half the width, beyond the bezel's
        // 0.36 of the shorter side.
        g.setGradientFill (halo);
        g.fillEllipse (DrawingKit::circle (centre, (float) w * 0.5f));
    }

    lampBezel (g, centre, outer * (pressed ? 0.96f : 1.0f), lens, pressed);

    const auto lensCentre = centre.translated (0.0f, pressed ? 0.6f : 0.0f);
    // When pressed, the lens shrinks by 4% and drops 0.6 pixels, while lampBezel still receives
    // the full lens size. The seat therefore shows as a wider dark gap around the glass.
    const float lensRadius = lens * (pressed ? 0.96f : 1.0f);
    if (lit)
    {
        juce::ColourGradient glass (pressed ? juce::Colour (0xff9ef2b2) : ArtworkPalette::lampGreenCore,
                                    lensCentre.x, lensCentre.y - lensRadius * 0.2f,
                                    pressed ? juce::Colour (0xff0c5a22) : juce::Colour (0xff10782f),
                                    lensCentre.x + lensRadius, lensCentre.y + lensRadius * 0.4f, true);
        // In this radial gradient the second point only sets the radius: offsets of 1.0 and 0.6
        // lens radii give about 1.17. The stop at 0.45 therefore falls about 0.52 lens radii from
        // the bright core.
        glass.addColour (0.45, pressed ? juce::Colour (0xff23a447) : ArtworkPalette::lampGreen);
        g.setGradientFill (glass);
    }
    else
    {
        juce::ColourGradient glass (pressed ? juce::Colour (0xff5b5b62) : juce::Colour (0xff7b7b83),
                                    lensCentre.x, lensCentre.y - lensRadius * 0.4f,
                                    pressed ? juce::Colour (0xff1f1f23) : juce::Colour (0xff2e2e34),
                                    lensCentre.x + lensRadius, lensCentre.y + lensRadius * 0.6f, true);
        g.setGradientFill (glass);
    }
    g.fillEllipse (DrawingKit::circle (lensCentre, lensRadius));

    // Reflection on the glass.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (pressed ? 0.35f : 0.6f),
                                             lensCentre.x, lensCentre.y - lensRadius,
                                             juce::Colours::white.withAlpha (0.0f), lensCentre.x, lensCentre.y, false));
    // The ellipse spans from 0.88 to 0.08 lens radii above the centre and stays within the glass.
    // Its gradient reaches zero at the centre, so the lower edge fades out with no visible line.
    g.fillEllipse (lensCentre.x - lensRadius * 0.62f, lensCentre.y - lensRadius * 0.88f, lensRadius * 1.24f, lensRadius * 0.8f);

    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (DrawingKit::circle (lensCentre, lensRadius), 0.8f);
}

// On chooses the glow and the purple glass, while active brightens whichever of the two states is
// shown. There is no pressed look, so the bezel is always drawn unpressed.
void ControlFacePainter::dcLamp (juce::Graphics& g, int w, int h, bool on, bool active) const
{
    const juce::Point<float> centre ((float) w * 0.5f, (float) h * 0.5f);
    const float outer = (float) juce::jmin (w, h) * 0.44f;
    const float lens = outer * 0.76f;

    if (on)
    {
        juce::ColourGradient halo (ArtworkPalette::lampPurple.withAlpha (active ? 0.65f : 0.45f), centre.x, centre.y,
                                   ArtworkPalette::lampPurple.withAlpha (0.0f), centre.x + (float) w * 0.5f, centre.y, true);
        g.setGradientFill (halo);
        g.fillEllipse (DrawingKit::circle (centre, (float) w * 0.5f));
    }

    lampBezel (g, centre, outer, lens, false);

    if (active)
    {
        // Hover ring: the bezel catches the light.
        g.setColour (juce::Colours::white.withAlpha (0.45f));
        // The 1.4 wide stroke is centred 0.8 inside the rim, so the ring stays on the bezel and
        // does not spill onto the panel.
        g.drawEllipse (DrawingKit::circle (centre, outer - 0.8f), 1.4f);
    }

    if (on)
    {
        juce::ColourGradient glass (active ? juce::Colour (0xfffbeeff) : ArtworkPalette::lampPurpleCore,
                                    centre.x, centre.y - lens * 0.2f,
                                    juce::Colour (0xff4e1283), centre.x + lens, centre.y + lens * 0.4f, true);
        // As in bypassLamp, the middle stop carries the lamp's main colour between the pale core
        // and the dark edge.
        glass.addColour (0.45, active ? ArtworkPalette::lampPurple.brighter (0.25f) : ArtworkPalette::lampPurple);
        g.setGradientFill (glass);
    }
    else
    {
        juce::ColourGradient glass (active ? juce::Colour (0xff4a4453) : juce::Colour (0xff35313b), centre.x, centre.y - lens * 0.4f,
                                    juce::Colour (0xff141218), centre.x + lens, centre.y + lens * 0.6f, true);
        g.setGradientFill (glass);
    }
    g.fillEllipse (DrawingKit::circle (centre, lens));

    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (on ? 0.45f : 0.28f), centre.x, centre.y - lens,
                                             juce::Colours::white.withAlpha (0.0f), centre.x, centre.y, false));
    g.fillEllipse (centre.x - lens * 0.62f, centre.y - lens * 0.9f, lens * 1.24f, lens * 0.8f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (DrawingKit::circle (centre, lens), 0.8f);

    const juce::Colour letters = on ? (active ? juce::Colour (0xffffffff) : juce::Colour (0xfff6eaff))
                                    : (active ? juce::Colour (0xffc9c2d4) : juce::Colour (0xff8a8393));
    // The box is 1.4 by 0.74 lens radii; its corners lie about 0.79 radii from the centre, so it
    // fits inside the round glass.
    kit.fittedLabel (g, "DC", DrawingKit::circle (centre, lens).withSizeKeepingCentre (lens * 1.4f, lens * 0.74f), letters, 0.02f);
}

//==============================================================================
void ControlFacePainter::smallArrow (juce::Graphics& g, int w, int h, bool pointsLeft, bool darkSet, FaceState state) const
{
    // The triangle's depth is 0.86 of its height, which makes it nearly equilateral. For a 20
    // pixel area the height is 12.8, or 11.6 when pressed, and it shrinks around the centre.
    const float width = (float) w;
    const float height = (float) h;
    const float size = juce::jmin (width, height) * (state == FaceState::down ? 0.58f : 0.64f);
    const float cx = width * 0.5f;
    const float cy = height * 0.5f;
    const float half = size * 0.5f;
    const float depth = size * 0.86f;

    juce::Path triangle;
    if (pointsLeft)
        triangle.addTriangle (cx + depth * 0.5f, cy - half, cx + depth * 0.5f, cy + half, cx - depth * 0.5f, cy);
    else
        triangle.addTriangle (cx - depth * 0.5f, cy - half, cx - depth * 0.5f, cy + half, cx + depth * 0.5f, cy);
    triangle = triangle.createPathWithRoundedCorners (1.2f);

    juce::Colour fill;
    // The two sets react in opposite directions when pressed: the dark one goes almost black, the
    // light one pure white. The dark set also has a weaker shadow.
    if (darkSet)
    {
        switch (state)
        {
            case FaceState::over: fill = juce::Colour (0xff7f45c4); break;
            case FaceState::down: fill = juce::Colour (0xff121016); break;
            case FaceState::idle:
            default:              fill = juce::Colour (0xff2e2c35); break;
        }
    }
    else
    {
        switch (state)
        {
            case FaceState::over: fill = juce::Colour (0xffffbcd5); break;
            case FaceState::down: fill = juce::Colour (0xffffffff); break;
            case FaceState::idle:
            default:              fill = juce::Colour (0xffdcdbe4); break;
        }
    }

    juce::DropShadow (juce::Colours::black.withAlpha (darkSet ? 0.25f : 0.55f), 1, { 0, 1 }).drawForPath (g, triangle);
    g.setColour (fill);
    g.fillPath (triangle);
}

// Pill with HP or LP on it; highPass changes the text alone.
void ControlFacePainter::filterMode (juce::Graphics& g, int w, int h, bool highPass, FaceState state) const
{
    const auto area = juce::Rectangle<float> ((float) w, (float) h).reduced (0.75f);
    const float corner = area.getHeight() * 0.5f;

    // Both fills are translucent, with alpha 0xd9 (about 85%) normally and 0xf2 (about 95%) when
    // pressed, so what was painted beneath shows through a little.
    g.setColour (juce::Colour (state == FaceState::down ? 0xf2240816 : 0xd92e0c1d));
    g.fillRoundedRectangle (area, corner);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawRoundedRectangle (area, corner, 0.8f);
    g.setColour (juce::Colours::white.withAlpha (state == FaceState::down ? 0.05f : 0.12f));
    // Stopping one corner radius short of each end keeps the line on the straight part of the
    // lower edge.
    g.drawLine (area.getX() + corner, area.getBottom() - 0.6f, area.getRight() - corner, area.getBottom() - 0.6f, 0.8f);

    juce::Colour letters;
    switch (state)
    {
        case FaceState::over: letters = juce::Colour (0xffffc7dc); break;
        case FaceState::down: letters = juce::Colour (0xffffffff); break;
        case FaceState::idle:
        default:              letters = ArtworkPalette::pinkAccent; break;
    }

    kit.fittedLabel (g, highPass ? "HP" : "LP", area.withSizeKeepingCentre (area.getWidth() * 0.56f, area.getHeight() * 0.52f)
                                                     .translated (0.0f, state == FaceState::down ? 0.5f : 0.0f),
                     letters, 0.08f);
}

// Body shared by pillToggle and squareToggle: shadow, shaded fill, then an inner shadow when
// pressed or a top highlight otherwise, and the outline. Callers add dot and lettering afterwards,
// because the fill would cover them.
void ControlFacePainter::toggleBody (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour onColour,
                                     bool on, FaceState state) const
{
    const bool pressed = state == FaceState::down;

    // Hover and press modify the colour already chosen for on or off, so a new onColour needs no
    // separate state colours.
    juce::Colour base = on ? onColour : ArtworkPalette::pillGrey;
    if (state == FaceState::over)
        base = base.brighter (0.28f);
    else if (pressed)
        base = base.darker (0.35f);

    juce::Path body;
    body.addRoundedRectangle (area, corner);
    juce::DropShadow (juce::Colours::black.withAlpha (pressed ? 0.3f : 0.55f), pressed ? 1 : 2, { 0, pressed ? 0 : 1 }).drawForPath (g, body);

    g.setGradientFill (juce::ColourGradient (base.brighter (pressed ? 0.0f : 0.18f), 0.0f, area.getY(),
                                             base.darker (pressed ? 0.05f : 0.25f), 0.0f, area.getBottom(), false));
    g.fillPath (body);

    if (pressed)
    {
        // The clip keeps the inner shadow on the body. It must be released before the outline is
        // drawn, or the outer half of that stroke would be lost.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (body);
        juce::Path frame;
        // This builds a frame around the body, of which only the shadow is drawn. The hole is
        // shifted down by 1.5, so more shade falls in from the top. The outer edge lies 6 pixels
        // out, twice the shadow radius, so its own blur does not thin the shade on the body.
        frame.addRectangle (area.expanded (6.0f));
        frame.addRoundedRectangle (area.translated (0.0f, 1.5f), corner);
        // Even-odd filling makes the inner shape a hole whichever way the two outlines run. If it
        // were filled, the shadow would cover the whole face instead of its edges.
        frame.setUsingNonZeroWinding (false);
        juce::DropShadow (juce::Colours::black.withAlpha (0.6f), 3, {}).drawForPath (g, frame);
    }
    else
    {
        g.setColour (juce::Colours::white.withAlpha (on ? 0.35f : 0.2f));
        g.drawLine (area.getX() + corner, area.getY() + 1.0f, area.getRight() - corner, area.getY() + 1.0f, 1.0f);
    }

    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (area, corner, 1.0f);
}

void ControlFacePainter::pillToggle (juce::Graphics& g, int w, int h, const juce::String& text, juce::Colour onColour,
                                     bool on, FaceState state) const
{
    // After the inset and the half pixel lift, 2 pixels stay free above and 3 below, the larger
    // gap being where the shadow falls.
    const auto area = juce::Rectangle<float> ((float) w, (float) h).reduced (2.0f, 2.5f).translated (0.0f, -0.5f);
    const float corner = area.getHeight() * 0.5f;
    const bool pressed = state == FaceState::down;

    toggleBody (g, area, corner, onColour, on, state);

    // Indicator dot at the left end.
    const juce::Point<float> dot (area.getX() + corner * 1.05f, area.getCentreY() + (pressed ? 0.5f : 0.0f));
    const float dotRadius = corner * 0.32f;
    if (on)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.75f), dot.x, dot.y,
                                                 juce::Colours::white.withAlpha (0.0f), dot.x + dotRadius * 2.6f, dot.y, true));
        // The glow goes under the dot. Its radius of 2.6 dot radii is about 0.83 of the corner
        // radius, so it stays inside the pill.
        g.fillEllipse (DrawingKit::circle (dot, dotRadius * 2.6f));
        g.setColour (juce::Colour (0xffffffff));
    }
    else
    {
        g.setColour (juce::Colour (0xff2a2a30));
    }
    g.fillEllipse (DrawingKit::circle (dot, dotRadius));
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawEllipse (DrawingKit::circle (dot, dotRadius), 0.6f);

    const juce::Colour letters = on ? juce::Colours::white.withAlpha (pressed ? 0.85f : 1.0f)
                                    : (state == FaceState::idle ? juce::Colour (0xffc4c3cc) : juce::Colour (0xffeeeef3));
    // Text starts 2.4 dot radii right of the dot's centre and ends 0.7 corner radii before the
    // right edge. For 40 x 20 the corner is 7.5 and the dot radius 2.4, so the text runs from
    // about 15.6 to 32.75. A pill that is too narrow for its height leaves no width for it.
    const float textLeft = dot.x + dotRadius * 2.4f;
    const auto textBox = juce::Rectangle<float> (textLeft, area.getY(), area.getRight() - corner * 0.7f - textLeft, area.getHeight())
                             .withSizeKeepingCentre (area.getRight() - corner * 0.7f - textLeft, area.getHeight() * 0.46f)
                             .translated (0.0f, pressed ? 0.5f : 0.0f);
    kit.fittedLabel (g, text, textBox, letters, 0.10f, true);
}

// The on state shows in the pink inner ring and white letters, while the body colour depends on
// hover alone. Hovering also strengthens the ring when on, and lightens the letters when off.
void ControlFacePainter::softClip (juce::Graphics& g, int w, int h, bool on, bool over) const
{
    const auto area = juce::Rectangle<float> ((float) w, (float) h).reduced (0.6f);
    const float corner = area.getHeight() * 0.5f;

    const juce::Colour base = over ? juce::Colour (0xff3f3e46) : juce::Colour (0xff26252b);
    g.setGradientFill (juce::ColourGradient (base.brighter (0.12f), 0.0f, area.getY(), base.darker (0.2f), 0.0f, area.getBottom(), false));
    g.fillRoundedRectangle (area, corner);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (area, corner, 0.7f);

    if (on)
    {
        g.setColour (ArtworkPalette::pinkAccent.withAlpha (over ? 0.55f : 0.4f));
        // Centred 0.9 inside the edge, the ring begins 0.45 in and the dark outline ends 0.35 in,
        // so the two do not overlap. The corner radius is reduced to match.
        g.drawRoundedRectangle (area.reduced (0.9f), corner - 0.9f, 0.9f);
    }

    const juce::Colour letters = on ? juce::Colours::white : (over ? juce::Colour (0xffb2b1ba) : juce::Colour (0xff85848d));
    kit.fittedLabel (g, "SC", area.withSizeKeepingCentre (area.getWidth() * 0.5f, area.getHeight() * 0.5f), letters, 0.08f);
}

// Same body and letter colours as pillToggle, but with no dot, so the text sits in the middle.
void ControlFacePainter::squareToggle (juce::Graphics& g, int w, int h, const juce::String& text, juce::Colour onColour,
                                       bool on, FaceState state) const
{
    // Margins are 2 above, 3 below and 2.5 at the sides. A 20 pixel square gives a 15 pixel body
    // with a corner radius of 3 and a text box of 7.5 x 6.9.
    const auto area = juce::Rectangle<float> ((float) w, (float) h).reduced (2.5f).translated (0.0f, -0.5f);
    const float corner = area.getWidth() * 0.2f;
    const bool pressed = state == FaceState::down;

    toggleBody (g, area, corner, onColour, on, state);

    const juce::Colour letters = on ? juce::Colours::white.withAlpha (pressed ? 0.85f : 1.0f)
                                    : (state == FaceState::idle ? juce::Colour (0xffc4c3cc) : juce::Colour (0xffeeeef3));
    // The half pixel drop when pressed moves the text alone; toggleBody keeps the body in place
    // and shows the press by shading.
    kit.fittedLabel (g, text, area.withSizeKeepingCentre (area.getWidth() * 0.5f, area.getHeight() * 0.46f)
                                  .translated (0.0f, pressed ? 0.5f : 0.0f),
                     letters, 0.0f);
}
} // namespace Halvoren::Artwork
