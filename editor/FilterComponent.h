#pragma once

#include "editor/EffectPanel.h"

namespace Halvoren
{
/** The filter panel: cutoff, its two modulation amounts, resonance, mode and bypass, with the modulation arcs around the cutoff knob. */
class FilterComponent : public EffectPanel
{
public:
    FilterComponent (juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record);
    ~FilterComponent() override;

    void resized() override;

    /** The arcs' constants: the main knob on the 225 x 270 grid, its expansion, the live colour. */
    static ModulationArcs::Style makeArcStyle() noexcept;

protected:
    float getKnobPosition() const override;
    double getAmountA() const override;
    double getAmountB() const override;

private:
    juce::AudioProcessorValueTreeState& valueTreeState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterComponent)
};
} // namespace Halvoren
