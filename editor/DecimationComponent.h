#pragma once

#include "editor/EffectPanel.h"
#include "engine/ParameterDefinitions.h"
#include "lookandfeel/Combobox_white_lnf.h"
#include "lookandfeel/LNF_BoundRotaryWhiteSlider.h"
#include "lookandfeel/Textbutton_white_lnf.h"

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

    /** The hold modes as the editor names them, in the order of the parameter's choices
        ("Aliased", "Swamped", "Soup" in the host). */
    static const juce::StringArray& getModeItems();

    /** Where the decimation knob's pointer stands for a value: the knob's skew-5 scale turned
        back, v^5 of its travel. */
    static float knobPositionOf (double value) noexcept;

protected:
    float getKnobPosition() const override;
    double getAmountA() const override;
    double getAmountB() const override;

private:
    void decimatorValueChanged();
    void amountAValueChanged();
    void amountBValueChanged();
    void jitterValueChanged();
    void ditherValueChanged();
    void bitReductionValueChanged();
    void crunchValueChanged();

    std::unique_ptr<SliderAttachment> decimatorAttachment;
    std::unique_ptr<SliderAttachment> amountAAttachment;
    std::unique_ptr<SliderAttachment> amountBAttachment;
    std::unique_ptr<SliderAttachment> jitterAttachment;
    std::unique_ptr<SliderAttachment> ditherAttachment;
    std::unique_ptr<ComboBoxAttachment> modeAttachment;
    std::unique_ptr<SliderAttachment> bitReductionAttachment;
    std::unique_ptr<SliderAttachment> crunchAttachment;
    std::unique_ptr<ButtonAttachment> dcAttachment;
    std::unique_ptr<ButtonAttachment> bypassAttachment;

    juce::Slider decimatorSlider;
    juce::Slider amountASlider;
    juce::Slider amountBSlider;
    juce::Slider jitterSlider;
    juce::ComboBox modeComboBox;
    juce::TextButton bypassButton;
    juce::TextButton leftButton;
    juce::TextButton rightButton;
    juce::Slider ditherSlider;
    juce::Slider bitReductionSlider;
    juce::Slider crunchSlider;
    juce::TextButton dcButton;

    LNF_BoundRotaryWhiteSlider decimatorLookAndFeel;
    LNF_BoundRotaryWhiteSlider jitterDitherLookAndFeel;
    LNF_BoundRotaryWhiteSlider bitReductionLookAndFeel;
    LNF_BoundRotaryWhiteSlider amountLookAndFeel;
    Textbutton_white_lnf bypassButtonLookAndFeel;
    Textbutton_white_lnf dcButtonLookAndFeel;
    Textbutton_white_lnf leftButtonLookAndFeel;
    Textbutton_white_lnf rightButtonLookAndFeel;
    Combobox_white_lnf modeComboBoxLookAndFeel;

    const juce::String decimatorID { Parameters::Decimator::amount.id };
    const juce::String amountAID { Parameters::Decimator::amountA.id };
    const juce::String amountBID { Parameters::Decimator::amountB.id };
    const juce::String jitterID { Parameters::Decimator::jitter.id };
    const juce::String modeID { Parameters::Decimator::mode.id };
    const juce::String ditherID { Parameters::Decimator::dither.id };
    const juce::String dcID { Parameters::Decimator::dc.id };
    const juce::String bitReductionID { Parameters::Decimator::bitReduction.id };
    const juce::String crunchID { Parameters::Decimator::crunch.id };
    const juce::String bypassID { Parameters::Decimator::bypass.id };

    juce::AudioProcessorValueTreeState& valueTreeState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DecimationComponent)
};
} // namespace Halvoren
