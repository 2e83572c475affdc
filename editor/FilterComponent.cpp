/*
 * Builds the filter panel by binding each knob and button to its parameter, laying the controls
 * out on the design grid and reporting knob moves as text messages. The base class draws the arcs,
 * reading the cutoff and the two amounts back through the getters at the end. Its timer starts
 * once the controls are bound and stops before they are destroyed.
 */
#include "editor/FilterComponent.h"

#include "editor/DesignRectangles.h"
#include "editor/EffectValueTexts.h"

namespace Halvoren
{
namespace
{
namespace Place = DesignRectangles::Filter;
constexpr const DesignGrid& grid = Place::grid;
} // namespace

ModulationArcs::Style FilterComponent::makeArcStyle() noexcept
{
    // The expansion is 11.25 design pixels on both axes, kept as fractions of the grid: 11.25 /
    // 225 = 0.05 across and 11.25 / 270, about 0.0417, down.
    return { grid.fractionsOf (Place::cutoff),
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

    // The ID is passed twice, as parameter ID and as component ID. They are equal here because the
    // filter's parameters carry no slot letter.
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

    // Keyed by the same IDs the controls were set up with, so a changed component ID needs its
    // entry changed too.
    helpTable = { { bypassID, "Bypasses the filter." },
                  { cutoffID, "Adjust the cutoff of the filter." },
                  { amountAID, "Adjusts the amount of modulation on the filter." },
                  { amountBID, "Adjusts the amount of modulation on the filter." },
                  { resonanceID, "Adjust the filter's resonance." },
                  { modeID, "Adjust the filter mode." } };

    // Last, since each paint that follows a tick reads the cutoff and amount sliders set up above.
    startArcTimer();
}

FilterComponent::~FilterComponent()
{
    // Has to run here: by the time the base destructor runs, the sliders, attachments and
    // look-and-feels are already gone.
    releaseControls();
}

void FilterComponent::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();

    // The reduction comes off every side, after placing. At 225 x 270 the button is placed at (32,
    // 43, 42, 22), then loses 6 and 3 pixels per side, giving (38, 46, 30, 16).
    modeButton.setBounds (DesignGrid::reduced (grid.place (Place::modeButton, W, H), Place::modeButtonReductionX,
                                              Place::modeButtonReductionY, W, H));
    cutoffSlider.setBounds (grid.place (Place::cutoff, W, H));
    amountASlider.setBounds (grid.place (Place::amountA, W, H));
    amountBSlider.setBounds (grid.place (Place::amountB, W, H));
    resonanceSlider.setBounds (grid.place (Place::resonance, W, H));
    bypassButton.setBounds (grid.place (Place::bypass, W, H));
}

// The text follows the knob alone, without modulation: 0.5 gives 20 + 0.25 * 20980 = 5265 Hz.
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

// The slider's value serves directly as the arc position, so 0.25 is a quarter of the scale. The
// clamp holds the 0..1 range the base class expects.
float FilterComponent::getKnobPosition() const { return juce::jlimit (0.0f, 1.0f, (float) cutoffSlider.getValue()); }
double FilterComponent::getAmountA() const { return amountASlider.getValue(); }
double FilterComponent::getAmountB() const { return amountBSlider.getValue(); }
} // namespace Halvoren
