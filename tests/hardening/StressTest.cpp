// A hostile host: odd sample rates, block lengths from 0 to beyond what was announced,
// re-preparation mid-stream, the sidechain switched on and off, every parameter thrown about
// every block, play heads that lie or vanish, and input that no sane source produces. Whatever
// comes in, what goes out must be finite and within the final clip, and a NaN or infinity on the
// way in must not leave any part of the chain poisoned.
//
// The fixed seeds run first; one more session runs with a fresh seed, printed so that a failure
// can be replayed with KESTRANI_STRESS_SEED=<seed>.

#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>

namespace
{
using namespace KestraniTest;

// Both the hostile sessions and the recovery test hold their output to this magnitude, through
// findBadSample; a sample of exactly 52 still passes.
constexpr float outputLimit = 52.0f;
// Sizes the session's working buffer and also bounds each block length and announced maximum
// drawn. A longer draw would make fill write past the end of the buffer.
constexpr int maximumHostBlock = 4096;

// Sessions draw a kind as a random number modulo count, so count must stay last and the values
// must run on from 0 without gaps. A kind added before it is drawn at once and needs its own case
// in describe and in fill.
enum class Input
{
    silence,
    denormals,
    fullScaleNoise,
    hugeValues,
    singleNaN,
    singleInfinity,
    sine,
    count
};

const char* describe (Input input)
{
    switch (input)
    {
        case Input::silence:        return "silence";
        case Input::denormals:      return "denormals";
        case Input::fullScaleNoise: return "full-scale noise";
        case Input::hugeValues:     return "+-1e6";
        case Input::singleNaN:      return "one NaN";
        case Input::singleInfinity: return "one infinity";
        case Input::sine:           return "sine";
        case Input::count:          break;
    }
    return "?";
}

// Drawn modulo count in the same way as Input. Apart from noPosition and stopped, each state
// leaves the fake play head marked as playing, so a missing or zero tempo is met with the
// transport running.
enum class Head
{
    absent,
    noPosition,
    stopped,
    playing,
    jumpingBack,
    noTempo,
    zeroTempo,
    count
};

const char* describe (Head head)
{
    switch (head)
    {
        case Head::absent:      return "no play head";
        case Head::noPosition:  return "no position";
        case Head::stopped:     return "stopped";
        case Head::playing:     return "playing";
        case Head::jumpingBack: return "jumping back";
        case Head::noTempo:     return "no tempo";
        case Head::zeroTempo:   return "tempo 0";
        case Head::count:       break;
    }
    return "?";
}

// One draw in three is any rate in the range, which is rarely a whole number; the others come from
// the table.
double pickSampleRate (std::mt19937& random)
{
    static const double common[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
    if (random() % 3 == 0)
        return std::uniform_real_distribution<double> (22050.0, 192000.0) (random);
    return common[random() % std::size (common)];
}

// An announced maximum of 0 can come only from the table, since the uniform draw starts at 1.
int pickMaximumBlock (std::mt19937& random)
{
    static const int common[] = { 0, 1, 16, 32, 64, 128, 256, 441, 512, 1024, 2048, 4096 };
    if (random() % 4 == 0)
        return std::uniform_int_distribution<int> (1, maximumHostBlock) (random);
    return common[random() % std::size (common)];
}

/** Fills channels [first, first + count) of the block with one kind of input. */
void fill (juce::AudioBuffer<float>& buffer, int first, int count, int length, Input input, std::mt19937& random, int64_t& clock)
{
    std::uniform_real_distribution<float> symmetric (-1.0f, 1.0f);

    for (int channel = first; channel < first + count; ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);

        for (int i = 0; i < length; ++i)
        {
            switch (input)
            {
                case Input::silence:        samples[i] = 0.0f; break;
                // Alternates in sign and grows from 1 to 1000 times the smallest denormal, then
                // starts again: sample 0 is +1 times, sample 1 is -2 times, sample 999 is -1000
                // times. Even the largest stays below the normal float range.
                case Input::denormals:      samples[i] = (i & 1 ? -1.0f : 1.0f) * std::numeric_limits<float>::denorm_min() * (float) (1 + (i % 1000)); break;
                // Only the sign of the draw counts, so each sample is exactly -1 or +1.
                case Input::fullScaleNoise: samples[i] = symmetric (random) < 0.0f ? -1.0f : 1.0f; break;
                case Input::hugeValues:     samples[i] = (random() & 1) ? 1.0e6f : -1.0e6f; break;
                // The phase comes from the clock and not from the start of the block. Channels
                // filled in one call get the same sine.
                case Input::sine:           samples[i] = 0.8f * std::sin ((float) (clock + i) * 0.031f); break;
                case Input::singleNaN:
                case Input::singleInfinity: samples[i] = 0.5f * symmetric (random); break;
                case Input::count:          break;
            }
        }
    }

    // The bad sample goes in after the noise has been written, or the loop would overwrite it. An
    // empty block gets none, and the length and count tests also keep the modulo below from
    // dividing by zero.
    if ((input == Input::singleNaN || input == Input::singleInfinity) && length > 0 && count > 0)
    {
        const int channel = first + (int) (random() % (unsigned) count);
        const int index = (int) (random() % (unsigned) length);
        const float bad = input == Input::singleNaN ? std::numeric_limits<float>::quiet_NaN()
                                                    : ((random() & 1) ? 1.0f : -1.0f) * std::numeric_limits<float>::infinity();
        buffer.setSample (channel, index, bad);
    }

    // Moves on once per call, not once per block: with the sidechain on, a block of 100 samples
    // advances it by 200.
    clock += length;
}

/** Empty when every sample of the two main channels is finite and within the clip, else where it is not. */
juce::String findBadSample (const juce::AudioBuffer<float>& buffer, int length)
{
    // Only channels 0 and 1 are checked. The view may also carry the sidechain in channels 2 and
    // 3, where fill may itself have put a NaN or values of 1e6.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length; ++i)
        {
            const float x = buffer.getSample (channel, i);
            // The finite test is needed besides the limit: any comparison with NaN is false, so a
            // NaN would pass the limit alone.
            if (! std::isfinite (x) || std::abs (x) > outputLimit)
                return "sample " + juce::String (i) + " of channel " + juce::String (channel) + " is " + juce::String (x);
        }
    return {};
}

// Changes input bus 1 and hands the other buses back as they were. The session calls this before
// harness.prepare, so that the preparation meets the new layout.
void setSidechain (TemplateProcessor& processor, bool enabled)
{
    auto layout = processor.getBusesLayout();
    layout.inputBuses.getReference (1) = enabled ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::disabled();
    processor.setBusesLayout (layout);
}

/** One session of a hostile host: `blocks` blocks, every choice drawn from `seed`. */
void runHostileSession (uint32_t seed, int blocks)
{
    // This one generator feeds every choice, so adding, removing or reordering a draw changes the
    // rest of the session, and seeds noted earlier no longer replay the same failure. The standard
    // distributions may also give other values with another standard library.
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);

