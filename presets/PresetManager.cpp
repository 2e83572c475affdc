#include "presets/PresetManager.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

namespace Halvoren::Service
{
namespace
{
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };
const juce::Identifier parameterType { "PARAM" };

/** Compares two file names the way the file system does. */
bool sameFileName (const juce::String& a, const juce::String& b)
{
    return juce::File::areFileNamesCaseSensitive() ? a == b : a.equalsIgnoreCase (b);
}

juce::File presetFolderUnder (const juce::File& base)
{
    return base.getChildFile ("Brask").getChildFile ("Kestrani").getChildFile ("PluginPresets");
}

/** True for text that is a plain decimal number: an optional sign, digits with an optional
    point, an optional exponent. "nan", "inf", hexadecimal and trailing junk are not. */
bool isDecimalNumber (const juce::String& text)
{
    auto p = text.getCharPointer();

    if (*p == '+' || *p == '-')
        ++p;

    int digits = 0;
    while (p.isDigit()) { ++p; ++digits; }

    if (*p == '.')
    {
        ++p;
        while (p.isDigit()) { ++p; ++digits; }
    }

    if (digits == 0)
        return false;

    if (*p == 'e' || *p == 'E')
    {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;

        int exponentDigits = 0;
        while (p.isDigit()) { ++p; ++exponentDigits; }

        if (exponentDigits == 0)
            return false;
    }

    return p.isEmpty();
}

/** True when the property holds a number a float parameter can take. */
bool isUsableValue (const juce::var& value)
{
    double number = 0.0;

    if (value.isInt() || value.isInt64() || value.isBool() || value.isDouble())
    {
        number = (double) value;
    }
    else if (value.isString())
    {
        const auto text = value.toString().trim();
        if (! isDecimalNumber (text))
            return false;
        number = text.getDoubleValue();
    }
    else
    {
        return false;
    }

    return std::isfinite (number) && std::abs (number) <= (double) std::numeric_limits<float>::max();
}

/** A value tree has nothing to hold XML text with, so text between the elements is dropped. */
void removeTextElements (juce::XmlElement& element)
{
    element.deleteAllTextElements();

    for (auto* child : element.getChildIterator())
        removeTextElements (*child);
}

/** Element nesting a preset may have: the state is two levels deep (the root and its children),
    and the parser, the value tree and their destructors all recurse once per level, so a file
    nested some ten thousand levels deep would overflow the message thread's stack. */
constexpr int maximumNestingDepth = 32;

/** True when the text opens elements deeper than the limit. Looks only at tags: comments,
    CDATA sections, declarations and quoted attribute values are skipped. */
bool nestsDeeperThan (const juce::String& text, int limit)
{
    int depth = 0;
    auto p = text.getCharPointer();

    auto skipPast = [&p] (const char* terminator)
    {
        const auto found = p.indexOf (juce::CharPointer_ASCII (terminator));
        p = found < 0 ? p.findTerminatingNull() : p + (found + (int) std::strlen (terminator));
    };

    while (! p.isEmpty())
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        if (juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII ("<!--"), 4) == 0)
        {
            skipPast ("-->");
        }
        else if (juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII ("<![CDATA["), 9) == 0)
        {
            skipPast ("]]>");
        }
        else if (p[1] == '?')
        {
            skipPast ("?>");
        }
        else if (p[1] == '!')
        {
            skipPast (">");
        }
        else if (p[1] == '/')
        {
            --depth;
            skipPast (">");
        }
        else
        {
            // A start tag: up to its '>' outside quotes; "/>" closes it at once.
            juce::juce_wchar quote = 0, previous = 0;

            for (++p; ! p.isEmpty(); ++p)
            {
                const auto c = *p;

                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                {
                    quote = c;
                }
                else if (c == '>')
                {
                    break;
                }

                previous = c;
            }

            if (! p.isEmpty())
                ++p;

            if (previous != '/' && ++depth > limit)
                return true;
        }
    }

    return false;
}

bool isPlainFolderName (const juce::String& name)
{
    return name.isNotEmpty() && name != "." && name != ".."
           && ! name.containsChar ('/') && ! name.containsChar (juce::File::getSeparatorChar());
}
} // namespace

//==============================================================================
PresetManager::PresetManager (juce::AudioProcessorValueTreeState& tree)
    : PresetManager (tree, getDefaultUserPresetFolder(), getDefaultSystemPresetFolder())
{
}

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& tree, const juce::File& userFolder,
                              const juce::File& systemFolder)
    : valueTreeState (tree),
      systemPresetFolder (systemFolder),
      userPresetFolder (userFolder)
{
    createMissingFolders();
    valueTreeState.state.getOrCreateChildWithName (presetStateId, nullptr);
}

void PresetManager::setPresetFolders (const juce::File& userFolder, const juce::File& systemFolder)
{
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
    const auto suffix = "." + presetExtension;
    return fileName.length() >= suffix.length() && sameFileName (fileName.getLastCharacters (suffix.length()), suffix);
}

juce::StringArray PresetManager::presetNamesIn (const juce::File& folder) const
{
    juce::StringArray names;

    if (! folder.isDirectory())
        return names;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
        if (isPresetFileName (entry.getFile().getFileName()))
            names.add (entry.getFile().getFileNameWithoutExtension());

    return names;
}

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

