#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

using KestraniTest::ProcessorHarness;

/*
    Renders a table of settings through the whole processor and compares each render, bit for
    bit, with the hash committed in tests/fixtures/reference-renders.txt. The hashes belong to
    one build of the engine (one JUCE, one machine architecture), named on the file's first line;
    a build that differs from it skips the comparison rather than fail on rounding that the code
    does not own. A failure prints the line to put in the file when a change of sound is meant.
*/
namespace
{
struct Setting
{
    const char* id;
    float value;
};

/** A parameter change made just before block `block` is processed. */
struct Change
{
    int block;
    const char* id;
    float value;
};

struct RenderCase
{
    const char* name;
    std::vector<Setting> settings;
    std::vector<Change> changes = {};
    double rate = 44100.0;
    int blockSize = 512;
    bool sidechain = false;
    bool playing = false;
};

constexpr int numBlocks = 48;

const std::vector<Setting> allSections {
    { "DECIMATOR", 0.35f }, { "DECIMATOR_BITREDUX", 0.6f }, { "DECIMATOR_BITREDUX_CRUNCH", 0.4f },
    { "DECIMATOR_DITHER", 0.3f }, { "DECIMATOR_JITTER", 0.4f },
    { "DECIMATOR_MODULATION_AMOUNT_A", 0.5f }, { "DECIMATOR_MODULATION_AMOUNT_B", -0.3f },
    { "FORMANT_BYPASS", 0.0f }, { "FORMANT_MORPH", 0.3f }, { "FORMANT_RESONANCE", 0.6f },
    { "FORMANT_MODULATION_AMOUNT_A", 0.4f }, { "FORMANT_MODULATION_AMOUNT_B", 0.6f },
    { "FILTER_CUTOFF", 0.5f }, { "FILTER_RESONANCE", 0.4f },
    { "FILTER_CUTOFF_AMOUNT_A", -0.5f }, { "FILTER_CUTOFF_AMOUNT_B", 0.4f },
    // Slot A: a free-running saw; slot B: the envelope follower.
    { "LFO_TEMPOA", 0.0f }, { "LFO_RATEA", 0.6f }, { "LFO_WAVEA", 2.0f },
    { "MOD_SOURCEB", 2.0f }, { "GAINB", 0.3f }, { "RISEB", 0.2f }, { "FALLB", 0.4f },
};

std::vector<Setting> with (std::vector<Setting> base, const std::vector<Setting>& more)
{
    base.insert (base.end(), more.begin(), more.end());
    return base;
}

std::vector<RenderCase> renderCases()
{
    std::vector<RenderCase> cases {
        { "defaults", {} },
        // Hold mode "Aliased" and vowel pair "AE", the defaults.
        { "all-sections", allSections },
        { "hold-swamped", with (allSections, { { "DECIMATOR_MODE", 1.0f } }) },
        { "hold-soup", with (allSections, { { "DECIMATOR_MODE", 2.0f } }) },
        { "dc-off-crunch", with (allSections, { { "DECIMATOR_DC", 0.0f }, { "DECIMATOR_BITREDUX_CRUNCH", 1.0f } }) },
        { "soft-clip", with (allSections, { { "MSTR_SOFTCLIP", 1.0f }, { "MSTR_SOFTCLIP_SLDR", 0.7f }, { "MSTR_IN", 0.9f } }) },
        { "master-stages", with (allSections, { { "MSTR_MIX", 0.55f }, { "MSTR_PAN", -0.6f }, { "MSTR_OUT", 0.85f },
                                                { "FILTER_MODE", 1.0f } }) },
        { "adsr-and-tempo-lfo",
          with (allSections, { { "MOD_SOURCEA", 0.0f }, { "MOD_ADSR_THRESHA", 0.6f }, { "MOD_ADSR_ATTACKA", 0.1f },
                               { "MOD_SOURCEB", 1.0f }, { "LFO_TEMPOB", 1.0f }, { "LFO_TRIPLEB", 1.0f },
                               { "LFO_WAVEB", 6.0f } }),
          {}, 44100.0, 512, false, true },
        { "sidechain-detectors",
          with (allSections, { { "MOD_SOURCEA", 2.0f }, { "SDCHNA", 1.0f }, { "MOD_SOURCEB", 0.0f },
                               { "MOD_ADSR_SCB", 1.0f }, { "MOD_ADSR_THRESHB", 0.8f } }),
          {}, 44100.0, 512, true, true },
        { "bypass-switches", allSections,
          { { 6, "DECIMATOR_BYPASS", 1.0f }, { 9, "DECIMATOR_BYPASS", 0.0f }, { 14, "FILTER_BYPASS", 1.0f },
            { 18, "FORMANT_BYPASS", 1.0f }, { 20, "FORMANT_BYPASS", 0.0f }, { 24, "BYPASS", 1.0f },
            { 26, "BYPASS", 0.0f }, { 30, "FILTER_BYPASS", 0.0f }, { 34, "MSTR_MIX", 0.3f } } },
        { "rate-96k-odd-block", allSections, {}, 96000.0, 333 },
        { "rate-22k-short-block", with (allSections, { { "DECIMATOR", 0.1f } }), {}, 22050.0, 64 },
    };

    const char* vowelPairs[] = { "vowels-OA", "vowels-EO", "vowels-AYA", "vowels-IE" };
    for (int pair = 1; pair < 5; ++pair)
        cases.push_back ({ vowelPairs[pair - 1], with (allSections, { { "FORMANT_MODE", (float) pair } }) });

    return cases;
}

/** A voice-like test signal: a swelling two-tone chord with a little hash noise; the sidechain
    channels carry a pulse train. */
float testSignal (double rate, int channel, int64_t index)
{
    const double t = (double) index / rate;
    const double twoPi = 6.283185307179586;

    if (channel >= 2)
        return (index / 2048) % 3 == 0 ? 0.7f : 0.02f;

    auto bits = (uint32_t) (index * 2654435761u + (uint32_t) channel * 40503u);
    bits ^= bits >> 13;
    bits *= 0x5bd1e995u;
    const double noise = (double) (bits >> 8) / 16777216.0 - 0.5;

    const double swell = 0.5 + 0.5 * std::sin (twoPi * 1.7 * t);
    const double tone = 0.5 * std::sin (twoPi * 220.0 * t + channel) + 0.25 * std::sin (twoPi * 331.0 * t);
    return (float) (swell * tone + 0.04 * noise);
}

uint64_t hashRender (const juce::AudioBuffer<float>& buffer)
{
    uint64_t hash = 14695981039346656037ull;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            uint32_t bits;
            const float sample = buffer.getSample (channel, i);
            std::memcpy (&bits, &sample, sizeof (bits));
            for (int byte = 0; byte < 4; ++byte)
            {
                hash ^= (bits >> (8 * byte)) & 0xffu;
                hash *= 1099511628211ull;
            }
        }
    return hash;
}

