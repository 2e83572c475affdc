#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Halvoren::Artwork
{
/**
    The typefaces of the lettering painted into the art. They are loaded from the system's
    DejaVu font files rather than looked up by name, so that a regenerated image comes out the
    same on every machine that has those files (Debian: fonts-dejavu-core).
*/
class ArtworkFonts
{
public:
    ArtworkFonts();

    /** True when every typeface came from its font file; false means a fallback was used. */
    bool allLoaded() const noexcept { return loaded; }

    /** Bold sans for labels and button lettering, at the given height in pixels. */
    juce::Font label (float height) const;

    /** Condensed bold sans for long words in narrow places. */
    juce::Font condensed (float height) const;

    /** JUCE's default sans at the given height and style (juce::Font::plain, bold, ...). */
    static juce::Font standard (float height, int styleFlags = juce::Font::plain);

private:
    static juce::Typeface::Ptr loadTypeface (const juce::String& fileName, bool& ok);

    juce::Typeface::Ptr bold;
    juce::Typeface::Ptr condensedBold;
    bool loaded = true;

    JUCE_DECLARE_NON_COPYABLE (ArtworkFonts)
};
} // namespace Halvoren::Artwork
