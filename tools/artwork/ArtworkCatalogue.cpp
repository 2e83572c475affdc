/*
 * Builds a fixed list of named images, each holding a size, a pixel format flag and a closure that
 * paints it. The constructor fills the list through add and paints nothing; drawing happens when
 * render runs an entry's closure on a fresh image. find looks an entry up by its full name. The
 * closures refer to the two painters passed to the constructor, so both painters must outlive the
 * catalogue and any copied entry that is still to be painted.
 */
#include "ArtworkCatalogue.h"

#include "ArtworkPalette.h"

namespace Halvoren::Artwork
{
// Entries keep the order of the add calls, which is the order entries() hands out. The size suffix
// in each name is typed by hand and nothing compares it with the width and height beside it, so
// change all three together.
ArtworkCatalogue::ArtworkCatalogue (const BackgroundPainter& backgrounds, const ControlFacePainter& faces)
{
    using S = FaceState;
    // Capturing f by reference binds the closures to the painter itself, not to this local alias,
    // so they stay usable after the constructor returns.
    const auto& f = faces;

    // Backgrounds.
    add ("editorBackground_630x640", 630, 640, [&backgrounds] (juce::Graphics& g, int, int) { backgrounds.editor (g); });
    // The closing true selects an RGB image in render. That loses nothing, because the painter
    // starts by filling the whole canvas with a solid colour. The size arguments go unused in the
    // closure: the drawing takes its geometry from the layout, so other numbers here would crop or
    // extend the canvas without rescaling the art.
    add ("modulationAdsrBackground_205x180", 205, 180, [&backgrounds] (juce::Graphics& g, int, int) { backgrounds.adsr (g); }, true);
    add ("modulationLfoBackground_205x180", 205, 180, [&backgrounds] (juce::Graphics& g, int, int) { backgrounds.lfo (g); }, true);
    add ("modulationFollowerBackground_205x180", 205, 180, [&backgrounds] (juce::Graphics& g, int, int) { backgrounds.follower (g); }, true);

    // Pointers and thumb.
    for (int style = 0; style <= 4; ++style)
        add ("rotaryPointer" + juce::String (style) + "_28x100", 28, 100,
             [&f, style] (juce::Graphics& g, int w, int h) { f.rotaryPointer (g, w, h, style); });
    add ("linearSliderThumb_21x21", 21, 21, [&f] (juce::Graphics& g, int w, int h) { f.linearThumb (g, w, h); });

    // Style 0: save.
    add ("saveButton_41x41", 41, 41, [&f] (juce::Graphics& g, int w, int h) { f.saveButton (g, w, h, S::idle); });
    add ("saveButtonOver_41x41", 41, 41, [&f] (juce::Graphics& g, int w, int h) { f.saveButton (g, w, h, S::over); });
    add ("saveButtonDown_41x41", 41, 41, [&f] (juce::Graphics& g, int w, int h) { f.saveButton (g, w, h, S::down); });

    // Styles 1 and 2: preset step arrows.
    add ("arrowDownButton_42x24", 42, 24, [&f] (juce::Graphics& g, int w, int h) { f.stepArrow (g, w, h, false, false); });
    // The two flags are direction (true for up) and hover. These arrows have no pressed face, so a
    // lookup of "arrowDownButtonDown_42x24" finds nothing.
    add ("arrowDownButtonOver_42x24", 42, 24, [&f] (juce::Graphics& g, int w, int h) { f.stepArrow (g, w, h, false, true); });
    add ("arrowUpButton_42x24", 42, 24, [&f] (juce::Graphics& g, int w, int h) { f.stepArrow (g, w, h, true, false); });
    add ("arrowUpButtonOver_42x24", 42, 24, [&f] (juce::Graphics& g, int w, int h) { f.stepArrow (g, w, h, true, true); });

    // Style 3: logo.
    add ("logoButtonOff_63x63", 63, 63, [&f] (juce::Graphics& g, int w, int h) { f.logo (g, w, h, LogoLook::off); });
    add ("logoButtonOn_63x63", 63, 63, [&f] (juce::Graphics& g, int w, int h) { f.logo (g, w, h, LogoLook::on); });
    add ("logoButtonOver_63x63", 63, 63, [&f] (juce::Graphics& g, int w, int h) { f.logo (g, w, h, LogoLook::over); });
    add ("logoButtonDown_63x63", 63, 63, [&f] (juce::Graphics& g, int w, int h) { f.logo (g, w, h, LogoLook::down); });

    // Style 4: section bypass lamps (off = section running, lamp lit).
    add ("bypassButtonOff_45x45", 45, 45, [&f] (juce::Graphics& g, int w, int h) { f.bypassLamp (g, w, h, false, false); });
    // The first flag is the toggle state and the second is the pressed state, so "OffDown" is
    // false, true. On means the section is bypassed, which is the opposite of the lamp being lit.
    add ("bypassButtonOffDown_45x45", 45, 45, [&f] (juce::Graphics& g, int w, int h) { f.bypassLamp (g, w, h, false, true); });
    add ("bypassButtonOn_45x45", 45, 45, [&f] (juce::Graphics& g, int w, int h) { f.bypassLamp (g, w, h, true, false); });
    add ("bypassButtonOnDown_45x45", 45, 45, [&f] (juce::Graphics& g, int w, int h) { f.bypassLamp (g, w, h, true, true); });

    // Style 5: DC offset lamp.
    add ("dcButtonOff_45x45", 45, 45, [&f] (juce::Graphics& g, int w, int h) { f.dcLamp (g, w, h, false, false); });
    // The flags are the toggle state, then the state the names call Active. Off with Active is
    // false, true.
    add ("dcButtonOffActive_45x45", 45, 45, [&f] (juce::Graphics& g, int w, int h) { f.dcLamp (g, w, h, false, true); });
    add ("dcButtonOn_45x45", 45, 45, [&f] (juce::Graphics& g, int w, int h) { f.dcLamp (g, w, h, true, false); });
    add ("dcButtonOnActive_45x45", 45, 45, [&f] (juce::Graphics& g, int w, int h) { f.dcLamp (g, w, h, true, true); });

    // Styles 6 to 9: small step arrows, light and dark sets.
    struct ArrowSet { const char* stem; bool left; bool dark; };
    // Each row gives a name stem, the direction and the colour set. The third row, for example,
    // yields buttonStyle8_16x16, buttonStyle8Over_16x16 and buttonStyle8Down_16x16, all
    // left-pointing and dark. Four rows with three states make twelve images.
    const ArrowSet arrowSets[] = { { "leftArrow", true, false }, { "rightArrow", false, false },
                                   { "buttonStyle8", true, true }, { "buttonStyle9", false, true } };
    for (const auto& set : arrowSets)
    {
        const juce::String stem (set.stem);
        // The flags are copied into locals and captured by value. The table lives only as long as
        // the constructor, so a closure holding a reference to set would read a dead row when
        // painted later.
        const bool left = set.left;
        const bool dark = set.dark;
        add (stem + "_16x16", 16, 16, [&f, left, dark] (juce::Graphics& g, int w, int h) { f.smallArrow (g, w, h, left, dark, S::idle); });
        add (stem + "Over_16x16", 16, 16, [&f, left, dark] (juce::Graphics& g, int w, int h) { f.smallArrow (g, w, h, left, dark, S::over); });
        add (stem + "Down_16x16", 16, 16, [&f, left, dark] (juce::Graphics& g, int w, int h) { f.smallArrow (g, w, h, left, dark, S::down); });
    }

    // Style 10: filter mode.
    add ("filterModeOff_28x18", 28, 18, [&f] (juce::Graphics& g, int w, int h) { f.filterMode (g, w, h, false, S::idle); });
    add ("filterModeOffOver_28x18", 28, 18, [&f] (juce::Graphics& g, int w, int h) { f.filterMode (g, w, h, false, S::over); });
    add ("filterModeOffDown_28x18", 28, 18, [&f] (juce::Graphics& g, int w, int h) { f.filterMode (g, w, h, false, S::down); });
    add ("filterModeOn_28x18", 28, 18, [&f] (juce::Graphics& g, int w, int h) { f.filterMode (g, w, h, true, S::idle); });
    add ("filterModeOnOver_28x18", 28, 18, [&f] (juce::Graphics& g, int w, int h) { f.filterMode (g, w, h, true, S::over); });
    add ("filterModeOnDown_28x18", 28, 18, [&f] (juce::Graphics& g, int w, int h) { f.filterMode (g, w, h, true, S::down); });

    // Style 11: follower sidechain (one face for off-over and off-down).
    const auto purple = ArtworkPalette::pillPurple;
    // The colour is a local variable, so it is captured by value, while the painter is captured by
    // reference.
    add ("followerSidechainOff_87x30", 87, 30, [&f, purple] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "SIDECHAIN", purple, false, S::idle); });
    // The hover look serves here for both hover and press. That is why the off state has two
    // entries and the on state three, and why no "followerSidechainOffDown" name exists.
    add ("followerSidechainOffActive_87x30", 87, 30, [&f, purple] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "SIDECHAIN", purple, false, S::over); });
    add ("followerSidechainOn_87x30", 87, 30, [&f, purple] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "SIDECHAIN", purple, true, S::idle); });
    add ("followerSidechainOnOver_87x30", 87, 30, [&f, purple] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "SIDECHAIN", purple, true, S::over); });
    add ("followerSidechainOnDown_87x30", 87, 30, [&f, purple] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "SIDECHAIN", purple, true, S::down); });

    // Style 12: soft clip.
    add ("softClipOff_25x14", 25, 14, [&f] (juce::Graphics& g, int w, int h) { f.softClip (g, w, h, false, false); });
    // The flags are the toggle state, then hover; a press has no face of its own.
    add ("softClipOffOver_25x14", 25, 14, [&f] (juce::Graphics& g, int w, int h) { f.softClip (g, w, h, false, true); });
    add ("softClipOn_25x14", 25, 14, [&f] (juce::Graphics& g, int w, int h) { f.softClip (g, w, h, true, false); });
    add ("softClipOnOver_25x14", 25, 14, [&f] (juce::Graphics& g, int w, int h) { f.softClip (g, w, h, true, true); });

    // Style 13: LFO tempo lock.
    const auto blue = ArtworkPalette::pillBlue;
    // This blue is shared by styles 13 to 15, so a change to the palette entry recolours lock,
    // triplet and dotted together.
    add ("lfoLockOff_71x27", 71, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "LOCK", blue, false, S::idle); });
    add ("lfoLockOffOver_71x27", 71, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "LOCK", blue, false, S::over); });
    add ("lfoLockOffDown_71x27", 71, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "LOCK", blue, false, S::down); });
    add ("lfoLockOn_71x27", 71, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "LOCK", blue, true, S::idle); });
    add ("lfoLockOnOver_71x27", 71, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "LOCK", blue, true, S::over); });
    add ("lfoLockOnDown_71x27", 71, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "LOCK", blue, true, S::down); });

    // Style 14: triplet.
    add ("lfoTripletOff_27x27", 27, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.squareToggle (g, w, h, "T", blue, false, S::idle); });
    add ("lfoTripletOffOver_27x27", 27, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.squareToggle (g, w, h, "T", blue, false, S::over); });
    add ("lfoTripletOffDown_27x27", 27, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.squareToggle (g, w, h, "T", blue, false, S::down); });
    add ("lfoTripletOn_27x27", 27, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.squareToggle (g, w, h, "T", blue, true, S::idle); });
    add ("lfoTripletOnOver_27x27", 27, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.squareToggle (g, w, h, "T", blue, true, S::over); });
    add ("lfoTripletOnDown_27x27", 27, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.squareToggle (g, w, h, "T", blue, true, S::down); });

    // Style 15: dotted (one pressed face for both toggle states).
    add ("lfoDottedOff_27x27", 27, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.squareToggle (g, w, h, "D", blue, false, S::idle); });
    add ("lfoDottedOffOver_27x27", 27, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.squareToggle (g, w, h, "D", blue, false, S::over); });
    // The shared pressed face is painted with the toggle flag off. Its name carries neither Off
    // nor On, so code that builds names from the toggle state needs a special case for this
    // button.
    add ("lfoDottedDown_27x27", 27, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.squareToggle (g, w, h, "D", blue, false, S::down); });
    add ("lfoDottedOn_27x27", 27, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.squareToggle (g, w, h, "D", blue, true, S::idle); });
    add ("lfoDottedOnOver_27x27", 27, 27, [&f, blue] (juce::Graphics& g, int w, int h) { f.squareToggle (g, w, h, "D", blue, true, S::over); });

    // Style 16: ADSR sidechain.
    const auto pinkRed = ArtworkPalette::pillPinkRed;
    // Unlike the follower's button with the same caption and size, this one has a separate
    // off-down face, giving the full set of six.
    add ("adsrSidechainOff_87x30", 87, 30, [&f, pinkRed] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "SIDECHAIN", pinkRed, false, S::idle); });
    add ("adsrSidechainOffOver_87x30", 87, 30, [&f, pinkRed] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "SIDECHAIN", pinkRed, false, S::over); });
    add ("adsrSidechainOffDown_87x30", 87, 30, [&f, pinkRed] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "SIDECHAIN", pinkRed, false, S::down); });
    add ("adsrSidechainOn_87x30", 87, 30, [&f, pinkRed] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "SIDECHAIN", pinkRed, true, S::idle); });
    add ("adsrSidechainOnOver_87x30", 87, 30, [&f, pinkRed] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "SIDECHAIN", pinkRed, true, S::over); });
    add ("adsrSidechainOnDown_87x30", 87, 30, [&f, pinkRed] (juce::Graphics& g, int w, int h) { f.pillToggle (g, w, h, "SIDECHAIN", pinkRed, true, S::down); });
}

