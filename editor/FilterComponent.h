#pragma once

#include "editor/EffectPanel.h"
#include "lookandfeel/LNF_BoundRotaryWhiteSlider.h"
#include "lookandfeel/Textbutton_white_lnf.h"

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
    void cutoffValueChanged();
    void amountAValueChanged();
    void amountBValueChanged();
    void resonanceValueChanged();

    juce::AudioProcessorValueTreeState& valueTreeState;

    std::unique_ptr<SliderAttachment> cutoffAttachment;
    std::unique_ptr<SliderAttachment> amountAAttachment;
    std::unique_ptr<SliderAttachment> amountBAttachment;
    std::unique_ptr<SliderAttachment> resonanceAttachment;
    std::unique_ptr<ButtonAttachment> modeAttachment;
    std::unique_ptr<ButtonAttachment> bypassAttachment;

    juce::Slider cutoffSlider;
    juce::Slider amountASlider;
    juce::Slider amountBSlider;
    juce::Slider resonanceSlider;
    juce::TextButton modeButton;
    juce::TextButton bypassButton;

    LNF_BoundRotaryWhiteSlider cutoffLookAndFeel;
    LNF_BoundRotaryWhiteSlider resonanceLookAndFeel;
    LNF_BoundRotaryWhiteSlider amountLookAndFeel;
    Textbutton_white_lnf bypassButtonLookAndFeel;
    Textbutton_white_lnf modeButtonLookAndFeel;

    const juce::String cutoffID { "FILTER_CUTOFF" };
    const juce::String amountAID { "FILTER_CUTOFF_AMOUNT_A" };
    const juce::String amountBID { "FILTER_CUTOFF_AMOUNT_B" };
    const juce::String resonanceID { "FILTER_RESONANCE" };
    const juce::String modeID { "FILTER_MODE" };
    const juce::String bypassID { "FILTER_BYPASS" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterComponent)
};
} // namespace Halvoren
