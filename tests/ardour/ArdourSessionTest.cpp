// Both plug-in formats in a real DAW: Debian's Ardour 7, headless (ardour7-lua, dummy backend at
// 64-frame buffers). session.lua records a stereo track, exports it dry, inserts Kestrani, sets
// a few parameters (decimator bypassed, a resonant low-pass whose cutoff follows slot A's free
// LFO), exports, saves; then reopens the session and exports again. The renders must be finite,
// not the dry track, the same after reopening, and move with the LFO.

#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr int rate = 48000;
const juce::String floatPresetId = "6b1d3c52-8f6e-4a57-9e1e-4b7a2c0d9f11"; // the one session.lua names

struct ArdourRun
{
    int exitCode = -1;
    juce::String output;
};

ArdourRun run (const juce::StringArray& command)
{
    juce::ChildProcess process;
    ArdourRun result;
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return result;
    result.output = process.readAllProcessOutput();
    if (! process.waitForProcessToFinish (300000))
        process.kill();
    result.exitCode = (int) process.getExitCode();
    return result;
}

/** True when session.lua ran to its end: it prints "ok" last. A process ended by a signal
    reports exit code 0 through juce::ChildProcess, so the last line is what counts. */
bool finished (const ArdourRun& result)
{
    return result.exitCode == 0 && result.output.trimEnd().endsWith ("\nok");
}

/** Ardour 7.3 itself aborts now and then on its way out of an export (a heap error in its
    export channels or its LV2 worker, found as often with no plug-in on the track), after the
    files are written, more often on a loaded machine. Such a run is repeated after a pause, up
    to five times; a failure the script reports ("kestrani-ardour: ...") is not. */
bool abortedByArdour (const ArdourRun& result)
{
    return ! finished (result) && ! result.output.contains ("kestrani-ardour:");
}

bool onPath (const juce::String& program)
{
    return run ({ "/bin/sh", "-c", "command -v " + program }).exitCode == 0;
}

juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));
    return largest;
}

/** The RMS of channel 0 in 20 ms windows. */
std::vector<double> windowLevels (const juce::AudioBuffer<float>& audio)
{
    std::vector<double> levels;
    const int window = rate / 50;
    for (int start = 0; start + window <= audio.getNumSamples(); start += window)
        levels.push_back (audio.getRMSLevel (0, start, window));
    return levels;
}

class ArdourSession : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        if (! onPath ("ardour7-lua"))
            GTEST_SKIP() << "Debian's ardour is not installed (scripts/install-deps.sh installs it)";

        root = juce::File::createTempFile ("kestrani-ardour");
        home = root.getChildFile ("home");
        session = root.getChildFile ("session");
        ASSERT_TRUE (home.getChildFile (".config/ardour7/export").createDirectory());

        // Ardour's own export formats are integer WAV; this preset names its 32-bit float one.
        const auto preset = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ExportPreset id=\"" + floatPresetId
                            + "\" name=\"Float WAV\">\n"
                              "  <ExportFormat id=\"20b4ab09-6452-4cb3-bd66-b921cdbd2942\"/>\n"
                              "  <ExportFilename>\n"
                              "    <Folder relative=\"1\" path=\"export\"/>\n"
                              "    <Field name=\"label\" enabled=\"1\"/>\n"
                              "  </ExportFilename>\n"
                              "</ExportPreset>\n";
        ASSERT_TRUE (home.getChildFile (".config/ardour7/export/kestrani-float.preset").replaceWithText (preset, false, false, "\n"));
    }

    void TearDown() override { root.deleteRecursively(); }

    /** The command with the environment the script and Ardour read: Ardour's configuration and
        caches in a folder of the test's, and only the built bundles on its plug-in paths. */
    juce::StringArray withEnvironment (const juce::StringArray& command, const juce::String& mode) const
    {
        juce::StringArray full { "/usr/bin/env",
                                 "HOME=" + home.getFullPathName(),
                                 "XDG_CONFIG_HOME=" + home.getChildFile (".config").getFullPathName(),
                                 "XDG_CACHE_HOME=" + home.getChildFile (".cache").getFullPathName(),
                                 "LV2_PATH=" + juce::File (KESTRANI_LV2_FOLDER).getFullPathName(),
                                 "VST3_PATH=" + juce::File (KESTRANI_VST3_PATH).getParentDirectory().getFullPathName(),
                                 "LD_LIBRARY_PATH=" KESTRANI_ARDOUR_LIBRARY_DIR,
                                 "KESTRANI_ARDOUR_MODE=" + mode,
                                 "KESTRANI_ARDOUR_FORMAT=" + juce::String (GetParam()),
                                 "KESTRANI_ARDOUR_DIR=" + session.getFullPathName(),
                                 "KESTRANI_ARDOUR_LV2_URI=" KESTRANI_LV2_URI };
        full.addArray (command);
        return full;
    }

    juce::File root, home, session;
};
} // namespace

