#pragma once

#include "editor/EffectPanel.h"
#include "engine/ParameterDefinitions.h"
#include "lookandfeel/Combobox_white_lnf.h"
#include "lookandfeel/LNF_BoundRotaryWhiteSlider.h"
#include "lookandfeel/Textbutton_white_lnf.h"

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

    /** The vowel pairs in the order of the parameter's choices. */
    static const juce::StringArray& getModeItems();

protected:
    float getKnobPosition() const override;
    double getAmountA() const override;
    double getAmountB() const override;

private:
    void amountAValueChanged();
    void amountBValueChanged();
    void resonanceValueChanged();

    std::unique_ptr<SliderAttachment> morphAttachment;
    std::unique_ptr<SliderAttachment> amountAAttachment;
    std::unique_ptr<SliderAttachment> amountBAttachment;
    std::unique_ptr<SliderAttachment> resonanceAttachment;
    std::unique_ptr<ComboBoxAttachment> modeAttachment;
    std::unique_ptr<ButtonAttachment> bypassAttachment;

    juce::Slider morphSlider;
    juce::Slider amountASlider;
    juce::Slider amountBSlider;
    juce::Slider resonanceSlider;
    juce::ComboBox modeComboBox;
    juce::TextButton bypassButton;
    juce::TextButton leftButton;
    juce::TextButton rightButton;

    LNF_BoundRotaryWhiteSlider morphLookAndFeel;
    LNF_BoundRotaryWhiteSlider resonanceLookAndFeel;
    LNF_BoundRotaryWhiteSlider amountLookAndFeel;
    Textbutton_white_lnf bypassButtonLookAndFeel;
    Textbutton_white_lnf leftButtonLookAndFeel;
    Textbutton_white_lnf rightButtonLookAndFeel;
    Combobox_white_lnf modeComboBoxLookAndFeel;

    const juce::String morphID { Parameters::Formant::morph.id };
    const juce::String amountAID { Parameters::Formant::amountA.id };
    const juce::String amountBID { Parameters::Formant::amountB.id };
    const juce::String resonanceID { Parameters::Formant::resonance.id };
    const juce::String modeID { Parameters::Formant::mode.id };
    const juce::String bypassID { Parameters::Formant::bypass.id };

    juce::AudioProcessorValueTreeState& valueTreeState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FormantComponent)
};
} // namespace Halvoren
