/*
 * Paints the still parts of the plug-in's window: plates, captions, scales, grooves and knob
 * bodies. editor draws the main window by calling one method per area, while adsr, lfo and
 * follower each draw a separate modulation panel image on top of a common frame. Control positions
 * come mostly from DesignLayout and the basic shapes from the drawing kit. The methods keep no
 * state between calls, but they leave colours, and in the modulation panels a transform, set on
 * the Graphics they are given.
 */
#include "BackgroundPainter.h"

#include "ArtworkPalette.h"
#include "DesignLayout.h"

namespace Halvoren::Artwork
{
namespace
{
using Layout = DesignLayout;
namespace Place = DesignRectangles;

// The base size for the effect panels. Callers adjust it: main knobs add half a pixel, and the
// small compact knobs subtract one, giving 8.5.
constexpr float labelHeight = 9.5f;      // font height of knob captions in the effect panels
constexpr float smallLabelHeight = 8.5f; // captions in the modulation panels and the header

// Translucent white lets the section's hue show through the ticks, so one colour serves the three
// effect panels.
juce::Colour tickOnColour() { return juce::Colours::white.withAlpha (0.55f); }
}

BackgroundPainter::BackgroundPainter (const DrawingKit& kitToUse)
    : kit (kitToUse)
{
}

// Works out the two concentric scale arcs around a panel's main knob. The expansion factors are
// fractions of the panel's size, and gridWidth is the panel's width in layout units.
BackgroundPainter::ArcGeometry BackgroundPainter::arcGeometry (juce::Rectangle<int> knob, juce::Rectangle<int> panel,
                                                                float gridWidth, float expandX, float expandY)
{
    // The effect panels expand the main knob's box and take the arc radii from its height.
    const int w = panel.getWidth();
    const int h = panel.getHeight();
    // Rounded to whole pixels and then applied on both sides: a factor of 0.05 on a 200 pixel wide
    // panel gives 10, so the box grows by 20 in width.
    const int ex = juce::roundToInt (expandX * (float) w);
    const int ey = juce::roundToInt (expandY * (float) h);
    const auto box = knob.expanded (ex, ey);

    ArcGeometry arcs;
    // Computed in floating point so that an odd size keeps its half pixel: a box at x 10 and 45
    // wide has its centre at 32.5.
    arcs.centre = { (float) box.getX() + 0.5f * (float) box.getWidth(), (float) box.getY() + 0.5f * (float) box.getHeight() };
    // The radii depend on the box's height alone. A box 100 high gives 46.75 and 53.75, so the
    // outer arc reaches beyond the box itself.
    arcs.innerRadius = (float) (0.4675 * (double) box.getHeight());
    arcs.outerRadius = (float) (0.5375 * (double) box.getHeight());
    // The line is five layout units thick, so it scales with the panel: at two pixels per unit it
    // is 10 pixels.
    arcs.thickness = (float) w / gridWidth * 5.0f;
    return arcs;
}

//==============================================================================
void BackgroundPainter::editor (juce::Graphics& g) const
{
    g.fillAll (ArtworkPalette::windowBase);

    // Where areas touch or overlap, the later one covers the earlier. Decimation must precede
    // formant and filter, whose panels it overlaps, and the header and footer come last so that
    // their edge lines stay whole.
    modulationArea (g);
    decimation (g);
    formant (g);
    filter (g);
    footer (g);
    header (g);
}

//==============================================================================
void BackgroundPainter::header (juce::Graphics& g) const
{
    const auto row = Layout::headerRow().toFloat();

    // Both gradient points share one x, which makes the gradient vertical; the final false makes
    // it linear rather than radial.
    g.setGradientFill (juce::ColourGradient (ArtworkPalette::headerTop, 0.0f, row.getY(),
                                             ArtworkPalette::headerBottom, 0.0f, row.getBottom(), false));
    g.fillRect (row);

    // Fine horizontal brushing.
    for (float y = row.getY() + 1.0f; y < row.getBottom() - 1.0f; y += 2.0f)
    {
        // Every third stripe is twice as strong, which breaks up the regular pattern. With the row
        // starting at 0, y runs 1, 3, 5, 7 and y / 2 gives 0, 1, 2, 3, so the stripes at 1 and 7
        // are the brighter ones.
        g.setColour (juce::Colours::white.withAlpha (((int) y / 2) % 3 == 0 ? 0.05f : 0.025f));
        g.fillRect (row.getX(), y, row.getWidth(), 1.0f);
    }

    // The edge lines go on after the brushing so that stripes do not tint them: a highlight on the
    // top pixel row and two darker lines on the last two rows.
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    g.fillRect (row.getX(), row.getY(), row.getWidth(), 1.0f);
    g.setColour (juce::Colour (0xff8a857d));
    g.fillRect (row.getX(), row.getBottom() - 2.0f, row.getWidth(), 1.0f);
    g.setColour (juce::Colour (0xff2a2826));
    g.fillRect (row.getX(), row.getBottom() - 1.0f, row.getWidth(), 1.0f);

    const auto ink = ArtworkPalette::headerInk;
    const auto engrave = juce::Colours::white.withAlpha (0.75f);

    // Group dividers.
    auto divider = [&g, &row] (float x)
    {
        // A dark line with a light one directly to its right reads as a cut in the plate. Both
        // stop 9 pixels short of the row's top and bottom.
        g.setColour (juce::Colours::black.withAlpha (0.18f));
        g.fillRect (x, row.getY() + 9.0f, 1.0f, row.getHeight() - 18.0f);
        g.setColour (juce::Colours::white.withAlpha (0.6f));
        g.fillRect (x + 1.0f, row.getY() + 9.0f, 1.0f, row.getHeight() - 18.0f);
    };
    // These x positions are fixed window pixels, not layout values, so moving a header control
    // means adjusting them by hand.
    divider (46.0f);
    divider (363.0f);
    divider (499.0f);
    divider (532.0f);

    // Preset name field.
    const auto list = Layout::presetList().toFloat();
    kit.insetField (g, list.expanded (4.0f, 3.0f), 7.0f, ArtworkPalette::presetField, 0.8f);

    // Plate behind the two step arrows.
    const auto previous = Layout::presetPreviousButton().toFloat();
    const auto next = Layout::presetNextButton().toFloat();
    // The union also covers any space between the two buttons, so the plate is one piece behind
    // both arrows.
    const auto stepper = previous.getUnion (next).expanded (2.0f, 1.0f);
    kit.insetField (g, stepper, 5.0f, ArtworkPalette::stepperPlate, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // Straddles the top edge of the second button, half a pixel to each side, to mark the seam
    // between the arrows.
    g.fillRect (stepper.getX() + 4.0f, next.getY() - 0.5f, stepper.getWidth() - 8.0f, 1.0f);

    // Input and output faders: groove, scale between them, captions.
    const auto in = Layout::headerControl (Place::Header::inputLevel).toFloat();
    const auto out = Layout::headerControl (Place::Header::outputLevel).toFloat();
    for (auto fader : { in, out })
    {
        // The groove stops half the fader's height short of each end. The scale marks below use
        // the same inset, so the first and last marks line up with the groove's ends.
        const float half = fader.getHeight() * 0.5f;
        kit.sliderGroove (g, { fader.getX() + half, fader.getCentreY() }, { fader.getRight() - half, fader.getCentreY() },
                          4.0f, juce::Colour (0xff2b2a30));
    }

    // One scale between the two grooves, unity gain marked.
    const float scaleTop = in.getBottom() + 1.5f;
    const float scaleBottom = out.getY() - 1.5f;
    for (int i = 0; i <= 8; ++i)
    {
        const float v = (float) i / 8.0f;
        // Rounding first and then stepping back half a pixel centres the one-pixel mark on a whole
        // coordinate. For a fader at x 100, 120 wide and 20 high, mark 6 gives 100 + 10 + 75 =
        // 185, so the mark starts at 184.5.
        const float x = std::round (in.getX() + in.getHeight() * 0.5f + v * (in.getWidth() - in.getHeight())) - 0.5f;
        const bool unity = i == 6;   // 0.75 is unity gain
        const bool major = i % 2 == 0;
        // The inset applies at both ends, so marks differ in length: unity fills the gap, major
        // marks are 3 pixels shorter and minor ones 6. Mark 6 is also even, so the unity test has
        // to come first. The gap between the faders must be more than 6 pixels for the minor marks
        // to show.
        const float inset = unity ? 0.0f : (major ? 1.5f : 3.0f);
        g.setColour (unity ? juce::Colour (0xffc0336f) : ink.withAlpha (major ? 0.55f : 0.35f));
        g.fillRect (x, scaleTop + inset, 1.0f, scaleBottom - scaleTop - 2.0f * inset);
    }

    // The captions take their height from the faders but have a fixed x, so they will not follow a
    // sideways move.
    kit.engravedLabel (g, "IN", { 384.0f, in.getCentreY() }, smallLabelHeight, ink, engrave, 0.08f);
    kit.engravedLabel (g, "OUT", { 384.0f, out.getCentreY() }, smallLabelHeight, ink, engrave, 0.08f);

    // Soft clipper: caption over the switch, pre-gain knob below it.
    const auto softClip = Layout::headerControl (Place::Header::softClip).toFloat();
    kit.engravedLabel (g, "CLIP", { softClip.getCentreX(), 8.5f }, 7.0f, ink, engrave, 0.06f);
    // The empty text suppresses the caption below the knob.
    knob (g, Layout::headerControl (Place::Header::preAmp), KnobFinish::silver, 0.92f,
          ink.withAlpha (0.55f), {}, ink, smallLabelHeight, 7);

    // Mix and pan.
    const auto mix = Layout::headerControl (Place::Header::mix);
    const auto pan = Layout::headerControl (Place::Header::pan);
    // No text is passed because knob places captions underneath, whereas MIX and PAN are drawn
    // above, on the same line as CLIP.
    knob (g, mix, KnobFinish::silver, 0.9f, ink.withAlpha (0.55f), {}, ink, smallLabelHeight, 11);
    knob (g, pan, KnobFinish::silver, 0.9f, ink.withAlpha (0.55f), {}, ink, smallLabelHeight, 11);
    kit.engravedLabel (g, "MIX", { Layout::knobCentre (mix).x, 8.5f }, smallLabelHeight, ink, engrave, 0.08f);
    kit.engravedLabel (g, "PAN", { Layout::knobCentre (pan).x, 8.5f }, smallLabelHeight, ink, engrave, 0.08f);

    const auto panCentre = Layout::knobCentre (pan);
    // The letters start 4 pixels outside the knob's radius at the two ends of its scale, then
    // shift 3 pixels outwards and 4 down to clear the ticks.
    const float panReach = Layout::knobRadius (pan) + 4.0f;
    const auto leftEnd = DrawingKit::onCircle (panCentre, panReach, DrawingKit::scaleStart);
    const auto rightEnd = DrawingKit::onCircle (panCentre, panReach, DrawingKit::scaleEnd);
    kit.label (g, "L", leftEnd.translated (-3.0f, 4.0f), 6.5f, ink.withAlpha (0.8f), 0.0f);
    kit.label (g, "R", rightEnd.translated (3.0f, 4.0f), 6.5f, ink.withAlpha (0.8f), 0.0f);
}

//==============================================================================
void BackgroundPainter::sectionPlate (juce::Graphics& g, juce::Rectangle<int> panel, juce::Colour light,
                                      juce::Colour mid, juce::Colour deep) const
{
    // The negative trim extends the plate by one pixel at the bottom, leaving margins of 3 pixels
    // at the top and sides and 2 below. A 100 by 100 panel gets a plate 94 wide and 95 high.
    const auto area = panel.toFloat().reduced (3.0f).withTrimmedBottom (-1.0f);
    kit.panelPlate (g, area, 8.0f, light, mid);

    // Darker floor towards the bottom and a vignette around the edges.
    juce::Graphics::ScopedSaveState save (g);
    // The two shading layers below are plain rectangles, so without this clip they would darken
    // the area outside the rounded corners. The corner radius must match the one given to
    // panelPlate. The saved state removes the clip again on return.
    juce::Path plate;
    plate.addRoundedRectangle (area, 8.0f);
    g.reduceClipRegion (plate);
    // Above its start point the gradient keeps the fully transparent colour, so the upper half is
    // unchanged and the floor darkens to 55 percent at the bottom edge.
    g.setGradientFill (juce::ColourGradient (deep.withAlpha (0.0f), 0.0f, area.getCentreY(),
                                             deep.withAlpha (0.55f), 0.0f, area.getBottom(), false));
    g.fillRect (area);

    // Radial, centred a tenth of the height above the middle. Its radius is the distance to the
    // top left corner; the bottom corners lie farther out and simply keep the full 22 percent.
    juce::ColourGradient vignette (juce::Colours::transparentBlack, area.getCentreX(), area.getCentreY() - area.getHeight() * 0.1f,
                                   juce::Colours::black.withAlpha (0.22f), area.getX(), area.getY(), true);
    g.setGradientFill (vignette);
    g.fillRect (area);
}

void BackgroundPainter::caption (juce::Graphics& g, const juce::String& text, juce::Point<float> centre) const
{
    // The alphas multiply: 0.93 from the palette times 0.62 gives about 0.58, keeping these small
    // captions quieter than the knob labels.
    kit.engravedLabel (g, text, centre, 7.5f, ArtworkPalette::labelOnColour.withMultipliedAlpha (0.62f),
                       juce::Colours::black.withAlpha (0.3f), 0.14f);
}

void BackgroundPainter::sectionTitle (juce::Graphics& g, const juce::String& text, float left, float centreY,
                                      float ruleEnd) const
{
    const float height = 12.5f;
    // Must use the same height and letter spacing as the drawing call below. The label is placed
    // by its centre, so a wrong width would shift the title away from left. With left 50 and width
    // 80 the centre is 90 and the rule starts at 140.
    const float width = kit.labelWidth (text, height, 0.16f);
    kit.engravedLabel (g, text, { left + width * 0.5f, centreY }, height, ArtworkPalette::labelOnColour,
                       juce::Colours::black.withAlpha (0.45f), 0.16f);

    // Engraved rule running on from the title.
    const float ruleStart = std::round (left + width + 10.0f);
    const float y = std::round (centreY);
    // A rule of 10 pixels or less is left out, so a long title or a near end point simply gives no
    // rule.
    if (ruleEnd > ruleStart + 10.0f)
    {
        // Two one-pixel lines, dark above light, look engraved; both fade to nothing at ruleEnd.
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.28f), ruleStart, y,
                                                 juce::Colours::black.withAlpha (0.0f), ruleEnd, y, false));
        g.fillRect (ruleStart, y, ruleEnd - ruleStart, 1.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.14f), ruleStart, y + 1.0f,
                                                 juce::Colours::white.withAlpha (0.0f), ruleEnd, y + 1.0f, false));
        g.fillRect (ruleStart, y + 1.0f, ruleEnd - ruleStart, 1.0f);
    }
}

