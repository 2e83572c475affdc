// kestrani-artwork: paints every image the plug-in embeds and writes them as PNG files.
//
//     kestrani-artwork <output-folder> [--preview <folder>]
//
// The images go to <output-folder>/<name>.png (the plug-in's resources/ folder). With --preview
// it also writes a mock of the editor and a contact sheet of the set into the second folder.

#include "ArtworkCatalogue.h"
#include "ArtworkFonts.h"
#include "DesignLayout.h"
#include "PngEncoder.h"
#include "PreviewComposer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
/** A preview, written by JUCE's compressing encoder: it is looked at, not embedded. */
bool writePng (const juce::Image& image, const juce::File& file)
{
    // JUCE's FileOutputStream opens an existing file for appending, so without this delete a
    // second run would put the new PNG after the old bytes and readers would still show the old
    // picture.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    if (! stream.openedOk())
        return false;

    juce::PNGImageFormat png;
    return png.writeImageToStream (image, stream);
}

/** An embedded image, unfiltered and stored (see PngEncoder): the editor decodes the background
    at every paint, and these files decode about twice as fast as compressed ones. */
bool writeArtworkPng (const juce::Image& image, const juce::File& file)
{
    const auto bytes = Halvoren::Artwork::PngEncoder::encode (image);
    // The data goes to a temporary file that then takes the target's place, so no delete is needed
    // first as in writePng.
    return file.replaceWithData (bytes.getData(), bytes.getSize());
}

/** Reads the written file back and checks it decodes to the size and format it should have. */
bool verifyPng (const juce::File& file, int width, int height, bool opaque)
{
    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return false;

    juce::MemoryBlock bytes;
    stream.readIntoMemoryBlock (bytes);
    // The signature takes 8 bytes, the IHDR length and type 8, width and height 8, so bit depth
    // sits at offset 24 and colour type at 25. Both reads need at least 26 bytes.
    if (bytes.getSize() < 26)
        return false;

    // PNG header: colour type 2 is RGB, 6 is RGBA; bit depth 8.
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());
    const int bitDepth = data[24];
    const int colourType = data[25];
    // The encoder picks the colour type from the rendered image's format, so a catalogue entry
    // whose opaque flag disagrees with the format it renders to fails here.
    if (bitDepth != 8 || colourType != (opaque ? 2 : 6))
        return false;

    const auto image = juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());
    return image.isValid() && image.getWidth() == width && image.getHeight() == height;
}

// Compares rectangles computed by DesignLayout with values written out by hand, so that a changed
// layout stops the run before artwork is painted to the wrong positions. The expected values fit
// together: the formant panel ends at 60 + 270 = 330, where the filter panel starts, and that one
// ends at 600, where the footer starts. The decimation panel reaches x = 410 and so overlaps its
// right-hand neighbours, which start at 408, by two pixels.
bool checkLayout()
{
    using Halvoren::Artwork::DesignLayout;
    namespace Place = Halvoren::DesignRectangles;
    struct Expected { const char* what; juce::Rectangle<int> got, want; };

    const Expected checks[] = {
        { "decimation panel", DesignLayout::decimationPanel(), { 0, 60, 410, 360 } },
        { "formant panel", DesignLayout::formantPanel(), { 408, 60, 222, 270 } },
        { "filter panel", DesignLayout::filterPanel(), { 408, 330, 222, 270 } },
        { "modulation panel B", DesignLayout::modulationPanel (1), { 204, 420, 204, 180 } },
        { "footer", DesignLayout::footerRow(), { 0, 600, 630, 40 } },
        { "logo", DesignLayout::logoButton(), { -1, 0, 40, 37 } },
        { "preset list", DesignLayout::presetList(), { 140, 18, 206, 29 } },
        { "mode combo", DesignLayout::modulationOwn (Place::Modulation::sourceBox, false), { 61, 4, 82, 18 } },
        { "rate knob", DesignLayout::subPanelControl (Place::Lfo::rate), { 71, 48, 64, 64 } },
    };

    bool ok = true;
    // The loop goes on after a mismatch, so one run reports them all.
    for (const auto& check : checks)
    {
        if (check.got != check.want)
        {
            std::cerr << "layout mismatch: " << check.what << " is " << check.got.toString() << ", expected "
                      << check.want.toString() << std::endl;
            ok = false;
        }
    }
    return ok;
}
} // namespace

