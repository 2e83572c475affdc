#pragma once

#include "editor/ModulationArcs.h"
#include "editor/PanelComponent.h"

namespace Halvoren
{
/**
    An effect panel (filter, formant, decimation): a panel that draws the four modulation arcs
    around its main knob and repaints itself every 33 ms so they follow the published values.

    A panel calls startArcTimer last in its constructor and releaseControls first in its
    destructor (which also stops the timer).
*/
class EffectPanel : public PanelComponent, private juce::Timer
{
public:
    EffectPanel (MessageEnvelop& record, const ModulationArcs::Style& arcStyle);
    ~EffectPanel() override;

    /** The arcs from the knob position and the two amounts the panel reports. */
    void paint (juce::Graphics& g) override;

    /** The arcs this panel would draw now, at its current size. */
    ModulationArcs::Geometry getArcGeometry() const;

    const ModulationArcs::Style arcStyle;

    static constexpr int repaintIntervalMs = 33;

protected:
    /** The main knob's position on its scale, 0..1. */
    virtual float getKnobPosition() const = 0;

    /** The slot amounts on the main control, -1..1. */
    virtual double getAmountA() const = 0;
    virtual double getAmountB() const = 0;

    void startArcTimer();
    void releaseControls();

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectPanel)
};
} // namespace Halvoren
