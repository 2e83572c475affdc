/*
 * Builds the decimation panel: binds its knobs, mode box and buttons to the parameter tree, lays
 * them out on a design grid and writes a footer text when a knob's value changes. The constructor
 * hands the arc geometry to EffectPanel, then sets up the controls, fills the help table and
 * starts the arc timer. From then on a knob movement runs through the callback given to
 * setUpSlider into the matching ValueChanged method, which formats the value and passes it to
 * writeMessage. The three getters at the end supply the knob position and the two modulation
 * amounts from the sliders themselves.
 */
#include "editor/DecimationComponent.h"

#include "editor/DesignRectangles.h"
#include "editor/EffectValueTexts.h"
#include "lookandfeel/ComboColours.h"

#include <iterator>

namespace Halvoren
{
namespace
{
namespace Place = DesignRectangles::Decimation;
constexpr const DesignGrid& grid = Place::grid;
} // namespace

// Evaluated as an argument to the EffectPanel constructor, before this class's members exist, so
// it may use only constants such as the grid and never a slider or other member.
ModulationArcs::Style DecimationComponent::makeArcStyle() noexcept
{
    // Design pixels are divided by the grid's size to give fractions, so the arcs scale with the
    // panel.
    return { grid.fractionsOf (Place::decimator),
             14.5f / grid.width, 14.375f / grid.height, grid.width, juce::Colour (0xffa700e0u), true };
}

const juce::StringArray& DecimationComponent::getModeItems()
{
    // The editor's own names for the modes; only their number comes from the parameter.
    static constexpr const char* names[] { "Aliased", "Swamp", "Waste" };
    // Adding a mode to the parameter without naming it here stops the build, so the box cannot
    // list more or fewer items than the parameter has choices.
    static_assert (std::size (names) == (size_t) Parameters::Decimator::mode.numChoices);

    static const juce::StringArray items (names, (int) std::size (names));
    return items;
}

// Maps the slider's value to the pointer's travel, both 0 to 1. With a skew of 5 the result is the
// fifth power of the value: 0.5 gives about 0.031, 0.9 about 0.59, while 0 and 1 stay put.
float DecimationComponent::knobPositionOf (double value) noexcept
{
    // The inverse of DECIMATOR's skew (1 / 5 rounds to the float 0.2f), so the arcs start where
    // the pointer stands.
    static const juce::NormalisableRange<float> pointerScale { 0.0f, 1.0f, 0.0f, 1.0f / Parameters::Decimator::amount.skew };
    // Clamped first, because convertFrom0to1 expects a proportion within 0 to 1.
    return pointerScale.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, (float) value));
}

DecimationComponent::DecimationComponent (juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record)
    : EffectPanel (record, makeArcStyle()), valueTreeState (tree)
{
    // Several controls share one look-and-feel: jitter with dither, bit reduction with crunch,
    // amount A with amount B. A change to a pointer style or width here alters both knobs of the
    // pair.
    decimatorLookAndFeel.pointerStyle = 0;
    jitterDitherLookAndFeel.pointerStyle = 1;
    jitterDitherLookAndFeel.pointerWidthFactor = 0.21f;
    bitReductionLookAndFeel.pointerStyle = 1;
    bitReductionLookAndFeel.pointerWidthFactor = 0.19f;
    amountLookAndFeel.pointerStyle = 0;
    amountLookAndFeel.pointerWidthFactor = 0.23f;
    leftButtonLookAndFeel.buttonStyle = 6;
    rightButtonLookAndFeel.buttonStyle = 7;
    bypassButtonLookAndFeel.buttonStyle = 4;
    dcButtonLookAndFeel.buttonStyle = 5;

    // The knobs and the mode box are heard without their nested children; the buttons with them.
    const auto knob = [this] (juce::Slider& slider, const juce::String& id, juce::LookAndFeel& look,
                              std::unique_ptr<SliderAttachment>& attachment, void (DecimationComponent::*changed)())
    {
        // The ID is passed twice, as the parameter to attach and as the component ID that
        // helpTable is keyed by. The callback copies the member pointer, since it outlives this
        // lambda's call.
        setUpSlider (slider, valueTreeState, id, id, look, attachment, [this, changed] { (this->*changed)(); },
                     juce::Slider::RotaryHorizontalVerticalDrag, false);
    };

    knob (decimatorSlider, decimatorID, decimatorLookAndFeel, decimatorAttachment, &DecimationComponent::decimatorValueChanged);
    knob (amountASlider, amountAID, amountLookAndFeel, amountAAttachment, &DecimationComponent::amountAValueChanged);
    knob (amountBSlider, amountBID, amountLookAndFeel, amountBAttachment, &DecimationComponent::amountBValueChanged);
    setUpComboBox (modeComboBox, valueTreeState, modeID, modeID, getModeItems(), modeComboBoxLookAndFeel, modeAttachment,
                   false);

    ComboColours::applyToModeBox (modeComboBoxLookAndFeel);
    modeComboBoxLookAndFeel.boldText = 0;

    knob (jitterSlider, jitterID, jitterDitherLookAndFeel, jitterAttachment, &DecimationComponent::jitterValueChanged);
    knob (ditherSlider, ditherID, jitterDitherLookAndFeel, ditherAttachment, &DecimationComponent::ditherValueChanged);
    knob (bitReductionSlider, bitReductionID, bitReductionLookAndFeel, bitReductionAttachment,
          &DecimationComponent::bitReductionValueChanged);
    knob (crunchSlider, crunchID, bitReductionLookAndFeel, crunchAttachment, &DecimationComponent::crunchValueChanged);
    setUpButton (dcButton, valueTreeState, dcID, dcID, "DC", dcButtonLookAndFeel, dcAttachment);
    setUpButton (bypassButton, valueTreeState, bypassID, bypassID, "X", bypassButtonLookAndFeel, bypassAttachment);
    // The arrows have no parameter of their own: they are given the mode box to act on, and the
    // plain strings LEFT and RIGHT stand in for a parameter ID in the help table.
    setUpArrow (leftButton, "LEFT", leftButtonLookAndFeel, modeComboBox);
    leftButton.setButtonText ("L");
    setUpArrow (rightButton, "RIGHT", rightButtonLookAndFeel, modeComboBox);
    rightButton.setButtonText ("R");

    // Each control set up above has an entry; a new one needs its own, under its component ID.
    helpTable = { { bypassID, "Bypasses the Decimator." },
                  { decimatorID, "The redux decimator reduces the signals sample rate." },
                  { amountAID, "Adjusts the amount of modulation on the redux control." },
                  { amountBID, "Adjusts the amount of modulation on the redux control." },
                  { jitterID, "Adds a bit of randomness to the redux control." },
                  { modeID, "Toggle between different levels of grunge aliasing." },
                  { ditherID, "Dithers the sound porportional to the loudness of the sound." },
                  { dcID, "Applies a DC offset." },
                  { bitReductionID, "Reduces the bit-resolution." },
                  { crunchID, "Convolves the mutated signal with a sine wave." },
                  { "LEFT", "Scroll to a different decimation mode." },
                  { "RIGHT", "Scroll to a different decimation mode." } };

    // Comes last, when the sliders that getKnobPosition, getAmountA and getAmountB read are
    // already attached to their parameters.
    startArcTimer();
}

