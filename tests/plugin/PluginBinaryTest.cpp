#include "support/PresetRoot.h"

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace
{
const KestraniTest::ScopedPresetRoot* presetRoot = nullptr;

/**
    While it lives, HOME is a fresh empty folder. JUCE's LV2 hosting loads ~/.lv2 (and the
    system's LV2 folders) before the folder a test names, and of two bundles with one URI the
    first one loaded wins: a Kestrani installed in the user's ~/.lv2 would be tested instead of
    the one just built.
*/
class ScopedEmptyHome
{
public:
    ScopedEmptyHome()
        : folder (juce::File::createTempFile ("kestrani-plugin-home")),
          hadHome (std::getenv ("HOME") != nullptr),
          previous (hadHome ? std::getenv ("HOME") : "")
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedEmptyHome()
    {
        if (hadHome)
            setenv ("HOME", previous.c_str(), 1);
        else
            unsetenv ("HOME");
        folder.deleteRecursively();
    }

private:
    const juce::File folder;
    const bool hadHome;
    const std::string previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedEmptyHome)
};

std::string canonical (const juce::String& path)
{
    char* resolved = realpath (path.toRawUTF8(), nullptr);
    const std::string result = resolved != nullptr ? resolved : path.toStdString();
    std::free (resolved);
    return result;
}

/** The files mapped into this process from any folder of that name (Linux). */
std::set<std::string> mappedFilesIn (const std::string& bundleName)
{
    std::set<std::string> paths;
    std::ifstream maps ("/proc/self/maps");
    for (std::string line; std::getline (maps, line);)
    {
        const auto start = line.find ('/');
        if (start != std::string::npos && line.find ("/" + bundleName + "/", start) != std::string::npos)
            paths.insert (line.substr (start));
    }
    return paths;
}

/** Empty when every binary mapped from a bundle named like the built one comes from it. */
std::string foreignBinaries (const juce::File& builtBundle)
{
    const auto built = canonical (builtBundle.getFullPathName()) + "/";
    const auto mapped = mappedFilesIn (builtBundle.getFileName().toStdString());
    if (mapped.empty())
        return "nothing is loaded from a bundle named " + builtBundle.getFileName().toStdString();

    std::string foreign;
    for (const auto& path : mapped)
        if (path.rfind (built, 0) != 0)
            foreign += path + " ";
    return foreign.empty() ? foreign : "loaded instead of the bundle in " + built + ": " + foreign;
}

struct LoadedPlugin
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::PluginDescription description;
};

LoadedPlugin load (juce::AudioPluginFormat& format, const juce::String& fileOrIdentifier)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, fileOrIdentifier);

    LoadedPlugin loaded;
    if (found.size() != 1)
        return loaded;

    loaded.description = *found[0];
    juce::String error;
    loaded.instance = format.createInstanceFromDescription (loaded.description, 48000.0, 256, error);

    // The instance must come from the built bundle, not from one installed elsewhere.
    if (loaded.instance != nullptr)
        EXPECT_EQ (foreignBinaries (format.getName() == "LV2" ? juce::File (KESTRANI_LV2_FOLDER).getChildFile ("Kestrani.lv2")
                                                              : juce::File (KESTRANI_VST3_PATH)), "");
    return loaded;
}

juce::String lv2Identifier (juce::LV2PluginFormat& format)
{
    const auto uris = format.searchPathsForPlugins (juce::FileSearchPath (juce::File (KESTRANI_LV2_FOLDER).getFullPathName()), true, false);
    return uris.contains (KESTRANI_LV2_URI) ? juce::String (KESTRANI_LV2_URI) : juce::String();
}

juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (128) == name)
            return parameter;
    return nullptr;
}

