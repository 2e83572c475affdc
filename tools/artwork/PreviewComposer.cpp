/*
 * Assembles catalogue images into pictures for a person to look at: a mock of the whole editor, a
 * sheet of all images and enlarged crops. The mock paints the background first, then lays control
 * faces, rotated pointers, slider thumbs, modulation arcs and sample text over it at the positions
 * DesignLayout gives. The helpers fetch images by name and draw into the caller's Graphics, so
 * they rely on its current transform and leave their colour changes behind unless they save the
 * state. Control values are fixed samples, and the alt flag switches many controls to another
 * state or value.
 */
#include "PreviewComposer.h"

#include "ArtworkFonts.h"
#include "DesignLayout.h"

namespace Halvoren::Artwork
{
namespace
{
using Layout = DesignLayout;
namespace Place = DesignRectangles;
}

PreviewComposer::PreviewComposer (const ArtworkCatalogue& catalogueToUse)
    : catalogue (catalogueToUse)
{
}

// Renders the entry again at every call. An unknown name yields a null image, which
// Graphics::drawImage skips, so a misspelt name shows as a gap in the mock.
juce::Image PreviewComposer::image (const juce::String& name) const
{
    if (auto* entry = catalogue.find (name))
        return ArtworkCatalogue::render (*entry);

    return {};
}

// Draws a knob pointer for a position from 0 to 1 along the scale. widthFactor is the pointer's
// width as a share of the knob's diameter.
void PreviewComposer::pointer (juce::Graphics& g, juce::Rectangle<int> bounds, int style, float widthFactor, float position) const
{
    const auto pointerImage = image ("rotaryPointer" + juce::String (style) + "_28x100");
    const float angle = DrawingKit::scaleStart + position * (DrawingKit::scaleEnd - DrawingKit::scaleStart);
    // The smaller side decides the radius, and the halves are integer divisions, so a side of 45
    // gives 22.
    const float r = (float) juce::jmin (bounds.getWidth() / 2, bounds.getHeight() / 2);

    // Restores the caller's transform on return, otherwise each later control would be drawn
    // rotated and shifted.
    juce::Graphics::ScopedSaveState save (g);
    // The image is rotated about the origin and then moved to the knob's centre, and this order
    // makes it turn around the centre. Taking off a full turn leaves the direction unchanged:
    // position 0 gives -0.8 pi, 0.5 gives 0 (straight up) and 1 gives 0.8 pi.
    g.addTransform (juce::AffineTransform::rotation ((float) ((double) angle - juce::MathConstants<double>::twoPi))
                        .translated ((float) bounds.getX() + (float) bounds.getWidth() * 0.5f,
                                     (float) bounds.getY() + (float) bounds.getHeight() * 0.5f));
    // JUCE draws images with the opacity of the current colour, so a translucent text colour set
    // earlier would otherwise fade the pointer.
    g.setOpacity (1.0f);
    // In the rotated frame the knob's centre is the origin and the pointer's lower edge rests on
    // it. For a 64 by 64 knob and a factor of 0.15, r is 32 and the pointer is 9.6 wide and 23.2
    // high.
    g.drawImage (pointerImage, { -r * widthFactor, -0.725f * r, 2.0f * r * widthFactor, 0.725f * r },
                 juce::RectanglePlacement::stretchToFit);
}

// Stretches the image to the bounds without keeping its proportions. The opacity is reset because
// the text colours used between faces are translucent.
void PreviewComposer::face (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& name) const
{
    g.setOpacity (1.0f);
    g.drawImage (image (name), bounds.toFloat(), juce::RectanglePlacement::stretchToFit);
}

// The thumb is a square as high as the bounds, so it can travel w - h and stays inside for values
// from 0 to 1. In bounds of 100 by 20, 0.75 puts it 60 from the left.
void PreviewComposer::horizontalThumb (juce::Graphics& g, juce::Rectangle<int> bounds, float value) const
{
    const float w = (float) bounds.getWidth();
    const float h = (float) bounds.getHeight();
    g.setOpacity (1.0f);
    g.drawImage (image ("linearSliderThumb_21x21"), { (float) bounds.getX() + value * (w - h), (float) bounds.getY(), h, h },
                 juce::RectanglePlacement::stretchToFit);
}

// The square is as wide as the bounds, and the value is inverted because y grows downwards: 1 is
// at the top. In bounds of 20 by 120, 0.3 puts it 70 below the top.
void PreviewComposer::verticalThumb (juce::Graphics& g, juce::Rectangle<int> bounds, float value) const
{
    const float w = (float) bounds.getWidth();
    const float h = (float) bounds.getHeight();
    g.setOpacity (1.0f);
    g.drawImage (image ("linearSliderThumb_21x21"), { (float) bounds.getX(), (float) bounds.getY() + (1.0f - value) * (h - w), w, w },
                 juce::RectanglePlacement::stretchToFit);
}

// Draws two modulation rings, A and B, around a knob. Amounts are signed shares of the full scale
// added to position, and modA and modB tell how much of each amount is applied at the moment.
void PreviewComposer::arcs (juce::Graphics& g, juce::Point<float> centre, float rA, float rB, float thickness, float position,
                            float amountA, float amountB, float modA, float modB, juce::Colour colour) const
{
    // 5.02655 is 1.6 pi, the span from scaleStart to scaleEnd, so t is the angle at which the
    // pointer stands.
    const float t = DrawingKit::scaleStart + position * 5.02655f;
    const juce::PathStrokeType stroke (thickness);
    // Each arc starts at the pointer's angle. A negative amount gives an end before t, and the arc
    // then runs anticlockwise.
    auto arc = [&] (float r, float end, juce::Colour c)
    {
        juce::Path p;
        p.addCentredArc (centre.x, centre.y, r, r, 0.0f, t, end, true);
        g.setColour (c);
        g.strokePath (p, stroke);
    };
    // Position plus amount may leave the scale, so the ends are held to it: 0.95 + 0.3 stops at 1.
    auto clampScale = [] (float a) { return juce::jlimit (DrawingKit::scaleStart, DrawingKit::scaleEnd, a); };

    // The white arc shows the whole range and must come first, as the coloured one is painted over
    // part of it. With position 0.35, amount 0.5 and modulation 0.6, white reaches 0.85 and colour
    // reaches 0.65.
    arc (rA, clampScale (t + amountA * 5.02655f), juce::Colours::white);
    arc (rA, clampScale (t + amountA * modA * 5.02655f), colour);
    arc (rB, clampScale (t + amountB * 5.02655f), juce::Colours::white);
    arc (rB, clampScale (t + amountB * modB * 5.02655f), colour);
}

// Paints one modulation panel with the controls of its source: 0 is ADSR, 1 is LFO and 2 is the
// follower.
void PreviewComposer::modulationPanel (juce::Graphics& g, juce::Rectangle<int> bounds, int source, bool alt) const
{
    juce::Graphics::ScopedSaveState save (g);
    // From here on coordinates are relative to the panel, so the same code serves both panels. The
    // saved state brings the editor's origin back.
    g.setOrigin (bounds.getPosition());
    const auto local = bounds.withZeroOrigin().toFloat();

    const char* const names[] = { "modulationAdsrBackground_205x180", "modulationLfoBackground_205x180",
                                  "modulationFollowerBackground_205x180" };
    g.setOpacity (1.0f);
    // Centred placement keeps the picture's proportions, so a 205 by 180 image in a 204 by 180
    // panel is scaled by 204/205 instead of being squeezed sideways.
    g.drawImage (image (names[juce::jlimit (0, 2, source)]), local, juce::RectanglePlacement::centred);

    face (g, Layout::modulationOwn (Place::Modulation::leftArrow, true), alt ? "leftArrowOver_16x16" : "leftArrow_16x16");
    face (g, Layout::modulationOwn (Place::Modulation::rightArrow, true), "rightArrow_16x16");

    g.setColour (juce::Colour (0xbf000000));
    // This font also serves the wave name in the LFO branch, which changes only the colour.
    g.setFont (ArtworkFonts::standard (12.0f));
    const char* const items[] = { "ADSR", "LFO", "Follower" };
    g.drawText (items[juce::jlimit (0, 2, source)], Layout::modulationOwn (Place::Modulation::sourceBox, false), juce::Justification::centred);

    if (source == 0)
    {
        const float xs[] = { 58.0f, 102.0f, 145.0f, 186.0f };
        const float values[] = { 0.1f, 0.45f, 0.7f, 0.3f };
        // The alternate state mirrors the four sliders, for example 0.1 becomes 0.9.
        for (int i = 0; i < 4; ++i)
            verticalThumb (g, Layout::subPanelControl (xs[i], 116.0f, 26.0f, 184.0f), alt ? 1.0f - values[i] : values[i]);
        pointer (g, Layout::subPanelControl (Place::Adsr::threshold), 0, 0.15f, 0.3f);
        face (g, Layout::subPanelControl (Place::Adsr::sidechain), alt ? "adsrSidechainOn_87x30" : "adsrSidechainOff_87x30");
    }
    else if (source == 1)
    {
        pointer (g, Layout::subPanelControl (Place::Lfo::rate), 0, 0.15f, alt ? 0.8f : 0.4f);
        face (g, Layout::subPanelControl (Place::Lfo::lock), alt ? "lfoLockOn_71x27" : "lfoLockOff_71x27");
        face (g, Layout::subPanelControl (Place::Lfo::triple), alt ? "lfoTripletOn_27x27" : "lfoTripletOff_27x27");
        face (g, Layout::subPanelControl (Place::Lfo::dotted), alt ? "lfoDottedOnOver_27x27" : "lfoDottedOff_27x27");
        face (g, Layout::subPanelControl (Place::Lfo::leftArrow), "leftArrow_16x16");
        face (g, Layout::subPanelControl (Place::Lfo::rightArrow), "rightArrow_16x16");
        g.setColour (juce::Colour (0x80000000));
        g.drawText ("Sine", Layout::subPanelControl (Place::Lfo::waveBox), juce::Justification::centred);
    }
    else
    {
        pointer (g, Layout::subPanelControl (Place::Follower::gain), 0, 0.15f, 0.6f);
        pointer (g, Layout::subPanelControl (Place::Follower::rise), 0, 0.25f, 0.2f);
        pointer (g, Layout::subPanelControl (Place::Follower::fall), 0, 0.25f, 0.9f);
        face (g, Layout::subPanelControl (Place::Follower::sidechain), alt ? "followerSidechainOn_87x30" : "followerSidechainOff_87x30");
    }
}

// Paints the editor from back to front, so each control has to follow the background it lies on.
// The same source may be given to both panels.
juce::Image PreviewComposer::editorMock (int scale, int sourceA, int sourceB, bool alt) const
{
    juce::Image mock (juce::Image::ARGB, Layout::editorWidth * scale, Layout::editorHeight * scale, true, juce::SoftwareImageType());
    juce::Graphics g (mock);
    // Everything below is given in design units, and this transform enlarges it, so text and arcs
    // are drawn at the final resolution and not scaled up afterwards.
    g.addTransform (juce::AffineTransform::scale ((float) scale));

    g.drawImage (image ("editorBackground_630x640"), { 0.0f, 0.0f, 630.0f, 640.0f }, juce::RectanglePlacement::centred);

    // Header.
    face (g, Layout::logoButton(), alt ? "logoButtonOn_63x63" : "logoButtonOff_63x63");
    face (g, Layout::presetSaveButton(), alt ? "saveButtonOver_41x41" : "saveButton_41x41");
    face (g, Layout::presetPreviousButton(), "arrowUpButton_42x24");
    face (g, Layout::presetNextButton(), alt ? "arrowDownButtonOver_42x24" : "arrowDownButton_42x24");
    // The alpha in this colour stays current until something replaces it, which is why the image
    // helpers set the opacity themselves.
    g.setColour (juce::Colour (0x99000000));
    g.setFont (ArtworkFonts::standard (16.0f, juce::Font::bold));
    g.drawText ("Init Patch", Layout::presetList(), juce::Justification::centredLeft);
    face (g, Layout::headerControl (Place::Header::softClip), alt ? "softClipOn_25x14" : "softClipOff_25x14");
    pointer (g, Layout::headerControl (Place::Header::preAmp), 0, 0.26f, 0.0f);
    horizontalThumb (g, Layout::headerControl (Place::Header::inputLevel), 0.75f);
    horizontalThumb (g, Layout::headerControl (Place::Header::outputLevel), alt ? 0.2f : 0.75f);
    pointer (g, Layout::headerControl (Place::Header::pan), 0, 0.225f, 0.5f);
    pointer (g, Layout::headerControl (Place::Header::mix), 0, 0.225f, 1.0f);

    // Decimation panel.
    const auto decimation = Layout::decimationPanel();
    const auto redux = Layout::decimationControl (Place::Decimation::decimator);
    // With a stroke of 5, radii of about 66.9 and 76.9 leave a gap of roughly 5 between the rings.
    // The position passed here must equal the pointer's below, or the arcs would not start at the
    // pointer.
    arcs (g, Layout::knobCentre (redux).translated (0.0f, 0.0f), 66.8525f, 76.8625f, 5.0f, 0.35f, 0.5f, -0.3f, 0.6f, 0.8f,
          juce::Colour (0xffa700e0));
    pointer (g, redux, 0, 0.15f, 0.35f);
    pointer (g, Layout::decimationControl (Place::Decimation::amountA), 0, 0.23f, 0.75f);
    pointer (g, Layout::decimationControl (Place::Decimation::amountB), 0, 0.23f, 0.35f);
    pointer (g, Layout::decimationControl (Place::Decimation::jitter), 1, 0.21f, 0.2f);
    pointer (g, Layout::decimationControl (Place::Decimation::dither), 1, 0.21f, 0.6f);
    pointer (g, Layout::decimationControl (Place::Decimation::bitReduction), 1, 0.19f, 0.0f);
    pointer (g, Layout::decimationControl (Place::Decimation::crunch), 1, 0.19f, 1.0f);
    face (g, Layout::decimationControl (Place::Decimation::dc), alt ? "dcButtonOn_45x45" : "dcButtonOff_45x45");
    face (g, Layout::decimationControl (Place::Decimation::bypass), alt ? "bypassButtonOn_45x45" : "bypassButtonOff_45x45");
    face (g, Layout::decimationControl (Place::Decimation::leftArrow), "leftArrow_16x16");
    face (g, Layout::decimationControl (Place::Decimation::rightArrow), alt ? "rightArrowOver_16x16" : "rightArrow_16x16");
    g.setColour (juce::Colour (0x80f5f5f5));
    g.setFont (ArtworkFonts::standard (14.0f));
    g.drawText ("Aliased", Layout::reducedBy (Layout::decimationControl (Place::Decimation::modeBox), decimation.getWidth(),
                                              decimation.getHeight(), Place::Decimation::modeBoxReductionX,
                                              Place::Decimation::modeBoxReductionY), juce::Justification::centred);

    // Formant panel.
    const auto morph = Layout::formantControl (Place::Formant::morph);
    // The amount of -0.5 from position 0.5 ends exactly at the start of the scale, and its
    // modulation of 1.0 makes the coloured arc cover the white one completely.
    arcs (g, Layout::knobCentre (morph), 52.36f, 60.2f, 5.0f, 0.5f, 0.4f, -0.5f, 0.5f, 1.0f, juce::Colour (0xffff1779));
    pointer (g, morph, 1, 0.18f, 0.5f);
    pointer (g, Layout::formantControl (Place::Formant::resonance), 2, 0.19f, 0.3f);
    pointer (g, Layout::formantControl (Place::Formant::amountA), 2, 0.22f, 0.7f);
    pointer (g, Layout::formantControl (Place::Formant::amountB), 2, 0.22f, 0.25f);
    face (g, Layout::formantControl (Place::Formant::bypass), "bypassButtonOn_45x45");
    face (g, Layout::formantControl (Place::Formant::leftArrow), "leftArrow_16x16");
    face (g, Layout::formantControl (Place::Formant::rightArrow), "rightArrow_16x16");
    g.setColour (juce::Colour (0x80f5f5f5));
    g.setFont (ArtworkFonts::standard (14.0f, juce::Font::bold));
    g.drawText ("AE", Layout::formantControl (Place::Formant::modeBox), juce::Justification::centred);

    // Filter panel.
    const auto filter = Layout::filterPanel();
    const auto cutoff = Layout::filterControl (Place::Filter::cutoff);
    // Shows the clamping: from 0.95, the second amount of 0.3 would reach 1.25 and its modulated
    // half 1.10, so both arcs stop at the end of the scale.
    arcs (g, Layout::knobCentre (cutoff), 52.36f, 60.2f, 5.0f, 0.95f, -0.6f, 0.3f, 0.7f, 0.5f, juce::Colour (0xff2543ee));
    pointer (g, cutoff, 1, 0.18f, 0.95f);
    pointer (g, Layout::filterControl (Place::Filter::resonance), 2, 0.19f, 0.1f);
    pointer (g, Layout::filterControl (Place::Filter::amountA), 2, 0.22f, 0.2f);
    pointer (g, Layout::filterControl (Place::Filter::amountB), 2, 0.22f, 0.65f);
    face (g, Layout::filterControl (Place::Filter::bypass), alt ? "bypassButtonOffDown_45x45" : "bypassButtonOff_45x45");
    face (g, Layout::reducedBy (Layout::filterControl (Place::Filter::modeButton), filter.getWidth(), filter.getHeight(),
                                Place::Filter::modeButtonReductionX, Place::Filter::modeButtonReductionY), alt ? "filterModeOn_28x18" : "filterModeOff_28x18");

    // Modulation panels.
    modulationPanel (g, Layout::modulationPanel (0), sourceA, alt);
    modulationPanel (g, Layout::modulationPanel (1), sourceB, alt);

    // Footer text as the footer line shows it.
    g.setColour (juce::Colour (0xbfffffff));
    g.setFont (ArtworkFonts::standard (24.0f));
    g.drawText ("Adjust the cutoff of the filter.", Layout::footerRow().withTrimmedLeft (2), juce::Justification::centredLeft);

    return mock;
}

// Lays the first four entries side by side at the top and the rest in a grid of named cells below.
// It depends on the catalogue's order: there must be at least four entries, with the large
// backgrounds first.
juce::Image PreviewComposer::contactSheet (int scale) const
{
    const int columns = 6;
    const int cell = 110 * scale;
    const auto& entries = catalogue.entries();
    const int small = (int) entries.size() - 4;
    // Rounds up so that a partly filled last row gets its space: 13 images need (13 + 5) / 6 = 3
    // rows.
    const int rows = (small + columns - 1) / columns;

    // The editor background and three modulation backgrounds, each followed by a gap of 10.
    const int bgWidth = (630 + 3 * 205 + 40) ;
    // At scale 1 the grid needs 660 pixels, so the backgrounds' 1285 decides the width. At scale 2
    // the grid's 1320 does. The grid starts at y = 660, below the backgrounds.
    juce::Image sheet (juce::Image::RGB, juce::jmax (columns * cell, bgWidth), 660 + rows * cell, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff7a7a80));

