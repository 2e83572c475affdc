/*
 * Binds one slot's LFO controls to that slot's parameters and words its rate for the message
 * record. The lock button chooses between two modes: it sets the rate knob's step, and it decides
 * whether rateValueChanged names a beat division or a frequency. Parameter IDs carry the slot
 * letter while component IDs do not, so the same help table fits each slot. The lock must be bound
 * before the rate knob's range is set from it.
 */
#include "editor/LFOComponent.h"

#include "editor/DesignRectangles.h"
#include "lookandfeel/ComboColours.h"
#include "editor/ValueText.h"
#include "engine/TempoDivision.h"

namespace Halvoren
{
namespace
{
namespace Place = DesignRectangles::Lfo;
constexpr const DesignGrid& grid = DesignRectangles::subPanelGrid;
} // namespace

// The initialiser of rateParameter reads rateID, which works because rateID is declared earlier in
// the class; members are initialised in declaration order. The lookup gives null for an unknown
// ID, so rateValueChanged checks the pointer.
LFOComponent::LFOComponent (const juce::String& letter, juce::AudioProcessorValueTreeState& tree,
                            MessageEnvelop& record)
    : PanelComponent (record), slotLetter (letter), valueTreeState (tree),
      rateParameter (tree.getParameter (rateID + letter))
{
    leftButtonLookAndFeel.buttonStyle = 6;
    rightButtonLookAndFeel.buttonStyle = 7;
    lockButtonLookAndFeel.buttonStyle = 13;
    tripleButtonLookAndFeel.buttonStyle = 14;
    dottedButtonLookAndFeel.buttonStyle = 15;

    helpTable = { { rateID, "Sets the rate of the low-frequency-oscillator." },
                  { tempoID, "Locks the rate slider to sync to the beat." },
                  { waveID, "Selects a waveform." },
                  { tripleID, "Sync to triplets. Warning: lock button must be engaged." },
                  { dottedID, "Sync to dotted. Warning: lock button must be engaged." },
                  { "LEFT", "Scroll to a different waveform." },
                  { "RIGHT", "Scroll to a different waveform." } };

    setUpButton (lockButton, valueTreeState, tempoID + slotLetter, tempoID, "LOCK", lockButtonLookAndFeel,
                 tempoAttachment);
    // JUCE also calls this when the mouse enters or presses the button, not just on a toggle, so
    // the handler must stay harmless to repeat.
    lockButton.onStateChange = [this] { lockStateChanged(); };

    setUpSlider (rateSlider, valueTreeState, rateID + slotLetter, rateID, rateLookAndFeel, rateAttachment,
                 [this] { rateValueChanged(); });

    // Needed because the lock took its parameter's state before the callback was assigned. It
    // follows the rate slider's set-up since a slider attachment installs the parameter's own
    // range, which would replace the locked steps.
    lockStateChanged();

    setUpButton (tripleButton, valueTreeState, tripleID + slotLetter, tripleID, "TRIPLE", tripleButtonLookAndFeel,
                 tripleAttachment);
    setUpButton (dottedButton, valueTreeState, dottedID + slotLetter, dottedID, "DOTTED", dottedButtonLookAndFeel,
                 dottedAttachment);

    ComboColours::apply (waveComboBoxLookAndFeel, juce::Colour (0x80000000u), juce::Colour (0xa6000000u));
    waveComboBoxLookAndFeel.boldText = 0;

    setUpComboBox (waveComboBox, valueTreeState, waveID + slotLetter, waveID, Parameters::Lfo::wave.choiceTexts(),
                   waveComboBoxLookAndFeel, waveAttachment);

    setUpArrow (leftButton, "LEFT", leftButtonLookAndFeel, waveComboBox);
    setUpArrow (rightButton, "RIGHT", rightButtonLookAndFeel, waveComboBox);
}

LFOComponent::~LFOComponent()
{
    // Cleared first, so that a state change during the release cannot call back into a panel that
    // is being destroyed.
    lockButton.onStateChange = nullptr;
    releaseControls();
}

// An interval of 0 makes the knob continuous. When locking, a knob at 0.4 stands at 2.8 steps and
// moves to step 3, about 0.4286; unlocking again leaves it there.
void LFOComponent::lockStateChanged()
{
    // A range change keeps the knob's value on the new steps without a notification, so
    // neither LFO_RATE nor the footer changes until the knob moves.
    rateSlider.setRange (0.0, 1.0, lockButton.getToggleState() ? lockedInterval : 0.0);
}

void LFOComponent::rateValueChanged()
{
    if (! lockButton.getToggleState())
    {
        writeMessage (freeRateText (rateSlider.getValue()));
        return;
    }

    // The knob stands on sevenths while the parameter keeps its own hundredths (and whatever a
    // host wrote), and the LFO plays the parameter: name the division from that, exactly as the
    // LFO reads it.
    const auto rate = rateParameter != nullptr ? rateParameter->convertFrom0to1 (rateParameter->getValue())
                                               : (float) rateSlider.getValue();
    // The two flags are read only when the knob moves, so pressing the triplet or dotted button
    // does not by itself rewrite the rate text.
    writeMessage (lockedRateText (rate, tripleButton.getToggleState(), dottedButton.getToggleState()));
}

// The flags are independent and both words can appear: a 1/2 division with both set reads "Rate
// 1/2 triple dotted beats."
juce::String LFOComponent::lockedRateText (float rate, bool triplet, bool dotted)
{
    juce::String division (TempoDivision::beatsPerCycleText ((int) TempoDivision::indexForRate (rate)));

    if (triplet)
        division << " triple";

    if (dotted)
        division << " dotted";

    return "Rate " + division + " beats.";
}

juce::String LFOComponent::freeRateText (double v)
{
    // The LFO's own rate law, then truncated to thousandths.
    static const auto rateRange = Parameters::Lfo::rateHertz();
    auto hertz = rateRange.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, (float) v));
    // Scaling by 1000 before truncating keeps three decimals: 1.2567 becomes 1256 and then 1.256.
    hertz = (float) ValueText::trunc ((double) (hertz * 1000.0f)) / 1000.0f;

    auto shown = (double) hertz;
    // Truncation turns a rate below 0.001 into 0, so this floor keeps the text from showing a zero
    // rate.
    if (! (shown > 0.0001))
        shown = (double) 0.0001f;

    return "Rate " + ValueText::withUnit (shown, "hz.");
}

void LFOComponent::resized()
{
    rateSlider.setBounds (grid.place (Place::rate, *this));
    lockButton.setBounds (grid.place (Place::lock, *this));
    tripleButton.setBounds (grid.place (Place::triple, *this));
    dottedButton.setBounds (grid.place (Place::dotted, *this));
    waveComboBox.setBounds (grid.place (Place::waveBox, *this));
    leftButton.setBounds (grid.place (Place::leftArrow, *this));
    rightButton.setBounds (grid.place (Place::rightArrow, *this));
}
} // namespace Halvoren