// Draws a tick ring, a knob body and, if text is given, a caption underneath. The returned point
// is where the caption's centre would be, and it is valid even when the text is empty. bodyFactor
// shrinks the body inside the control's radius, leaving a gap to the ticks; compact tightens the
// ring and caption for crowded spots.
juce::Point<float> BackgroundPainter::knob (juce::Graphics& g, juce::Rectangle<int> bounds, KnobFinish finish, float bodyFactor,
                                            juce::Colour ticks, const juce::String& text, juce::Colour textColour,
                                            float textHeight, int tickCount, bool compact) const
{
    const auto centre = Layout::knobCentre (bounds);
    const float radius = Layout::knobRadius (bounds);
    // For radius 25 the ring runs from 26.25 to 29.75, since 5 percent is 1.25 and 14 percent is
    // 3.5. With compact set, radius 12 gives 12.5 to 15. The limits keep the ticks between 2 and
    // 4.5 pixels long at any size.
    const float ringInner = compact ? radius + 0.5f : radius + juce::jmax (1.0f, radius * 0.05f);
    const float ringOuter = ringInner + (compact ? 2.5f : juce::jlimit (2.0f, 4.5f, radius * 0.14f));

    kit.tickRing (g, centre, ringInner, ringOuter, tickCount, ticks, radius > 20.0f ? 1.3f : 1.0f);
    kit.knobBody (g, centre, radius * bodyFactor, finish);

    // Measured from the ring's outer edge plus half the text height, so that the caption clears
    // the ticks. Radius 25 with 9.5 pixel text puts it 29.75 + 4.75 + 2.5 = 37 below the centre.
    const juce::Point<float> labelCentre (centre.x, centre.y + ringOuter + textHeight * 0.5f + (compact ? 1.0f : 2.5f));
    if (text.isNotEmpty())
        kit.engravedLabel (g, text, labelCentre, textHeight, textColour, juce::Colours::black.withAlpha (0.4f), 0.1f);

    return labelCentre;
}

