// The whole chain rendered over a table of settings, rates and block sizes, each render hashed
// bit for bit and compared with tests/fixtures/bit-exact-renders.txt. Any change to the engine's
// arithmetic, however small, shows up here; a change meant to alter the sound must rewrite the
// fixtures on purpose (KESTRANI_WRITE_BIT_EXACT_RENDERS=1 when running this test).
//
// Each render moves parameters part-way through (bypasses toggled and back, the cutoff and the
// morph swept), so crossfades, smoother ramps and a section's return from bypass are covered,
// and both random generators of the decimator are seeded so the noise and jitter repeat.

#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>

namespace
{
using namespace KestraniTest;

const char* const fixturePath = KESTRANI_SOURCE_DIR "/tests/fixtures/bit-exact-renders.txt";

using Settings = std::vector<std::pair<const char*, float>>;

struct Profile
{
    std::string name;
    Settings settings;
    /** With the sidechain bus enabled and fed a signal of its own. */
    bool sidechain = false;
};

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

Settings with (Settings base, const Settings& changes)
{
    for (const auto& change : changes)
        base.push_back (change);
    return base;
}

std::vector<Profile> profiles()
{
    std::vector<Profile> result;
    result.push_back ({ "defaults", {} });
    result.push_back ({ "defaults-formant-on", { { "FORMANT_BYPASS", 0.0f } } });
    result.push_back ({ "defaults-no-dc", { { "DECIMATOR_DC", 0.0f } } });
    result.push_back ({ "defaults-crunch-hot-input", { { "DECIMATOR_BITREDUX_CRUNCH", 0.5f }, { "MSTR_IN", 1.0f } } });

    for (int hold = 0; hold < 3; ++hold)
        for (int vowel = 0; vowel < 5; ++vowel)
            result.push_back ({ "everything-hold" + std::to_string (hold) + "-vowel" + std::to_string (vowel),
                                everythingOn (hold, vowel) });

    const auto all = everythingOn (0, 0);
    result.push_back ({ "everything-adsr-square-highpass",
                        with (all, { { "MOD_SOURCEA", 0.0f }, { "MOD_ADSR_THRESHA", 0.4f }, { "LFO_WAVEB", 1.0f },
                                     { "MOD_SOURCEB", 1.0f }, { "FILTER_MODE", 1.0f } }) });
    result.push_back ({ "everything-no-crunch-no-dc-no-dither",
                        with (all, { { "DECIMATOR_BITREDUX_CRUNCH", 0.0f }, { "DECIMATOR_DC", 0.0f },
                                     { "DECIMATOR_DITHER", 0.0f } }) });
    result.push_back ({ "everything-hot-clipper-locked-lfo",
                        with (all, { { "MSTR_SOFTCLIP_SLDR", 1.0f }, { "MSTR_IN", 1.0f }, { "LFO_TEMPOA", 1.0f },
                                     { "LFO_WAVEA", 4.0f }, { "DECIMATOR_BITREDUX", 1.0f } }) });
    result.push_back ({ "everything-clipper-off-bypassed",
                        with (all, { { "MSTR_SOFTCLIP", 0.0f }, { "BYPASS", 1.0f } }) });
    result.push_back ({ "all-sections-bypassed",
                        { { "DECIMATOR_BYPASS", 1.0f }, { "FILTER_BYPASS", 1.0f } } });

    // Every generator of both slots measuring the sidechain: slot A's envelope, slot B's follower.
    const Settings sidechainChoices { { "MOD_SOURCEA", 0.0f }, { "MOD_ADSR_SCA", 1.0f }, { "MOD_ADSR_SCB", 1.0f },
                                      { "SDCHNA", 1.0f }, { "SDCHNB", 1.0f }, { "MOD_ADSR_THRESHA", 0.3f } };
    result.push_back ({ "everything-sidechain-choices", with (all, sidechainChoices) });
    result.push_back ({ "everything-sidechain-bus", with (all, sidechainChoices), true });
    result.push_back ({ "everything-input-choices-sidechain-bus", with (all, { { "MOD_SOURCEA", 0.0f } }), true });
    return result;
}

/** Changes made at a third of the render, and taken back at two thirds. */
const Settings midRenderChanges {
    { "DECIMATOR_BYPASS", 1.0f }, { "FORMANT_BYPASS", 1.0f }, { "FILTER_BYPASS", 1.0f },
    { "FILTER_CUTOFF", 0.3f }, { "FORMANT_MORPH", 0.9f }, { "DECIMATOR", 0.2f }, { "MSTR_MIX", 0.5f },
};

uint64_t hashSamples (const juce::AudioBuffer<float>& buffer)
{
    uint64_t hash = 14695981039346656037ull;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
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
    }

