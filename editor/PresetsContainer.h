#pragma once

#include "editor/PanelComponent.h"
#include "lookandfeel/Combobox_white_lnf.h"
#include "lookandfeel/Textbutton_white_lnf.h"
#include "presets/PresetManager.h"

#include <functional>

namespace Halvoren
{
/**
    The header's presets strip: the save button, the preset menu (one sub-menu per category,
    then "Misc." for the uncategorised presets), the previous and next buttons, and an
    invisible label at the top-left corner that shows the version in the help line.

    Its controls are bound to no parameter: they act on the preset service and on the state
    tree as a whole. A change of the menu's selection loads a preset only while the list is
    armed, and every change notification disarms it; the strip arms it when the mouse is
    pressed on the menu and when a list rebuild asks for it, so its own selections (rebuilds,
    stepping) do not load a preset a second time.

    Each menu item stands for one file, and picking it loads that file, also when another
    category holds a preset of the same name. A preset that cannot be loaded leaves the state
    as it was, says so in the footer and leaves the box on the preset that is really current;
    the step buttons go on to the next preset that loads.

    Message thread only.
*/
class PresetsContainer : public PanelComponent
{
public:
    PresetsContainer (Service::PresetManager& presets, juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record);
    ~PresetsContainer() override;

    /** Writes the help sentence, then arms the list when the press is on the menu. */
    void mouseDown (const juce::MouseEvent& event) override;

    void resized() override;

    /** Rebuilds the menu from the folders and selects the preset the state names (its first
        listing), or `current` when that file is listed; the selection notifies asynchronously,
        so a list armed here loads it once. */
    void loadPresetList (bool arm, const juce::File& current = {});

    /** The menu's onChange: loads the selected preset when the list is armed, then disarms it. */
    void presetListChanged();

    /** The down arrow: the preset after the current one, the first after the last or when
        nothing is current; past presets that do not load, for one round at most. */
    void loadNextPreset();

    /** The up arrow: the preset before the current one, the last before the first or when
        nothing is current; past presets that do not load, for one round at most. */
    void loadPreviousPreset();

    /** Opens the save dialog; returns at once. Ignored while the dialog is already open. */
    void saveButtonClicked();

    /** The save dialog's completion: hands its result to saveChosenFile. */
    void saveChooserClosed (const juce::FileChooser& chooser);

    /** Saves the state as the preset the user chose in the dialog. An empty file (the dialog
        was cancelled) does nothing. A name that does not end in ".krx" (any letter case) gets
        ".krx" (see withPresetExtension); if that makes it an existing file the dialog could not ask about, confirmReplace
        asks first. A name of one of the all-users presets is refused, and a write that fails
        changes nothing; the footer says so in both cases. After a save the menu is rebuilt
        with the saved preset selected, not loaded again, so the undo history stays. */
    void saveChosenFile (const juce::File& chosen);

    /** The dialog's flags. JUCE's own dialog (Linux) needs canSelectFiles beside saveMode, and
        asks before replacing a file only with warnAboutOverwriting; the native save panels
        accept both. */
    static constexpr int saveDialogFlags = juce::FileBrowserComponent::saveMode
                                           | juce::FileBrowserComponent::canSelectFiles
                                           | juce::FileBrowserComponent::warnAboutOverwriting;

    /** The file a save writes: the chosen one, with ".krx" appended unless its name ends in it
        (in any letter case; where file names are case-sensitive, as ".krx"). */
    juce::File withPresetExtension (const juce::File& chosen) const;

    /** True when the preset of this name is one of the all-users presets (ignoring case). */
    bool isProtectedName (const juce::String& name) const;

    /** Asks whether the target file may be replaced and answers through the callback (true:
        replace), possibly later. By default an asynchronous OK/Cancel box, which goes with
        the strip when the editor closes. */
    std::function<void (const juce::File& target, std::function<void (bool replace)> answer)> confirmReplace;

    bool isListArmed() const noexcept { return presetListArmed; }
    juce::ComboBox& getPresetList() noexcept { return presetList; }
    const juce::FileChooser& getSaveChooser() const noexcept { return saveChooser; }

    static inline const juce::String versionText { "v1.0.3" };
    static inline const juce::String saveDialogTitle { "Please enter the name of the preset to save" };
    static inline const juce::String presetFilePatterns { "*.krx" };
    static inline const juce::String emptyListText { "[empty]" };
    static inline const juce::String uncategorisedMenuName { "Misc." };
    static inline const juce::String protectedNameMessage { "A preset for all users has this name: choose another one." };
    static inline const juce::String saveFailedMessage { "The preset could not be saved." };
    static inline const juce::String nameTooLongMessage { "The preset name is too long: choose a shorter one." };
    static inline const juce::String loadFailedMessage { "The preset could not be loaded." };

private:
    /** Writes the preset, records it as current and rebuilds the menu; says so when it fails. */
    void writeChosenPreset (const juce::File& target);

    /** Steps through the menu's items from the current preset, `direction` +1 or -1, loading
        the first that loads; `notification` is how the step selects it. */
    void stepPreset (int direction, juce::NotificationType notification);

    /** After a load that failed: says so, and shows the preset that is still current. */
    void reportFailedLoad();

    /** The id of the first item named `name`, or 0 (nothing) when none is. */
    int firstItemNamed (const juce::String& name) const;

    /** True when the file's name is too long to be written: JUCE writes through a temporary
        file whose name is longer still. */
    static bool isNameTooLong (const juce::File& target);

    /** confirmReplace's default: an asynchronous OK/Cancel box worded as JUCE's dialog words it. */
    void askBeforeReplacing (const juce::File& target, std::function<void (bool)> answer);

    // The strip reaches the state through the preset service, which holds the state lock for it.
    [[maybe_unused]] juce::AudioProcessorValueTreeState& valueTreeState;
    Service::PresetManager& presetManager;

    juce::TextButton saveButton;
    juce::TextButton nextButton;
    juce::TextButton previousButton;
    juce::Label presetLabel;

    Combobox_white_lnf presetListLookAndFeel;
    Textbutton_white_lnf saveButtonLookAndFeel;
    Textbutton_white_lnf previousButtonLookAndFeel;
    Textbutton_white_lnf nextButtonLookAndFeel;

    juce::ComboBox presetList;
    juce::FileChooser saveChooser;

    const juce::String saveID { "PRST.ID.SVE" };
    const juce::String previousID { "PRST.ID.PRV" };
    const juce::String nextID { "PRST.ID.NXT" };
    const juce::String listID { "PRST.ID.LST" };
    const juce::String logoID { "PRST.ID.LOGO" };

    bool presetListArmed = false;
    bool saveDialogOpen = false;

    /** The file of each menu item: entry i is item id i + 1. */
    juce::Array<juce::File> itemFiles;

    /** The item that shows the state's preset: what the box goes back to when a load fails. */
    int shownItemId = 0;

    /** The open replace question, deleted with the strip. */
    juce::Component::SafePointer<juce::AlertWindow> replaceQuestion;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsContainer)
};
} // namespace Halvoren
