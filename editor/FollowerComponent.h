#pragma once

#include "editor/PanelComponent.h"
#include "engine/ParameterDefinitions.h"
#include "lookandfeel/LNF_BoundRotaryWhiteSlider.h"
#include "lookandfeel/Textbutton_white_lnf.h"

namespace Halvoren
{
/**
    The envelope follower of one modulation slot: gain, rise and fall knobs and the sidechain
    button, each bound to its ID stem plus the slot letter with the bare stem as component ID.
    The knobs drag more finely than the editor's others. It draws nothing of its own.
*/
class FollowerComponent : public PanelComponent
{
public:
    FollowerComponent (juce::String slotLetter, juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record);
    ~FollowerComponent() override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    /** Footer text of the gain knob (v in -1..1): 60 dB below the middle, 30 dB above it. */
    static juce::String gainText (double v);

    /** Footer text of the rise and fall knobs (v in 0..1). */
    static juce::String timeText (double v);

    /** Pixels of drag that sweep a knob's whole range. */
    static constexpr int dragSensitivity = 800;

private:
    juce::AudioProcessorValueTreeState& valueTreeState;

    std::unique_ptr<SliderAttachment> gainAttachment, riseAttachment, fallAttachment;
    std::unique_ptr<ButtonAttachment> sidechainAttachment;

    juce::Slider gainSlider, riseSlider, fallSlider;
    juce::TextButton sidechainButton;

    LNF_BoundRotaryWhiteSlider gainLookAndFeel;
    LNF_BoundRotaryWhiteSlider riseFallLookAndFeel;
    Textbutton_white_lnf sidechainButtonLookAndFeel;

    const juce::String sidechainID { Parameters::Follower::sidechain.id };
    const juce::String gainID { Parameters::Follower::gain.id };
    const juce::String riseID { Parameters::Follower::rise.id };
    const juce::String fallID { Parameters::Follower::fall.id };
    const juce::String slotLetter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FollowerComponent)
};
} // namespace Halvoren
