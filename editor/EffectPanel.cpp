/*
 * Keeps the modulation arcs moving: a timer tick only requests a repaint, and paint computes the
 * geometry afresh from the panel's size, the derived panel's getters and the two published
 * modulation values.
 */
#include "editor/EffectPanel.h"

namespace Halvoren
{
EffectPanel::EffectPanel (MessageEnvelop& record, const ModulationArcs::Style& style)
    : PanelComponent (record), arcStyle (style)
{
}

EffectPanel::~EffectPanel()
{
    stopTimer();
}

void EffectPanel::paint (juce::Graphics& g)
{
    ModulationArcs::draw (g, getArcGeometry());
}

ModulationArcs::Geometry EffectPanel::getArcGeometry() const
{
    return ModulationArcs::compute (arcStyle, getWidth(), getHeight(), getKnobPosition(), getAmountA(), getAmountB(),
                                    messageEnvelop.modulationValueA.load (std::memory_order_relaxed),
                                    messageEnvelop.modulationValueB.load (std::memory_order_relaxed));
}

void EffectPanel::startArcTimer()
{
    startTimer (repaintIntervalMs);
}

void EffectPanel::releaseControls()
{
    // Ticks end first, because the paint they request reads the derived panel's sliders.
    stopTimer();
    PanelComponent::releaseControls();
}

void EffectPanel::timerCallback()
{
    repaint();
}
} // namespace Halvoren