    return hash;
}

uint64_t renderHash (const Profile& profile, double rate, int blockSize)
{
    ProcessorHarness harness (rate, blockSize, profile.sidechain);
    auto& decimator = harness.processor->effectChain.decimatorSection;
    decimator.ditherNoise.noiseRandom.setSeed (7);
    decimator.sampleAndHold.jitterRandom.setSeed (11);

    // What each setting was before the mid-render change, to take it back.
    Settings restore;
    for (const auto& [id, value] : midRenderChanges)
        restore.emplace_back (id, harness.get (id));

    for (const auto& [id, value] : profile.settings)
    {
        harness.set (id, value);
        for (auto& entry : restore)
            if (std::strcmp (entry.first, id) == 0)
                entry.second = value;
    }

    std::mt19937 random (3);
    std::normal_distribution<float> noise (0.0f, 0.25f);
    const int length = (int) (rate * 0.6);
    const int channels = profile.sidechain ? 4 : 2;
    juce::AudioBuffer<float> input (channels, length);
    for (int channel = 0; channel < channels; ++channel)
    {
        // The sidechain pair: bursts, so its level rises and falls.
        const float burst = channel < 2 ? 1.0f : 0.0f;
        for (int i = 0; i < length; ++i)
            input.setSample (channel, i, noise (random) * (burst + (float) ((i / 3000) % 2))
                                             + 0.5f * std::sin ((float) i * (0.011f + 0.004f * (float) channel)));
    }

    const int numBlocks = length / blockSize;
    juce::AudioBuffer<float> output (2, numBlocks * blockSize);
    juce::AudioBuffer<float> block (channels, blockSize);

    for (int b = 0; b < numBlocks; ++b)
    {
        if (b == numBlocks / 3)
            for (const auto& [id, value] : midRenderChanges)
                harness.set (id, value);
        if (b == 2 * numBlocks / 3)
            for (const auto& [id, value] : restore)
                harness.set (id, value);

        for (int channel = 0; channel < channels; ++channel)
            block.copyFrom (channel, 0, input, channel, b * blockSize, blockSize);

        // The transport stops for a stretch in the middle: the detector block turns back into the
        // main block, and the LFO restarts its cycle in every block.
        harness.playHead.bpm = 120.0;
        harness.playHead.ppq = (double) (b * blockSize) / rate * 2.0;
        harness.playHead.playing = b < numBlocks / 2 || b > 3 * numBlocks / 5;
        harness.process (block);

        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, b * blockSize, block, channel, 0, blockSize);
    }

    return hashSamples (output);
}

std::string caseName (const Profile& profile, double rate, int blockSize)
{
    return profile.name + "@" + std::to_string ((int) rate) + "/" + std::to_string (blockSize);
}

std::string framework()
{
    return "juce " + std::to_string (JUCE_MAJOR_VERSION) + "." + std::to_string (JUCE_MINOR_VERSION);
}

TEST (BitExactRender, EveryRenderMatchesItsFixtureBitForBit)
{
    std::map<std::string, uint64_t> computed;

    for (const auto& profile : profiles())
        for (const double rate : { 44100.0, 48000.0, 96000.0 })
            for (const int blockSize : { 32, 512 })
                computed[caseName (profile, rate, blockSize)] = renderHash (profile, rate, blockSize);

    if (std::getenv ("KESTRANI_WRITE_BIT_EXACT_RENDERS") != nullptr)
    {
        std::ofstream out (fixturePath);
        out << framework() << "\n";
        for (const auto& [name, hash] : computed)
            out << name << " " << std::hex << hash << std::dec << "\n";
        GTEST_SKIP() << "wrote " << computed.size() << " fixtures to " << fixturePath;
    }

    std::ifstream in (fixturePath);
    ASSERT_TRUE (in.good()) << fixturePath;

    std::string header;
    std::getline (in, header);

    // Another JUCE may round its filters and mixers differently; the fixtures hold for the one
    // they were made with.
    if (header != framework())
        GTEST_SKIP() << "fixtures made with " << header << ", this build uses " << framework();

    std::map<std::string, uint64_t> expected;
    std::string name;
    std::string hex;
    while (in >> name >> hex)
        expected[name] = std::stoull (hex, nullptr, 16);

    EXPECT_EQ (expected.size(), computed.size());

    for (const auto& [caseKey, hash] : computed)
    {
        const auto found = expected.find (caseKey);
        ASSERT_NE (found, expected.end()) << caseKey << " has no fixture";
        EXPECT_EQ (found->second, hash) << caseKey;
    }
}
} // namespace
