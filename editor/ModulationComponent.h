#pragma once

#include "editor/ADSRComponent.h"
#include "editor/FollowerComponent.h"
#include "editor/LFOComponent.h"
#include "editor/PanelComponent.h"
#include "engine/ParameterDefinitions.h"
#include "lookandfeel/Combobox_white_lnf.h"
#include "lookandfeel/Textbutton_white_lnf.h"

namespace Halvoren
{
/** One modulation slot's panel ("A" or "B"): the source box with its arrows over the sub-panel
    of the selected source. Its help sentences stay after the mouse leaves. */
class ModulationComponent : public PanelComponent
{
public:
    ModulationComponent (const juce::String& slotLetter, juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record);
    ~ModulationComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The embedded background image for a source box item id: ADSR 1, LFO 2, the follower's
        for any other id (3, or none selected). */
    static const char* backgroundImageName (int itemId) noexcept;

    /** "A" or "B". */
    const juce::String slotLetter;

private:
    void modeChanged();

    std::unique_ptr<ComboBoxAttachment> modeAttachment;
    juce::ComboBox modeComboBox;
    juce::TextButton leftButton, rightButton;

    ADSRComponent adsrComponent;
    LFOComponent lfoComponent;
    FollowerComponent followerComponent;

    juce::AudioProcessorValueTreeState& valueTreeState;

    Combobox_white_lnf modeComboBoxLookAndFeel;
    Textbutton_white_lnf leftButtonLookAndFeel, rightButtonLookAndFeel;

    const juce::String modeID { Parameters::Modulation::source.id };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulationComponent)
};
} // namespace Halvoren