    int x = 0;
    // The backgrounds keep their own size at either scale, as only the grid grows.
    for (size_t i = 0; i < 4; ++i)
    {
        const auto img = ArtworkCatalogue::render (entries[i]);
        g.drawImageAt (img, x, 0);
        x += img.getWidth() + 10;
    }

    for (int i = 0; i < small; ++i)
    {
        const auto& entry = entries[(size_t) i + 4];
        const auto img = ArtworkCatalogue::render (entry);
        // Cells fill row by row: at scale 1, image 7 goes to column 1 of row 1, at x = 110 and y =
        // 770.
        const int cx = (i % columns) * cell;
        const int cy = 660 + (i / columns) * cell;
        // The width leaves 10 at each side. The height leaves 30, so a picture starting 4 below
        // the cell's top ends at least 26 above its bottom, clear of the name, which starts 24
        // above it.
        const float fit = juce::jmin ((float) (cell - 20) / (float) img.getWidth(), (float) (cell - 30) / (float) img.getHeight());
        const float s = juce::jmin ((float) scale * 2.0f, std::floor (fit));
        const juce::Rectangle<float> target ((float) cx + 10.0f, (float) cy + 4.0f, (float) img.getWidth() * s, (float) img.getHeight() * s);

        // A slightly lighter patch than the sheet shows an image's full extent, including its
        // transparent edges.
        g.setColour (juce::Colour (0xff8a8a90));
        g.fillRect (target);
        // Low quality means no smoothing, so enlarged images show their real pixels.
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.setOpacity (1.0f);
        g.drawImage (img, target, juce::RectanglePlacement::stretchToFit);
        g.setColour (juce::Colours::black);
        g.setFont (ArtworkFonts::standard (10.0f));
        g.drawText (entry.name, cx + 2, cy + cell - 24, cell - 4, 20, juce::Justification::centredLeft);
    }

    return sheet;
}

// Enlarges a crop for checking details. The area is in pixels of the source, which equal design
// units only if the source was rendered at scale 1, and it should lie within the source.
juce::Image PreviewComposer::zoomed (const juce::Image& source, juce::Rectangle<int> area, int factor)
{
    juce::Image result (juce::Image::ARGB, area.getWidth() * factor, area.getHeight() * factor, true, juce::SoftwareImageType());
    juce::Graphics g (result);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // Without smoothing each source pixel becomes a square of factor by factor. A crop of 408 by
    // 180 at factor 3 fills 1224 by 540.
    g.drawImageTransformed (source.getClippedImage (area), juce::AffineTransform::scale ((float) factor));
    return result;
}
} // namespace Halvoren::Artwork
