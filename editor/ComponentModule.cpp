#include "editor/ComponentModule.h"

namespace Halvoren
{
ComponentModule::ComponentModule (juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record)
    : filterComponent (tree, record),
      decimationComponent (tree, record),
      formantComponent (tree, record),
      modulationComponentA ("A", tree, record),
      modulationComponentB ("B", tree, record)
{
    // Also the z-order, bottom to top: the decimation panel overlaps its right-hand
    // neighbours by two design pixels and lies over them.
    addAndMakeVisible (filterComponent);
    addAndMakeVisible (formantComponent);
    addAndMakeVisible (decimationComponent);
    addAndMakeVisible (modulationComponentA);
    addAndMakeVisible (modulationComponentB);
}

void ComponentModule::resized()
{
    // Fractions of the 630 x 540 grid, truncated toward zero; the modulation panels' width
    // and height are taken in double precision.
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    const auto Wd = (double) getWidth();
    const auto Hd = (double) getHeight();

    const auto decimationWidth = (int) (0.6507937f * W);
    const auto decimationHeight = (int) (0.6666667f * H);
    const auto modulationWidth = (int) (0.3238095238095238 * Wd);
    const auto modulationHeight = (int) (0.3333333333333333 * Hd);
    const auto rightX = (int) (0.64761907f * W);
    const auto rightWidth = (int) (0.35238096f * W);
    const auto rightHeight = (int) (0.5f * H);

    decimationComponent.setBounds (0, 0, decimationWidth, decimationHeight);
    modulationComponentA.setBounds (0, decimationHeight, modulationWidth, modulationHeight);
    modulationComponentB.setBounds (modulationWidth, decimationHeight, modulationWidth, modulationHeight);
    formantComponent.setBounds (rightX, 0, rightWidth, rightHeight);
    filterComponent.setBounds (rightX, rightHeight, rightWidth, rightHeight);
}
} // namespace Halvoren
