#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Halvoren
{
/**
    Draws a rotary slider as one pointer image, rotated about the middle of the slider to its
    position; the knob face itself is part of the window background. Nothing else is drawn.

    The five pointer images are decoded once, when the object is built, and kept for its
    lifetime. One object may serve several sliders of the same look.
*/
class LNF_BoundRotaryWhiteSlider : public juce::LookAndFeel_V4
{
public:
    /** Decodes the five pointer images, 0 to 4. */
    LNF_BoundRotaryWhiteSlider();
    ~LNF_BoundRotaryWhiteSlider() override = default;

    /** Draws the pointer of `pointerStyle` at the slider's position. x and y are ignored: the
        pointer turns about the middle of a width x height box at the slider's own origin. */
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& slider) override;

    //==============================================================================
    /** The number of pointer images. */
    static constexpr int numPointers = 5;

    /** Which pointer image a style draws: 1 to 4 their own, any other value pointer 0. */
    static int getPointerIndex (int style) noexcept;

    /** The name of the embedded image that a style draws. */
    static const char* getPointerImageName (int style) noexcept;

    /** The pointer's angle in radians, clockwise from straight up. */
    static float getPointerAngle (float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle) noexcept;

    /** The transform from the pointer's own frame (origin at the rotation centre, pointing up)
        to the slider: rotated by the angle, then moved to the middle of width x height. */
    static juce::AffineTransform getPointerTransform (float angle, int width, int height) noexcept;

    /** The pointer's rectangle in its own frame: 2 r f wide, centred on the rotation axis, from
        the centre up to 0.725 r, where r is the smaller half-side and f the width factor. */
    static juce::Rectangle<float> getPointerBounds (int width, int height, float widthFactor) noexcept;

    /** The decoded pointer image that a style draws (a null image if it did not decode). */
    const juce::Image& getPointerImage (int style) const noexcept;

    //==============================================================================
    /** Which pointer image: 1 to 4 select their own, any other value pointer 0. */
    int pointerStyle = 0;

    /** Pointer width as a fraction of the knob's diameter. */
    float pointerWidthFactor = 0.15f;

private:
    std::array<juce::Image, numPointers> rotaryPointerImages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_BoundRotaryWhiteSlider)
};
} // namespace Halvoren
