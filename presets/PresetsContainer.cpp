/*
 * Gives the user a drop-down of presets, buttons that step through them and a button that saves
 * the current settings to a file. Loading and saving go through the preset service; the panel
 * keeps the list's selection in step with it. One flag, presetListArmed, separates a selection
 * that must load a preset from one that only displays a name. Stepping loads through the service
 * first and moves the selection afterwards. A save runs from an asynchronous file dialog through
 * the name checks and, where needed, an overwrite question, to the write and a rebuild of the
 * menu.
 */
#include "presets/PresetsContainer.h"

#include "editor/ComboColours.h"

namespace Halvoren
{
PresetsContainer::PresetsContainer (Service::PresetManager& presets, juce::AudioProcessorValueTreeState& tree,
                                    MessageEnvelop& record)
    : PanelComponent (record),
      valueTreeState (tree),
      presetManager (presets),
      saveChooser (saveDialogTitle, presets.userPresetFolder, presetFilePatterns, true, false, nullptr)
{
    // The keys are the same constants that are set as component IDs below, so an entry and its
    // child's ID have to change together.
    helpTable = { { saveID, "Save the preset." },
                  { logoID, versionText },
                  { previousID, "Previous preset." },
                  { nextID, "Next preset." },
                  { listID, "View menu of presets." } };

    addAndMakeVisible (presetLabel);
    presetLabel.setComponentID (logoID);
    presetLabel.addMouseListener (this, true);

    // buttonStyle is stored in the look-and-feel and not in the button, so each button needs an
    // object of its own: with a shared one, all three would end up with the last style set, 2.
    const auto setUpStepButton = [this] (juce::TextButton& button, const juce::String& id, std::function<void()> onClick,
                                         Textbutton_white_lnf& buttonLookAndFeel, int style)
    {
        addAndMakeVisible (button);
        button.setComponentID (id);
        button.onClick = std::move (onClick);
        button.addMouseListener (this, true);
        button.setLookAndFeel (&buttonLookAndFeel);
        buttonLookAndFeel.buttonStyle = style;
        addControl (button);
    };

    setUpStepButton (saveButton, saveID, [this] { saveButtonClicked(); }, saveButtonLookAndFeel, 0);
    setUpStepButton (nextButton, nextID, [this] { loadNextPreset(); }, nextButtonLookAndFeel, 1);
    setUpStepButton (previousButton, previousID, [this] { loadPreviousPreset(); }, previousButtonLookAndFeel, 2);

    addAndMakeVisible (presetList);
    presetList.setComponentID (listID);
    presetList.addMouseListener (this, true);
    presetList.setTextWhenNothingSelected (emptyListText);
    presetList.setTextWhenNoChoicesAvailable (emptyListText);
    addControl (presetList);

    // A state that names its preset shows it without loading it again; otherwise a name this
    // instance loaded before (an older state restored since) is loaded once more.
    const auto presetState = valueTreeState.state.getOrCreateChildWithName (Service::PresetManager::presetStateId, nullptr);
    loadPresetList (! presetState.hasProperty (Service::PresetManager::currentPresetId));

    // Set after the first build: its asynchronous selection still arrives here.
    presetList.onChange = [this] { presetListChanged(); };

    ComboColours::apply (presetListLookAndFeel, juce::Colour (0x99000000u), juce::Colour (0xb2000000u));
    presetList.setLookAndFeel (&presetListLookAndFeel);

    // saveChosenFile asks through this function object and not by calling askBeforeReplacing, so
    // assigning another function changes how the question is put. A replacement may answer at once
    // or later.
    confirmReplace = [this] (const juce::File& target, std::function<void (bool)> answer)
    {
        askBeforeReplacing (target, std::move (answer));
    };
}

PresetsContainer::~PresetsContainer()
{
    // Undoes the addMouseListener calls of the constructor; a child that gains this listener there
    // needs an entry here too.
    for (auto* control : std::initializer_list<juce::Component*> { &presetLabel, &saveButton, &nextButton,
                                                                    &previousButton, &presetList })
        control->removeMouseListener (this);

    releaseControls();
}

void PresetsContainer::mouseDown (const juce::MouseEvent& event)
{
    PanelComponent::mouseDown (event);

    // The user is about to pick from the menu: that pick is the one selection that loads.
    if (event.eventComponent == &presetList)
        presetListArmed = true;
}

void PresetsContainer::resized()
{
    // Truncated toward zero, the single-precision products as floats, the others as doubles.
    const auto W = getWidth();
    const auto H = getHeight();
    const auto w = (float) W;
    const auto h = (float) H;

    const auto saveSide = (int) (0.9f * h);
    saveButton.setBounds (0, (int) (0.125 * H), saveSide, saveSide);

    // For a width of 400 the area starts at x = 100 and is 300 wide; reduced() then takes 15 off
    // both the left and the right, which leaves x = 115 and a width of 270.
    const juce::Rectangle<int> listArea ((int) (0.25245902f * w), (int) (0.225f * h), (int) (0.75f * w), (int) (0.747541f * h));
    presetList.setBounds (listArea.reduced ((int) (0.037500000000000006 * W), (int) (0.03737705051898956 * H)));

    nextButton.setBounds ((int) (0.15f * w), (int) (0.55 * H), (int) (0.075f * w), (int) (0.4f * h));
    previousButton.setBounds ((int) (0.15f * w), (int) (0.19 * H), (int) (0.075f * w), (int) (0.4f * h));

    const auto labelSide = (int) (0.1 * W);
    presetLabel.setBounds (0, 0, labelSide, labelSide);
}

//==============================================================================
juce::String PresetsContainer::getCurrentName()
{
    auto name = presetManager.currentPresetName.toString();
    // The name stored in the state tree wins over the service's own, even when the stored one is
    // empty. The null undo manager keeps the creation of a missing child out of the undo history.
    const auto presetState = valueTreeState.state.getOrCreateChildWithName (Service::PresetManager::presetStateId, nullptr);

    if (presetState.hasProperty (Service::PresetManager::currentPresetId))
        name = presetState[Service::PresetManager::currentPresetId].toString();

    return name;
}

// Rebuilds the menu from the service and selects the current name. With `arm` true the selection
// made here may itself load the preset; with false it only shows it. A name that is in none of the
// sub-menus has index -1, for which the combo box gives id 0, so nothing is selected.
void PresetsContainer::loadPresetList (bool arm)
{
    presetListArmed = arm;

    // With an item selected this notifies at once, which disarms the list.
    presetList.clear (juce::sendNotificationSync);

    // Ids run on across the sub-menus, so id i + 1 is entry i of the service's getAllPresets.
    juce::StringArray all;
    // The running size of `all` serves as the item id: categories of two and one presets get ids
    // 1, 2 and 3, and the uncategorised ones go on from 4. Id 0 stays free, as JUCE reserves it
    // for "no selection".
    const auto addSubMenu = [this, &all] (const juce::String& name, const juce::StringArray& presets)
    {
        juce::PopupMenu subMenu;

        for (const auto& preset : presets)
        {
            all.add (preset);
            subMenu.addItem (all.size(), preset);
        }

        presetList.getRootMenu()->addSubMenu (name, subMenu);
    };

    for (const auto& category : presetManager.getCategories())
        addSubMenu (category, presetManager.getPresetsInCategory (category));

    addSubMenu (uncategorisedMenuName, presetManager.getUncategorisedPresets());

    // The combo box notifies only when the selection really changes.
    presetList.setSelectedId (presetList.getItemId (all.indexOf (getCurrentName())), juce::sendNotificationAsync);
    repaint();
}

// Each notification uses up the arming, whether or not it loaded anything, so one press on the
// list permits at most one load.
void PresetsContainer::presetListChanged()
{
    if (presetListArmed)
    {
        presetManager.loadPreset (presetList.getItemText (presetList.getSelectedItemIndex()));
        repaint();
    }

    presetListArmed = false;
}

// Wraps from the last preset to the first. With three presets, index 2 leads to 0; a current name
// that is not found gives -1, which also leads to 0.
void PresetsContainer::loadNextPreset()
{
    const auto all = presetManager.getAllPresets();
    const auto n = all.size();

    if (n == 0)
    {
        presetList.setSelectedId (0, juce::sendNotificationSync);
        return;
    }

    const auto d = all.indexOf (presetManager.currentPresetName.toString());
    const auto a = d < n - 1 ? d + 1 : 0;

    presetManager.loadPreset (all[a]);
    // The index into getAllPresets is used as an index into the menu, which holds only if both
    // keep the same order. A changed selection runs presetListChanged before this call returns,
    // and that clears the flag.
    presetList.setSelectedId (presetList.getItemId (a), juce::sendNotificationSync);
}

void PresetsContainer::loadPreviousPreset()
{
    const auto all = presetManager.getAllPresets();
    const auto n = all.size();

    if (n == 0)
    {
        presetList.setSelectedId (0, juce::dontSendNotification);
        return;
    }

    const auto d = all.indexOf (presetManager.currentPresetName.toString());
    // Holds the target's index plus one, so that the wrap needs no negative number: with three
    // presets, index 0 or -1 gives 3 and loads entry 2, while index 2 loads entry 1.
    const auto a = d <= 0 ? n : d;

    presetManager.loadPreset (all[a - 1]);
    // Without a notification presetListChanged does not run, so the flag keeps its value here,
    // unlike in loadNextPreset.
    presetList.setSelectedId (presetList.getItemId (a - 1), juce::dontSendNotification);
}

//==============================================================================
void PresetsContainer::saveButtonClicked()
{
    // A native dialog runs beside the window, which stays clickable; JUCE allows one at a time.
    if (saveDialogOpen)
        return;

    saveDialogOpen = true;
    saveChooser.launchAsync (saveDialogFlags, [this] (const juce::FileChooser& chooser)
    {
        // Cleared before the result is handled and also after a cancelled dialog; otherwise the
        // save button would stay dead.
        saveDialogOpen = false;
        saveChooserClosed (chooser);
    });
}

void PresetsContainer::saveChooserClosed (const juce::FileChooser& chooser)
{
    saveChosenFile (chooser.getResult());
}

// Adds the extension only where there is none: "Lead" receives it, while "Lead.v2" counts as
// having one and is kept as typed.
juce::File PresetsContainer::withPresetExtension (const juce::File& chosen) const
{
    return chosen.getFileExtension().isEmpty() ? chosen.withFileExtension (presetManager.presetExtension) : chosen;
}

// Ignores case, so a system preset "Init" also blocks "init". Expects the name without its
// extension.
bool PresetsContainer::isProtectedName (const juce::String& name) const
{
    return presetManager.getSystemPresets().contains (name, true);
}

void PresetsContainer::saveChosenFile (const juce::File& chosen)
{
    // A cancelled dialog yields an empty File.
    if (chosen == juce::File())
        return;

    const auto target = withPresetExtension (chosen);

    // Checked before the overwrite question, so the user is never asked to confirm a name that
    // will be refused anyway.
    if (isProtectedName (target.getFileNameWithoutExtension()))
    {
        writeMessage (protectedNameMessage);
        return;
    }

    // The dialog asked about the name as typed, not about the one with the extension added.
    if (target != chosen && target.exists())
    {
        // The answer can come after this function has returned and even after the panel is gone,
        // hence the copied target and the SafePointer.
        confirmReplace (target, [safeThis = juce::Component::SafePointer<PresetsContainer> (this), target] (bool replace)
        {
            if (replace && safeThis != nullptr)
                safeThis->writeChosenPreset (target);
        });
        return;
    }

    writeChosenPreset (target);
}

// On failure the menu and its selection stay as they were; only a successful write rebuilds them.
void PresetsContainer::writeChosenPreset (const juce::File& target)
{
    if (! presetManager.savePreset (target))
    {
        writeMessage (saveFailedMessage);
        return;
    }

    loadPresetList (true);
}

void PresetsContainer::askBeforeReplacing (const juce::File& target, std::function<void (bool)> answer)
{
    // Given a callback, the box returns at once, so `answer` is moved into the callback to outlive
    // this call. Cancel reports 0 and becomes false. The path replaces FLNM after the translation
    // lookup, which needs the fixed text as its key.
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon,
                                        TRANS ("File already exists"),
                                        TRANS ("There's already a file called: FLNM").replace ("FLNM", target.getFullPathName())
                                            + "\n\n" + TRANS ("Are you sure you want to overwrite it?"),
                                        TRANS ("Overwrite"),
                                        TRANS ("Cancel"),
                                        this,
                                        juce::ModalCallbackFunction::create ([answer = std::move (answer)] (int result)
                                                                             { answer (result != 0); }));
}
} // namespace Halvoren
