#include "editor/FilterComponent.h"

#include "editor/DesignGrid.h"

namespace Halvoren
{
namespace
{
constexpr DesignGrid grid { 225.0f, 270.0f };
}

ModulationArcs::Style FilterComponent::makeArcStyle() noexcept
{
    return { grid.fractionsOf (69.0f, 106.0f, 90.0f, 90.0f), 11.25f / grid.width, 11.25f / grid.height,
             grid.width, juce::Colour (0xff2543eeu), false };
}

FilterComponent::FilterComponent (juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record)
    : EffectPanel (record, makeArcStyle()), valueTreeState (tree)
{
    startArcTimer();
}

FilterComponent::~FilterComponent()
{
    releaseControls();
}

void FilterComponent::resized()
{
}

float FilterComponent::getKnobPosition() const { return 0.0f; }
double FilterComponent::getAmountA() const { return 0.0; }
double FilterComponent::getAmountB() const { return 0.0; }
} // namespace Halvoren