/** Renders blocks of a sine through the plug-in and returns the output's peak, or -1 if any sample is not finite. */
float renderSine (juce::AudioPluginInstance& plugin, int blocks)
{
    plugin.prepareToPlay (48000.0, 256);
    const int channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (channels, 256);
    juce::MidiBuffer midi;
    float peak = 0.0f;

    for (int b = 0; b < blocks; ++b)
    {
        buffer.clear();
        for (int c = 0; c < juce::jmin (2, channels); ++c)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (c, i, 0.5f * (float) std::sin (0.03 * (b * 256 + i)));

        plugin.processBlock (buffer, midi);

        for (int c = 0; c < juce::jmin (2, channels); ++c)
            for (int i = 0; i < 256; ++i)
            {
                const float x = buffer.getSample (c, i);
                if (! std::isfinite (x))
                    return -1.0f;
                peak = std::max (peak, std::abs (x));
            }
    }

    plugin.releaseResources();
    return peak;
}

/** Choice parameters by ID, with their choices in index order. */
const std::pair<const char*, juce::StringArray> choiceTable[] {
    { "MOD_SOURCEA", { "ADSR", "LFO", "EF" } },
    { "LFO_WAVEA", { "Sine", "Square", "Saw", "Ramp", "Tri.", "Rec.", "Pulse", "Trap" } },
    { "DECIMATOR_MODE", { "Aliased", "Swamped", "Soup" } },
    { "FORMANT_MODE", { "AE", "OA", "EO", "AYA", "IE" } },
    { "FILTER_MODE", { "LP", "HP" } },
};

juce::String nameOf (const juce::String& id)
{
    if (id == "MOD_SOURCEA") return "Modulation Source";
    if (id == "LFO_WAVEA") return "LFO Wave A";
    if (id == "DECIMATOR_MODE") return "Decimator Mode";
    if (id == "FORMANT_MODE") return "Formant Mode";
    return "Filter Mode";
}

void checkPlugin (juce::AudioPluginFormat& format, const juce::String& identifier, bool expectSidechain)
{
    auto first = load (format, identifier);
    ASSERT_NE (first.instance, nullptr) << identifier;

    EXPECT_EQ (first.description.name, "Kestrani");
    EXPECT_EQ (first.description.manufacturerName, "Brask");
    // A VST3 host reads the version from the factory (an LV2 host gets none from JUCE's hosting).
    if (format.getName() == "VST3")
        EXPECT_EQ (first.description.version, KESTRANI_PROJECT_VERSION);
    EXPECT_FALSE (first.description.isInstrument);
    EXPECT_EQ (first.instance->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (first.instance->getMainBusNumOutputChannels(), 2);
    EXPECT_EQ (first.instance->getBusCount (false), 1);

    // The binary's preset service keeps to the test's folders, not the machine's.
    EXPECT_TRUE (presetRoot->folder.getChildFile ("user").isDirectory());
    EXPECT_TRUE (presetRoot->folder.getChildFile ("system").isDirectory());

    if (expectSidechain)
    {
        ASSERT_EQ (first.instance->getBusCount (true), 2);
        EXPECT_EQ (first.instance->getBus (true, 0)->getName(), "Input");
        EXPECT_EQ (first.instance->getBus (true, 1)->getName(), "Sidechain");
        EXPECT_EQ (first.instance->getBus (false, 0)->getName(), "Output");
    }
    else
    {
        EXPECT_EQ (first.instance->getBusCount (true), 1);
    }

    // The 62 parameters come through by name (a wrapper may add a bypass of its own).
    EXPECT_GE (first.instance->getParameters().size(), 62);
    for (const char* name : { "Modulation Source", "LFO Rate A", "Decimator", "Formant Mode", "Filter Cutoff", "Master Pan" })
        EXPECT_NE (parameterNamed (*first.instance, name), nullptr) << name;

    // Choices read as the plug-in names them, at every index, where the format carries their
    // names to the host (for LV2 see Lv2ScalePointsNameEveryChoiceAtItsIndex).
    if (format.getName() == "VST3")
    {
        for (const auto& [id, choices] : choiceTable)
        {
            juce::ignoreUnused (id);
            auto* parameter = parameterNamed (*first.instance, nameOf (id));
            ASSERT_NE (parameter, nullptr) << id;
            for (int index = 0; index < choices.size(); ++index)
                EXPECT_EQ (parameter->getText ((float) index / (float) (choices.size() - 1), 64), choices[index]) << id << " " << index;
        }
        auto* source = parameterNamed (*first.instance, "Modulation Source");
        EXPECT_EQ (source->getText (source->getValue(), 64), "LFO") << "a fresh slot A reads its default";
    }

    const float peak = renderSine (*first.instance, 40);
    EXPECT_GT (peak, 0.01f);
    EXPECT_LE (peak, 52.0f);

    // A state saved by one instance restores into another.
    auto* cutoff = parameterNamed (*first.instance, "Filter Cutoff");
    auto* pan = parameterNamed (*first.instance, "Master Pan");
    ASSERT_NE (cutoff, nullptr);
    ASSERT_NE (pan, nullptr);
    cutoff->setValueNotifyingHost (0.3f);
    pan->setValueNotifyingHost (0.8f);
    renderSine (*first.instance, 2); // an LV2 plug-in receives control values with a run

    juce::MemoryBlock state;
    first.instance->getStateInformation (state);
    EXPECT_GT (state.getSize(), 0u);

    auto second = load (format, identifier);
    ASSERT_NE (second.instance, nullptr);
    second.instance->setStateInformation (state.getData(), (int) state.getSize());
    // An LV2 host learns the plug-in's control values from its ports, after a run.
    renderSine (*second.instance, 2);
    EXPECT_NEAR (parameterNamed (*second.instance, "Filter Cutoff")->getValue(), 0.3f, 0.006f);
    EXPECT_NEAR (parameterNamed (*second.instance, "Master Pan")->getValue(), 0.8f, 0.006f);
}
} // namespace