juce::StringArray PresetManager::getUncategorisedPresets() const
{
    return presetNamesIn (userPresetFolder);
}

juce::StringArray PresetManager::getPresetsInCategory (const juce::String& category) const
{
    if (! isPlainFolderName (category))
        return {};

    auto folder = userPresetFolder.getChildFile (category);

    if (! folder.isDirectory())
        folder = systemPresetFolder.getChildFile (category);

    auto names = presetNamesIn (folder);
    names.sortNatural();
    return names;
}

juce::StringArray PresetManager::getAllPresets() const
{
    juce::StringArray all;

    for (const auto& category : getCategories())
        all.addArray (getPresetsInCategory (category));

    all.addArray (getUncategorisedPresets());
    return all;
}

//==============================================================================
juce::File PresetManager::findPresetFile (const juce::String& presetName) const
{
    if (presetName.isEmpty())
        return {};

    // The name is compared with each file's name as it stands; it is never made into a path or a
    // wildcard pattern, so "*", "?", ",", ";", quotes and separators in it match only themselves.
    const auto wantedFileName = presetName + "." + presetExtension;

    for (const auto& folder : { userPresetFolder, systemPresetFolder })
    {
        if (! folder.isDirectory())
            continue;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles,
                                                                juce::File::FollowSymlinks::noCycles))
            if (sameFileName (entry.getFile().getFileName(), wantedFileName))
                return entry.getFile();
    }

    return {};
}

bool PresetManager::loadPreset (const juce::String& presetName)
{
    const juce::MessageManagerLock lock;

    if (presetName.isEmpty())
        return false;

    const auto file = findPresetFile (presetName);

    if (! file.existsAsFile())
        return false;

    auto newState = readPresetFile (file);

    if (! newState.isValid())
        return false;

    // Takes the tree's lock, rebinds every parameter and clears the undo history.
    valueTreeState.replaceState (newState);
    setCurrentPreset (file.getFileNameWithoutExtension());
    return true;
}

juce::ValueTree PresetManager::readPresetFile (const juce::File& file) const
{
    // Parsed from the text, so that a document type declaration cannot pull in other files.
    const auto text = file.loadFileAsString();

    if (nestsDeeperThan (text, maximumNestingDepth))
        return {};

    juce::XmlDocument document (text);
    const auto xml = document.getDocumentElement();

    // A document that does not parse, or whose root is not a state tree (compared as the saved
    // state's restore compares it, without regard to letter case), is not a preset.
    const auto stateType = valueTreeState.state.getType();

    if (xml == nullptr || ! xml->hasTagName (stateType.toString()))
        return {};

    removeTextElements (*xml);

    // Stored under the state's own type, whatever the letter case in the file.
    juce::ValueTree newState (stateType);
    newState.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*xml), nullptr);

    keepValuesTheTreeCannotGive (newState);
    return newState;
}

void PresetManager::keepValuesTheTreeCannotGive (juce::ValueTree& newState) const
{
    // The parameter tree binds each parameter to the last child of the state, of any type, whose
    // "id" is the parameter's ID, and takes that child's "value" as it stands: a NaN or an
    // infinity would reach the parameter and the audio thread. Every such child with an unusable
    // value gets the parameter's current value instead, so the parameter stays as it was.
    std::set<juce::String> found;

    for (auto child : newState)
    {
        const auto id = child.getProperty (idProperty).toString();
        auto* current = valueTreeState.getRawParameterValue (id);

        if (current == nullptr)
            continue;

        found.insert (id);

        if (child.hasProperty (valueProperty) && ! isUsableValue (child.getProperty (valueProperty)))
            child.setProperty (valueProperty, current->load(), nullptr);
    }

    // A parameter the file does not mention keeps its value. The parameter tree would add a bare
    // element for it, without "value", which a preset saved next would carry, and loading that
    // preset would then reset the parameter to its default.
    for (auto* parameter : valueTreeState.processor.getParameters())
    {
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);

        if (withId == nullptr || found.count (withId->paramID) != 0)
            continue;

        if (auto* current = valueTreeState.getRawParameterValue (withId->paramID))
        {
            juce::ValueTree element (parameterType);
            element.setProperty (idProperty, withId->paramID, nullptr);
            element.setProperty (valueProperty, current->load(), nullptr);
            newState.appendChild (element, nullptr);
        }
    }
}

//==============================================================================
bool PresetManager::writePresetFile (const juce::File& file)
{
    const auto xml = valueTreeState.copyState().createXml();
    return xml != nullptr && xml->writeTo (file);
}

bool PresetManager::savePreset (const juce::File& file)
{
    const bool written = writePresetFile (file);
    setCurrentPreset (file.getFileNameWithoutExtension());
    return written;
}

void PresetManager::setCurrentPreset (const juce::String& name)
{
    currentPresetName = name;
    valueTreeState.state.getOrCreateChildWithName (presetStateId, nullptr)
        .setProperty (currentPresetId, name, nullptr);
}
} // namespace Halvoren::Service
