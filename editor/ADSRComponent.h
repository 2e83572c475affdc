#pragma once

#include "editor/PanelComponent.h"
#include "engine/ParameterDefinitions.h"
#include "lookandfeel/LNF_BoundRotaryWhiteSlider.h"
#include "lookandfeel/LNF_LinearWhiteSlider.h"
#include "lookandfeel/Textbutton_white_lnf.h"

namespace Halvoren
{
/**
    The triggered envelope of one modulation slot: attack, decay, sustain and release faders,
    the trigger-threshold knob and the sidechain button. Each control is bound to its ID stem
    plus the slot letter and carries the bare stem as its component ID. It draws nothing: the
    fader slots and the knob body belong to the modulation panel's background.
*/
class ADSRComponent : public PanelComponent
{
public:
    ADSRComponent (juce::String slotLetter, juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record);
    ~ADSRComponent() override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    /** Footer texts of the faders and the knob for a value v in 0..1. */
    static juce::String timeText (double v);
    static juce::String sustainText (double v);
    static juce::String thresholdText (double v);

private:
    std::unique_ptr<SliderAttachment> attackAttachment, decayAttachment, sustainAttachment, releaseAttachment,
        thresholdAttachment;
    std::unique_ptr<ButtonAttachment> sidechainAttachment;

    juce::Slider attackSlider, decaySlider, sustainSlider, releaseSlider, thresholdSlider;
    juce::TextButton sidechainButton;

    LNF_BoundRotaryWhiteSlider thresholdLookAndFeel;
    LNF_LinearWhiteSlider linearSliderLookAndFeel;
    Textbutton_white_lnf sidechainButtonLookAndFeel;

    const juce::String attackID { Parameters::Envelope::attack.id };
    const juce::String decayID { Parameters::Envelope::decay.id };
    const juce::String sustainID { Parameters::Envelope::sustain.id };
    const juce::String releaseID { Parameters::Envelope::release.id };
    const juce::String thresholdID { Parameters::Envelope::threshold.id };
    const juce::String sidechainID { Parameters::Envelope::sidechain.id };
    const juce::String slotLetter;

    juce::AudioProcessorValueTreeState& valueTreeState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ADSRComponent)
};
} // namespace Halvoren