// Works outwards from the arcs rather than the control's own bounds: two grooves, a tick ring
// beyond them, the body inside them and the caption below. The centre comes from arcs, so knob
// body and scale stay concentric.
void BackgroundPainter::mainKnob (juce::Graphics& g, juce::Rectangle<int> bounds, const ArcGeometry& arcs, KnobFinish finish,
                                  juce::Colour slot, const juce::String& text) const
{
    const float radius = Layout::knobRadius (bounds);

    kit.scaleGroove (g, arcs.centre, arcs.innerRadius, arcs.thickness, slot);
    kit.scaleGroove (g, arcs.centre, arcs.outerRadius, arcs.thickness, slot);

    // Starts from the outer edge of the outer groove, which is half a thickness beyond its radius.
    // With radius 53.75 and thickness 5 this is 58.75, and the ticks run from 60.25 to 63.75.
    const float ringInner = arcs.outerRadius + arcs.thickness * 0.5f + 2.5f;
    kit.tickRing (g, arcs.centre, ringInner + 1.5f, ringInner + 5.0f, 21, tickOnColour(), 1.2f);

    // The body must stay 5 pixels clear of the inner groove. For a knob radius of 45, inner radius
    // 46.75 and thickness 5, the choice is between 43.2 and 39.25, and the smaller wins.
    const float body = juce::jmin (radius * 0.96f, arcs.innerRadius - arcs.thickness * 0.5f - 5.0f);
    kit.knobBody (g, arcs.centre, body, finish);

    // Caption sits in the opening of the scale, under the knob.
    const float gapY = arcs.centre.y + arcs.outerRadius * std::cos (juce::MathConstants<float>::pi * 0.2f);
    kit.engravedLabel (g, text, { arcs.centre.x, gapY + 1.0f }, labelHeight + 0.5f, ArtworkPalette::labelOnColour,
                       juce::Colours::black.withAlpha (0.45f), 0.14f);
}