TEST (PluginBinary, Vst3LoadsProcessesAndRestoresItsState)
{
    const juce::File bundle (KESTRANI_VST3_PATH);
    ASSERT_TRUE (bundle.isDirectory()) << bundle.getFullPathName();

    juce::VST3PluginFormat format;
    checkPlugin (format, bundle.getFullPathName(), true);
}

TEST (PluginBinary, Lv2BundleIsFoundByItsUriLoadsAndProcesses)
{
    juce::LV2PluginFormat format;
    const auto identifier = lv2Identifier (format);
    ASSERT_EQ (identifier, KESTRANI_LV2_URI) << "the bundle in " << KESTRANI_LV2_FOLDER << " does not offer " << KESTRANI_LV2_URI;

    // As LV2 the plug-in declares no sidechain (see TemplateProcessor::createBusesProperties).
    checkPlugin (format, identifier, false);
}

// A choice parameter's range runs over its indices, so its scale points must too: scale point k
// is choice k at value k (the wrapper writes them at k / (n - 1), which a host labels wrongly).
TEST (PluginBinary, Lv2ScalePointsNameEveryChoiceAtItsIndex)
{
    const auto dsp = juce::File (KESTRANI_LV2_FOLDER).getChildFile ("Kestrani.lv2/dsp.ttl").loadFileAsString();
    ASSERT_TRUE (dsp.isNotEmpty());

    for (const auto& [id, choices] : choiceTable)
    {
        const auto block = dsp.fromFirstOccurrenceOf ("plug:" + juce::String (id) + "\n", false, false)
                               .upToFirstOccurrenceOf ("\n\n", false, false);
        ASSERT_TRUE (block.contains ("a lv2:Parameter")) << id;
        EXPECT_TRUE (block.contains ("lv2:minimum 0 ;")) << block;
        EXPECT_TRUE (block.contains ("lv2:maximum " + juce::String (choices.size() - 1))) << block;
        EXPECT_FALSE (block.contains ("lv2:portProperty")) << "a property of ports only\n" << block;

        auto rest = block.fromFirstOccurrenceOf ("lv2:scalePoint", false, false);
        for (int index = 0; index < choices.size(); ++index)
        {
            rest = rest.fromFirstOccurrenceOf ("rdfs:label \"", false, false);
            EXPECT_EQ (rest.upToFirstOccurrenceOf ("\"", false, false), choices[index]) << id;
            rest = rest.fromFirstOccurrenceOf ("rdf:value ", false, false);
            EXPECT_EQ (rest.upToFirstOccurrenceOf (" ;", false, false), juce::String (index)) << id;
        }
        EXPECT_FALSE (rest.contains ("rdf:value")) << id << " has more scale points than choices";
    }
}