// Ties the size to the painter, so that an entry can later be painted with nothing but a Graphics.
// Names are not checked for duplicates: a second entry with the same name would be stored, but
// find would keep returning the first.
void ArtworkCatalogue::add (const juce::String& name, int width, int height,
                            std::function<void (juce::Graphics&, int, int)> paint, bool opaque)
{
    Entry entry;
    entry.name = name;
    entry.width = width;
    entry.height = height;
    entry.opaque = opaque;
    // The closure owns copies of the painter function and the size, since the parameters are gone
    // once add returns. For the save button, calling it with g runs paint (g, 41, 41).
    entry.paint = [paint, width, height] (juce::Graphics& g) { paint (g, width, height); };
    // Growing the vector moves its entries and invalidates pointers to them. Only the constructor
    // calls add, so a pointer obtained from find is not affected by later growth.
    images.push_back (std::move (entry));
}

// Compares the whole name, case included, with the size suffix but without ".png":
// "saveButton_41x41" matches and "saveButton" does not. The result points into the catalogue's own
// list, so it must not be deleted or kept longer than the catalogue. An unknown name gives a null
// pointer, which the caller has to check before calling render.
const ArtworkCatalogue::Entry* ArtworkCatalogue::find (const juce::String& name) const
{
    for (const auto& entry : images)
        if (entry.name == name)
            return &entry;

    return nullptr;
}

// Needs only the entry, not a catalogue. The new image starts cleared, so in an ARGB image
// whatever the painter leaves untouched stays fully transparent. The software image type keeps the
// pixels in ordinary memory instead of a platform-specific image.
juce::Image ArtworkCatalogue::render (const Entry& entry)
{
    // Opaque backgrounds are painted into RGB so that the PNG is written without alpha.
    juce::Image image (entry.opaque ? juce::Image::RGB : juce::Image::ARGB, entry.width, entry.height, true,
                       juce::SoftwareImageType());
    {
        // The inner scope destroys the drawing context before the image is returned, so no context
        // is still attached to the pixels when the caller reads them.
        juce::Graphics g (image);
        // An entry made by add has a painter. A default-constructed Entry has an empty function,
        // and calling that throws std::bad_function_call.
        entry.paint (g);
    }
    return image;
}
} // namespace Halvoren::Artwork
