// Preset files as a user might find them: copied from a forum, cut short by a full disk, edited
// by hand, or made to hurt. The file is loaded through the preset service as the presets strip
// loads it. No file may crash, upset a sanitizer, or leave the processor unable to save a state
// that restores, or a preset that loads back to the same values.

#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

namespace
{
struct Presets
{
    Presets()
    {
        folder = juce::File::createTempFile ("kestrani-preset-fuzz");
        userFolder = folder.getChildFile ("user");
        systemFolder = folder.getChildFile ("system");
        userFolder.getChildFile ("Fuzzed").createDirectory();
        systemFolder.createDirectory();

        for (auto* processor : { &target, &mirror })
        {
            processor->presetManager.setPresetFolders (userFolder, systemFolder);
            processor->setRateAndBufferSizeDetails (48000.0, 64);
            processor->prepareToPlay (48000.0, 64);
        }
    }

    juce::File folder, userFolder, systemFolder;
    TemplateProcessor target, mirror;
};

Presets& presets()
{
    // Kept until the process ends, as JUCE's initialiser is (see startJuce).
    static auto* instance = new Presets();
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

    // In a category folder, as most presets are.
    const auto file = p.userFolder.getChildFile ("Fuzzed").getChildFile ("Input.krx");
    if (! file.replaceWithData (data, size))
        KestraniFuzz::fail ("could not write the preset file");

    p.target.presetManager.loadPreset ("Input");
    KestraniFuzz::checkStillSound (p.target, p.mirror);

    // Whatever it loaded, the service must write a preset that loads back to the same values.
    const auto written = p.userFolder.getChildFile ("Written.krx");
    if (! p.target.presetManager.writePresetFile (written))
        KestraniFuzz::fail ("could not write the current state as a preset");
    if (! p.mirror.presetManager.loadPreset ("Written"))
        KestraniFuzz::fail ("a preset the service wrote does not load");

    const auto values = KestraniFuzz::parameterValues (p.target);
    const auto loaded = KestraniFuzz::parameterValues (p.mirror);
    for (int i = 0; i < values.size(); ++i)
        if (std::abs (values[i] - loaded[i]) > 1.0e-5f)
            KestraniFuzz::fail ("a preset the service wrote loads other parameter values");

    return 0;
}
