// Preset files as a user might find them: copied from a forum, cut short by a full disk, edited
// by hand, or made to hurt. The file is loaded through the preset service as the presets strip
// loads it. No file may crash, upset a sanitizer, or leave the processor unable to save a state
// that restores, or a preset that loads back to the same values.

#include "fuzz/FuzzSupport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
struct Presets
{
    Presets()
    {
        // In memory where the system has a RAM disk: the file is written anew for every input.
        const auto shm = juce::File ("/dev/shm");
        folder = shm.isDirectory() && shm.hasWriteAccess() ? shm.getNonexistentChildFile ("kestrani-preset-fuzz", "")
                                                           : juce::File::createTempFile ("kestrani-preset-fuzz");
        userFolder = folder.getChildFile ("user");
        systemFolder = folder.getChildFile ("system");
        userFolder.getChildFile ("Fuzzed").createDirectory();
        systemFolder.createDirectory();

        for (auto* processor : { &reused.target, &reused.mirror })
            processor->presetManager.setPresetFolders (userFolder, systemFolder);

        // The service finds both files once: every input then rewrites them in place, so the
        // folders it lists stay as they were, and only the reading is left to do per input.
        const auto input = userFolder.getChildFile ("Fuzzed").getChildFile ("Input.krx");
        const auto written = userFolder.getChildFile ("Written.krx");
        if (! input.replaceWithText ("<valuetree/>") || ! reused.target.presetManager.writePresetFile (written))
            KestraniFuzz::fail ("could not write the first preset files");

        inputFile = reused.target.presetManager.findPresetFile ("Input");
        writtenFile = reused.mirror.presetManager.findPresetFile ("Written");
        if (inputFile != input || writtenFile != written
            || ! reused.target.presetManager.getPresetsInCategory ("Fuzzed").contains ("Input"))
            KestraniFuzz::fail ("the preset service does not list the preset files");
    }

    juce::File folder, userFolder, systemFolder, inputFile, writtenFile;

    /** Hashes of written texts that have loaded back, one per slot, a newer one replacing an
        older: a table that grew would allocate in a run without freeing, and libFuzzer reruns
        such an input to look for a leak. */
    std::array<juce::int64, 4096> checkedWrites {};
    KestraniFuzz::ReusedProcessor reused;
};

Presets& presets()
{
    // Kept until the process ends, as JUCE's initialiser is (see startJuce); only its folder is
    // removed at exit, before JUCE's statics go.
    static auto* instance = []
    {
        auto* created = new Presets();
        std::atexit ([] { presets().folder.deleteRecursively(); });
        return created;
    }();
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    KestraniFuzz::startJuce();
    presets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = presets();
    auto& target = p.reused.target;
    auto& mirror = p.reused.mirror;

    const auto load = [&]
    {
        // In a category folder, as most presets are.
        // Overwritten in place: cheaper than replaceWithData's temporary file and rename.
        {
            juce::FileOutputStream file (p.inputFile);
            if (! file.openedOk() || ! file.setPosition (0) || file.truncate().failed() || ! file.write (data, size))
                KestraniFuzz::fail ("could not write the preset file");
        }

        target.presetManager.loadPresetFile (p.inputFile);
    };

    const auto check = [&]
    {
        // A preset reaches the state through the same reader as a saved state's text, so the
        // saved-state round trip is the state target's to try; here it is the preset's.
        KestraniFuzz::checkValuesAndAudio (target);

        // Whatever it loaded, the service must write a preset that loads back to the same values.
        if (! target.presetManager.writePresetFile (p.writtenFile))
            KestraniFuzz::fail ("could not write the current state as a preset");

        // The mirror always starts from the known state, so a written text that loaded back
        // once loads back again: most inputs that are read differ only in what the reader drops.
        juce::MemoryBlock writtenBytes;
        if (! p.writtenFile.loadFileAsData (writtenBytes))
            KestraniFuzz::fail ("could not read the written preset");
        const auto hash = writtenBytes.toString().hashCode64();
        auto& slot = p.checkedWrites[(size_t) hash % p.checkedWrites.size()];
        if (slot == hash)
            return;
        slot = hash;

        if (! mirror.presetManager.loadPresetFile (p.writtenFile))
            KestraniFuzz::fail ("a preset the service wrote does not load");

        const auto values = KestraniFuzz::parameterValues (target);
        const auto loaded = KestraniFuzz::parameterValues (mirror);
        for (int i = 0; i < values.size(); ++i)
            if (std::abs (values[i] - loaded[i]) > 1.0e-5f)
                KestraniFuzz::fail ("a preset the service wrote loads other parameter values");
    };

    p.reused.run (load, check);
    return 0;
}
