#include "lookandfeel/LNF_LinearWhiteSlider.h"

#include "lookandfeel/EmbeddedImages.h"

namespace Halvoren
{
std::optional<juce::Rectangle<float>> LNF_LinearWhiteSlider::getThumbBounds (juce::Slider::SliderStyle style,
                                                                             double value, int width, int height) noexcept
{
    // The faders run 0 to 1; anything else would push the thumb off its track.
    const auto v = juce::jlimit (0.0, 1.0, value);
    const auto w = (float) width;
    const auto h = (float) height;

    if (style == juce::Slider::LinearHorizontal)
        return juce::Rectangle<float> ((float) (v * (double) (width - height)), 0.0f, h, h);

    if (style == juce::Slider::LinearVertical)
        return juce::Rectangle<float> (0.0f, (float) ((1.0 - v) * (double) (height - width)), w, w);

    return std::nullopt;
}

void LNF_LinearWhiteSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                              juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // Two-value sliders assert on getValue, and no other style has a thumb here anyway.
    if (style != juce::Slider::LinearHorizontal && style != juce::Slider::LinearVertical)
        return;

    const auto bounds = getThumbBounds (style, slider.getValue(), slider.getWidth(), slider.getHeight());

    if (! bounds.has_value() || bounds->isEmpty())
        return;

    const auto thumb = EmbeddedImages::decode (thumbImageName);

    if (thumb.isValid())
        g.drawImage (thumb, *bounds, juce::RectanglePlacement::stretchToFit);
}
} // namespace Halvoren
