#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace KestraniTest
{
/**
    While it lives, every processor built in this process, and in the processes it starts, keeps
    its presets under a fresh temporary folder (KESTRANI_PRESET_ROOT) instead of the machine's
    preset folders. The folder is deleted afterwards.
*/
class ScopedPresetRoot
{
public:
    ScopedPresetRoot()
        : folder (juce::File::createTempFile ("kestrani-preset-root"))
    {
        folder.createDirectory();
        setVariable (folder.getFullPathName().toRawUTF8());
    }

    ~ScopedPresetRoot()
    {
        setVariable (nullptr);
        folder.deleteRecursively();
    }

    const juce::File folder;

private:
    static void setVariable (const char* value)
    {
       #if JUCE_WINDOWS
        _putenv_s ("KESTRANI_PRESET_ROOT", value != nullptr ? value : "");
       #else
        if (value != nullptr)
            setenv ("KESTRANI_PRESET_ROOT", value, 1);
        else
            unsetenv ("KESTRANI_PRESET_ROOT");
       #endif
    }

    JUCE_DECLARE_NON_COPYABLE (ScopedPresetRoot)
};
} // namespace KestraniTest
