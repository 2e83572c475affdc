/*
 * Lists preset files from a user and a system folder, loads one into the parameter tree and writes
 * the tree back out as XML. Listings scan the folders on each call, and the lists of preset names
 * are made from the lists of files. A load by name runs through findPresetFile to loadFile, which
 * parses the file before it takes the state lock and replaces the tree. Loading and savePreset
 * both end in setCurrentPreset, reached only once the replacement or the write has been done.
 */
#include "presets/PresetManager.h"

#include "presets/PresetFileAccess.h"
#include "state/StateReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

namespace Halvoren::Service
{
namespace
{
/** Compares two file names the way the file system does. */
bool sameFileName (const juce::String& a, const juce::String& b)
{
    return juce::File::areFileNamesCaseSensitive() ? a == b : a.equalsIgnoreCase (b);
}

juce::File presetFolderUnder (const juce::File& base)
{
    return base.getChildFile ("Brask").getChildFile ("Kestrani").getChildFile ("PluginPresets");
}

/** KESTRANI_PRESET_ROOT/name when that variable is set, else the standard folder: the tests set
    it so that no processor they build touches the machine's preset folders. */
juce::File folderUnderPresetRoot (const char* name, const juce::File& standardFolder)
{
    const auto root = juce::SystemStats::getEnvironmentVariable ("KESTRANI_PRESET_ROOT", {});
    // getChildFile takes an absolute root as it stands and resolves a relative one against the
    // working directory.
    return root.isEmpty() ? standardFolder : juce::File::getCurrentWorkingDirectory().getChildFile (root).getChildFile (name);
}

// Refuses names that getChildFile would follow as a path, such as "..", which leads to the parent
// folder. The slash is tested apart from the native separator, which is a backslash on Windows.
bool isPlainFolderName (const juce::String& name)
{
    return name.isNotEmpty() && name != "." && name != ".."
           && ! name.containsChar ('/') && ! name.containsChar (juce::File::getSeparatorChar());
}
} // namespace

//==============================================================================
PresetManager::PresetManager (juce::AudioProcessorValueTreeState& tree, const juce::CriticalSection& lock)
    : PresetManager (tree, lock, folderUnderPresetRoot ("user", getDefaultUserPresetFolder()),
                     folderUnderPresetRoot ("system", getDefaultSystemPresetFolder()))
{
}

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& tree, const juce::CriticalSection& lock,
                              const juce::File& userFolder, const juce::File& systemFolder)
    : valueTreeState (tree),
      systemPresetFolder (systemFolder),
      userPresetFolder (userFolder),
      stateLock (lock)
{
    createMissingFolders();

    const juce::ScopedLock scopedLock (stateLock);
    valueTreeState.state.getOrCreateChildWithName (presetStateId, nullptr);
}

void PresetManager::setPresetFolders (const juce::File& userFolder, const juce::File& systemFolder)
{
    // Listings and searches read these members on each call, so the new folders apply from the
    // next one. The state tree and the current preset's name stay as they are.
    systemPresetFolder = systemFolder;
    userPresetFolder = userFolder;
}

juce::File PresetManager::getDefaultUserPresetFolder()
{
    return presetFolderUnder (juce::File::getSpecialLocation (juce::File::userMusicDirectory));
}

juce::File PresetManager::getDefaultSystemPresetFolder()
{
   #if JUCE_LINUX || JUCE_BSD
    return presetFolderUnder (juce::File ("/usr/share"));
   #else
    return presetFolderUnder (juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)
                                  .getChildFile ("Application Support"));
   #endif
}

void PresetManager::createMissingFolders() const
{
    // Both results are ignored: a missing folder simply lists nothing.
    if (! userPresetFolder.exists())
        userPresetFolder.createDirectory();

    if (! systemPresetFolder.exists())
        systemPresetFolder.createDirectory();
}