TEST_P (ArdourSession, RendersRestoresExactlyAndTheLfoMovesAt64FrameBuffers)
{
    // Ardour lists a VST3 only once its own scanner has seen the bundle.
    if (juce::String (GetParam()) == "VST3")
    {
        const auto scanner = juce::File (KESTRANI_ARDOUR_LIBRARY_DIR).getChildFile ("ardour-vst3-scanner");
        ASSERT_TRUE (scanner.existsAsFile()) << scanner.getFullPathName();
        const auto scan = run (withEnvironment ({ scanner.getFullPathName(), "-f", juce::File (KESTRANI_VST3_PATH).getFullPathName() }, "scan"));
        ASSERT_EQ (scan.exitCode, 0) << scan.output;
    }

    for (const char* mode : { "create", "reopen" })
    {
        ArdourRun result;
        for (int attempt = 1; attempt <= 5; ++attempt)
        {
            if (attempt > 1)
                juce::Thread::sleep (1000);
            if (juce::String (mode) == "create")
                session.deleteRecursively();

            result = run (withEnvironment ({ "ardour7-lua", KESTRANI_ARDOUR_SCRIPT }, mode));
            if (! abortedByArdour (result))
                break;
            std::printf ("Ardour aborted in %s (attempt %d):\n%s\n", mode, attempt, result.output.getLastCharacters (300).toRawUTF8());
        }
        ASSERT_TRUE (finished (result)) << mode << "\n" << result.output;
    }

    const auto dry = readWav (session.getChildFile ("dry/export.wav"));
    const auto first = readWav (session.getChildFile ("first/export.wav"));
    const auto second = readWav (session.getChildFile ("second/export.wav"));
    for (const auto* render : { &dry, &first, &second })
    {
        ASSERT_EQ (render->getNumChannels(), 2);
        ASSERT_EQ (render->getNumSamples(), 2 * rate);
        EXPECT_TRUE (KestraniTest::allFinite (*render));
    }

    EXPECT_GT (dry.getRMSLevel (0, 0, dry.getNumSamples()), 0.01f) << "the recorded track is not silent";
    EXPECT_GT (largestDifference (first, dry), 0.05f) << "the plug-in changed the track";
    EXPECT_EQ (largestDifference (second, first), 0.0f) << "the reopened session renders the same";

    // Noise through a low-pass whose cutoff the LFO sweeps: its level rises and falls by far
    // more than the noise's own window-to-window spread (dry, about 10 %).
    const auto levels = windowLevels (first);
    const auto [low, high] = std::minmax_element (levels.begin(), levels.end());
    EXPECT_GT (*high / *low, 2.0) << "the LFO moves the cutoff";

    const auto dryLevels = windowLevels (dry);
    const auto [dryLow, dryHigh] = std::minmax_element (dryLevels.begin(), dryLevels.end());
    EXPECT_LT (*dryHigh / *dryLow, 1.5);
}

INSTANTIATE_TEST_SUITE_P (Formats, ArdourSession, ::testing::Values ("LV2", "VST3"),
                          [] (const ::testing::TestParamInfo<const char*>& format) { return std::string (format.param); });