// Exit codes: 0 when every embedded image was written and verified, 1 when the folder, the layout
// check or an image failed, 2 for a missing argument.
int main (int argc, char* argv[])
{
    // JUCE has to be running before fonts and images are used, and as the first local this object
    // is destroyed last.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    if (argc < 2)
    {
        std::cerr << "usage: kestrani-artwork <output-folder> [--preview <folder>]" << std::endl;
        return 2;
    }

    // A relative argument is resolved against the working directory, while an absolute path is
    // taken as it is.
    const juce::File output = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    juce::File preview;
    // The bound i + 1 < argc guarantees a value after the option, so a trailing --preview is
    // ignored. If the option is repeated, the last folder wins.
    for (int i = 2; i + 1 < argc; ++i)
        if (juce::String (argv[i]) == "--preview")
            preview = juce::File::getCurrentWorkingDirectory().getChildFile (argv[i + 1]);

    if (! output.createDirectory())
    {
        std::cerr << "cannot create " << output.getFullPathName() << std::endl;
        return 1;
    }

    if (! checkLayout())
        return 1;

    // DrawingKit holds a reference to the fonts, so they must be declared before it and outlive
    // it. The painters and the catalogue build on the kit in the same order.
    Halvoren::Artwork::ArtworkFonts fonts;
    if (! fonts.allLoaded())
        std::cerr << "warning: DejaVu font files not found, lettering uses the default typeface" << std::endl;

    Halvoren::Artwork::DrawingKit kit (fonts);
    Halvoren::Artwork::BackgroundPainter backgrounds (kit);
    Halvoren::Artwork::ControlFacePainter faces (kit);
    Halvoren::Artwork::ArtworkCatalogue catalogue (backgrounds, faces);

    int failures = 0;
    for (const auto& entry : catalogue.entries())
    {
        const auto file = output.getChildFile (entry.name + ".png");
        const auto image = Halvoren::Artwork::ArtworkCatalogue::render (entry);

        // Verification runs only if the write succeeded, so an entry counts as one failure at most
        // and the subtraction in the summary cannot wrap below zero.
        if (! writeArtworkPng (image, file) || ! verifyPng (file, entry.width, entry.height, entry.opaque))
        {
            std::cerr << "failed: " << file.getFullPathName() << std::endl;
            ++failures;
        }
    }

    std::cout << "wrote " << (catalogue.entries().size() - (size_t) failures) << " of " << catalogue.entries().size()
              << " images to " << output.getFullPathName() << std::endl;

    // A default File means that no preview folder was given.
    if (preview != juce::File())
    {
        preview.createDirectory();
        Halvoren::Artwork::PreviewComposer composer (catalogue);
        // The arguments are scale, the source of each modulation panel (0 ADSR, 1 LFO, 2 follower)
        // and the alternate control states, so this one shows ADSR beside LFO at double size.
        writePng (composer.editorMock (2, 0, 1, false), preview.getChildFile ("editor-adsr-lfo.png"));
        writePng (composer.editorMock (2, 2, 0, true), preview.getChildFile ("editor-follower-adsr-alt.png"));
        writePng (composer.editorMock (1, 1, 2, false), preview.getChildFile ("editor-1x.png"));
        writePng (composer.contactSheet (1), preview.getChildFile ("contact-sheet.png"));
        writePng (composer.contactSheet (2), preview.getChildFile ("contact-sheet-large.png"));

        // Rendered at scale 1 so that the crop rectangles below can be given in design
        // coordinates. The first crop, 315 by 60 at factor 4, becomes 1260 by 240 pixels.
        const auto design = composer.editorMock (1, 0, 2, false);
        using Composer = Halvoren::Artwork::PreviewComposer;
        writePng (Composer::zoomed (design, { 0, 0, 315, 60 }, 4), preview.getChildFile ("zoom-header-left.png"));
        writePng (Composer::zoomed (design, { 315, 0, 315, 60 }, 4), preview.getChildFile ("zoom-header-right.png"));
        writePng (Composer::zoomed (design, { 0, 60, 410, 360 }, 2), preview.getChildFile ("zoom-decimator.png"));
        writePng (Composer::zoomed (design, { 408, 60, 222, 270 }, 3), preview.getChildFile ("zoom-formant.png"));
        writePng (Composer::zoomed (design, { 408, 330, 222, 270 }, 3), preview.getChildFile ("zoom-filter.png"));
        writePng (Composer::zoomed (design, { 0, 420, 408, 180 }, 3), preview.getChildFile ("zoom-modulation.png"));
        writePng (Composer::zoomed (design, { 90, 300, 220, 120 }, 5), preview.getChildFile ("zoom-pixels.png"));
        std::cout << "previews in " << preview.getFullPathName() << std::endl;
    }

    return failures == 0 ? 0 : 1;
}
