#include "editor/DecimationComponent.h"

#include "editor/DesignGrid.h"
#include "editor/EffectValueTexts.h"
#include "lookandfeel/ComboColours.h"

#include <iterator>

namespace Halvoren
{
namespace
{
constexpr DesignGrid grid { 410.0f, 360.0f };
const juce::Rectangle<float> decimatorKnob { 152.0f, 82.0f, 116.0f, 115.0f };
} // namespace

ModulationArcs::Style DecimationComponent::makeArcStyle() noexcept
{
    return { grid.fractionsOf (decimatorKnob.getX(), decimatorKnob.getY(), decimatorKnob.getWidth(), decimatorKnob.getHeight()),
             14.5f / grid.width, 14.375f / grid.height, grid.width, juce::Colour (0xffa700e0u), true };
}

const juce::StringArray& DecimationComponent::getModeItems()
{
    // The editor's own names for the modes; only their number comes from the parameter.
    static constexpr const char* names[] { "Aliased", "Swamp", "Waste" };
    static_assert (std::size (names) == (size_t) Parameters::Decimator::mode.numChoices);

    static const juce::StringArray items (names, (int) std::size (names));
    return items;
}

float DecimationComponent::knobPositionOf (double value) noexcept
{
    // The inverse of DECIMATOR's skew (1 / 5 rounds to the float 0.2f), so the arcs start where
    // the pointer stands.
    static const juce::NormalisableRange<float> pointerScale { 0.0f, 1.0f, 0.0f, 1.0f / Parameters::Decimator::amount.skew };
    return pointerScale.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, (float) value));
}

DecimationComponent::DecimationComponent (juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record)
    : EffectPanel (record, makeArcStyle()), valueTreeState (tree)
{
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
    setUpArrow (leftButton, "LEFT", leftButtonLookAndFeel, modeComboBox);
    leftButton.setButtonText ("L");
    setUpArrow (rightButton, "RIGHT", rightButtonLookAndFeel, modeComboBox);
    rightButton.setButtonText ("R");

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

    startArcTimer();
}

DecimationComponent::~DecimationComponent()
{
    releaseControls();
}

void DecimationComponent::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();

    decimatorSlider.setBounds (grid.place (decimatorKnob.getX(), decimatorKnob.getY(), decimatorKnob.getWidth(),
                                           decimatorKnob.getHeight(), W, H));
    amountASlider.setBounds (grid.place (102.0f, 212.0f, 41.0f, 41.0f, W, H));
    amountBSlider.setBounds (grid.place (278.0f, 212.0f, 41.0f, 41.0f, W, H));
    modeComboBox.setBounds (DesignGrid::reduced (grid.place (296.0f, 32.5f, 80.0f, 27.0f, W, H), 0.019512195f, 0.0075f, W, H));
    jitterSlider.setBounds (grid.place (38.0f, 111.0f, 60.0f, 59.0f, W, H));
    ditherSlider.setBounds (grid.place (311.0f, 111.0f, 60.0f, 59.0f, W, H));
    bitReductionSlider.setBounds (grid.place (148.0f, 292.0f, 50.0f, 50.0f, W, H));
    dcButton.setBounds (grid.place (132.0f, 278.0f, 25.0f, 25.0f, W, H));
    crunchSlider.setBounds (grid.place (220.0f, 292.0f, 50.0f, 50.0f, W, H));
    bypassButton.setBounds (grid.place (130.0f, 10.0f, 30.0f, 30.0f, W, H));
    leftButton.setBounds (grid.place (275.0f, 37.25f, 16.0f, 16.0f, W, H));
    rightButton.setBounds (grid.place (380.0f, 37.25f, 16.0f, 16.0f, W, H));
}

void DecimationComponent::decimatorValueChanged()
{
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

float DecimationComponent::getKnobPosition() const { return knobPositionOf (decimatorSlider.getValue()); }
double DecimationComponent::getAmountA() const { return amountASlider.getValue(); }
double DecimationComponent::getAmountB() const { return amountBSlider.getValue(); }
} // namespace Halvoren
