#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using KestraniTest::ProcessorHarness;

/*
    Renders a table of cases through the whole processor and compares each render, bit for bit,
    with the hash committed in tests/fixtures/reference-renders.txt. The hashes come from the
    engine as it was before its speed work, so any change to its arithmetic, however small,
    shows up here. They belong to one build (one JUCE, one machine architecture), named on the
    file's build line; a build that differs from it skips the comparison rather than fail on
    rounding that the code does not own. An "alike" line names another build found to give the
    same bits, and its "unlike" lines the cases where it does not: that build compares every
    other case, and fails when an unlike case comes to match (the line is then stale). A change
    meant to alter the sound rewrites the file on purpose (keeping those lines):
    KESTRANI_WRITE_REFERENCE_RENDERS=1 when running this test.

    Two procedures render the cases, and each keeps its own input, seeds and length, since the
    committed hashes depend on them:
    - chord: a swelling two-tone chord with hash noise, the settings made before preparing,
      48 blocks, parameters moved at given blocks, a steady transport;
    - sweep: Gaussian noise in bursts over sines, parameters moved part-way through (bypasses
      toggled and back, the cutoff and the morph swept) so that crossfades, smoother ramps and a
      section's return from bypass are covered, and a transport that stops for a stretch.
*/
namespace
{
const char* const fixturePath = KESTRANI_SOURCE_DIR "/tests/fixtures/reference-renders.txt";

struct Setting
{
    const char* id;
    float value;
};

using Settings = std::vector<Setting>;

/** A parameter change made just before block `block` is processed. */
struct Change
{
    int block;
    const char* id;
    float value;
};

enum class Procedure
{
    chord,
    sweep
};

struct RenderCase
{
    std::string name;
    Procedure procedure;
    Settings settings;
    double rate = 44100.0;
    int blockSize = 512;
    /** With the sidechain bus enabled and fed a signal of its own. */
    bool sidechain = false;
    /** Chord only: the moves at given blocks and the transport's state. */
    std::vector<Change> changes = {};
    bool playing = false;
};

Settings with (Settings base, const Settings& more)
{
    base.insert (base.end(), more.begin(), more.end());
    return base;
}

//==============================================================================
const Settings allSections {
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

void addChordCases (std::vector<RenderCase>& cases)
{
    const auto chord = [&cases] (const char* name, Settings settings, std::vector<Change> changes = {},
                                 double rate = 44100.0, int blockSize = 512, bool sidechain = false, bool playing = false)
    {
        cases.push_back ({ std::string ("chord/") + name, Procedure::chord, std::move (settings), rate, blockSize,
                           sidechain, std::move (changes), playing });
    };

    chord ("defaults", {});
    // Hold mode "Aliased" and vowel pair "AE", the defaults.
    chord ("all-sections", allSections);
    chord ("hold-swamped", with (allSections, { { "DECIMATOR_MODE", 1.0f } }));
    chord ("hold-soup", with (allSections, { { "DECIMATOR_MODE", 2.0f } }));
    chord ("dc-off-crunch", with (allSections, { { "DECIMATOR_DC", 0.0f }, { "DECIMATOR_BITREDUX_CRUNCH", 1.0f } }));
    chord ("soft-clip", with (allSections, { { "MSTR_SOFTCLIP", 1.0f }, { "MSTR_SOFTCLIP_SLDR", 0.7f }, { "MSTR_IN", 0.9f } }));
    chord ("master-stages", with (allSections, { { "MSTR_MIX", 0.55f }, { "MSTR_PAN", -0.6f }, { "MSTR_OUT", 0.85f },
                                                 { "FILTER_MODE", 1.0f } }));
    chord ("adsr-and-tempo-lfo",
           with (allSections, { { "MOD_SOURCEA", 0.0f }, { "MOD_ADSR_THRESHA", 0.6f }, { "MOD_ADSR_ATTACKA", 0.1f },
                                { "MOD_SOURCEB", 1.0f }, { "LFO_TEMPOB", 1.0f }, { "LFO_TRIPLEB", 1.0f },
                                { "LFO_WAVEB", 6.0f } }),
           {}, 44100.0, 512, false, true);
    chord ("sidechain-detectors",
           with (allSections, { { "MOD_SOURCEA", 2.0f }, { "SDCHNA", 1.0f }, { "MOD_SOURCEB", 0.0f },
                                { "MOD_ADSR_SCB", 1.0f }, { "MOD_ADSR_THRESHB", 0.8f } }),
           {}, 44100.0, 512, true, true);
    chord ("bypass-switches", allSections,
           { { 6, "DECIMATOR_BYPASS", 1.0f }, { 9, "DECIMATOR_BYPASS", 0.0f }, { 14, "FILTER_BYPASS", 1.0f },
             { 18, "FORMANT_BYPASS", 1.0f }, { 20, "FORMANT_BYPASS", 0.0f }, { 24, "BYPASS", 1.0f },
             { 26, "BYPASS", 0.0f }, { 30, "FILTER_BYPASS", 0.0f }, { 34, "MSTR_MIX", 0.3f } });
    chord ("rate-96k-odd-block", allSections, {}, 96000.0, 333);
    chord ("rate-22k-short-block", with (allSections, { { "DECIMATOR", 0.1f } }), {}, 22050.0, 64);

    const char* vowelPairs[] = { "vowels-OA", "vowels-EO", "vowels-AYA", "vowels-IE" };
    for (int pair = 1; pair < 5; ++pair)
        chord (vowelPairs[pair - 1], with (allSections, { { "FORMANT_MODE", (float) pair } }));
}

//==============================================================================
/** The benchmark's everything-on profile: every section on, both slots modulating every
    section, the soft clipper driven. */
Settings everythingOn (int holdMode, int vowelPair)
{
    return {
        { "MOD_SOURCEA", 1.0f }, { "LFO_TEMPOA", 0.0f }, { "LFO_RATEA", 0.55f }, { "LFO_WAVEA", 2.0f },
        { "MOD_SOURCEB", 2.0f }, { "RISEB", 0.1f }, { "FALLB", 0.3f },
        { "DECIMATOR_BYPASS", 0.0f }, { "DECIMATOR", 0.6f }, { "DECIMATOR_JITTER", 0.3f }, { "DECIMATOR_DITHER", 0.2f },
        { "DECIMATOR_SATURATOR", 0.4f }, { "DECIMATOR_BITREDUX", 0.45f }, { "DECIMATOR_BITREDUX_CRUNCH", 0.3f },
        { "DECIMATOR_DC", 1.0f }, { "DECIMATOR_MODE", (float) holdMode },
        { "DECIMATOR_MODULATION_AMOUNT_A", 0.3f }, { "DECIMATOR_MODULATION_AMOUNT_B", -0.2f },
        { "FORMANT_BYPASS", 0.0f }, { "FORMANT_MORPH", 0.5f }, { "FORMANT_RESONANCE", 0.5f },
        { "FORMANT_MODE", (float) vowelPair },
        { "FORMANT_MODULATION_AMOUNT_A", 0.4f }, { "FORMANT_MODULATION_AMOUNT_B", 0.3f },
        { "FILTER_BYPASS", 0.0f }, { "FILTER_CUTOFF", 0.7f }, { "FILTER_RESONANCE", 0.4f },
        { "FILTER_CUTOFF_AMOUNT_A", 0.4f }, { "FILTER_CUTOFF_AMOUNT_B", 0.2f },
        { "MSTR_SOFTCLIP", 1.0f }, { "MSTR_SOFTCLIP_SLDR", 0.2f }, { "MSTR_PAN", 0.2f }, { "MSTR_MIX", 0.8f },
        { "MSTR_IN", 0.8f }, { "MSTR_OUT", 0.7f },
    };
}

/** Every sweep setting at every rate and block size below. */
void addSweepCases (std::vector<RenderCase>& cases)
{
    const auto sweep = [&cases] (const std::string& name, const Settings& settings, bool sidechain = false)
    {
        for (const double rate : { 44100.0, 48000.0, 96000.0 })
            for (const int blockSize : { 32, 512 })
                cases.push_back ({ "sweep/" + name + "@" + std::to_string ((int) rate) + "/" + std::to_string (blockSize),
                                   Procedure::sweep, settings, rate, blockSize, sidechain });
    };

    sweep ("defaults", {});
    sweep ("defaults-formant-on", { { "FORMANT_BYPASS", 0.0f } });
    sweep ("defaults-no-dc", { { "DECIMATOR_DC", 0.0f } });
    sweep ("defaults-crunch-hot-input", { { "DECIMATOR_BITREDUX_CRUNCH", 0.5f }, { "MSTR_IN", 1.0f } });

    for (int hold = 0; hold < 3; ++hold)
        for (int vowel = 0; vowel < 5; ++vowel)
            sweep ("everything-hold" + std::to_string (hold) + "-vowel" + std::to_string (vowel), everythingOn (hold, vowel));

    const auto all = everythingOn (0, 0);
    sweep ("everything-adsr-square-highpass",
           with (all, { { "MOD_SOURCEA", 0.0f }, { "MOD_ADSR_THRESHA", 0.4f }, { "LFO_WAVEB", 1.0f },
                        { "MOD_SOURCEB", 1.0f }, { "FILTER_MODE", 1.0f } }));
    sweep ("everything-no-crunch-no-dc-no-dither",
           with (all, { { "DECIMATOR_BITREDUX_CRUNCH", 0.0f }, { "DECIMATOR_DC", 0.0f }, { "DECIMATOR_DITHER", 0.0f } }));
    sweep ("everything-hot-clipper-locked-lfo",
           with (all, { { "MSTR_SOFTCLIP_SLDR", 1.0f }, { "MSTR_IN", 1.0f }, { "LFO_TEMPOA", 1.0f },
                        { "LFO_WAVEA", 4.0f }, { "DECIMATOR_BITREDUX", 1.0f } }));
    sweep ("everything-clipper-off-bypassed", with (all, { { "MSTR_SOFTCLIP", 0.0f }, { "BYPASS", 1.0f } }));
    sweep ("all-sections-bypassed", { { "DECIMATOR_BYPASS", 1.0f }, { "FILTER_BYPASS", 1.0f } });

    // Every generator of both slots measuring the sidechain: slot A's envelope, slot B's follower.
    const Settings sidechainChoices { { "MOD_SOURCEA", 0.0f }, { "MOD_ADSR_SCA", 1.0f }, { "MOD_ADSR_SCB", 1.0f },
                                      { "SDCHNA", 1.0f }, { "SDCHNB", 1.0f }, { "MOD_ADSR_THRESHA", 0.3f } };
    sweep ("everything-sidechain-choices", with (all, sidechainChoices));
    sweep ("everything-sidechain-bus", with (all, sidechainChoices), true);
    sweep ("everything-input-choices-sidechain-bus", with (all, { { "MOD_SOURCEA", 0.0f } }), true);
}

std::vector<RenderCase> renderCases()
{
    std::vector<RenderCase> cases;
    addChordCases (cases);
    addSweepCases (cases);
    return cases;
}

//==============================================================================
/** A voice-like test signal: a swelling two-tone chord with a little hash noise; the sidechain
    channels carry a pulse train. */
float chordSignal (double rate, int channel, int64_t index)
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

juce::AudioBuffer<float> renderChord (const RenderCase& c)
{
    constexpr int numBlocks = 48;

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

    const auto generator = [&c] (int channel, int64_t index) { return chordSignal (c.rate, channel, index); };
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

/** Changes made at a third of a sweep render, and taken back at two thirds. */
const Settings midRenderChanges {
    { "DECIMATOR_BYPASS", 1.0f }, { "FORMANT_BYPASS", 1.0f }, { "FILTER_BYPASS", 1.0f },
    { "FILTER_CUTOFF", 0.3f }, { "FORMANT_MORPH", 0.9f }, { "DECIMATOR", 0.2f }, { "MSTR_MIX", 0.5f },
};

juce::AudioBuffer<float> renderSweep (const RenderCase& c)
{
    ProcessorHarness harness (c.rate, c.blockSize, c.sidechain);
    auto& decimator = harness.processor->effectChain.decimatorSection;
    decimator.ditherNoise.noiseRandom.setSeed (7);
    decimator.sampleAndHold.jitterRandom.setSeed (11);

    // What each setting was before the mid-render change, to take it back.
    Settings restore;
    for (const auto& change : midRenderChanges)
        restore.push_back ({ change.id, harness.get (change.id) });

    for (const auto& setting : c.settings)
    {
        harness.set (setting.id, setting.value);
        for (auto& entry : restore)
            if (std::strcmp (entry.id, setting.id) == 0)
                entry.value = setting.value;
    }

    std::mt19937 random (3);
    std::normal_distribution<float> noise (0.0f, 0.25f);
    const int length = (int) (c.rate * 0.6);
    const int channels = c.sidechain ? 4 : 2;
    juce::AudioBuffer<float> input (channels, length);
    for (int channel = 0; channel < channels; ++channel)
    {
        // The sidechain pair: bursts, so its level rises and falls.
        const float burst = channel < 2 ? 1.0f : 0.0f;
        for (int i = 0; i < length; ++i)
            input.setSample (channel, i, noise (random) * (burst + (float) ((i / 3000) % 2))
                                             + 0.5f * std::sin ((float) i * (0.011f + 0.004f * (float) channel)));
    }

    const int numBlocks = length / c.blockSize;
    juce::AudioBuffer<float> output (2, numBlocks * c.blockSize);
    juce::AudioBuffer<float> block (channels, c.blockSize);

    for (int b = 0; b < numBlocks; ++b)
    {
        if (b == numBlocks / 3)
            for (const auto& change : midRenderChanges)
                harness.set (change.id, change.value);
        if (b == 2 * numBlocks / 3)
            for (const auto& entry : restore)
                harness.set (entry.id, entry.value);

        for (int channel = 0; channel < channels; ++channel)
            block.copyFrom (channel, 0, input, channel, b * c.blockSize, c.blockSize);

        // The transport stops for a stretch in the middle: the detector block turns back into the
        // main block, and the LFO restarts its cycle in every block.
        harness.playHead.bpm = 120.0;
        harness.playHead.ppq = (double) (b * c.blockSize) / c.rate * 2.0;
        harness.playHead.playing = b < numBlocks / 2 || b > 3 * numBlocks / 5;
        harness.process (block);

        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, b * c.blockSize, block, channel, 0, c.blockSize);
    }

    return output;
}

juce::AudioBuffer<float> render (const RenderCase& c)
{
    return c.procedure == Procedure::chord ? renderChord (c) : renderSweep (c);
}

/** FNV-1a over the bytes of every output sample, channel by channel. */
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

std::string hexHash (uint64_t hash)
{
    return juce::String::toHexString ((juce::int64) hash).paddedLeft ('0', 16).toStdString();
}

//==============================================================================
/** The build the committed hashes come from. */
std::string buildSignature()
{
   #if defined(__x86_64__) || defined(_M_X64)
    const std::string architecture = "x86_64";
   #elif defined(__aarch64__) || defined(_M_ARM64)
    const std::string architecture = "arm64";
   #else
    const std::string architecture = "other";
   #endif
    return "juce-" + std::to_string (JUCE_MAJOR_VERSION) + "." + std::to_string (JUCE_MINOR_VERSION) + "."
           + std::to_string (JUCE_BUILDNUMBER) + " " + architecture;
}

struct Fixture
{
    std::string signature;
    std::map<std::string, std::string> hashes;
    std::set<std::string> alike;                               // other builds with the same bits
    std::map<std::string, std::set<std::string>> unlike;       // build -> the cases it renders otherwise
    std::vector<std::string> alikeLines;                       // as written, kept on a rewrite
};

bool startsWith (const std::string& line, const char* prefix)
{
    return line.rfind (prefix, 0) == 0;
}

Fixture readFixture()
{
    Fixture fixture;
    std::ifstream in (fixturePath);
    std::string line;
    while (std::getline (in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;

        const auto space = line.rfind (' ');
        if (startsWith (line, "build "))
        {
            fixture.signature = line.substr (6);
        }
        else if (startsWith (line, "alike "))
        {
            fixture.alike.insert (line.substr (6));
            fixture.alikeLines.push_back (line);
        }
        else if (startsWith (line, "unlike ") && space > 7)
        {
            // "unlike <build> <case>": the build's signature holds a space, the case none.
            fixture.unlike[line.substr (7, space - 7)].insert (line.substr (space + 1));
            fixture.alikeLines.push_back (line);
        }
        else if (space != std::string::npos)
        {
            fixture.hashes[line.substr (0, line.find (' '))] = line.substr (space + 1);
        }
    }
    return fixture;
}

/** One line a case, in the order of their names, after the other builds' lines. */
void writeFixture (const std::map<std::string, std::string>& lines, const std::vector<std::string>& alikeLines)
{
    std::ofstream out (fixturePath);
    out << "# Hashes of the renders of tests/engine/ReferenceRenderTest.cpp, from the build named below.\n"
        << "build " << buildSignature() << "\n";
    for (const auto& line : alikeLines)
        out << line << "\n";
    for (const auto& [name, hash] : lines)
        out << name << " " << hash << "\n";
}

const RenderCase& findCase (const std::vector<RenderCase>& cases, const std::string& name)
{
    for (const auto& c : cases)
        if (c.name == name)
            return c;
    throw std::runtime_error ("no render case " + name);
}
} // namespace

TEST (ReferenceRender, CaseNamesAreUnique)
{
    std::set<std::string> names;
    for (const auto& c : renderCases())
        EXPECT_TRUE (names.insert (c.name).second) << c.name;
}

TEST (ReferenceRender, RendersRepeatBitForBit)
{
    // The comparison below means something only if a render depends on nothing but its case.
    const auto cases = renderCases();
    for (const auto* name : { "chord/all-sections", "chord/sidechain-detectors", "sweep/everything-sidechain-bus@44100/512" })
    {
        const auto& c = findCase (cases, name);
        EXPECT_EQ (hashRender (render (c)), hashRender (render (c))) << name;
    }
}

TEST (ReferenceRender, RendersMatchTheCommittedHashes)
{
    const auto cases = renderCases();

    if (std::getenv ("KESTRANI_WRITE_REFERENCE_RENDERS") != nullptr)
    {
        std::map<std::string, std::string> lines;
        for (const auto& c : cases)
            lines[c.name] = hexHash (hashRender (render (c)));
        writeFixture (lines, readFixture().alikeLines);
        GTEST_SKIP() << "wrote " << lines.size() << " hashes to " << fixturePath;
    }

    const auto fixture = readFixture();
    ASSERT_FALSE (fixture.signature.empty()) << fixturePath << " is missing or has no build line";

    const auto signature = buildSignature();
    const bool ownBuild = fixture.signature == signature;
    if (! ownBuild && fixture.alike.count (signature) == 0)
        GTEST_SKIP() << "hashes are for " << fixture.signature << ", this build is " << signature;

    std::set<std::string> unlike;
    if (const auto listed = fixture.unlike.find (signature); ! ownBuild && listed != fixture.unlike.end())
        unlike = listed->second;
    for (const auto& name : unlike)
        EXPECT_EQ (fixture.hashes.count (name), 1u) << "unlike line for " << name << ", which the file has no hash for";

    std::set<std::string> rendered;
    for (const auto& c : cases)
    {
        const auto output = render (c);
        ASSERT_TRUE (KestraniTest::allFinite (output)) << c.name;
        ASSERT_GT (KestraniTest::peak (output), 0.01f) << c.name << ": a reference render must carry signal";

        const auto hash = hexHash (hashRender (output));
        rendered.insert (c.name);
        const auto found = fixture.hashes.find (c.name);
        if (found == fixture.hashes.end())
            ADD_FAILURE() << "no hash for this case; the line is:\n" << c.name << " " << hash;
        else if (unlike.count (c.name) != 0)
            EXPECT_NE (found->second, hash) << c.name << " now renders as on " << fixture.signature
                                            << ": its unlike line for " << signature << " is stale";
        else
            EXPECT_EQ (found->second, hash) << "the render changed; if meant, the line is:\n" << c.name << " " << hash;
    }

    for (const auto& [name, hash] : fixture.hashes)
        EXPECT_TRUE (rendered.count (name) == 1) << name << " is in the fixture file but no case renders it";
}
