#include "editor/ADSRComponent.h"

#include "editor/DesignGrid.h"
#include "editor/ValueText.h"

namespace Halvoren
{
namespace
{
constexpr DesignGrid grid { 410.0f, 360.0f };
}

ADSRComponent::ADSRComponent (juce::String letter, juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record)
    : PanelComponent (record), slotLetter (std::move (letter)), valueTreeState (tree)
{
    sidechainButtonLookAndFeel.buttonStyle = 16;

    // The sidechain button has no sentence: hovering it leaves the line as its neighbour's exit left it.
    helpTable = { { attackID, "Sets the length of the attack." },
                  { decayID, "Sets the length of the decay." },
                  { sustainID, "Sets the sustain level." },
                  { releaseID, "Sets the length of the release." },
                  { thresholdID, "Sets the input threshold to trigger the ADSR envelope." } };

    auto fader = [this] (juce::Slider& slider, const juce::String& id, std::unique_ptr<SliderAttachment>& attachment,
                         juce::String (*text) (double))
    {
        setUpSlider (slider, valueTreeState, id + slotLetter, id, linearSliderLookAndFeel, attachment,
                     [this, &slider, text] { writeMessage (text (slider.getValue())); },
                     juce::Slider::LinearVertical);
    };

    fader (attackSlider, attackID, attackAttachment, timeText);
    fader (decaySlider, decayID, decayAttachment, timeText);
    fader (sustainSlider, sustainID, sustainAttachment, sustainText);
    fader (releaseSlider, releaseID, releaseAttachment, timeText);

    setUpSlider (thresholdSlider, valueTreeState, thresholdID + slotLetter, thresholdID, thresholdLookAndFeel,
                 thresholdAttachment, [this] { writeMessage (thresholdText (thresholdSlider.getValue())); });

    setUpButton (sidechainButton, valueTreeState, sidechainID + slotLetter, sidechainID, "S.CHAIN",
                 sidechainButtonLookAndFeel, sidechainAttachment);
}

ADSRComponent::~ADSRComponent()
{
    releaseControls();
}

juce::String ADSRComponent::timeText (double v)
{
    // The text's own rule: thousandths of the knob, not the envelope's square-law seconds.
    return ValueText::withUnit (ValueText::trunc (v * 1000.0), "ms");
}

juce::String ADSRComponent::sustainText (double v)
{
    // The text's own rule: 0 to -120 dB, not the envelope's square-law sustain level.
    return ValueText::withUnit (ValueText::trunc (((1.0 - v) * -120.0) * 100.0) / 100.0, "db");
}

juce::String ADSRComponent::thresholdText (double v)
{
    // The text's own rule: 36 dB per unit of the knob, before the envelope's square-law mapping.
    return ValueText::withUnit (ValueText::trunc ((v * 36.0) * 100.0) / 100.0, "db expansion");
}

void ADSRComponent::resized()
{
    attackSlider.setBounds (grid.place (58.0f, 116.0f, 26.0f, 184.0f, *this));
    decaySlider.setBounds (grid.place (102.0f, 116.0f, 26.0f, 184.0f, *this));
    sustainSlider.setBounds (grid.place (145.0f, 116.0f, 26.0f, 184.0f, *this));
    releaseSlider.setBounds (grid.place (186.0f, 116.0f, 26.0f, 184.0f, *this));
    thresholdSlider.setBounds (grid.place (258.0f, 132.0f, 98.0f, 100.0f, *this));
    sidechainButton.setBounds (grid.place (230.0f, 250.0f, 164.0f, 58.0f, *this));
}
} // namespace Halvoren