    double rate = pickSampleRate (random);
    int maximum = pickMaximumBlock (random);
    bool sidechain = random() % 2 == 0;

    ProcessorHarness harness (rate, maximum, sidechain);
    auto& processor = *harness.processor;

    // Main input lies in channels 0 and 1, sidechain in 2 and 3, allocated once at the greatest
    // length for the whole session.
    juce::AudioBuffer<float> buffer (4, maximumHostBlock);
    juce::MidiBuffer midi;
    int64_t clock = 0;
    double ppq = 0.0;

    for (int block = 0; block < blocks; ++block)
    {
        // Now and then the host re-initialises: a new rate and maximum, perhaps a new layout.
        if (random() % 50 == 0)
        {
            rate = pickSampleRate (random);
            maximum = pickMaximumBlock (random);
            if (random() % 2 == 0)
            {
                // The local flag must follow the processor's layout, because it decides below
                // whether the block is handed over with four channels or two.
                sidechain = ! sidechain;
                setSidechain (processor, sidechain);
            }
            harness.prepare (rate, maximum);
        }

        // Every parameter, every block: random, or at an end of its range.
        for (auto* parameter : processor.getParameters())
        {
            // Values are normalised: 0 and 1 pick the lower end, 2 and 3 the upper end, and 4 to 9
            // a random point, so each end comes up about one time in five.
            const auto pick = random() % 10;
            parameter->setValueNotifyingHost (pick < 2 ? 0.0f : (pick < 4 ? 1.0f : unit (random)));
        }

        // The play head.
        const auto head = (Head) (random() % (unsigned) Head::count);
        auto& fake = harness.playHead;
        fake.hasPosition = head != Head::noPosition;
        fake.playing = head != Head::stopped && head != Head::noPosition;
        // An empty optional means no tempo at all, which differs from a tempo of 0. Otherwise the
        // tempo lies between 40 and 300; a draw of 0.5 gives 170.
        fake.bpm = head == Head::noTempo ? std::optional<double>() : std::optional<double> (head == Head::zeroTempo ? 0.0 : 40.0 + 260.0 * unit (random));
        // The position moves without regard to tempo, block length or whether the head is stopped.
        // It may turn negative: from 0, a jump back with a draw of 0.25 lands on -4.
        ppq = head == Head::jumpingBack ? ppq - 16.0 * unit (random) : ppq + 0.5 * unit (random);
        fake.ppq = ppq;
        processor.setPlayHead (head == Head::absent ? nullptr : &fake);

        // The block: mostly within the announced maximum, sometimes far beyond it.
        int length = 0;
        // One block in six is empty, one is drawn up to 4096 whatever was announced, and four keep
        // to the maximum. With a maximum of 0, only case 1 can yield samples.
        switch (random() % 6)
        {
            case 0:  length = 0; break;
            case 1:  length = std::uniform_int_distribution<int> (0, maximumHostBlock) (random); break;
            default: length = std::uniform_int_distribution<int> (0, juce::jmax (0, maximum)) (random); break;
        }

        const auto input = (Input) (random() % (unsigned) Input::count);
        const auto sidechainInput = (Input) (random() % (unsigned) Input::count);
        const int channels = sidechain ? 4 : 2;
        fill (buffer, 0, 2, length, input, random, clock);
        if (sidechain)
            fill (buffer, 2, 2, length, sidechainInput, random, clock);

        // Refers to the buffer's own memory without copying, so processBlock overwrites the input
        // and findBadSample then reads the output from the same place.
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), channels, length);
        processor.processBlock (view, midi);

        const auto bad = findBadSample (view, length);
        // A failed assertion returns from this function only: the session stops at its first bad
        // block, while FixedSeeds still goes on to its next seed.
        ASSERT_TRUE (bad.isEmpty()) << "seed " << seed << ", block " << block << ": " << bad
                                    << " (" << length << " samples, prepared " << rate << " Hz / " << maximum
                                    << ", input " << describe (input) << ", sidechain "
                                    << (sidechain ? describe (sidechainInput) : "off") << ", " << describe (head) << ")";
    }
}

