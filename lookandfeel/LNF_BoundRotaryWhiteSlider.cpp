/*
 * Maps a slider position to an angle and paints one pointer image, decoded beforehand, turned to
 * that angle. The constructor fills the image array; drawRotarySlider then picks an image, works
 * out its rectangle in a frame whose origin is the rotation centre, and lets a transform carry
 * that frame onto the slider. The geometry sits in static functions that share no state, while the
 * style and width factor are read at each paint, so a change shows at the next repaint.
 */
#include "lookandfeel/LNF_BoundRotaryWhiteSlider.h"

#include "lookandfeel/EmbeddedImages.h"

namespace Halvoren
{
namespace
{
    // Indexed by getPointerIndex, as the decoded array is, so the order here decides which image a
    // style shows.
    constexpr const char* pointerImageNames[LNF_BoundRotaryWhiteSlider::numPointers] {
        "rotaryPointer0_28x100",
        "rotaryPointer1_28x100",
        "rotaryPointer2_28x100",
        "rotaryPointer3_28x100",
        "rotaryPointer4_28x100"
    };

    /** How far along the radius the pointer reaches. */
    constexpr double pointerLength = 0.725;
} // namespace

LNF_BoundRotaryWhiteSlider::LNF_BoundRotaryWhiteSlider()
{
    for (int i = 0; i < numPointers; ++i)
        rotaryPointerImages[(size_t) i] = EmbeddedImages::decode (pointerImageNames[i]);
}

int LNF_BoundRotaryWhiteSlider::getPointerIndex (int style) noexcept
{
    return (style >= 1 && style < numPointers) ? style : 0;
}

const char* LNF_BoundRotaryWhiteSlider::getPointerImageName (int style) noexcept
{
    return pointerImageNames[getPointerIndex (style)];
}

float LNF_BoundRotaryWhiteSlider::getPointerAngle (float sliderPosProportional, float rotaryStartAngle,
                                                   float rotaryEndAngle) noexcept
{
    return rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
}

juce::AffineTransform LNF_BoundRotaryWhiteSlider::getPointerTransform (float angle, int width, int height) noexcept
{
    const auto rotation = (float) ((double) angle - juce::MathConstants<double>::twoPi);

    // Rotate first, while the pivot is still the origin; translating first would swing the pointer
    // round the slider's top-left corner.
    return juce::AffineTransform::rotation (rotation)
               .translated ((float) width * 0.5f, (float) height * 0.5f);
}

juce::Rectangle<float> LNF_BoundRotaryWhiteSlider::getPointerBounds (int width, int height, float widthFactor) noexcept
{
    const auto radius = juce::jmin (width / 2, height / 2);
    const auto r = (float) radius;

    // Negative y is up. For 100 x 60 and a factor of 0.15 the radius is 30: x -4.5, y -21.75,
    // width 9, height 21.75.
    return { -r * widthFactor,
             (float) (-pointerLength * radius),
             2.0f * r * widthFactor,
             (float) (pointerLength * radius) };
}

const juce::Image& LNF_BoundRotaryWhiteSlider::getPointerImage (int style) const noexcept
{
    return rotaryPointerImages[(size_t) getPointerIndex (style)];
}

void LNF_BoundRotaryWhiteSlider::drawRotarySlider (juce::Graphics& g, int, int, int width, int height,
                                                   float sliderPosProportional, float rotaryStartAngle,
                                                   float rotaryEndAngle, juce::Slider&)
{
    const auto& pointer = getPointerImage (pointerStyle);
    const auto bounds = getPointerBounds (width, height, pointerWidthFactor);

    if (! pointer.isValid() || bounds.isEmpty())
        return;

    const auto angle = getPointerAngle (sliderPosProportional, rotaryStartAngle, rotaryEndAngle);

    // Keep the rotation to this pointer, whatever the slider paints after it.
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (getPointerTransform (angle, width, height));
    g.drawImage (pointer, bounds, juce::RectanglePlacement::stretchToFit);
}
} // namespace Halvoren