//==============================================================================
void BackgroundPainter::decimation (juce::Graphics& g) const
{
    // The full panel is kept for the title and the arc geometry; only the plate is drawn narrower.
    const auto panel = Layout::decimationPanel();
    // The panel overlaps the formant and filter panels by two pixels; its plate stops short of them.
    sectionPlate (g, panel.withWidth (Layout::formantPanel().getX() - panel.getX()),
                  ArtworkPalette::decimatorLight, ArtworkPalette::decimatorMid, ArtworkPalette::decimatorDeep);

    // Faint motif along the floor of the panel: a sine and its sample-and-hold copy.
    {
        const auto plate = panel.toFloat().reduced (3.0f);
        const float left = plate.getX() + 10.0f;
        const float right = plate.getRight() - 10.0f;
        const float mid = plate.getBottom() - 46.0f;
        const float amplitude = 24.0f;
        // One and a half periods fit the width: 300 pixels give a period of 200. The sine is
        // subtracted because y grows downwards, so the wave rises first.
        const float period = (right - left) / 1.5f;
        auto wave = [=] (float x) { return mid - amplitude * std::sin ((x - left) / period * juce::MathConstants<float>::twoPi); };

        juce::Path smooth;
        smooth.startNewSubPath (left, wave (left));
        for (float x = left + 1.0f; x <= right; x += 1.0f)
            smooth.lineTo (x, wave (x));

        juce::Path held;
        const float step = 14.0f;
        held.startNewSubPath (left, wave (left));
        // Each pass samples the wave once, goes vertically to that level and holds it for 14
        // pixels. The last hold is cut at the right edge: over 300 pixels there are 22 samples,
        // and the final one lasts only 6 pixels.
        for (float x = left; x < right; x += step)
        {
            const float y = wave (x);
            held.lineTo (x, y);
            held.lineTo (juce::jmin (right, x + step), y);
        }

        g.setColour (juce::Colours::white.withAlpha (0.05f));
        g.strokePath (smooth, juce::PathStrokeType (1.5f));
        // The dark copy, one pixel lower, goes down before the light one, so the steps look
        // slightly raised.
        g.setColour (juce::Colours::black.withAlpha (0.16f));
        g.strokePath (held, juce::PathStrokeType (2.0f), juce::AffineTransform::translation (0.0f, 1.0f));
        g.setColour (juce::Colours::white.withAlpha (0.07f));
        g.strokePath (held, juce::PathStrokeType (2.0f));
    }

    const auto bypass = Layout::decimationControl (Place::Decimation::bypass);
    sectionTitle (g, "DECIMATOR", (float) bypass.getRight() + 4.0f, (float) bypass.getCentreY(),
                  (float) panel.getX() + 398.0f);

    // Hold-mode field with its arrows either side.
    const auto modeBox = Layout::decimationControl (Place::Decimation::modeBox).toFloat();
    // One pixel comes off the top and bottom, so the radius is half of what remains and the ends
    // are true half circles: a box 20 high becomes 18 with radius 9.
    kit.insetField (g, modeBox.reduced (0.0f, 1.0f), (modeBox.getHeight() - 2.0f) * 0.5f,
                    ArtworkPalette::decimatorDeep.darker (0.3f), 1.0f);
    caption (g, "MODE", { modeBox.getCentreX(), modeBox.getBottom() + 7.0f });

    const auto slot = ArtworkPalette::decimatorDeep.darker (0.55f);
    const auto redux = Layout::decimationControl (Place::Decimation::decimator);
    // These expansion factors are particular to this panel; formant and filter share another pair.
    // They set both the centre's rounding and the arc radii, so altering them moves the grooves
    // relative to the control.
    mainKnob (g, redux, arcGeometry (redux, panel, Place::Decimation::grid.width, 0.035365853f, 0.039930556f), KnobFinish::silver, slot, "REDUX");

    const auto textColour = ArtworkPalette::labelOnColour;
    knob (g, Layout::decimationControl (Place::Decimation::jitter), KnobFinish::graphite, 0.92f, tickOnColour(),
          "JITTER", textColour, labelHeight);
    knob (g, Layout::decimationControl (Place::Decimation::dither), KnobFinish::graphite, 0.92f, tickOnColour(),
          "DITHER", textColour, labelHeight);
    knob (g, Layout::decimationControl (Place::Decimation::amountA), KnobFinish::silver, 0.9f, tickOnColour(),
          "MOD A", textColour, labelHeight - 0.5f);
    knob (g, Layout::decimationControl (Place::Decimation::amountB), KnobFinish::silver, 0.9f, tickOnColour(),
          "MOD B", textColour, labelHeight - 0.5f);
    // The last two arguments request 11 ticks and the compact layout, paired with a smaller
    // caption.
    knob (g, Layout::decimationControl (Place::Decimation::bitReduction), KnobFinish::graphite, 0.88f, tickOnColour(),
          "CRUSH", textColour, labelHeight - 1.0f, 11, true);
    knob (g, Layout::decimationControl (Place::Decimation::crunch), KnobFinish::graphite, 0.88f, tickOnColour(),
          "RM", textColour, labelHeight - 1.0f, 11, true);
}

