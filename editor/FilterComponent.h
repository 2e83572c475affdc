/*
 * Declares the filter panel, which owns its controls, their parameter attachments and their
 * look-and-feels, and supplies the base class with the values its arcs need. The constructor ties
 * these together through shared ID strings, and the destructor must release them before the
 * members are destroyed.
 */
#pragma once

#include "editor/EffectPanel.h"
#include "engine/ParameterDefinitions.h"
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
    // Called from the base class on every paint, so they should stay cheap and free of side
    // effects.
    float getKnobPosition() const override;
    double getAmountA() const override;
    double getAmountB() const override;

private:
    void cutoffValueChanged();
    void amountAValueChanged();
    void amountBValueChanged();
    void resonanceValueChanged();

    // Held by reference, so the tree must outlive the panel.
    juce::AudioProcessorValueTreeState& valueTreeState;

    // An attachment must go before the control it listens to. Reverse member order would destroy
    // the sliders first, so the destructor's releaseControls call must not be dropped.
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
    // Shared by both amount knobs, so a style change here affects the two together.
    LNF_BoundRotaryWhiteSlider amountLookAndFeel;
    Textbutton_white_lnf bypassButtonLookAndFeel;
    Textbutton_white_lnf modeButtonLookAndFeel;

    // Initialised before the constructor's body runs, which uses them for binding and as help
    // table keys.
    const juce::String cutoffID { Parameters::Filter::cutoff.id };
    const juce::String amountAID { Parameters::Filter::amountA.id };
    const juce::String amountBID { Parameters::Filter::amountB.id };
    const juce::String resonanceID { Parameters::Filter::resonance.id };
    const juce::String modeID { Parameters::Filter::mode.id };
    const juce::String bypassID { Parameters::Filter::bypass.id };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterComponent)
};
} // namespace Halvoren
