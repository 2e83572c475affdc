#include "editor/DecimationComponent.h"

#include "editor/DesignGrid.h"

namespace Halvoren
{
namespace
{
constexpr DesignGrid grid { 410.0f, 360.0f };
}

ModulationArcs::Style DecimationComponent::makeArcStyle() noexcept
{
    return { grid.fractionsOf (152.0f, 82.0f, 116.0f, 115.0f), 14.5f / grid.width, 14.375f / grid.height,
             grid.width, juce::Colour (0xffa700e0u), true };
}

DecimationComponent::DecimationComponent (juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record)
    : EffectPanel (record, makeArcStyle()), valueTreeState (tree)
{
    startArcTimer();
}

DecimationComponent::~DecimationComponent()
{
    releaseControls();
}

void DecimationComponent::resized()
{
}

float DecimationComponent::getKnobPosition() const { return 0.0f; }
double DecimationComponent::getAmountA() const { return 0.0; }
double DecimationComponent::getAmountB() const { return 0.0; }
} // namespace Halvoren