//==============================================================================
bool PresetManager::isPresetFileName (const juce::String& fileName) const
{
    // With "krx" the suffix is ".krx": "Bass.krx" passes and "Basskrx" does not.
    const auto suffix = "." + presetExtension;
    return fileName.length() >= suffix.length() && sameFileName (fileName.getLastCharacters (suffix.length()), suffix);
}

juce::String PresetManager::presetNameOf (const juce::File& file)
{
    // Only the last extension is dropped, so "Pad.v2.krx" gives "Pad.v2".
    return file.getFileNameWithoutExtension();
}

juce::Array<juce::File> PresetManager::presetFilesIn (const juce::File& folder) const
{
    juce::Array<juce::File> files;

    if (! folder.isDirectory())
        return files;

    // The iterator takes every file and isPresetFileName does the filtering, so listing and
    // findPresetFile agree on letter case. The name test comes first, which spares other files the
    // check on disk.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
        if (isPresetFileName (entry.getFile().getFileName()) && PresetFileAccess::isReadable (entry.getFile()))
            files.add (entry.getFile());

    return files;
}

namespace
{
juce::StringArray presetNamesOf (const juce::Array<juce::File>& files)
{
    juce::StringArray names;
    for (const auto& file : files)
        names.add (PresetManager::presetNameOf (file));
    return names;
}
} // namespace

juce::StringArray PresetManager::getCategories() const
{
    juce::StringArray categories;

    for (const auto& folder : { userPresetFolder, systemPresetFolder })
    {
        if (! folder.isDirectory())
            continue;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findDirectories))
            categories.add (entry.getFile().getFileNameWithoutExtension());
    }

    categories.sortNatural();
    return categories;
}

juce::Array<juce::File> PresetManager::getUncategorisedPresetFiles() const
{
    return presetFilesIn (userPresetFolder);
}

juce::StringArray PresetManager::getUncategorisedPresets() const
{
    return presetNamesOf (getUncategorisedPresetFiles());
}

// A user sub-folder hides the system one of the same name. The system path is returned without a
// check that it exists, because presetFilesIn gives an empty list for a missing folder; an empty
// File means the name itself was refused.
juce::File PresetManager::categoryFolder (const juce::String& category) const
{
    if (! isPlainFolderName (category))
        return {};

    const auto folder = userPresetFolder.getChildFile (category);
    return folder.isDirectory() ? folder : systemPresetFolder.getChildFile (category);
}

juce::Array<juce::File> PresetManager::getPresetFilesInCategory (const juce::String& category) const
{
    const auto folder = categoryFolder (category);
    if (folder == juce::File())
        return {};

    auto files = presetFilesIn (folder);
    // Natural order compares runs of digits as numbers, so "Lead 2" comes before "Lead 10".
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        return presetNameOf (a).compareNatural (presetNameOf (b)) < 0;
    });
    return files;
}

juce::StringArray PresetManager::getPresetsInCategory (const juce::String& category) const
{
    return presetNamesOf (getPresetFilesInCategory (category));
}

juce::StringArray PresetManager::getSystemPresets() const
{
    juce::StringArray names;

    if (! systemPresetFolder.isDirectory())
        return names;

    for (const auto& entry : juce::RangedDirectoryIterator (systemPresetFolder, false, "*", juce::File::findDirectories))
        names.addArray (presetNamesOf (presetFilesIn (entry.getFile())));

    return names;
}

juce::Array<juce::File> PresetManager::getAllPresetFiles() const
{
    juce::Array<juce::File> all;

    // A category in both folders comes twice from getCategories, and categoryFolder picks the
    // user's folder both times: three user presets there make six entries. Dropping the repeats
    // here would shift the later entries away from their menu ids.
    for (const auto& category : getCategories())
        all.addArray (getPresetFilesInCategory (category));

    all.addArray (getUncategorisedPresetFiles());
    return all;
}

juce::StringArray PresetManager::getAllPresets() const
{
    return presetNamesOf (getAllPresetFiles());
}

