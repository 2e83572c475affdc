#pragma once

#include "BackgroundPainter.h"
#include "ControlFacePainter.h"

#include <functional>
#include <vector>

namespace Halvoren::Artwork
{
/**
    The complete set of embedded images: for each its name (also its file name, plus ".png"),
    its pixel size, whether it is opaque RGB or RGBA, and the routine that paints it.
*/
class ArtworkCatalogue
{
public:
    struct Entry
    {
        juce::String name;
        int width = 0;
        int height = 0;
        bool opaque = false;
        std::function<void (juce::Graphics&)> paint;
    };

    ArtworkCatalogue (const BackgroundPainter& backgrounds, const ControlFacePainter& faces);

    const std::vector<Entry>& entries() const noexcept { return images; }
    const Entry* find (const juce::String& name) const;

    /** Paints one entry into a new image of its size and pixel format. */
    static juce::Image render (const Entry& entry);

private:
    void add (const juce::String& name, int width, int height, std::function<void (juce::Graphics&, int, int)> paint,
              bool opaque = false);

    std::vector<Entry> images;
};
} // namespace Halvoren::Artwork
