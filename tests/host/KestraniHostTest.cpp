/*
 * Runs the command-line host through runHost with lists of arguments and judges it by its exit
 * code, its output and the files it leaves behind. Each test works in a temporary folder of its
 * own: it writes any input there, passes absolute paths to the host and reads the results back.
 * The tests cover rendering from generated signals and from files, a round trip of the saved
 * state, refused invocations and the parameter list. The list is also compared with a
 * TemplateProcessor created inside the test, so that the printed scaling law and the real one
 * cannot drift apart.
 */
#include <gtest/gtest.h>

#include "processor/TemplateProcessor.h"
#include "support/HostRunner.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace
{
using KestraniTest::runHost;

// The folder is new for each test, which matters where a test expects that no output file exists.
class KestraniHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // createTempFile only chooses a free name, so the folder still has to be created.
        folder = juce::File::createTempFile ("kestrani-host-test");
        folder.createDirectory();
    }

    void TearDown() override { folder.deleteRecursively(); }

    // Absolute, so the host finds the file whatever its working directory is.
    juce::String path (const juce::String& name) const { return folder.getChildFile (name).getFullPathName(); }

    // The returned reader owns the stream. It is null if the file is not readable as WAV, so
    // callers assert on it before use.
    std::unique_ptr<juce::AudioFormatReader> readWav (const char* name) const
    {
        juce::WavAudioFormat wav;
        return std::unique_ptr<juce::AudioFormatReader> (
            wav.createReaderFor (folder.getChildFile (name).createInputStream().release(), true));
    }

    // Writes the same sine to each channel, 0.05 radians per sample, which is about 764 Hz at
    // 96000 Hz. The ASSERT macros return from the function they stand in, which must therefore
    // return void.
    void writeWav (const char* name, int channels, int length, double rate) const
    {
        juce::AudioBuffer<float> audio (channels, length);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
                audio.setSample (c, i, 0.3f * (float) std::sin (0.05 * i));

        juce::WavAudioFormat wav;
        auto stream = folder.getChildFile (name).createOutputStream();
        ASSERT_NE (stream, nullptr) << name;
       #if JUCE_MAJOR_VERSION >= 8
        // The JUCE 8 call takes a reference to a pointer to the base class, so the file stream has
        // to be moved into one first; the older call below takes a raw pointer.
        std::unique_ptr<juce::OutputStream> output (std::move (stream));
        auto writer = wav.createWriterFor (output, juce::AudioFormatWriterOptions{}.withSampleRate (rate).withNumChannels (channels).withBitsPerSample (24));
       #else
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.release(), rate, (unsigned) channels, 24, {}, 0));
       #endif
        ASSERT_NE (writer, nullptr) << name;
        // The WAV header is completed when the writer is destroyed at the end of this function, so
        // the file is ready once writeWav has returned.
        writer->writeFromAudioSampleBuffer (audio, 0, length);
    }

    juce::File folder;
};
} // namespace

TEST_F (KestraniHostTest, RendersAGeneratedSignalThroughTheWholeChain)
{
    const auto run = runHost ({ "--signal", "sine:220", "--seconds", "0.5", "--rate", "48000", "--block", "128",
                                "--set", "DECIMATOR=0.4", "--set", "FILTER_MODE=HP", "--set", "FILTER_CUTOFF=0.1",
                                "--set", "MSTR_SOFTCLIP=On",
                                "--bpm", "140", "--playing", "--ppq", "8", "--out", path ("out.wav") });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    auto reader = readWav ("out.wav");
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->sampleRate, 48000.0);
    // 0.5 s at 48000 Hz. That is 187.5 blocks of 128, so the length also shows that the host
    // neither drops the last half block (23936) nor pads it (24064).
    EXPECT_EQ (reader->lengthInSamples, 24000);
    // Floating-point samples can exceed 1, so the upper bound on the peak below tests the render
    // and not the limit of the file format.
    EXPECT_TRUE (reader->usesFloatingPointData);

    juce::AudioBuffer<float> audio (2, 24000);
    reader->read (&audio, 0, 24000, 0, true, true);
    float peak = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 24000; ++i)
        {
            // Checked before the peak, because std::max would pass over a NaN and leave the old
            // peak standing.
            ASSERT_TRUE (std::isfinite (audio.getSample (c, i)));
            peak = std::max (peak, std::abs (audio.getSample (c, i)));
        }
    EXPECT_GT (peak, 0.01f);
    EXPECT_LE (peak, 52.0f);
}

TEST_F (KestraniHostTest, ReadsInputFilesAndASidechainAtTheFilesRate)
{
    // A mono input and a shorter stereo sidechain: the output must be as long as the input, 9600
    // samples, not 4000. No --rate is given, so the 96000 Hz expected below can only come from the
    // files.
    writeWav ("in.wav", 1, 9600, 96000.0);
    writeWav ("sc.wav", 2, 4000, 96000.0);

    const auto run = runHost ({ "--in", path ("in.wav"), "--sidechain", path ("sc.wav"), "--playing",
                                "--set", "MOD_SOURCEA=EF", "--set", "SDCHNA=Sidechain", "--out", path ("out.wav") });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    auto reader = readWav ("out.wav");
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->sampleRate, 96000.0);
    EXPECT_EQ (reader->lengthInSamples, 9600);
}

