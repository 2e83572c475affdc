#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace Halvoren
{
/**
    Draws a horizontal or vertical linear slider as one disc-shaped thumb image placed by the
    slider's value; the track is part of the window background. Sliders of any other style are
    not drawn at all.
*/
class LNF_LinearWhiteSlider : public juce::LookAndFeel_V4
{
public:
    LNF_LinearWhiteSlider() = default;
    ~LNF_LinearWhiteSlider() override = default;

    /** Decodes the thumb and draws it at the slider's value. The position and bounds arguments
        are not used: the thumb is placed from the slider's value and its own size. */
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle style, juce::Slider& slider) override;

    /** The thumb's rectangle in a slider of a style, value and size: a square whose side is the
        slider's height (horizontal) or width (vertical), flush left or at the bottom at value 0
        and flush right or at the top at value 1. Values outside 0 to 1 are held at the ends.
        No rectangle for any other style. */
    static std::optional<juce::Rectangle<float>> getThumbBounds (juce::Slider::SliderStyle style, double value,
                                                                 int width, int height) noexcept;

    /** The name of the embedded thumb image. */
    static constexpr const char* thumbImageName = "linearSliderThumb_21x21";

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_LinearWhiteSlider)
};
} // namespace Halvoren
