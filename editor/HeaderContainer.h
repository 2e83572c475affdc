#pragma once

#include "editor/PanelComponent.h"
#include "engine/ParameterDefinitions.h"
#include "lookandfeel/LNF_BoundRotaryWhiteSlider.h"
#include "lookandfeel/LNF_LinearWhiteSlider.h"
#include "lookandfeel/Textbutton_white_lnf.h"
#include "presets/PresetManager.h"
#include "editor/PresetsContainer.h"

namespace Halvoren
{
/**
    The window's top row: the logo (the plug-in's bypass switch), the soft-clip switch and its
    pre-amp knob, the input and output faders, pan and mix, and the presets strip. It paints
    nothing of its own and is buffered to an image, redrawn when something in it repaints.

    The pre-amp knob is enabled exactly while the soft clipper is on: the button attachment
    delivers every change of MSTR_SOFTCLIP (a click, automation, a preset, undo) as a click.

    Message thread only.
*/
class HeaderContainer : public PanelComponent
{
public:
    HeaderContainer (Service::PresetManager& presets, juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record);
    ~HeaderContainer() override;

    void resized() override;

    /** The help table, except that the logo shows "Plugin is bypassed." while bypass is on. */
    void updateHelpMessage (const juce::MouseEvent& event) override;

    PresetsContainer& getPresetsContainer() noexcept { return presetsContainer; }

    //==============================================================================
    /** The value texts, from a slider's value in its parameter's range. */
    static juce::String preAmpText (double value);
    static juce::String levelText (double value);
    static juce::String panText (double value);
    static juce::String mixText (double value);

    static inline const juce::String versionText { PresetsContainer::versionText };
    static inline const juce::String bypassedText { "Plugin is bypassed." };

private:
    void softClipButtonClicked();

    juce::AudioProcessorValueTreeState& valueTreeState;

    Textbutton_white_lnf logoButtonLookAndFeel;
    Textbutton_white_lnf softClipButtonLookAndFeel;
    LNF_BoundRotaryWhiteSlider panMixLookAndFeel;
    LNF_BoundRotaryWhiteSlider preAmpLookAndFeel;
    LNF_LinearWhiteSlider linearSliderLookAndFeel;

    juce::TextButton softClipButton;
    juce::Slider inputLevelSlider;
    juce::Slider outputLevelSlider;
    juce::Slider panSlider;
    juce::Slider mixSlider;
    juce::Slider preAmpSlider;
    juce::TextButton logoButton;

    PresetsContainer presetsContainer;

    std::unique_ptr<ButtonAttachment> bypassAttachment;
    std::unique_ptr<ButtonAttachment> softClipAttachment;
    std::unique_ptr<SliderAttachment> preAmpAttachment;
    std::unique_ptr<SliderAttachment> inputLevelAttachment;
    std::unique_ptr<SliderAttachment> outputLevelAttachment;
    std::unique_ptr<SliderAttachment> panAttachment;
    std::unique_ptr<SliderAttachment> mixAttachment;

    const juce::String softClipID { Parameters::Master::softClip.id };
    const juce::String preAmpID { Parameters::Master::preAmp.id };
    const juce::String inputLevelID { Parameters::Master::inputLevel.id };
    const juce::String outputLevelID { Parameters::Master::outputLevel.id };
    const juce::String panID { Parameters::Master::pan.id };
    const juce::String mixID { Parameters::Master::mix.id };
    const juce::String logoID { "PRST.ID.LOGO" };
    const juce::String bypassID { Parameters::Master::bypass.id };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderContainer)
};
} // namespace Halvoren
