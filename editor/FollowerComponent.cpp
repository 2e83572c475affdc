/*
 * Builds the follower controls of one modulation slot. Each parameter ID is a stem plus the slot
 * letter, while component IDs and help entries use the bare stem, so the same help table serves
 * any slot. Moving a knob passes its value through a static text function and writes the result as
 * a message.
 */
#include "editor/FollowerComponent.h"

#include "editor/DesignRectangles.h"
#include "editor/ValueText.h"
#include "engine/EnvelopeFollower.h"

namespace Halvoren
{
namespace
{
namespace Place = DesignRectangles::Follower;
constexpr const DesignGrid& grid = DesignRectangles::subPanelGrid;
} // namespace

FollowerComponent::FollowerComponent (juce::String letter, juce::AudioProcessorValueTreeState& tree,
                                      MessageEnvelop& record)
    : PanelComponent (record), valueTreeState (tree), slotLetter (std::move (letter))
{
    sidechainButtonLookAndFeel.buttonStyle = 11;
    riseFallLookAndFeel.pointerWidthFactor = 0.25f;

    helpTable = { { sidechainID, "Sidechain mode to route from a different track." },
                  { gainID, "Adjusts the sensitivity of the envelope follower." },
                  { riseID, "Adds a smoothness to the rise of the envelope follower." },
                  { fallID, "Adds a smoothness to the fall of the envelope follower." } };

    setUpButton (sidechainButton, valueTreeState, sidechainID + slotLetter, sidechainID, "S.CHAIN",
                 sidechainButtonLookAndFeel, sidechainAttachment);

    // The callback outlives this helper, so it holds the member slider by reference and the text
    // function pointer by value.
    auto knob = [this] (juce::Slider& slider, const juce::String& id, juce::LookAndFeel& look,
                        std::unique_ptr<SliderAttachment>& attachment, juce::String (*text) (double))
    {
        // JUCE's default is 250 pixels for a full sweep, so 800 makes the same drag move the value
        // less than a third as far.
        slider.setMouseDragSensitivity (dragSensitivity);
        setUpSlider (slider, valueTreeState, id + slotLetter, id, look, attachment,
                     [this, &slider, text] { writeMessage (text (slider.getValue())); });
    };

    knob (gainSlider, gainID, gainLookAndFeel, gainAttachment, gainText);
    knob (riseSlider, riseID, riseFallLookAndFeel, riseAttachment, timeText);
    knob (fallSlider, fallID, riseFallLookAndFeel, fallAttachment, timeText);
}

FollowerComponent::~FollowerComponent()
{
    // Run before the members are destroyed, while the controls and their look-and-feels still
    // exist.
    releaseControls();
}

juce::String FollowerComponent::gainText (double v)
{
    // Multiplying by 10 before truncating and dividing after keeps one decimal without rounding
    // up: 7.46 dB reads as 7.4.
    return ValueText::withUnit (ValueText::trunc (EnvelopeFollower::gainToDecibels (v) * 10.0) / 10.0, "db expansion");
}

// A knob at 0.25 reads as 250 ms.
juce::String FollowerComponent::timeText (double v)
{
    // The text's own rule: thousandths of the knob, not the follower's square-law seconds.
    return ValueText::withUnit (ValueText::trunc (v * 1000.0), "ms");
}

void FollowerComponent::resized()
{
    // Placed from the component's current size: at 820 x 720, twice the grid, the gain knob lands
    // at (276, 188, 256, 264).
    sidechainButton.setBounds (grid.place (Place::sidechain, *this));
    gainSlider.setBounds (grid.place (Place::gain, *this));
    riseSlider.setBounds (grid.place (Place::rise, *this));
    fallSlider.setBounds (grid.place (Place::fall, *this));
}
} // namespace Halvoren
