#pragma once

#include "editor/PanelComponent.h"
#include "engine/ParameterDefinitions.h"
#include "lookandfeel/Combobox_white_lnf.h"
#include "lookandfeel/LNF_BoundRotaryWhiteSlider.h"
#include "lookandfeel/Textbutton_white_lnf.h"

namespace Halvoren
{
/**
    The LFO of one modulation slot: the rate knob, the tempo lock with its triplet and dotted
    buttons, and the waveform box with its arrows. Each bound control uses its ID stem plus the
    slot letter for the parameter and the bare stem as component ID.

    While locked the knob has eight positions and its text names the beat division that the
    LFO plays; while free it shows the rate in hertz.
*/
class LFOComponent : public PanelComponent
{
public:
    LFOComponent (const juce::String& slotLetter, juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record);
    ~LFOComponent() override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    /** The locked knob's step: one seventh in single precision, so the last of its eight
        positions is exactly 1. */
    static constexpr double lockedInterval = (double) (1.0f / 7.0f);

    /** "Rate 1/2 beats." for the division that the LFO plays at `rate` (the LFO_RATE value). */
    static juce::String lockedRateText (float rate, bool triplet, bool dotted);

    /** "Rate 1.25hz." for a free knob at v, truncated to thousandths, never below 0.0001. */
    static juce::String freeRateText (double v);

private:
    void lockStateChanged();
    void rateValueChanged();

    std::unique_ptr<SliderAttachment> rateAttachment;
    std::unique_ptr<ButtonAttachment> tempoAttachment, tripleAttachment, dottedAttachment;
    std::unique_ptr<ComboBoxAttachment> waveAttachment;

    juce::Slider rateSlider;
    juce::TextButton lockButton, tripleButton, dottedButton;
    juce::TextButton leftButton, rightButton;
    juce::ComboBox waveComboBox;

    LNF_BoundRotaryWhiteSlider rateLookAndFeel;
    Textbutton_white_lnf leftButtonLookAndFeel, rightButtonLookAndFeel;
    Combobox_white_lnf waveComboBoxLookAndFeel;
    Textbutton_white_lnf lockButtonLookAndFeel, tripleButtonLookAndFeel, dottedButtonLookAndFeel;

    const juce::String rateID { Parameters::Lfo::rate.id };
    const juce::String tempoID { Parameters::Lfo::tempo.id };
    const juce::String waveID { Parameters::Lfo::wave.id };
    const juce::String tripleID { Parameters::Lfo::triple.id };
    const juce::String dottedID { Parameters::Lfo::dotted.id };
    const juce::String slotLetter;

    juce::AudioProcessorValueTreeState& valueTreeState;

    /** The rate parameter the LFO reads; a locked text is taken from its value, not the knob's. */
    juce::RangedAudioParameter* rateParameter = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFOComponent)
};
} // namespace Halvoren