// Base 0 lets the variable hold decimal or 0x hexadecimal, while a leading 0 means octal. Text
// that is no number gives seed 0.
uint32_t freshSeed()
{
    if (const char* given = std::getenv ("KESTRANI_STRESS_SEED"))
        return (uint32_t) std::strtoul (given, nullptr, 0);

    return (uint32_t) std::chrono::steady_clock::now().time_since_epoch().count() ^ std::random_device{}();
}

TEST (HostileHost, FixedSeeds)
{
    for (const uint32_t seed : { 1u, 2u, 3u, 0x4b455354u })
        runHostileSession (seed, 3000);
}

TEST (HostileHost, FreshSeed)
{
    const auto seed = freshSeed();
    std::cout << "hostile host seed " << seed << " (replay with KESTRANI_STRESS_SEED=" << seed << ")\n";
    // Runs 2000 blocks against the 3000 of a fixed seed, so replaying a fixed seed through the
    // variable reaches only blocks 0 to 1999.
    runHostileSession (seed, 2000);
}

//==============================================================================
// Recovery: two identical processors get the same input, except that one of them sees a single
// NaN or infinity. A few blocks later both must sound alike again: nothing in the chain may stay
// poisoned, silenced or stuck.

struct Setting
{
    // Holds bare pointers, as do the ids in values, so the text must outlive the setting; string
    // literals do.
    const char* name;
    std::vector<std::pair<const char*, float>> values;
};

std::vector<Setting> recoverySettings()
{
    const std::vector<std::pair<const char*, float>> slotsModulating {
        { "MOD_SOURCEA", 1.0f }, { "LFO_RATEA", 0.5f }, { "LFO_TEMPOA", 0.0f },
        { "MOD_SOURCEB", 2.0f }, { "RISEB", 0.1f }, { "FALLB", 0.3f },
    };

    // Takes its list by value and appends the shared modulation values. They are set last, so they
    // would win over an entry with the same id. The defaults entry bypasses this and sets nothing.
    auto with = [&] (std::vector<std::pair<const char*, float>> values)
    {
        values.insert (values.end(), slotsModulating.begin(), slotsModulating.end());
        return values;
    };

    return {
        { "defaults", {} },
        { "decimator", with ({ { "DECIMATOR", 0.5f }, { "DECIMATOR_BITREDUX", 0.4f }, { "DECIMATOR_BITREDUX_CRUNCH", 0.3f },
                               { "DECIMATOR_DITHER", 0.2f }, { "DECIMATOR_JITTER", 0.3f }, { "DECIMATOR_SATURATOR", 0.5f },
                               { "DECIMATOR_MODULATION_AMOUNT_A", 0.4f }, { "FILTER_BYPASS", 1.0f } }) },
        { "formant", with ({ { "FORMANT_BYPASS", 0.0f }, { "FORMANT_MORPH", 0.4f }, { "FORMANT_RESONANCE", 0.7f },
                             { "FORMANT_MODULATION_AMOUNT_B", 0.5f }, { "DECIMATOR_BYPASS", 1.0f }, { "FILTER_BYPASS", 1.0f } }) },
        { "filter", with ({ { "FILTER_CUTOFF", 0.5f }, { "FILTER_RESONANCE", 0.9f }, { "FILTER_CUTOFF_AMOUNT_A", 0.3f },
                            { "DECIMATOR_BYPASS", 1.0f } }) },
        { "filter high-pass", with ({ { "FILTER_CUTOFF", 0.3f }, { "FILTER_RESONANCE", 1.0f }, { "FILTER_MODE", 1.0f },
                                      { "DECIMATOR_BYPASS", 1.0f } }) },
        { "everything", with ({ { "DECIMATOR", 0.6f }, { "DECIMATOR_BITREDUX", 0.3f }, { "FORMANT_BYPASS", 0.0f },
                                { "FORMANT_MORPH", 0.5f }, { "FILTER_CUTOFF", 0.6f }, { "FILTER_RESONANCE", 0.6f },
                                { "MSTR_SOFTCLIP", 1.0f }, { "MSTR_SOFTCLIP_SLDR", 0.3f },
                                { "DECIMATOR_MODULATION_AMOUNT_A", 0.3f }, { "FORMANT_MODULATION_AMOUNT_B", 0.3f },
                                { "FILTER_CUTOFF_AMOUNT_A", 0.3f } }) },
    };
}

