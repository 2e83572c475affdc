#include "editor/FormantComponent.h"

#include "editor/DesignGrid.h"

namespace Halvoren
{
namespace
{
constexpr DesignGrid grid { 225.0f, 270.0f };
}

ModulationArcs::Style FormantComponent::makeArcStyle() noexcept
{
    return { grid.fractionsOf (69.0f, 106.0f, 90.0f, 90.0f), 11.25f / grid.width, 11.25f / grid.height,
             grid.width, juce::Colour (0xffff1779u), false };
}

FormantComponent::FormantComponent (juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record)
    : EffectPanel (record, makeArcStyle()), valueTreeState (tree)
{
    startArcTimer();
}

FormantComponent::~FormantComponent()
{
    releaseControls();
}

void FormantComponent::resized()
{
}

float FormantComponent::getKnobPosition() const { return 0.0f; }
double FormantComponent::getAmountA() const { return 0.0; }
double FormantComponent::getAmountB() const { return 0.0; }
} // namespace Halvoren
