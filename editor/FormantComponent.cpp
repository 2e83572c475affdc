/*
 * Binds the formant controls to their parameters and places them on a design grid. Knob movements
 * reach the parameters through the attachments, while the amount and resonance knobs also write a
 * value text to the message record. The morph position and both amounts are read straight from the
 * sliders through the three overridden getters, so the panel keeps no copy of them.
 */
#include "editor/FormantComponent.h"

#include "editor/DesignRectangles.h"
#include "editor/EffectValueTexts.h"
#include "lookandfeel/ComboColours.h"

namespace Halvoren
{
namespace
{
namespace Place = DesignRectangles::Formant;
constexpr const DesignGrid& grid = Place::grid;
} // namespace

// The expansion is 11.25 grid units, stored as fractions so that it scales with the panel: 11.25 /
// 225 = 0.05 of the width and 11.25 / 270, about 0.042, of the height. The final false lets a live
// arc run past its range arc, up to the ends of the scale. The constructor calls this for the base
// class before any member exists, so it must not depend on an instance.
ModulationArcs::Style FormantComponent::makeArcStyle() noexcept
{
    return { grid.fractionsOf (Place::morph),
             11.25f / grid.width, 11.25f / grid.height, grid.width, juce::Colour (0xffff1779u), false };
}

const juce::StringArray& FormantComponent::getModeItems()
{
    // Built at the first call and then shared by all panels, so the returned reference stays valid
    // after a panel is gone.
    static const juce::StringArray items = Parameters::Formant::mode.choiceTexts();
    return items;
}

FormantComponent::FormantComponent (juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record)
    : EffectPanel (record, makeArcStyle()), valueTreeState (tree)
{
    morphLookAndFeel.pointerStyle = 1;
    morphLookAndFeel.pointerWidthFactor = 0.18f;
    resonanceLookAndFeel.pointerStyle = 2;
    resonanceLookAndFeel.pointerWidthFactor = 0.19f;
    // Both amount knobs use this one object, so a change here alters the two together.
    amountLookAndFeel.pointerStyle = 2;
    amountLookAndFeel.pointerWidthFactor = 0.22f;
    bypassButtonLookAndFeel.buttonStyle = 4;
    leftButtonLookAndFeel.buttonStyle = 6;
    rightButtonLookAndFeel.buttonStyle = 7;

    // The box text stays bold, as the look-and-feel starts.
    ComboColours::applyToModeBox (modeComboBoxLookAndFeel);

    // No value text for the morph knob: while it is dragged the footer keeps its help sentence.
    setUpSlider (morphSlider, valueTreeState, morphID, morphID, morphLookAndFeel, morphAttachment);
    // The first ID selects the parameter and the second becomes the component ID. They are equal
    // in this panel, which has no per-slot suffix.
    setUpSlider (amountASlider, valueTreeState, amountAID, amountAID, amountLookAndFeel, amountAAttachment,
                 [this] { amountAValueChanged(); });
    setUpSlider (amountBSlider, valueTreeState, amountBID, amountBID, amountLookAndFeel, amountBAttachment,
                 [this] { amountBValueChanged(); });
    setUpComboBox (modeComboBox, valueTreeState, modeID, modeID, getModeItems(), modeComboBoxLookAndFeel, modeAttachment);
    setUpSlider (resonanceSlider, valueTreeState, resonanceID, resonanceID, resonanceLookAndFeel, resonanceAttachment,
                 [this] { resonanceValueChanged(); });
    setUpButton (bypassButton, valueTreeState, bypassID, bypassID, "X", bypassButtonLookAndFeel, bypassAttachment);
    setUpArrow (leftButton, "LEFT", leftButtonLookAndFeel, modeComboBox);
    leftButton.setButtonText ("L");
    setUpArrow (rightButton, "RIGHT", rightButtonLookAndFeel, modeComboBox);
    rightButton.setButtonText ("R");

    // The keys are the component IDs given above, so renaming an ID there without its row here
    // would lose the control's sentence.
    helpTable = { { bypassID, "Bypasses the formant filter." },
                  { morphID, "Morphs between vowels." },
                  { amountAID, "Adjusts the amount of modulation on the formant control." },
                  { amountBID, "Adjusts the amount of modulation on the formant control." },
                  { resonanceID, "Adjusts the level of resonance." },
                  { modeID, "Selects which formants to morph between." },
                  { "LEFT", "Scroll to a different formant vowel." },
                  { "RIGHT", "Scroll to a different formant vowel." } };

    // Comes last, when the sliders behind the getters for knob position and amounts are set up.
    startArcTimer();
}

FormantComponent::~FormantComponent()
{
    // Has to happen before the members go. They are destroyed in reverse order of declaration, so
    // the look-and-feels would disappear before the sliders and buttons that use them, and the
    // attachments would outlive the controls they are bound to.
    releaseControls();
}

void FormantComponent::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();

    modeComboBox.setBounds (grid.place (Place::modeBox, W, H));
    morphSlider.setBounds (grid.place (Place::morph, W, H));
    amountASlider.setBounds (grid.place (Place::amountA, W, H));
    amountBSlider.setBounds (grid.place (Place::amountB, W, H));
    resonanceSlider.setBounds (grid.place (Place::resonance, W, H));
    bypassButton.setBounds (grid.place (Place::bypass, W, H));
    leftButton.setBounds (grid.place (Place::leftArrow, W, H));
    rightButton.setBounds (grid.place (Place::rightArrow, W, H));
}

void FormantComponent::amountAValueChanged()
{
    writeMessage (EffectValueTexts::percent (amountASlider.getValue(), EffectValueTexts::modulationUnit));
}

void FormantComponent::amountBValueChanged()
{
    writeMessage (EffectValueTexts::percent (amountBSlider.getValue(), EffectValueTexts::modulationUnit));
}

void FormantComponent::resonanceValueChanged()
{
    writeMessage (EffectValueTexts::percent (resonanceSlider.getValue(), "%"));
}

// The limit keeps the arcs' start angle on the knob's scale. The amounts below are passed on
// unlimited, because ModulationArcs limits them where it computes the arc ends.
float FormantComponent::getKnobPosition() const { return juce::jlimit (0.0f, 1.0f, (float) morphSlider.getValue()); }
double FormantComponent::getAmountA() const { return amountASlider.getValue(); }
double FormantComponent::getAmountB() const { return amountBSlider.getValue(); }
} // namespace Halvoren