void BackgroundPainter::formant (juce::Graphics& g) const
{
    const auto panel = Layout::formantPanel();
    sectionPlate (g, panel, ArtworkPalette::formantLight, ArtworkPalette::formantMid, ArtworkPalette::formantDeep);

    const auto bypass = Layout::formantControl (Place::Formant::bypass);
    sectionTitle (g, "FORMANT", (float) bypass.getRight() + 4.0f, (float) bypass.getCentreY(), (float) panel.getRight() - 12.0f);

    const auto vowel = Layout::formantControl (Place::Formant::modeBox).toFloat();
    // Only the width grows, so half the original height is still the right radius for round ends.
    kit.insetField (g, vowel.expanded (1.5f, 0.0f), vowel.getHeight() * 0.5f, ArtworkPalette::formantDeep.darker (0.35f), 1.0f);
    caption (g, "VOWEL", { vowel.getCentreX(), vowel.getBottom() + 7.0f });

    const auto slot = ArtworkPalette::formantDeep.darker (0.5f);
    const auto morph = Layout::formantControl (Place::Formant::morph);
    mainKnob (g, morph, arcGeometry (morph, panel, Place::Formant::grid.width, 0.05f, 0.041666668f), KnobFinish::graphite, slot, "MORPH");

    const auto textColour = ArtworkPalette::labelOnColour;
    knob (g, Layout::formantControl (Place::Formant::resonance), KnobFinish::graphite, 0.9f, tickOnColour(),
          "Q", textColour, labelHeight);
    knob (g, Layout::formantControl (Place::Formant::amountA), KnobFinish::graphite, 0.9f, tickOnColour(),
          "MOD A", textColour, labelHeight - 1.0f, 11, true);
    knob (g, Layout::formantControl (Place::Formant::amountB), KnobFinish::graphite, 0.9f, tickOnColour(),
          "MOD B", textColour, labelHeight - 1.0f, 11, true);
}

