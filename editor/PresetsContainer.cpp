#include "editor/PresetsContainer.h"

#include "lookandfeel/ComboColours.h"

namespace Halvoren
{
PresetsContainer::PresetsContainer (Service::PresetManager& presets, juce::AudioProcessorValueTreeState& tree,
                                    MessageEnvelop& record)
    : PanelComponent (record),
      valueTreeState (tree),
      presetManager (presets),
      saveChooser (saveDialogTitle, presets.userPresetFolder, presetFilePatterns, true, false, nullptr)
{
    helpTable = { { saveID, "Save the preset." },
                  { logoID, versionText },
                  { previousID, "Previous preset." },
                  { nextID, "Next preset." },
                  { listID, "View menu of presets." } };

    addAndMakeVisible (presetLabel);
    presetLabel.setComponentID (logoID);
    presetLabel.addMouseListener (this, true);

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

    // Opening the editor shows the preset the state names, if any, and never loads one: the
    // host may just have restored a state that no preset matches.
    loadPresetList (false);

    // Set after the first build: its asynchronous selection still arrives here.
    presetList.onChange = [this] { presetListChanged(); };

    ComboColours::apply (presetListLookAndFeel, juce::Colour (0x99000000u), juce::Colour (0xb2000000u));
    presetList.setLookAndFeel (&presetListLookAndFeel);

    confirmReplace = [this] (const juce::File& target, std::function<void (bool)> answer)
    {
        askBeforeReplacing (target, std::move (answer));
    };
}

PresetsContainer::~PresetsContainer()
{
    // A question about a file of this strip has no one to answer to once the strip is gone.
    delete replaceQuestion.getComponent();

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

    const juce::Rectangle<int> listArea ((int) (0.25245902f * w), (int) (0.225f * h), (int) (0.75f * w), (int) (0.747541f * h));
    presetList.setBounds (listArea.reduced ((int) (0.037500000000000006 * W), (int) (0.03737705051898956 * H)));

    nextButton.setBounds ((int) (0.15f * w), (int) (0.55 * H), (int) (0.075f * w), (int) (0.4f * h));
    previousButton.setBounds ((int) (0.15f * w), (int) (0.19 * H), (int) (0.075f * w), (int) (0.4f * h));

    const auto labelSide = (int) (0.1 * W);
    presetLabel.setBounds (0, 0, labelSide, labelSide);
}

//==============================================================================
int PresetsContainer::firstItemNamed (const juce::String& name) const
{
    for (int i = 0; i < itemFiles.size(); ++i)
        if (Service::PresetManager::presetNameOf (itemFiles.getReference (i)) == name)
            return i + 1;

    return 0;
}

void PresetsContainer::loadPresetList (bool arm, const juce::File& current)
{
    presetListArmed = arm;

    // With an item selected this notifies at once, which disarms the list.
    presetList.clear (juce::sendNotificationSync);
    itemFiles.clearQuick();

    // Ids run on across the sub-menus, so id i + 1 is entry i of the service's getAllPresets.
    const auto addSubMenu = [this] (const juce::String& name, const juce::Array<juce::File>& files)
    {
        juce::PopupMenu subMenu;

        for (const auto& file : files)
        {
            itemFiles.add (file);
            subMenu.addItem (itemFiles.size(), Service::PresetManager::presetNameOf (file));
        }

        presetList.getRootMenu()->addSubMenu (name, subMenu);
    };

    for (const auto& category : presetManager.getCategories())
        addSubMenu (category, presetManager.getPresetFilesInCategory (category));

    addSubMenu (uncategorisedMenuName, presetManager.getUncategorisedPresetFiles());

    const auto currentIndex = itemFiles.indexOf (current);
    shownItemId = currentIndex >= 0 ? currentIndex + 1 : firstItemNamed (presetManager.getStateCurrentPreset());

    // The combo box notifies only when the selection really changes.
    presetList.setSelectedId (shownItemId, juce::sendNotificationAsync);
    repaint();
}

void PresetsContainer::presetListChanged()
{
    if (presetListArmed)
    {
        const auto selectedId = presetList.getSelectedId();

        // Nothing selected loads nothing; a listed item loads the very file it stands for.
        if (selectedId > 0)
        {
            if (presetManager.loadPresetFile (itemFiles[selectedId - 1]))
                shownItemId = selectedId;
            else
                reportFailedLoad();
        }

        repaint();
    }

    presetListArmed = false;
}

void PresetsContainer::reportFailedLoad()
{
    writeMessage (loadFailedMessage);

    // The state did not change: back to the item that shows it, unless the state has since
    // come to name another preset (a host restore), which then gets its first listing.
    const auto stateName = presetManager.getStateCurrentPreset();
    if (shownItemId <= 0 || Service::PresetManager::presetNameOf (itemFiles[shownItemId - 1]) != stateName)
        shownItemId = firstItemNamed (stateName);

    presetList.setSelectedId (shownItemId, juce::dontSendNotification);
}

void PresetsContainer::stepPreset (int direction, juce::NotificationType notification)
{
    const auto n = itemFiles.size();

    if (n == 0)
    {
        presetList.setSelectedId (0, notification);
        return;
    }

    // Where the step starts is found by name: the first listing of the preset last loaded.
    const auto from = firstItemNamed (presetManager.currentPresetName.toString()) - 1;

    // With nothing current, next starts at the first and previous at the last. One round at
    // most, the current preset last.
    const auto start = from >= 0 ? from : (direction > 0 ? -1 : n);

    for (int step = 1; step <= n; ++step)
    {
        const auto index = ((start + direction * step) % n + n) % n;

        if (presetManager.loadPresetFile (itemFiles.getReference (index)))
        {
            shownItemId = index + 1;
            presetList.setSelectedId (shownItemId, notification);
            return;
        }
    }

    reportFailedLoad();
}

void PresetsContainer::loadNextPreset()
{
    // Selected with a notification: an armed list loads the same preset once more, and is disarmed.
    stepPreset (1, juce::sendNotificationSync);
}

void PresetsContainer::loadPreviousPreset()
{
    stepPreset (-1, juce::dontSendNotification);
}

//==============================================================================
void PresetsContainer::saveButtonClicked()
{
    // A native dialog runs beside the window, which stays clickable; JUCE allows one at a time.
    if (saveDialogOpen)
        return;

    // The folder may have been deleted since the plug-in was loaded: the dialog opens in it.
    presetManager.createMissingFolders();

    saveDialogOpen = true;
    saveChooser.launchAsync (saveDialogFlags, [this] (const juce::FileChooser& chooser)
    {
        saveDialogOpen = false;
        saveChooserClosed (chooser);
    });
}

void PresetsContainer::saveChooserClosed (const juce::FileChooser& chooser)
{
    saveChosenFile (chooser.getResult());
}

juce::File PresetsContainer::withPresetExtension (const juce::File& chosen) const
{
    // Anything after a dot is part of the name ("Mr. Bass", "Lead v1.2"), unless it is the
    // preset extension itself. Typed in other letters (".KRX") where file names are
    // case-sensitive, the extension is written as the listing looks for it.
    const auto fileName = chosen.getFileName();
    const auto extension = "." + presetManager.presetExtension;

    if (presetManager.isPresetFileName (fileName))
        return chosen;

    if (fileName.endsWithIgnoreCase (extension))
        return chosen.getSiblingFile (fileName.dropLastCharacters (extension.length()) + extension);

    return chosen.getSiblingFile (fileName + extension);
}

bool PresetsContainer::isProtectedName (const juce::String& name) const
{
    return presetManager.getSystemPresets().contains (name, true);
}

void PresetsContainer::saveChosenFile (const juce::File& chosen)
{
    if (chosen == juce::File())
        return;

    const auto target = withPresetExtension (chosen);

    if (isProtectedName (Service::PresetManager::presetNameOf (target)))
    {
        writeMessage (protectedNameMessage);
        return;
    }

    // The dialog asked about the name as typed, not about the one with the extension added.
    if (target != chosen && target.exists())
    {
        confirmReplace (target, [safeThis = juce::Component::SafePointer<PresetsContainer> (this), target] (bool replace)
        {
            if (replace && safeThis != nullptr)
                safeThis->writeChosenPreset (target);
        });
        return;
    }

    writeChosenPreset (target);
}

void PresetsContainer::writeChosenPreset (const juce::File& target)
{
    // Checked before anything is written: whether JUCE's temporary name fits depends on the
    // random digits it draws.
    if (isNameTooLong (target))
    {
        writeMessage (nameTooLongMessage);
        return;
    }

    // A preset folder deleted while the plug-in runs is made again (with its parents), with the
    // category the dialog pointed into; other folders are the user's own business.
    if (target.isAChildOf (presetManager.userPresetFolder))
        target.getParentDirectory().createDirectory();

    if (! presetManager.savePreset (target))
    {
        writeMessage (saveFailedMessage);
        return;
    }

    // The saved preset is what the state already holds: selected, not loaded again.
    loadPresetList (false, target);
}

bool PresetsContainer::isNameTooLong (const juce::File& target)
{
    // juce::TemporaryFile names it <name>_temp<up to 8 hex digits>.<extension>, and file systems
    // hold names of at most 255 bytes: a name that fits only with fewer digits is refused too.
    constexpr size_t maximumNameBytes = 255;
    const auto temporaryName = target.getFileNameWithoutExtension() + "_temp01234567" + target.getFileExtension();
    return temporaryName.getNumBytesAsUTF8() > maximumNameBytes;
}

void PresetsContainer::askBeforeReplacing (const juce::File& target, std::function<void (bool)> answer)
{
    delete replaceQuestion.getComponent();

    // The box JUCE's showOkCancelBox makes, kept so that the strip can take it down with it.
    auto* question = getLookAndFeel().createAlertWindow (
        TRANS ("File already exists"),
        TRANS ("There's already a file called: FLNM").replace ("FLNM", target.getFullPathName())
            + "\n\n" + TRANS ("Are you sure you want to overwrite it?"),
        TRANS ("Overwrite"), TRANS ("Cancel"), {}, juce::MessageBoxIconType::WarningIcon, 2, this);

    replaceQuestion = question;
    question->enterModalState (true, juce::ModalCallbackFunction::create ([answer = std::move (answer)] (int result)
                                                                          { answer (result != 0); }),
                               true);
}
} // namespace Halvoren
