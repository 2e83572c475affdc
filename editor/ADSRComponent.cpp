#include "editor/ADSRComponent.h"

#include "editor/DesignRectangles.h"
#include "editor/ValueText.h"

namespace Halvoren
{
namespace
{
namespace Place = DesignRectangles::Adsr;
constexpr const DesignGrid& grid = DesignRectangles::subPanelGrid;
} // namespace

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
    attackSlider.setBounds (grid.place (Place::attack, *this));
    decaySlider.setBounds (grid.place (Place::decay, *this));
    sustainSlider.setBounds (grid.place (Place::sustain, *this));
    releaseSlider.setBounds (grid.place (Place::release, *this));
    thresholdSlider.setBounds (grid.place (Place::threshold, *this));
    sidechainButton.setBounds (grid.place (Place::sidechain, *this));
}
} // namespace Halvoren
