#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Halvoren::Service
{
/**
    The preset service: the per-user and the all-users preset folders, the categories (their
    sub-folders), the presets of a category, loading a preset file into the parameter tree and
    writing one from it.

    A preset file is the XML text of the whole state tree (root "valuetree", one "PARAM" element
    per parameter with "id" and "value", the "preset_state" child, the editor's "lastSize"), with
    the extension "krx". Its name is the preset's name.

    Preset names and preset files are outside input. A name is only ever compared with the names
    of the files found in the two folders, never turned into a path or a search pattern, and a
    file is checked before it touches the state: one that does not parse, or whose root is not a
    state tree, changes nothing, and a parameter value that is not a finite number is ignored.
    Only regular files of at most 16 MiB count as preset files, when listing as when loading
    (see PresetFileAccess): a named pipe, a device or a huge file is passed over.

    Threads: the constructors run on the thread that builds the processor; every other call on
    the message thread (the presets strip, the command-line host). Listings keep no cache and
    take no lock; loadPreset and loadPresetFile hold the message-manager lock. Every copy or
    change of the state tree holds the processor's state lock, which the host's state calls
    take too.
*/
class PresetManager
{
public:
    /** The plug-in's service, on the standard folders (see getDefaultUserPresetFolder and
        getDefaultSystemPresetFolder), which are created when missing. Failures are ignored:
        without administrator rights the all-users folder normally cannot be created. When the
        environment variable KESTRANI_PRESET_ROOT is set, its "user" and "system" sub-folders
        stand in for the two. `stateLock` is the processor's lock around the state tree: the
        service holds it whenever it copies or changes the tree.
        Runs on the thread that builds the processor, right after its parameter tree. */
    PresetManager (juce::AudioProcessorValueTreeState& tree, const juce::CriticalSection& stateLock);

    /** A service on other folders, for tests and tools; they are created when missing, as above.
        Runs on any thread, before the service is shared. */
    PresetManager (juce::AudioProcessorValueTreeState& tree, const juce::CriticalSection& stateLock,
                   const juce::File& userFolder, const juce::File& systemFolder);

    /** Points the service at other folders, for the command-line host. Folders that are missing
        are not created here: the caller checks its own. Message thread. */
    void setPresetFolders (const juce::File& userFolder, const juce::File& systemFolder);

    /** Creates whichever of the two folders is missing (with its parents); failures are ignored.
        The constructors do this, and a save does it again, so that a folder deleted while the
        plug-in runs comes back. Any thread. */
    void createMissingFolders() const;

    /** The per-user folder: the user's music folder, then Brask, Kestrani, PluginPresets.
        Any thread. */
    static juce::File getDefaultUserPresetFolder();

    /** The all-users folder: Application Support in the system-wide data folder, then Brask,
        Kestrani, PluginPresets; on Linux the last three under /usr/share. Any thread. */
    static juce::File getDefaultSystemPresetFolder();

    //==============================================================================
    /** The names of the direct sub-folders of both folders (each without its extension), user
        folder first, then sorted in natural order. A category in both folders is listed twice.
        Message thread. */
    juce::StringArray getCategories() const;

    /** The presets directly inside the user folder, in the order the file system lists them.
        Message thread. */
    juce::StringArray getUncategorisedPresets() const;

    /** The presets directly inside the category's folder, in natural order: the user folder's
        sub-folder of that name if there is one, else the all-users folder's; never both. A name
        that is not a single folder name (empty, "." or "..", or holding a path separator) has
        no presets. Message thread. */
    juce::StringArray getPresetsInCategory (const juce::String& category) const;

    /** Every listed preset in menu order: each category of getCategories in turn, then the
        uncategorised presets. Entry i is the menu item with id i + 1. Message thread. */
    juce::StringArray getAllPresets() const;

    /** The files behind getPresetsInCategory, getUncategorisedPresets and getAllPresets, entry
        for entry in the same order: a name listed twice is two files, or one file listed in two
        sub-menus. Message thread. */
    juce::Array<juce::File> getPresetFilesInCategory (const juce::String& category) const;
    juce::Array<juce::File> getUncategorisedPresetFiles() const;
    juce::Array<juce::File> getAllPresetFiles() const;

    /** The preset name of a preset file: its file name without the extension. */
    static juce::String presetNameOf (const juce::File& file);

    //==============================================================================
    /** The file loadPreset would load: the first preset file, searching the user folder and its
        sub-folders at any depth and then the all-users folder the same way, whose name without
        the extension equals the preset name (ignoring letter case where the file system does).
        Wildcard and separator characters in the name are plain characters. A File() when there
        is none. Message thread. */
    juce::File findPresetFile (const juce::String& presetName) const;

    /** Makes the preset's file the plug-in state: the parameters take its values (a parameter
        the file does not give a finite value for keeps its own), the undo history is cleared,
        and currentPresetName and the state's "CurrentPreset" are set to the file's name.
        An empty name, a name no file has, or a file that is not a preset (not well-formed, or
        its root not the state type) changes nothing. Returns true when a preset was loaded.
        Message thread; holds the message-manager lock and takes the parameter tree's lock. */
    bool loadPreset (const juce::String& presetName);

    /** Loads the file as loadPreset loads the one it finds: for a caller that already has the
        file from findPresetFile and knows the folders have not changed since. A file that is
        missing, not readable as a preset file (see PresetFileAccess) or not a preset changes
        nothing. Returns true when a preset was loaded.
        Message thread; holds the message-manager lock and takes the parameter tree's lock. */
    bool loadPresetFile (const juce::File& file);

    /** Writes the whole current state into the file as a preset, replacing it through a
        temporary file beside it. The names of the current preset are not changed: the file
        keeps the name that was current before. Returns true when the file was written.
        Message thread; takes the parameter tree's lock. */
    bool writePresetFile (const juce::File& file);

    /** The presets strip's save: writes the file and, only when that worked, records its name
        (without extension) in currentPresetName and in the state's "CurrentPreset", so a failed
        write leaves the current preset as it was. Returns true when the file was written.
        Message thread. */
    bool savePreset (const juce::File& file);

    /** The presets that are really in the all-users folder's categories: the preset files
        directly inside each of its direct sub-folders, in the order the file system lists them.
        Unlike getPresetsInCategory, a user folder of the same name does not hide them.
        Message thread. */
    juce::StringArray getSystemPresets() const;

    /** True when the file name ends in "." and the preset extension (ignoring letter case where
        the file system does). Any thread. */
    bool isPresetFileName (const juce::String& fileName) const;

    /** The current preset as the state records it ("CurrentPreset"), or an empty text when the
        state names none. Reads the tree without changing it. Message thread. */
    juce::String getStateCurrentPreset() const;

    //==============================================================================
    static inline const juce::Identifier presetStateId { "preset_state" };
    static inline const juce::Identifier currentPresetId { "CurrentPreset" };

    /** The processor's parameter tree; its state tree has the type "valuetree". */
    juce::AudioProcessorValueTreeState& valueTreeState;

    /** The preset last loaded or saved through this service: void until then, never stored.
        Message thread. */
    juce::Value currentPresetName;

    /** The all-users preset folder. */
    juce::File systemPresetFolder;

    /** The per-user preset folder. */
    juce::File userPresetFolder;

    /** "krx", the preset file extension, without the dot. */
    juce::String presetExtension { "krx" };

private:
    /** The file as a state tree ready for the parameter tree, or an invalid tree when the file
        is not a preset. */
    juce::ValueTree readPresetFile (const juce::File& file) const;

    /** loadPresetFile without taking the message-manager lock. */
    bool loadFile (const juce::File& file);

    /** Records the name in currentPresetName and in the state's "CurrentPreset". */
    void setCurrentPreset (const juce::String& name);

    juce::Array<juce::File> presetFilesIn (const juce::File& folder) const;
    juce::File categoryFolder (const juce::String& category) const;

    const juce::CriticalSection& stateLock;

    JUCE_DECLARE_NON_COPYABLE (PresetManager)
};
} // namespace Halvoren::Service
