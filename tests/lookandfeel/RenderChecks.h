#pragma once

// Pixel helpers shared by the look-and-feel tests: render into a transparent ARGB canvas and
// ask where anything was painted.

#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace KestraniTest
{
/** A transparent ARGB image of the given size. */
inline juce::Image makeCanvas (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true);
}

/** A 0..1 slider of the style, drawn by the look-and-feel at the size, set to the value. */
inline juce::Image paintSlider (juce::LookAndFeel& lnf, juce::Slider::SliderStyle style, int width, int height, double value)
{
    juce::Slider slider (style, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&lnf);
    slider.setRange (0.0, 1.0);
    slider.setValue (value, juce::dontSendNotification);
    slider.setBounds (0, 0, width, height);

    auto canvas = makeCanvas (width, height);
    {
        juce::Graphics g (canvas);
        slider.paintEntireComponent (g, true);
    }

    slider.setLookAndFeel (nullptr);
    return canvas;
}

/** Calls `visit (x, y, colour)` for every pixel of the image. */
inline void forEachPixel (const juce::Image& image, const std::function<void (int, int, juce::Colour)>& visit)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            visit (x, y, data.getPixelColour (x, y));
}

/** The number of pixels with any opacity inside `region` (the whole image when empty). */
inline int countPainted (const juce::Image& image, juce::Rectangle<int> region = {})
{
    if (region.isEmpty())
        region = image.getBounds();

    int count = 0;
    forEachPixel (image, [&] (int x, int y, juce::Colour colour)
    {
        if (region.contains (x, y) && colour.getAlpha() > 0)
            ++count;
    });
    return count;
}

/** The number of pixels with any opacity outside `region`. */
inline int countPaintedOutside (const juce::Image& image, juce::Rectangle<int> region)
{
    int count = 0;
    forEachPixel (image, [&] (int x, int y, juce::Colour colour)
    {
        if (! region.contains (x, y) && colour.getAlpha() > 0)
            ++count;
    });
    return count;
}

/** The smallest rectangle holding every pixel with any opacity (empty when nothing was painted). */
inline juce::Rectangle<int> paintedBounds (const juce::Image& image)
{
    int left = image.getWidth(), top = image.getHeight(), right = 0, bottom = 0;

    forEachPixel (image, [&] (int x, int y, juce::Colour colour)
    {
        if (colour.getAlpha() == 0)
            return;

        left = juce::jmin (left, x);
        top = juce::jmin (top, y);
        right = juce::jmax (right, x + 1);
        bottom = juce::jmax (bottom, y + 1);
    });

    return right > left ? juce::Rectangle<int>::leftTopRightBottom (left, top, right, bottom)
                        : juce::Rectangle<int>();
}

/** The number of pixels whose ARGB values differ between two images of the same size. */
inline int countDifferentPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return juce::jmax (a.getWidth() * a.getHeight(), b.getWidth() * b.getHeight());

    const juce::Image::BitmapData other (b, juce::Image::BitmapData::readOnly);
    int count = 0;
    forEachPixel (a, [&] (int x, int y, juce::Colour colour)
    {
        if (colour.getARGB() != other.getPixelColour (x, y).getARGB())
            ++count;
    });
    return count;
}
} // namespace KestraniTest