TEST_F (KestraniHostTest, SavedStateGoesOutAndComesBackIn)
{
    // Two parameters are set here, one a choice and one a number. The second run sets nothing and
    // renders noise instead of silence, so equal blobs also show that the rendered audio does not
    // find its way into the state.
    ASSERT_EQ (runHost ({ "--signal", "silence", "--seconds", "0.1", "--set", "FORMANT_MODE=IE", "--set", "MSTR_PAN=-0.25",
                          "--state-out", path ("first.state") }).exitCode, 0);

    // Restoring and saving again, with nothing set, gives back the same blob.
    ASSERT_EQ (runHost ({ "--signal", "noise", "--seconds", "0.1", "--state-in", path ("first.state"),
                          "--state-out", path ("second.state") }).exitCode, 0);

    juce::MemoryBlock first, second;
    ASSERT_TRUE (folder.getChildFile ("first.state").loadFileAsData (first));
    ASSERT_TRUE (folder.getChildFile ("second.state").loadFileAsData (second));
    EXPECT_EQ (first, second);
    // Keeps the length below positive: the text starts after 8 bytes and ends before the last one,
    // so a blob of 100 bytes holds 91 bytes of text.
    ASSERT_GT (first.getSize(), 9u);
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (first.getData()) + 8, (int) first.getSize() - 9);
    // The closing quote is left out of the search, so "4" and "4.0" both match.
    EXPECT_TRUE (text.contains ("id=\"FORMANT_MODE\" value=\"4")) << text;
}

TEST_F (KestraniHostTest, BadInvocationsFailWithOneLineAndWriteNothing)
{
    // The junk files exist but have the wrong content, while the missing ones are never created,
    // so that failing to open and failing to parse are both tried.
    folder.getChildFile ("junk.wav").replaceWithText ("not audio");
    folder.getChildFile ("junk.state").replaceWithText ("not a state");

    // The empty list at the end stands for a call that names no input at all.
    const std::vector<juce::StringArray> cases {
        { "--signal", "sine:440", "--set", "NOT_A_PARAMETER=1" },
        { "--signal", "sine:440", "--set", "MSTR_PAN=1.5" },
        { "--signal", "sine:440", "--set", "FILTER_MODE=Bandpass" },
        { "--signal", "sine:440", "--set", "MSTR_MIX=loud" },
        { "--signal", "triangle:440" },
        { "--signal", "sine:440", "--block", "0" },
        { "--signal", "sine:440", "--frobnicate" },
        { "--in", "missing.wav" },
        { "--in", "junk.wav" },
        { "--signal", "noise", "--sidechain", "missing.wav" },
        { "--signal", "noise", "--state-in", "junk.state" },
        { "--signal", "noise", "--state-in", "missing.state" },
        {},
    };

    // Taken by value, because the list is const and the loop rewrites and extends the arguments.
    for (auto arguments : cases)
    {
        // Recorded before the names become full paths, so a failure shows the short form from the
        // table.
        SCOPED_TRACE (arguments.joinIntoString (" "));
        for (auto& argument : arguments)
            if (argument.endsWith (".wav") || argument.endsWith (".state"))
                argument = path (argument);
        // Both outputs are requested in each case; otherwise their absence below would prove
        // nothing.
        arguments.addArray ({ "--out", path ("out.wav"), "--state-out", path ("out.state") });

        const auto run = runHost (arguments);
        EXPECT_NE (run.exitCode, 0);
        EXPECT_TRUE (run.output.startsWith ("kestrani-host: error: ")) << run.output;
        // trimEnd removes the final newline, so any newline still found means a second line.
        EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << run.output;
        EXPECT_FALSE (folder.getChildFile ("out.wav").exists());
        EXPECT_FALSE (folder.getChildFile ("out.state").exists());
    }
}

TEST_F (KestraniHostTest, ListsAllParameters)
{
    const auto run = runHost ({ "--list-parameters" });
    ASSERT_EQ (run.exitCode, 0);
    const auto lines = juce::StringArray::fromLines (run.output.trimEnd());
    EXPECT_EQ (lines.size(), 62);
    // An index past the end of a StringArray gives an empty string, so a list that is too short
    // fails these checks without crashing the test.
    EXPECT_TRUE (lines[0].startsWith ("MOD_SOURCEA\tModulation Source\tchoice ADSR|LFO|EF"));
    EXPECT_TRUE (lines[61].startsWith ("MSTR_PAN\tMaster Pan\tfloat -1..1"));

    // Only DECIMATOR has a skewed range; its line says so, and the law it gives is the one the
    // plug-in's parameter applies to a host's normalised value.
    TemplateProcessor processor;
    const auto* decimator = dynamic_cast<juce::RangedAudioParameter*> (processor.valueTreeState.getParameter ("DECIMATOR"));
    ASSERT_NE (decimator, nullptr);

    for (const auto& line : lines)
    {
        // The tab belongs to the match: without it, longer IDs such as
        // DECIMATOR_MODULATION_AMOUNT_A would be taken for DECIMATOR.
        if (! line.startsWith ("DECIMATOR\t"))
        {
            EXPECT_FALSE (line.contains ("skew")) << line;
            continue;
        }

        ASSERT_TRUE (line.contains ("float 0..1 skewed 5 (normalised = value ^ ")) << line;
        // getDoubleValue stops at the first character that is not part of a number, so the rest of
        // the line does no harm.
        const auto exponent = line.fromFirstOccurrenceOf ("value ^ ", false, false).getDoubleValue();
        // Values strictly between 0 and 1, because 0 and 1 map to themselves under any positive
        // exponent and would not tell two laws apart.
        for (const float value : { 0.1f, 0.5f, 0.9f })
            EXPECT_NEAR (std::pow (value, exponent), decimator->convertTo0to1 (value), 1.0e-6) << line;
    }
}
