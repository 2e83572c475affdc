#pragma once

#include "editor/EffectPanel.h"

namespace Halvoren
{
/** The decimation panel: decimation amount and its modulation amounts, hold mode, jitter, dither, bit reduction, crunch, DC and bypass, with the modulation arcs around the decimation knob. */
class DecimationComponent : public EffectPanel
{
public:
    DecimationComponent (juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record);
    ~DecimationComponent() override;

    void resized() override;

    /** The arcs' constants: the main knob on the 410 x 360 grid, its expansion, the live colour. */
    static ModulationArcs::Style makeArcStyle() noexcept;

protected:
    float getKnobPosition() const override;
    double getAmountA() const override;
    double getAmountB() const override;

private:
    juce::AudioProcessorValueTreeState& valueTreeState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DecimationComponent)
};
} // namespace Halvoren