void BackgroundPainter::filter (juce::Graphics& g) const
{
    const auto panel = Layout::filterPanel();
    sectionPlate (g, panel, ArtworkPalette::filterLight, ArtworkPalette::filterMid, ArtworkPalette::filterDeep);

    const auto bypass = Layout::filterControl (Place::Filter::bypass);
    sectionTitle (g, "FILTER", (float) bypass.getRight() + 4.0f, (float) bypass.getCentreY(), (float) panel.getRight() - 12.0f);

    const auto panelSize = panel;
    // The button is smaller than its layout cell, so the same reduction is applied before placing
    // the caption. Measuring from the full cell would put it too low.
    const auto mode = Layout::reducedBy (Layout::filterControl (Place::Filter::modeButton), panelSize.getWidth(),
                                         panelSize.getHeight(), Place::Filter::modeButtonReductionX,
                                         Place::Filter::modeButtonReductionY).toFloat();
    caption (g, "MODE", { mode.getCentreX(), mode.getBottom() + 7.0f });

    const auto slot = ArtworkPalette::filterDeep.darker (0.45f);
    const auto cutoff = Layout::filterControl (Place::Filter::cutoff);
    mainKnob (g, cutoff, arcGeometry (cutoff, panel, Place::Filter::grid.width, 0.05f, 0.041666668f), KnobFinish::graphite, slot, "CUTOFF");

    const auto textColour = ArtworkPalette::labelOnColour;
    knob (g, Layout::filterControl (Place::Filter::resonance), KnobFinish::graphite, 0.9f, tickOnColour(),
          "Q", textColour, labelHeight);
    knob (g, Layout::filterControl (Place::Filter::amountA), KnobFinish::graphite, 0.9f, tickOnColour(),
          "MOD A", textColour, labelHeight - 1.0f, 11, true);
    knob (g, Layout::filterControl (Place::Filter::amountB), KnobFinish::graphite, 0.9f, tickOnColour(),
          "MOD B", textColour, labelHeight - 1.0f, 11, true);
}

void BackgroundPainter::modulationArea (juce::Graphics& g) const
{
    // The modulation panels cover this with their own backgrounds; the plain plates here only
    // show at the panels' sub-pixel margins.
    for (int slot = 0; slot < 2; ++slot)
        kit.panelPlate (g, Layout::modulationPanel (slot).toFloat().reduced (2.0f), 7.0f,
                        ArtworkPalette::modulationBody, ArtworkPalette::modulationBodyDeep);
}