DecimationComponent::~DecimationComponent()
{
    // Has to be called from this destructor: by the time a base class destructor runs, the
    // sliders, buttons, attachments and look-and-feels declared in this class are already
    // destroyed.
    releaseControls();
}

void DecimationComponent::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();

    decimatorSlider.setBounds (grid.place (Place::decimator, W, H));
    amountASlider.setBounds (grid.place (Place::amountA, W, H));
    amountBSlider.setBounds (grid.place (Place::amountB, W, H));
    // Only the mode box is shrunk after being placed, by its own horizontal and vertical
    // reductions.
    modeComboBox.setBounds (DesignGrid::reduced (grid.place (Place::modeBox, W, H), Place::modeBoxReductionX,
                                                Place::modeBoxReductionY, W, H));
    jitterSlider.setBounds (grid.place (Place::jitter, W, H));
    ditherSlider.setBounds (grid.place (Place::dither, W, H));
    bitReductionSlider.setBounds (grid.place (Place::bitReduction, W, H));
    dcButton.setBounds (grid.place (Place::dc, W, H));
    crunchSlider.setBounds (grid.place (Place::crunch, W, H));
    bypassButton.setBounds (grid.place (Place::bypass, W, H));
    leftButton.setBounds (grid.place (Place::leftArrow, W, H));
    rightButton.setBounds (grid.place (Place::rightArrow, W, H));
}

void DecimationComponent::decimatorValueChanged()
{
    // The text depends on the sample rate as well as the knob. A relaxed load is enough, as the
    // rate is a single value and no other data is read on the strength of it.
    writeMessage (EffectValueTexts::decimation (decimatorSlider.getValue(),
                                                messageEnvelop.sampleRate.load (std::memory_order_relaxed)));
}

void DecimationComponent::amountAValueChanged()
{
    writeMessage (EffectValueTexts::percent (amountASlider.getValue(), EffectValueTexts::modulationUnit));
}

void DecimationComponent::amountBValueChanged()
{
    writeMessage (EffectValueTexts::percent (amountBSlider.getValue(), EffectValueTexts::modulationUnit));
}

void DecimationComponent::jitterValueChanged() { writeMessage (EffectValueTexts::percent (jitterSlider.getValue(), "% jitter.")); }
void DecimationComponent::ditherValueChanged() { writeMessage (EffectValueTexts::percent (ditherSlider.getValue(), "% dithering.")); }
void DecimationComponent::bitReductionValueChanged() { writeMessage (EffectValueTexts::bitResolution (bitReductionSlider.getValue())); }
void DecimationComponent::crunchValueChanged() { writeMessage (EffectValueTexts::crunch (crunchSlider.getValue())); }

// The arcs need the pointer's position, so the decimator value goes through knobPositionOf; the
// two amounts below are returned as the sliders hold them.
float DecimationComponent::getKnobPosition() const { return knobPositionOf (decimatorSlider.getValue()); }
double DecimationComponent::getAmountA() const { return amountASlider.getValue(); }
double DecimationComponent::getAmountB() const { return amountBSlider.getValue(); }
} // namespace Halvoren