// The Turtle the bundle carries, after the build's corrections, passes Debian's lv2_validate
// (lv2-dev, with sord_validate from sordi) without a single report.
TEST (PluginBinary, Lv2TurtleValidatesWithoutReports)
{
    juce::ChildProcess probe;
    ASSERT_TRUE (probe.start (juce::StringArray { "/bin/sh", "-c", "command -v lv2_validate && command -v sord_validate" }));
    probe.readAllProcessOutput();
    if (probe.getExitCode() != 0)
        GTEST_SKIP() << "lv2_validate or sord_validate is not installed (scripts/install-deps.sh installs them)";

    const auto bundle = juce::File (KESTRANI_LV2_FOLDER).getChildFile ("Kestrani.lv2");
    juce::StringArray command { "lv2_validate" };
    for (const char* name : { "manifest.ttl", "dsp.ttl", "ui.ttl" })
    {
        ASSERT_TRUE (bundle.getChildFile (name).existsAsFile()) << name;
        command.add (bundle.getChildFile (name).getFullPathName());
    }

    juce::ChildProcess validate;
    ASSERT_TRUE (validate.start (command));
    const auto output = validate.readAllProcessOutput();
    validate.waitForProcessToFinish (60000);

    EXPECT_EQ (validate.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("Found 0 errors")) << output;
    EXPECT_FALSE (output.contains ("error:") || output.contains ("warning:")) << output;
}

// A VST3 host resizing the plug-in's view asks it for the nearest size it accepts (the
// wrapper's checkSizeConstraint). The view needs a window on screen, so this case runs only
// with a display: PluginBinaryWindowTest runs it on Xvfb.
TEST (PluginBinary, Vst3ViewResizesAtTheRatioWithinTheLimits)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs a display";

    juce::VST3PluginFormat format;
    auto loaded = load (format, juce::File (KESTRANI_VST3_PATH).getFullPathName());
    ASSERT_NE (loaded.instance, nullptr);

    std::unique_ptr<juce::AudioProcessorEditor> view (loaded.instance->createEditorIfNeeded());
    ASSERT_NE (view, nullptr);
    view->addToDesktop (0);
    view->setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_EQ (view->getWidth(), 409);
    EXPECT_EQ (view->getHeight(), 415);

    struct Case { int width, height; };
    for (const auto& asked : { Case { 1000, 700 }, Case { 630, 1200 }, Case { 100, 100 }, Case { 5000, 5000 }, Case { 630, 640 } })
    {
        view->setSize (asked.width, asked.height);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        const auto width = view->getWidth();
        const auto height = view->getHeight();
        SCOPED_TRACE (juce::String (asked.width) + "x" + juce::String (asked.height) + " gave "
                      + juce::String (width) + "x" + juce::String (height));
        EXPECT_NEAR (width, height * 630.0 / 640.0, 1.0);
        EXPECT_GE (width, 315);
        EXPECT_GE (height, 320);
        EXPECT_LE (width, 1890);
        EXPECT_LE (height, 1920);
    }

    loaded.instance->editorBeingDeleted (view.get());
    view.reset();
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const KestraniTest::ScopedPresetRoot root;
    presetRoot = &root;
    const ScopedEmptyHome home;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
