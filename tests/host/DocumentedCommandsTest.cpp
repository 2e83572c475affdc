// The commands a new user copies from the README and the demo script, run as they stand: the
// README's shell blocks that call the command-line host are taken from README.md itself, so the
// test follows the README when it changes.

#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace
{
// The repository root as the build defines it. README.md, tests/ and scripts/ are looked up from
// here, so the tests do not depend on the directory they are started in.
const juce::File sourceDir { KESTRANI_SOURCE_DIR };

struct ShellRun
{
    // Stays -1 if the shell could not be started, so a check for 0 also catches a script that
    // never ran.
    int exitCode = -1;
    juce::String output;
};

/** Runs a shell script in the folder, with HOME there too, so that the machine's preset
    folders are left alone. */
ShellRun runScript (const juce::File& folder, const juce::String& script)
{
    const auto file = folder.getChildFile ("commands.sh");
    // The line ending is given because JUCE writes "\r\n" by default, and a shell would take the
    // carriage return as part of the last word on each line.
    file.replaceWithText (script, false, false, "\n");

    // The cd makes the README's relative paths resolve inside the folder. XDG_CONFIG_HOME is
    // emptied because a value inherited from the caller could lead away from the new HOME. With -e
    // the script stops at its first failing command, so the exit code speaks for the whole block
    // and not just its last line.
    const auto command = "cd '" + folder.getFullPathName() + "' && HOME='" + folder.getChildFile ("home").getFullPathName()
                         + "' XDG_CONFIG_HOME= exec /bin/sh -e commands.sh";
    juce::ChildProcess process;
    ShellRun run;
    if (! process.start (juce::StringArray { "/bin/sh", "-c", command },
                         juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;

    // Reading comes before waiting: it goes on until the output ends, and a child with a full pipe
    // would otherwise hang with nobody emptying it. The exit code is only asked for after the
    // wait.
    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (120000);
    run.exitCode = (int) process.getExitCode();
    return run;
}

/** The README's fenced shell blocks that call the command-line host, in order. */
juce::StringArray hostBlocksOfReadme()
{
    juce::StringArray lines;
    lines.addLines (sourceDir.getChildFile ("README.md").loadFileAsString());

    juce::StringArray blocks;
    juce::String block;
    bool inBlock = false;

    for (const auto& line : lines)
    {
        // Lines are trimmed, so an indented fence counts too. Only an exact sh fence opens a
        // block; the closing fence of a block in another language is ignored because inBlock is
        // false by then. A block that is never closed is dropped.
        if (! inBlock && line.trim() == "```sh")
        {
            inBlock = true;
            block.clear();
        }
        else if (inBlock && line.trim() == "```")
        {
            inBlock = false;
            if (block.contains ("build/bin/kestrani-host"))
                blocks.add (block);
        }
        else if (inBlock)
        {
            block << line << "\n";
        }
    }

    return blocks;
}

// Picks the word after each --out or --state-out. Backslashes count as separators, so continued
// lines need no joining. A quoted name stays one word and keeps its quotes, which the caller
// strips: `--out a.wav --state-out "b c.state"` gives a.wav and "b c.state" with its quotes.
juce::StringArray outputFilesOf (const juce::String& block)
{
    juce::StringArray words;
    words.addTokens (block, " \t\n\\", "\"");

    juce::StringArray files;
    for (int i = 0; i + 1 < words.size(); ++i)
        if (words[i] == "--out" || words[i] == "--state-out")
            files.add (words[i + 1]);
    return files;
}

// An unreadable file leaves these defaults, with finite still true, so a caller must also check
// the length or the peak to know that something was measured.
struct Levels
{
    int samples = 0;
    float peak = 0.0f;
    double largestDcOffset = 0.0;
    bool finite = true;
};

Levels measure (const juce::File& wavFile)
{
    Levels levels;
    juce::WavAudioFormat wav;
    // The reader takes over the released stream, and the true has the stream deleted if the file
    // cannot be opened as WAV.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (wavFile.createInputStream().release(), true));
    if (reader == nullptr)
        return levels;

    const int length = (int) reader->lengthInSamples;
    juce::AudioBuffer<float> audio ((int) reader->numChannels, length);
    reader->read (&audio, 0, length, 0, true, true);
    levels.samples = length;

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        double sum = 0.0;
        for (int i = 0; i < length; ++i)
        {
            const float x = audio.getSample (channel, i);
            // The flag is needed beside the peak: std::max keeps its first argument when the
            // second is NaN, so a NaN sample would leave no trace in the peak.
            levels.finite = levels.finite && std::isfinite (x);
            levels.peak = std::max (levels.peak, std::abs (x));
            sum += x;
        }
        // The offset is the mean of one channel, and the worst channel counts. jmax keeps an empty
        // file from dividing by zero.
        levels.largestDcOffset = std::max (levels.largestDcOffset, std::abs (sum / juce::jmax (1, length)));
    }
    return levels;
}

class DocumentedCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // createTempFile only picks an unused name; the folder itself appears with the first
        // createDirectory, which makes missing parents as well.
        folder = juce::File::createTempFile ("kestrani-documented");
        folder.getChildFile ("build/bin").createDirectory();
        folder.getChildFile ("home").createDirectory();
        // The README's paths are those of the repository's root after a build in build/.
        ASSERT_TRUE (juce::File (KESTRANI_HOST_PATH).createSymbolicLink (folder.getChildFile ("build/bin/kestrani-host"), true));
        ASSERT_TRUE (sourceDir.getChildFile ("tests").createSymbolicLink (folder.getChildFile ("tests"), true));
    }

    // deleteRecursively does not follow symbolic links by default, so the links to the host and to
    // tests/ go while their targets stay.
    void TearDown() override { folder.deleteRecursively(); }

    juce::File folder;
};
} // namespace