TEST (HostileHost, RecoversFromNonFiniteInput)
{
    constexpr int blockSize = 256;
    constexpr int poisonedBlock = 12;
    constexpr int recoveryBlocks = 16;
    // The bad sample falls in block 12, comparison starts at block 28 after 16 blocks (4096
    // samples, about 85 ms at 48 kHz), and the last 8 blocks, 28 to 35, are compared.
    constexpr int totalBlocks = poisonedBlock + recoveryBlocks + 8;

    const float poisons[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity() };

    for (const auto& setting : recoverySettings())
        for (const float poison : poisons)
        {
            SCOPED_TRACE (juce::String (setting.name) + ", input " + juce::String (poison));

            // New instances for each pair of setting and poison, so that nothing left by one run
            // can reach the next.
            ProcessorHarness clean (48000.0, blockSize), poisoned (48000.0, blockSize);
            for (auto* harness : { &clean, &poisoned })
            {
                for (const auto& [id, value] : setting.values)
                    harness->set (id, value);
                harness->playHead.playing = true;
                harness->playHead.bpm = 120.0;

                // The decimator's jitter and dither come from randomly seeded generators: give
                // both instances the same draws, so that only the bad sample tells them apart.
                auto& decimator = harness->processor->effectChain.decimatorSection;
                decimator.sampleAndHold.jitterRandom.setSeed (31);
                decimator.ditherNoise.noiseRandom.setSeed (32);
            }

            std::mt19937 random (7);
            std::normal_distribution<float> noise (0.0f, 0.25f);
            juce::AudioBuffer<float> a (2, blockSize), b (2, blockSize);

            for (int block = 0; block < totalBlocks; ++block)
            {
                for (int i = 0; i < blockSize; ++i)
                    for (int channel = 0; channel < 2; ++channel)
                    {
                        // Drawn once and written to both buffers; a separate draw for each would
                        // make the two outputs differ without any bad sample.
                        const float x = noise (random) + 0.5f * std::sin ((float) (block * blockSize + i) * 0.02f);
                        a.setSample (channel, i, x);
                        b.setSample (channel, i, x);
                    }

                if (block == poisonedBlock)
                    b.setSample (1, 100, poison);

                // At 120 beats per minute two beats pass each second, hence the factor 2, which
                // must change along with the tempo above. Block 12 starts at 3072 / 48000 * 2 =
                // 0.128.
                for (auto* harness : { &clean, &poisoned })
                    harness->playHead.ppq = block * blockSize / 48000.0 * 2.0;

                clean.process (a);
                poisoned.process (b);

                // Checked in every block, the poisoned one included: recovery time is granted for
                // the level, never for finite output.
                const auto bad = findBadSample (b, blockSize);
                ASSERT_TRUE (bad.isEmpty()) << "block " << block << ": " << bad;

                if (block >= poisonedBlock + recoveryBlocks)
                    for (int channel = 0; channel < 2; ++channel)
                    {
                        // Compares levels over a block, not single samples, so small shifts in
                        // timing are tolerated. A clean level of 0.4 accepts 0.2999 to 0.5001; the
                        // fixed 1e-4 leaves some room when the clean output is silent.
                        const double expected = rms (a, channel), actual = rms (b, channel);
                        EXPECT_NEAR (actual, expected, 0.25 * expected + 1.0e-4)
                            << "block " << block << ", channel " << channel << ": still off "
                            << (block - poisonedBlock) << " blocks after the bad sample";
                    }
            }
        }
}
} // namespace