void BackgroundPainter::footer (juce::Graphics& g) const
{
    const auto row = Layout::footerRow().toFloat();
    g.setGradientFill (juce::ColourGradient (ArtworkPalette::footerTop, 0.0f, row.getY(),
                                             ArtworkPalette::footerBottom, 0.0f, row.getBottom(), false));
    g.fillRect (row);
    // A black line over a faint light one separates the footer from the panels above.
    g.setColour (juce::Colours::black);
    g.fillRect (row.getX(), row.getY(), row.getWidth(), 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.fillRect (row.getX(), row.getY() + 1.0f, row.getWidth(), 1.0f);
}

//==============================================================================
void BackgroundPainter::modulationFrame (juce::Graphics& g, juce::Colour titleLight, juce::Colour titleDeep) const
{
    const auto panel = Layout::modulationPanelSize().toFloat();
    const auto plate = panel.reduced (2.0f);
    const float corner = 7.0f;

    kit.panelPlate (g, plate, corner, ArtworkPalette::modulationBody, ArtworkPalette::modulationBodyDeep);

    // Title bar in the source's colour.
    const auto combo = Layout::modulationOwn (Place::Modulation::sourceBox, false).toFloat();
    // The bar runs from the plate's top to 5 pixels below the source box: with the plate at 2 and
    // the box ending at 25 it is 28 high. It therefore follows the box if the layout moves it.
    const auto bar = plate.withHeight (combo.getBottom() + 5.0f - plate.getY());
    {
        // The clip rounds the bar's top corners to match the plate. It must be released before the
        // outline below is drawn, or the outer half of that stroke would be cut off.
        juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        clip.addRoundedRectangle (plate, corner);
        g.reduceClipRegion (clip);
        g.setGradientFill (juce::ColourGradient (titleLight, 0.0f, bar.getY(), titleDeep, 0.0f, bar.getBottom(), false));
        g.fillRect (bar);
        g.setColour (juce::Colours::white.withAlpha (0.28f));
        g.fillRect (bar.getX() + corner, bar.getY() + 0.5f, bar.getWidth() - 2.0f * corner, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.65f));
        // This line and the next lie just under the bar, on the plate itself, and separate the
        // two.
        g.fillRect (bar.getX(), bar.getBottom(), bar.getWidth(), 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.05f));
        g.fillRect (bar.getX(), bar.getBottom() + 1.0f, bar.getWidth(), 1.0f);
    }
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (plate, corner, 1.0f);

    // Pill-shaped field for the mode box.
    kit.insetField (g, combo.expanded (2.0f, 0.5f), (combo.getHeight() + 1.0f) * 0.5f, juce::Colour (0xffeef0f2), 0.9f);
}

void BackgroundPainter::adsr (juce::Graphics& g) const
{
    // The fill also colours the corners outside the rounded plate, which matters because this
    // image has no alpha. The transform that follows stays on the Graphics after return, so each
    // panel needs a fresh context, as render provides.
    g.fillAll (ArtworkPalette::windowBase);
    g.addTransform (Layout::modulationPanelToImage());
    modulationFrame (g, ArtworkPalette::filterLight, ArtworkPalette::filterMid);

    const auto textColour = ArtworkPalette::labelOnDark;
    const char* const letters[] = { "A", "D", "S", "R" };
    // Runs parallel to letters: entry i of one belongs to entry i of the other, and the loop below
    // expects four of each.
    const DesignRectangle faders[] = { Place::Adsr::attack, Place::Adsr::decay, Place::Adsr::sustain, Place::Adsr::release };

    for (int i = 0; i < 4; ++i)
    {
        const auto slider = Layout::subPanelControl (faders[i]).toFloat();
        const float half = slider.getWidth() * 0.5f;
        const float cx = slider.getCentreX();

        // Scale marks on the left of each slot.
        for (int step = 0; step <= 4; ++step)
        {
            // The marks span the slider's height less half its width at each end. At y 40, 20 wide
            // and 120 high, they fall at 50, 75, 100, 125 and 150. The added half is taken off
            // again when drawing, so each mark fills exactly one pixel row.
            const float y = std::round (slider.getY() + half + (float) step / 4.0f * (slider.getHeight() - slider.getWidth())) + 0.5f;
            g.setColour (juce::Colours::white.withAlpha (step % 2 == 0 ? 0.35f : 0.2f));
            // Both lengths start at the same left edge, so the longer even marks reach up to the
            // slider's bounds and the odd ones stop a pixel short.
            g.fillRect (cx - half - 3.5f, y - 0.5f, step % 2 == 0 ? 3.5f : 2.5f, 1.0f);
        }

        // Runs 2 pixels past the first and last marks, so the rounded ends do not fall short of
        // the scale.
        kit.sliderGroove (g, { cx, slider.getY() + half - 2.0f }, { cx, slider.getBottom() - half + 2.0f }, 4.0f,
                          juce::Colour (0xff0c0c10));
        kit.engravedLabel (g, letters[i], { cx, slider.getBottom() + 8.0f }, smallLabelHeight + 0.5f, textColour,
                           juce::Colours::black.withAlpha (0.6f), 0.0f);
    }

    const auto trigger = Layout::subPanelControl (Place::Adsr::threshold);
    // The text is empty because the caption goes above this knob, 11 pixels beyond its radius.
    knob (g, trigger, KnobFinish::silver, 0.92f, juce::Colours::white.withAlpha (0.45f), {}, textColour, smallLabelHeight, 11);
    const auto centre = Layout::knobCentre (trigger);
    kit.engravedLabel (g, "TRIGGER", { centre.x, centre.y - Layout::knobRadius (trigger) - 11.0f }, smallLabelHeight, textColour,
                       juce::Colours::black.withAlpha (0.6f), 0.12f);
}

