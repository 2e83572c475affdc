/*
 * Connects the top row's controls to the master parameters and words their values for the message
 * record. Moving a slider runs its lambda, which passes the slider's value through one of the
 * static text functions and writes the result. The soft-clip button additionally controls whether
 * the pre-amp knob is enabled, and the logo's toggle state decides which sentence is shown for it.
 */
#include "editor/HeaderContainer.h"

#include "editor/DesignRectangles.h"
#include "editor/ValueText.h"
#include "engine/MasterSection.h"

namespace Halvoren
{
namespace
{
namespace Place = DesignRectangles::Header;
constexpr const DesignGrid& headerGrid = Place::grid;
} // namespace

HeaderContainer::HeaderContainer (Service::PresetManager& presets, juce::AudioProcessorValueTreeState& tree,
                                  MessageEnvelop& record)
    : PanelComponent (record),
      valueTreeState (tree),
      presetsContainer (presets, tree, record)
{
    logoButtonLookAndFeel.buttonStyle = 3;
    softClipButtonLookAndFeel.buttonStyle = 12;
    panMixLookAndFeel.pointerStyle = 0;
    panMixLookAndFeel.pointerWidthFactor = 0.225f;
    preAmpLookAndFeel.pointerStyle = 0;
    preAmpLookAndFeel.pointerWidthFactor = 0.26f;

    // The logo's row holds the version text. updateHelpMessage replaces it while the plug-in is
    // bypassed.
    helpTable = { { logoID, versionText },
                  { softClipID, "Turn on the soft-clipper." },
                  { preAmpID, "Adjust the pre-gain amplitude, adds up to +24db." },
                  { inputLevelID, "Set the input level, -60db to +24db." },
                  { outputLevelID, "Set the output level, -60db to +24db." },
                  { panID, "Set the overall pan." },
                  { mixID, "Set the overrall mix." } };

    addAndMakeVisible (presetsContainer);
    setBufferedToImage (true);

    // The logo switches the bypass parameter but carries a component ID of its own, and that ID is
    // what the help table and updateHelpMessage look for.
    setUpButton (logoButton, valueTreeState, bypassID, logoID, {}, logoButtonLookAndFeel, bypassAttachment);

    setUpButton (softClipButton, valueTreeState, softClipID, softClipID, "SC", softClipButtonLookAndFeel, softClipAttachment);
    softClipButton.onClick = [this] { softClipButtonClicked(); };
    // The attachment has already given the button its parameter's state, before onClick was
    // assigned. Without this direct call the knob would stay enabled, as components start out,
    // even with the clipper off, until the next change.
    softClipButtonClicked();

    setUpSlider (preAmpSlider, valueTreeState, preAmpID, preAmpID, preAmpLookAndFeel, preAmpAttachment,
                 [this] { writeMessage (preAmpText (preAmpSlider.getValue())); });
    setUpSlider (inputLevelSlider, valueTreeState, inputLevelID, inputLevelID, linearSliderLookAndFeel, inputLevelAttachment,
                 [this] { writeMessage (levelText (inputLevelSlider.getValue())); }, juce::Slider::LinearHorizontal);
    setUpSlider (outputLevelSlider, valueTreeState, outputLevelID, outputLevelID, linearSliderLookAndFeel, outputLevelAttachment,
                 [this] { writeMessage (levelText (outputLevelSlider.getValue())); }, juce::Slider::LinearHorizontal);
    setUpSlider (panSlider, valueTreeState, panID, panID, panMixLookAndFeel, panAttachment,
                 [this] { writeMessage (panText (panSlider.getValue())); });
    setUpSlider (mixSlider, valueTreeState, mixID, mixID, panMixLookAndFeel, mixAttachment,
                 [this] { writeMessage (mixText (mixSlider.getValue())); });
}

HeaderContainer::~HeaderContainer()
{
    releaseControls();
}

void HeaderContainer::softClipButtonClicked()
{
    preAmpSlider.setEnabled (softClipButton.getToggleState());
}

void HeaderContainer::updateHelpMessage (const juce::MouseEvent& event)
{
    // The order matters: the base class writes the ordinary help sentence first, and the bypass
    // text then overwrites it. In the reverse order the version text would win.
    PanelComponent::updateHelpMessage (event);

    if (event.eventComponent != nullptr && event.eventComponent->getComponentID() == logoID && logoButton.getToggleState())
        writeMessage (bypassedText);
}

void HeaderContainer::resized()
{
    presetsContainer.setBounds (headerGrid.place (Place::presets, *this));

    // The logo follows the height alone and starts a little left of the edge.
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Both sides come from the height, so the logo keeps its proportions when only the width
    // changes. A header of 2000 x 80 gives x = -3, a width of 54 and a height of 49.
    logoButton.setBounds (juce::roundToInt (-0.0015f * w), 0, juce::roundToInt (0.675f * h), juce::roundToInt (0.6125f * h));

    softClipButton.setBounds (headerGrid.place (Place::softClip, *this));
    preAmpSlider.setBounds (headerGrid.place (Place::preAmp, *this));
    inputLevelSlider.setBounds (headerGrid.place (Place::inputLevel, *this));
    outputLevelSlider.setBounds (headerGrid.place (Place::outputLevel, *this));
    panSlider.setBounds (headerGrid.place (Place::pan, *this));
    mixSlider.setBounds (headerGrid.place (Place::mix, *this));
}

//==============================================================================
juce::String HeaderContainer::preAmpText (double value)
{
    // Uses the master section's own law, so the text follows if that law changes. The slider's raw
    // value is not in decibels.
    return ValueText::withUnit (MasterSection::preAmpLaw (value), " decibels.");
}

juce::String HeaderContainer::levelText (double value)
{
    // The master's level law in double precision, then rounded to single.
    const auto decibels = MasterSection::levelLaw (value);
    return ValueText::withUnit ((double) (float) decibels, " decibels.");
}

juce::String HeaderContainer::panText (double value)
{
    // The shares of JUCE's linear pan rule, left (1 - pan) / 2 and right (1 + pan) / 2, for the
    // pan in hundredths: exact halves of a percent, which no rounding of a float would keep
    // mirror-symmetric.
    const auto right = (100 + juce::roundToInt (value * 100.0)) / 2.0;
    // Left is what remains of 100, so the two shares add up exactly. A pan of 0.25 becomes 25
    // hundredths, which gives 125 / 2.0 = 62.5 on the right and 37.5 on the left; an integer
    // division would lose the half.
    return ValueText::number (100.0 - right) + "% left / " + ValueText::number (right) + "% right.";
}

juce::String HeaderContainer::mixText (double value)
{
    // Only the wet share is truncated, and the dry share is its complement, so the pair adds up to
    // 100. A mix of 0.555 gives 55 wet and 45 dry; truncating both would give 55 and 44.
    const auto wet = ValueText::trunc (value * 100.0);
    return ValueText::number (wet) + "% wet / " + ValueText::number (100 - wet) + "% dry.";
}
} // namespace Halvoren
