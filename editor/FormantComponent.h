#pragma once

#include "editor/EffectPanel.h"

namespace Halvoren
{
/** The formant panel: vowel pair, morph, its two modulation amounts, resonance and bypass, with the modulation arcs around the morph knob. */
class FormantComponent : public EffectPanel
{
public:
    FormantComponent (juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record);
    ~FormantComponent() override;

    void resized() override;

    /** The arcs' constants: the main knob on the 225 x 270 grid, its expansion, the live colour. */
    static ModulationArcs::Style makeArcStyle() noexcept;

protected:
    float getKnobPosition() const override;
    double getAmountA() const override;
    double getAmountB() const override;

private:
    juce::AudioProcessorValueTreeState& valueTreeState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FormantComponent)
};
} // namespace Halvoren