juce::AudioBuffer<float> render (const RenderCase& c)
{
    ProcessorHarness harness (c.rate, c.blockSize, c.sidechain);
    for (const auto& setting : c.settings)
        harness.set (setting.id, setting.value);
    harness.prepare (c.rate, c.blockSize);

    harness.playHead.bpm = 126.0;
    harness.playHead.ppq = 0.0;
    harness.playHead.playing = c.playing;

    // The two generators the engine seeds at random, fixed so that a render repeats.
    auto& decimator = harness.processor->effectChain.decimatorSection;
    decimator.ditherNoise.noiseRandom.setSeed (101);
    decimator.sampleAndHold.jitterRandom.setSeed (202);

    const auto generator = [&c] (int channel, int64_t index) { return testSignal (c.rate, channel, index); };
    juce::AudioBuffer<float> output (2, numBlocks * c.blockSize);

    for (int block = 0; block < numBlocks; ++block)
    {
        for (const auto& change : c.changes)
            if (change.block == block)
                harness.set (change.id, change.value);

        const auto rendered = harness.render (1, c.blockSize, generator);
        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, block * c.blockSize, rendered, channel, 0, c.blockSize);
    }

    return output;
}

/** The build the committed hashes come from. */
juce::String buildSignature()
{
   #if defined(__x86_64__) || defined(_M_X64)
    const juce::String architecture = "x86_64";
   #elif defined(__aarch64__) || defined(_M_ARM64)
    const juce::String architecture = "arm64";
   #else
    const juce::String architecture = "other";
   #endif
    return "juce-" + juce::String (JUCE_MAJOR_VERSION) + "." + juce::String (JUCE_MINOR_VERSION) + "."
           + juce::String (JUCE_BUILDNUMBER) + " " + architecture;
}

struct Fixture
{
    juce::String signature;
    std::map<juce::String, juce::String> hashes;
};

Fixture readFixture()
{
    const juce::File file (juce::String (KESTRANI_SOURCE_DIR) + "/tests/fixtures/reference-renders.txt");
    juce::StringArray lines;
    file.readLines (lines);

    Fixture fixture;
    for (const auto& line : lines)
    {
        if (line.startsWith ("build "))
            fixture.signature = line.fromFirstOccurrenceOf ("build ", false, false).trim();
        else if (line.isNotEmpty() && ! line.startsWith ("#"))
            fixture.hashes[line.upToFirstOccurrenceOf (" ", false, false)] = line.fromLastOccurrenceOf (" ", false, false);
    }
    return fixture;
}
} // namespace

TEST (ReferenceRender, RendersRepeatBitForBit)
{
    // The comparison below means something only if a render depends on nothing but its case.
    const auto cases = renderCases();
    for (const auto* name : { "all-sections", "sidechain-detectors" })
    {
        const auto& c = *std::find_if (cases.begin(), cases.end(), [name] (const RenderCase& r) { return juce::String (r.name) == name; });
        EXPECT_EQ (hashRender (render (c)), hashRender (render (c))) << name;
    }
}

TEST (ReferenceRender, RendersMatchTheCommittedHashes)
{
    const auto fixture = readFixture();
    ASSERT_TRUE (fixture.signature.isNotEmpty()) << "tests/fixtures/reference-renders.txt is missing or has no build line";

    if (fixture.signature != buildSignature())
        GTEST_SKIP() << "hashes are for " << fixture.signature << ", this build is " << buildSignature();

    for (const auto& c : renderCases())
    {
        const auto output = render (c);
        ASSERT_TRUE (KestraniTest::allFinite (output)) << c.name;
        ASSERT_GT (KestraniTest::peak (output), 0.01f) << c.name << ": a reference render must carry signal";

        const auto hash = juce::String::toHexString ((juce::int64) hashRender (output)).paddedLeft ('0', 16);
        const auto found = fixture.hashes.find (c.name);
        if (found == fixture.hashes.end())
            ADD_FAILURE() << "no hash for this case; the line is:\n" << c.name << " " << hash;
        else
            EXPECT_EQ (found->second, hash) << "the render changed; if meant, the line is:\n" << c.name << " " << hash;
    }
}
