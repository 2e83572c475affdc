/*
 * Builds one slot's panel, in which the source box decides which of three stacked sub-panels is
 * shown. A new selection, from the menu, an arrow or the parameter's attachment, ends in
 * modeChanged, which switches the visible sub-panel and asks for a repaint; paint then picks the
 * background from the same box. No separate copy of the mode is kept, so the box's selected id is
 * the one state they share.
 */
#include "editor/ModulationComponent.h"

#include "editor/DesignRectangles.h"
#include "lookandfeel/ComboColours.h"

#include "lookandfeel/EmbeddedImages.h"

namespace Halvoren
{
ModulationComponent::ModulationComponent (const juce::String& letter, juce::AudioProcessorValueTreeState& tree,
                                          MessageEnvelop& record)
    : PanelComponent (record, false),
      slotLetter (letter),
      adsrComponent (letter, tree, record),
      lfoComponent (letter, tree, record),
      followerComponent (letter, tree, record),
      valueTreeState (tree)
{
    leftButtonLookAndFeel.buttonStyle = 6;
    rightButtonLookAndFeel.buttonStyle = 7;

    ComboColours::apply (modeComboBoxLookAndFeel, juce::Colour (0xbf000000u), juce::Colour (0xa6000000u));
    modeComboBoxLookAndFeel.boldText = 0;

    helpTable = { { modeID, "Selects the modulation mode." },
                  { "LEFT", "Scroll to a different modulation mode." },
                  { "RIGHT", "Scroll to a different modulation mode." } };

    // Under the panel's own controls, so that a press on the source box or an arrow reaches it
    // and not the sub-panel. Each sub-panel listens to its own controls only.
    addAndMakeVisible (adsrComponent);
    addAndMakeVisible (lfoComponent);
    addAndMakeVisible (followerComponent);

    // The box shows the parameter's choices, but "Follower" where its own choice text is "EF".
    auto items = Parameters::Modulation::source.choiceTexts();
    // Replaced in place: item ids follow list position, so only the shown text changes and the
    // attachment still selects the right source.
    items.set (items.indexOf ("EF"), "Follower");
    // The slot letter goes into the parameter ID only. The component ID stays bare, so the same
    // help entry matches in both slots.
    setUpComboBox (modeComboBox, valueTreeState, modeID + slotLetter, modeID, items, modeComboBoxLookAndFeel,
                   modeAttachment);
    modeComboBox.onChange = [this] { modeChanged(); };
    // Called by hand because the attachment already made its first selection before onChange was
    // set.
    modeChanged();

    setUpArrow (leftButton, "LEFT", leftButtonLookAndFeel, modeComboBox);
    setUpArrow (rightButton, "RIGHT", rightButtonLookAndFeel, modeComboBox);
}

ModulationComponent::~ModulationComponent()
{
    modeComboBox.onChange = nullptr;
    // The look-and-feel members are declared after the controls and so destroyed before them; the
    // controls must drop them here.
    releaseControls();
}

const char* ModulationComponent::backgroundImageName (int itemId) noexcept
{
    switch (itemId)
    {
        case 1: return "modulationAdsrBackground_205x180";
        case 2: return "modulationLfoBackground_205x180";
        default: return "modulationFollowerBackground_205x180";
    }
}

void ModulationComponent::modeChanged()
{
    const auto id = modeComboBox.getSelectedId();
    // With nothing selected the id is 0 and all three are hidden.
    adsrComponent.setVisible (id == 1);
    lfoComponent.setVisible (id == 2);
    followerComponent.setVisible (id == 3);
    repaint();
}

void ModulationComponent::paint (juce::Graphics& g)
{
    const auto image = EmbeddedImages::decode (backgroundImageName (modeComboBox.getSelectedId()));

    if (image.isValid())
        g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::centred);
}

void ModulationComponent::resized()
{
    // Fractions of the panel's size; the arrows are square, both sides taken from the width.
    namespace Place = DesignRectangles::Modulation;
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    const auto box = [W, H] (const DesignRectangle& f)
    {
        return juce::Rectangle<int> (juce::roundToInt (f.x * W), juce::roundToInt (f.y * H),
                                     juce::roundToInt (f.w * W), juce::roundToInt (f.h * H));
    };
    const auto square = [W, H] (const DesignRectangle& f)
    {
        // At 205 x 180, a width fraction of 0.2 gives 41 x 41 here; box would turn a height
        // fraction of 0.2 into 36.
        const auto side = juce::roundToInt (f.w * W);
        return juce::Rectangle<int> (juce::roundToInt (f.x * W), juce::roundToInt (f.y * H), side, side);
    };

    modeComboBox.setBounds (box (Place::sourceBox));
    leftButton.setBounds (square (Place::leftArrow));
    rightButton.setBounds (square (Place::rightArrow));

    for (auto* subPanel : { static_cast<juce::Component*> (&adsrComponent), static_cast<juce::Component*> (&lfoComponent),
                            static_cast<juce::Component*> (&followerComponent) })
        subPanel->setBounds (getLocalBounds());
}
} // namespace Halvoren
