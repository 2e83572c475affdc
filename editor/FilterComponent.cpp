#include "editor/FilterComponent.h"

#include "editor/DesignGrid.h"
#include "editor/EffectValueTexts.h"

namespace Halvoren
{
namespace
{
constexpr DesignGrid grid { 225.0f, 270.0f };
const juce::Rectangle<float> cutoffKnob { 69.0f, 106.0f, 90.0f, 90.0f };
} // namespace

ModulationArcs::Style FilterComponent::makeArcStyle() noexcept
{
    return { grid.fractionsOf (cutoffKnob.getX(), cutoffKnob.getY(), cutoffKnob.getWidth(), cutoffKnob.getHeight()),
             11.25f / grid.width, 11.25f / grid.height, grid.width, juce::Colour (0xff2543eeu), false };
}

FilterComponent::FilterComponent (juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record)
    : EffectPanel (record, makeArcStyle()), valueTreeState (tree)
{
    cutoffLookAndFeel.pointerStyle = 1;
    cutoffLookAndFeel.pointerWidthFactor = 0.18f;
    resonanceLookAndFeel.pointerStyle = 2;
    resonanceLookAndFeel.pointerWidthFactor = 0.19f;
    amountLookAndFeel.pointerStyle = 2;
    amountLookAndFeel.pointerWidthFactor = 0.22f;
    bypassButtonLookAndFeel.buttonStyle = 4;
    modeButtonLookAndFeel.buttonStyle = 10;

    setUpSlider (cutoffSlider, valueTreeState, cutoffID, cutoffID, cutoffLookAndFeel, cutoffAttachment,
                 [this] { cutoffValueChanged(); });
    setUpSlider (amountASlider, valueTreeState, amountAID, amountAID, amountLookAndFeel, amountAAttachment,
                 [this] { amountAValueChanged(); });
    setUpSlider (amountBSlider, valueTreeState, amountBID, amountBID, amountLookAndFeel, amountBAttachment,
                 [this] { amountBValueChanged(); });
    setUpButton (modeButton, valueTreeState, modeID, modeID, "LP", modeButtonLookAndFeel, modeAttachment);
    setUpSlider (resonanceSlider, valueTreeState, resonanceID, resonanceID, resonanceLookAndFeel, resonanceAttachment,
                 [this] { resonanceValueChanged(); });
    setUpButton (bypassButton, valueTreeState, bypassID, bypassID, "X", bypassButtonLookAndFeel, bypassAttachment);

    helpTable = { { bypassID, "Bypasses the filter." },
                  { cutoffID, "Adjust the cutoff of the filter." },
                  { amountAID, "Adjusts the amount of modulation on the filter." },
                  { amountBID, "Adjusts the amount of modulation on the filter." },
                  { resonanceID, "Adjust the filter's resonance." },
                  { modeID, "Adjust the filter mode." } };

    startArcTimer();
}

FilterComponent::~FilterComponent()
{
    releaseControls();
}

void FilterComponent::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();

    modeButton.setBounds (DesignGrid::reduced (grid.place (32.0f, 43.0f, 42.0f, 22.0f, W, H), 0.028f, 0.012222222f, W, H));
    cutoffSlider.setBounds (grid.place (cutoffKnob.getX(), cutoffKnob.getY(), cutoffKnob.getWidth(), cutoffKnob.getHeight(), W, H));
    amountASlider.setBounds (grid.place (29.0f, 214.0f, 40.0f, 40.0f, W, H));
    amountBSlider.setBounds (grid.place (157.0f, 214.0f, 40.0f, 40.0f, W, H));
    resonanceSlider.setBounds (grid.place (164.0f, 43.0f, 46.0f, 46.0f, W, H));
    bypassButton.setBounds (grid.place (0.0f, 0.0f, 30.0f, 30.0f, W, H));
}

void FilterComponent::cutoffValueChanged() { writeMessage (EffectValueTexts::cutoff (cutoffSlider.getValue())); }
void FilterComponent::resonanceValueChanged() { writeMessage (EffectValueTexts::filterResonance (resonanceSlider.getValue())); }

void FilterComponent::amountAValueChanged()
{
    writeMessage (EffectValueTexts::percent (amountASlider.getValue(), EffectValueTexts::modulationUnit));
}

void FilterComponent::amountBValueChanged()
{
    writeMessage (EffectValueTexts::percent (amountBSlider.getValue(), EffectValueTexts::modulationUnit));
}

float FilterComponent::getKnobPosition() const { return juce::jlimit (0.0f, 1.0f, (float) cutoffSlider.getValue()); }
double FilterComponent::getAmountA() const { return amountASlider.getValue(); }
double FilterComponent::getAmountB() const { return amountBSlider.getValue(); }
} // namespace Halvoren
