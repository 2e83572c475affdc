/*
 * Loads two bold typefaces from font files when constructed and hands out fonts of any height made
 * from them. If a file cannot be used, its typeface stays null and the matching method falls back
 * to JUCE's default bold sans.
 */
#include "ArtworkFonts.h"

namespace Halvoren::Artwork
{
namespace
{
// Searched in this order; the first folder with a usable file wins.
const char* const fontFolders[] = { "/usr/share/fonts/truetype/dejavu",
                                    "/usr/share/fonts/dejavu",
                                    "/usr/local/share/fonts" };
}

ArtworkFonts::ArtworkFonts()
{
    bold = loadTypeface ("DejaVuSans-Bold.ttf", loaded);
    condensedBold = loadTypeface ("DejaVuSansCondensed-Bold.ttf", loaded);
}

// Only ever clears ok, never sets it, so one failure among several calls sharing the flag is
// remembered.
juce::Typeface::Ptr ArtworkFonts::loadTypeface (const juce::String& fileName, bool& ok)
{
    for (auto* folder : fontFolders)
    {
        const juce::File file = juce::File (folder).getChildFile (fileName);
        juce::MemoryBlock data;

        // A missing, unreadable or rejected file moves the search on to the next folder.
        if (file.existsAsFile() && file.loadFileAsData (data))
            if (auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize()))
                return typeface;
    }

    ok = false;
    return nullptr;
}

namespace
{
juce::Font fromTypeface (const juce::Typeface::Ptr& typeface, float height)
{
   #if JUCE_MAJOR_VERSION >= 8
    return juce::Font (juce::FontOptions (typeface).withHeight (height));
   #else
    return juce::Font (typeface).withHeight (height);
   #endif
}
} // namespace

juce::Font ArtworkFonts::standard (float height, int styleFlags)
{
   #if JUCE_MAJOR_VERSION >= 8
    return juce::Font (juce::FontOptions (height, styleFlags));
   #else
    return juce::Font (height, styleFlags);
   #endif
}

juce::Font ArtworkFonts::label (float height) const
{
    if (bold != nullptr)
        return fromTypeface (bold, height);

    return standard (height, juce::Font::bold);
}

juce::Font ArtworkFonts::condensed (float height) const
{
    if (condensedBold != nullptr)
        return fromTypeface (condensedBold, height);

    return standard (height, juce::Font::bold);
}
} // namespace Halvoren::Artwork