//==============================================================================
juce::File PresetManager::findPresetFile (const juce::String& presetName) const
{
    if (presetName.isEmpty())
        return {};

    // The name is compared with each file's name as it stands; it is never made into a path or a
    // wildcard pattern, so "*", "?", ",", ";", quotes and separators in it match only themselves.
    for (const auto& folder : { userPresetFolder, systemPresetFolder })
    {
        if (! folder.isDirectory())
            continue;

        // The search goes deeper than the listings: a preset in Bass/Old is found here although no
        // category lists it. noCycles follows links without circling through one that leads back
        // to a parent folder.
        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles,
                                                                juce::File::FollowSymlinks::noCycles))
            if (const auto& file = entry.getFile();
                isPresetFileName (file.getFileName()) && sameFileName (presetNameOf (file), presetName)
                    && PresetFileAccess::isReadable (file))
                return file;
    }

    return {};
}

bool PresetManager::loadPreset (const juce::String& presetName)
{
    const juce::MessageManagerLock lock;

    if (presetName.isEmpty())
        return false;

    // An unknown name arrives in loadFile as an empty File, which its existsAsFile test turns
    // away.
    return loadFile (findPresetFile (presetName));
}

bool PresetManager::loadPresetFile (const juce::File& file)
{
    const juce::MessageManagerLock lock;
    return loadFile (file);
}

// Both callers already hold the message-manager lock. Reading and parsing come before the state
// lock is taken, so slow disk access does not hold up other users of the tree.
bool PresetManager::loadFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;

    auto newState = readPresetFile (file);

    if (! newState.isValid())
        return false;

    // Rebinds every parameter and clears the undo history.
    const juce::ScopedLock lock (stateLock);
    valueTreeState.replaceState (newState);
    // This must follow replaceState, since the name is written into the new tree and would
    // otherwise go with the old one. It also overrides the name stored in the file: saving as "B"
    // while "A" is current writes "A" into it. setCurrentPreset takes the state lock again, which
    // juce::CriticalSection allows on the same thread.
    setCurrentPreset (presetNameOf (file));
    return true;
}

juce::ValueTree PresetManager::readPresetFile (const juce::File& file) const
{
    // Parsed from the bytes, so that a document type declaration cannot pull in other files.
    const auto bytes = PresetFileAccess::read (file);
    if (! bytes.has_value())
        return {};

    return Halvoren::StateReader::readState (static_cast<const char*> (bytes->getData()), bytes->getSize(), valueTreeState);
}

//==============================================================================
bool PresetManager::writePresetFile (const juce::File& file)
{
    // The lock covers only the copy and is released when the lambda returns. The XML is built and
    // written from that separate tree, so later parameter changes do not reach the file and the
    // disk write does not block the host's state calls.
    const auto state = [this]
    {
        const juce::ScopedLock lock (stateLock);
        return valueTreeState.copyState();
    }();

    const auto xml = state.createXml();
    return xml != nullptr && xml->writeTo (file);
}

bool PresetManager::savePreset (const juce::File& file)
{
    if (! writePresetFile (file))
        return false;

    setCurrentPreset (presetNameOf (file));
    return true;
}

void PresetManager::setCurrentPreset (const juce::String& name)
{
    currentPresetName = name;

    const juce::ScopedLock lock (stateLock);
    // A loaded tree may come without this child, so it is created on demand rather than relied on
    // from the constructor. The null undo manager keeps the name out of the undo history.
    valueTreeState.state.getOrCreateChildWithName (presetStateId, nullptr)
        .setProperty (currentPresetId, name, nullptr);
}

juce::String PresetManager::getStateCurrentPreset() const
{
    const juce::ScopedLock lock (stateLock);
    // A missing child gives an invalid tree whose properties read as void, hence the empty text.
    // Creating the child here, as setCurrentPreset does, would make a plain query change the
    // state.
    return valueTreeState.state.getChildWithName (presetStateId)[currentPresetId].toString();
}
} // namespace Halvoren::Service