void BackgroundPainter::lfo (juce::Graphics& g) const
{
    g.fillAll (ArtworkPalette::windowBase);
    // From here on, coordinates are in panel units rather than image pixels.
    g.addTransform (Layout::modulationPanelToImage());
    modulationFrame (g, ArtworkPalette::formantLight, ArtworkPalette::formantMid);

    const auto textColour = ArtworkPalette::labelOnDark;
    const auto shadow = juce::Colours::black.withAlpha (0.6f);

    const auto rate = Layout::subPanelControl (Place::Lfo::rate);
    knob (g, rate, KnobFinish::silver, 0.92f, juce::Colours::white.withAlpha (0.45f), {}, textColour, smallLabelHeight, 11);
    const auto centre = Layout::knobCentre (rate);
    kit.engravedLabel (g, "RATE", { centre.x, centre.y - Layout::knobRadius (rate) - 10.0f }, smallLabelHeight, textColour, shadow, 0.12f);

    // Pill-shaped field for the waveform box.
    const auto wave = Layout::subPanelControl (Place::Lfo::waveBox).toFloat();
    kit.insetField (g, wave.expanded (1.0f, 0.0f), wave.getHeight() * 0.5f, juce::Colour (0xffeef0f2), 0.9f);

    const auto left = Layout::subPanelControl (Place::Lfo::leftArrow).toFloat();
    const auto lock = Layout::subPanelControl (Place::Lfo::lock).toFloat();
    // Centres the caption between the panel's left edge, which is x 0 here, and the first control,
    // then nudges it right by one: an arrow at x 60 puts it at 31. SYNC below uses the same rule
    // with the lock button.
    kit.engravedLabel (g, "WAVE", { left.getX() * 0.5f + 1.0f, left.getCentreY() }, 7.0f, textColour.withAlpha (0.7f), shadow, 0.1f);
    kit.engravedLabel (g, "SYNC", { lock.getX() * 0.5f + 1.0f, lock.getCentreY() }, 7.0f, textColour.withAlpha (0.7f), shadow, 0.1f);
}

void BackgroundPainter::follower (juce::Graphics& g) const
{
    g.fillAll (ArtworkPalette::windowBase);
    g.addTransform (Layout::modulationPanelToImage());
    modulationFrame (g, ArtworkPalette::decimatorLight, ArtworkPalette::decimatorMid);

    const auto textColour = ArtworkPalette::labelOnDark;
    const auto ticks = juce::Colours::white.withAlpha (0.45f);

    const auto gain = Layout::subPanelControl (Place::Follower::gain);
    const auto centre = Layout::knobCentre (gain);
    knob (g, gain, KnobFinish::silver, 0.92f, ticks, {}, textColour, smallLabelHeight, 11);
    // Drawn separately rather than through knob so that it gets the stronger 60 percent shadow
    // suited to the dark plate; knob uses 40.
    kit.engravedLabel (g, "SENSITIVITY", { centre.x, centre.y + Layout::knobRadius (gain) + 11.0f }, smallLabelHeight, textColour,
                       juce::Colours::black.withAlpha (0.6f), 0.1f);

    // These smaller knobs take 9 ticks instead of 11 and let knob place their captions.
    knob (g, Layout::subPanelControl (Place::Follower::rise), KnobFinish::silver, 0.9f, ticks, "RISE", textColour, smallLabelHeight, 9);
    knob (g, Layout::subPanelControl (Place::Follower::fall), KnobFinish::silver, 0.9f, ticks, "FALL", textColour, smallLabelHeight, 9);
}
} // namespace Halvoren::Artwork
