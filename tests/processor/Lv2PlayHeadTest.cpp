// The play head as JUCE 7's LV2 wrapper presents it: a position only in the blocks in which the
// host sent a time:Position event (in practice the first block and transport or tempo changes),
// nothing in all others. Run as LV2, the processor carries the last position on, so the LFOs
// move as they do under a host that reports every block; run in any other format, or under a
// host that never gives a position, a block without a position still reads as "stopped".

#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using KestraniTest::ProcessorHarness;

constexpr double rate = 48000.0;
constexpr int blockSize = 64;
constexpr int numBlocks = 1500; // 2 s
constexpr double bpm = 120.0;
constexpr double startBeat = 4.0;

enum class Reporting
{
    everyBlock,
    firstBlockOnly,
    never
};

std::unique_ptr<ProcessorHarness> makeHarness (juce::AudioProcessor::WrapperType wrapper)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (wrapper);
    auto harness = std::make_unique<ProcessorHarness> (rate, blockSize);
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return harness;
}

struct Run
{
    juce::AudioBuffer<float> audio;
    std::vector<float> lfo; // slot A's LFO output after each block
};

/** A saw through the filter, its cutoff moved by slot A's LFO, while the host plays. */
Run play (juce::AudioProcessor::WrapperType wrapper, Reporting reporting, const std::vector<std::pair<const char*, float>>& lfo)
{
    auto harness = makeHarness (wrapper);
    harness->set ("FILTER_CUTOFF", 0.5f);
    harness->set ("FILTER_RESONANCE", 0.5f);
    harness->set ("FILTER_CUTOFF_AMOUNT_A", 0.8f);
    for (const auto& [id, value] : lfo)
        harness->set (id, value);
    harness->prepare (rate, blockSize);

    auto& head = harness->playHead;
    head.bpm = bpm;
    head.playing = true;

    Run run;
    run.audio.setSize (2, numBlocks * blockSize);
    for (int b = 0; b < numBlocks; ++b)
    {
        head.hasPosition = reporting == Reporting::everyBlock || (reporting == Reporting::firstBlockOnly && b == 0);
        head.ppq = startBeat + (double) (b * blockSize) / rate * bpm / 60.0;

        const auto block = harness->render (1, blockSize, [] (int, int64_t i) { return (float) std::fmod ((double) i / 200.0, 1.0) - 0.5f; });
        for (int channel = 0; channel < 2; ++channel)
            run.audio.copyFrom (channel, b * blockSize, block, channel, 0, blockSize);
        run.lfo.push_back (harness->processor->effectChain.modulationSourceA.lfo.output);
    }
    return run;
}

float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));
    return largest;
}

float spread (const std::vector<float>& values)
{
    const auto [low, high] = std::minmax_element (values.begin(), values.end());
    return *high - *low;
}

struct LfoCase
{
    const char* name;
    std::vector<std::pair<const char*, float>> settings;
};

const std::vector<LfoCase> lfoCases {
    { "free 1.25 Hz", { { "LFO_TEMPOA", 0.0f }, { "LFO_RATEA", 0.5f } } },
    { "locked, one cycle per beat", { { "LFO_TEMPOA", 1.0f }, { "LFO_RATEA", 0.25f } } },
    { "locked triangle, two cycles per beat", { { "LFO_TEMPOA", 1.0f }, { "LFO_RATEA", 0.375f }, { "LFO_WAVEA", 4.0f } } },
};
} // namespace

TEST (Lv2PlayHead, APositionOnTheFirstBlockOnlyMovesTheLfoAsOneOnEveryBlock)
{
    for (const auto& c : lfoCases)
    {
        SCOPED_TRACE (c.name);
        const auto every = play (juce::AudioProcessor::wrapperType_LV2, Reporting::everyBlock, c.settings);
        const auto first = play (juce::AudioProcessor::wrapperType_LV2, Reporting::firstBlockOnly, c.settings);

        EXPECT_GT (spread (every.lfo), 0.9f) << "the LFO sweeps its range while the host plays";
        ASSERT_EQ (first.lfo.size(), every.lfo.size());
        for (size_t b = 0; b < every.lfo.size(); ++b)
            ASSERT_NEAR (first.lfo[b], every.lfo[b], 1.0e-5f) << "block " << b;
        EXPECT_LT (largestDifference (first.audio, every.audio), 1.0e-4f);
    }
}

TEST (Lv2PlayHead, OtherFormatsAndHostsWithoutPositionsStillReadAMissingPositionAsStopped)
{
    for (const auto& c : lfoCases)
    {
        SCOPED_TRACE (c.name);

        // Outside LV2 a block without a position is a stopped transport: the LFO restarts in
        // each block and stands still at the value it reaches after one block.
        const auto vst3 = play (juce::AudioProcessor::wrapperType_VST3, Reporting::firstBlockOnly, c.settings);
        EXPECT_LT (spread ({ vst3.lfo.begin() + 1, vst3.lfo.end() }), 1.0e-6f);

        // An LV2 host that never gives a position is a host without a play head, in any format.
        const auto lv2Never = play (juce::AudioProcessor::wrapperType_LV2, Reporting::never, c.settings);
        const auto vst3Never = play (juce::AudioProcessor::wrapperType_VST3, Reporting::never, c.settings);
        EXPECT_EQ (lv2Never.lfo, vst3Never.lfo);
        EXPECT_EQ (largestDifference (lv2Never.audio, vst3Never.audio), 0.0f);
        EXPECT_LT (spread (lv2Never.lfo), 1.0e-6f);
    }
}

TEST (Lv2PlayHead, APositionThatStopsTheTransportIsCarriedOnToo)
{
    auto harness = makeHarness (juce::AudioProcessor::wrapperType_LV2);
    harness->set ("LFO_TEMPOA", 0.0f);
    harness->set ("LFO_RATEA", 0.5f);
    harness->prepare (rate, blockSize);

    auto& head = harness->playHead;
    head.bpm = bpm;
    head.ppq = startBeat;
    std::vector<float> stopped;

    for (int b = 0; b < 400; ++b)
    {
        // Playing from block 0, stopped by the event of block 200; no position in between.
        head.hasPosition = b == 0 || b == 200;
        head.playing = b < 200;
        harness->render (1, blockSize, [] (int, int64_t) { return 0.0f; });
        if (b > 200)
            stopped.push_back (harness->processor->effectChain.modulationSourceA.lfo.output);
        EXPECT_EQ (harness->processor->playHeadState.isPlaying, b < 200) << "block " << b;
    }

    EXPECT_LT (spread (stopped), 1.0e-6f);
}