TEST_F (DocumentedCommandsTest, EveryHostCommandOfTheReadmeRunsAsItStands)
{
    const auto blocks = hostBlocksOfReadme();
    // Without this, a README whose fences no longer match would leave the loop empty and the test
    // would pass with nothing run.
    ASSERT_GE (blocks.size(), 2) << "the README shows the host's examples and its preset examples";

    for (const auto& block : blocks)
    {
        // The blocks share one folder and run in README order, so a later block can use files an
        // earlier one wrote.
        const auto run = runScript (folder, block);
        EXPECT_EQ (run.exitCode, 0) << block << "\n" << run.output;
        EXPECT_FALSE (run.output.contains ("error")) << block << "\n" << run.output;

        // getSize is 0 for a missing file as well as an empty one, so one check covers both.
        for (const auto& file : outputFilesOf (block))
            EXPECT_GT (folder.getChildFile (file.unquoted()).getSize(), 0) << file << " was not written by\n" << block;
    }

    // A render through the README's preset is not the dry signal.
    const auto choir = folder.getChildFile ("choir.wav");
    if (choir.existsAsFile())
    {
        const auto levels = measure (choir);
        EXPECT_TRUE (levels.finite);
        EXPECT_GT (levels.peak, 0.01f);
    }
}

TEST_F (DocumentedCommandsTest, TheDemoIsFiniteBelowMinusOneDecibelAndFreeOfDc)
{
    const auto script = sourceDir.getChildFile ("scripts/demo-render.sh").getFullPathName();
    // The script is named by its absolute path, but the host and demo.wav are relative to the
    // temporary folder, where runScript changes to first.
    const auto run = runScript (folder, "bash '" + script + "' build/bin/kestrani-host demo.wav\n");
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto levels = measure (folder.getChildFile ("demo.wav"));
    // 176400 samples, four seconds at 44100 Hz.
    EXPECT_EQ (levels.samples, 4 * 44100);
    EXPECT_TRUE (levels.finite);
    EXPECT_LT (levels.peak, juce::Decibels::decibelsToGain (-1.0f));
    EXPECT_GT (levels.peak, juce::Decibels::decibelsToGain (-12.0f)) << "loud enough to be heard";
    EXPECT_LT (levels.largestDcOffset, 0.001);

    // The host's summary line tells the same peak.
    const auto line = run.output.fromFirstOccurrenceOf ("Peak ", false, false).upToFirstOccurrenceOf (" dBFS", false, false);
    // "Peak -3.00 dBFS" would leave "-3.00". The text is empty if no "Peak " was printed, and
    // getDoubleValue would then read it as 0.
    ASSERT_TRUE (line.isNotEmpty()) << run.output;
    EXPECT_NEAR (line.getDoubleValue(), juce::Decibels::gainToDecibels (levels.peak), 0.01);
}
