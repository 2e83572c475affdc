/*
 * Runs the whole processor block by block and checks its two modulation slots, A and B. Each slot
 * holds an envelope, an LFO and a follower that run side by side, and reports one of them as its
 * current value. Values travel from a slot's output to the published message values and on to the
 * sections, with a delay that the tests measure. The slot helper picks A or B, renderPlaying feeds
 * a continuous test signal under a playing transport, and its callback samples the state after
 * each block.
 */
#include "engine/ModulationProbe.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KestraniTest;

namespace
{
constexpr double rate = 44100.0;
constexpr int blockSize = 256;

// Returns the live slot, not a snapshot, so values to be compared later have to be copied out
// first.
Halvoren::ModulationSource& slot (ProcessorHarness& harness, bool b = false)
{
    return b ? harness.processor->effectChain.modulationSourceB : harness.processor->effectChain.modulationSourceA;
}

/** A loud input with a slow 0.5 Hz swell, so the follower and the envelope both move. */
float swellingInput (int channel, int64_t index)
{
    juce::ignoreUnused (channel);
    const double t = (double) index / rate;
    // The swell scales the tone between 0 and 0.5 over two seconds, starting at 0.25. Both
    // channels get the same signal.
    return (float) (0.5 * (0.5 + 0.5 * std::sin (juce::MathConstants<double>::twoPi * 0.5 * t))
                    * std::sin (juce::MathConstants<double>::twoPi * 441.0 * t));
}

// Each call starts a new transport at beat 0, but the signal goes on from harness.samplesRendered,
// so two calls in a row join without a jump in the input.
void renderPlaying (ProcessorHarness& harness, int numBlocks, const std::function<void (int)>& afterBlock = {})
{
    Transport transport { harness, 120.0, 0.0, true };
    juce::AudioBuffer<float> block (2, blockSize);

    for (int b = 0; b < numBlocks; ++b)
    {
        // Filled anew for each block, since processing overwrites it with the plug-in's output.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (channel, i, swellingInput (channel, harness.samplesRendered + i));

        transport.processBlock (block);
        harness.samplesRendered += blockSize;

        if (afterBlock)
            afterBlock (b);
    }
}
} // namespace

TEST (ModulationSource, ReportsTheSelectedGenerator)
{
    struct Case { float source; int generator; };
    for (const auto& c : { Case { 0.0f, 0 }, Case { 1.0f, 1 }, Case { 2.0f, 2 } })
    {
        ProcessorHarness harness (rate, blockSize);
        SlotSettings { { { "MOD_SOURCEA", c.source }, { "LFO_TEMPOA", 0.0f }, { "LFO_RATEA", 0.6f },
                         { "MOD_ADSR_ATTACKA", 0.6f } } }.applyTo (harness);

        renderPlaying (harness, 150, [&] (int)
        {
            const auto& s = slot (harness);
            const float expected = c.generator == 0 ? s.envelope.output : c.generator == 1 ? s.lfo.output : s.follower.output;
            ASSERT_EQ (s.currentValue(), expected);
        });

        // All three have run whichever one is reported.
        const auto& s = slot (harness);
        // Without distinct outputs the equality in the callback would hold for a wrong selection
        // as well.
        EXPECT_GT (s.envelope.output, 0.05f);
        EXPECT_GT (s.follower.output, 0.05f);
        EXPECT_NE (s.lfo.output, 0.0f);
        EXPECT_NE (s.envelope.output, s.follower.output);
    }
}

TEST (ModulationSource, SwitchingSourceJumpsToAGeneratorThatKeptRunning)
{
    ProcessorHarness harness (rate, blockSize);
    renderPlaying (harness, 100);
    ASSERT_EQ (slot (harness).mode, 1);

    const float followerValue = slot (harness).follower.output;
    ASSERT_GT (followerValue, 0.05f);

    harness.set ("MOD_SOURCEA", 2.0f);
    // Updating without processing audio makes the slot take up the new mode while the follower
    // stands at the value just recorded.
    slot (harness).update (true, 0.0f, 120.0f);
    EXPECT_EQ (slot (harness).currentValue(), followerValue);
}

TEST (ModulationSource, ModeOutsideTheChoicesReportsMinusOne)
{
    ProcessorHarness harness (rate, blockSize);
    renderPlaying (harness, 4);

    // The choice parameter cannot hold it, but a corrupt raw value must still read as "none".
    harness.processor->valueTreeState.getRawParameterValue ("MOD_SOURCEB")->store (3.0f);
    // Two blocks are needed: the first takes up the mode and the second publishes the -1 that it
    // left.
    renderPlaying (harness, 2);

    EXPECT_EQ (slot (harness, true).currentValue(), -1.0f);
    EXPECT_EQ (harness.processor->messageEnvelop.modulationValueB.load(), -1.0f);
    EXPECT_EQ (harness.processor->effectChain.filterSection.sourceValueB, -1.0f);
    EXPECT_NE (harness.processor->messageEnvelop.modulationValueA.load(), -1.0f);
}

TEST (ModulationSource, PublishedValuesLagOneBlockAndSectionsTwo)
{
    ProcessorHarness harness (rate, blockSize);
    SlotSettings { { { "LFO_TEMPOA", 0.0f }, { "LFO_RATEA", 0.8f }, { "MOD_SOURCEB", 2.0f },
                     { "FILTER_CUTOFF_AMOUNT_A", 0.5f }, { "FILTER_CUTOFF_AMOUNT_B", -0.25f } } }.applyTo (harness);

    auto& processor = *harness.processor;
    auto& filter = processor.effectChain.filterSection;

    // Before any block nothing is published.
    EXPECT_EQ (processor.messageEnvelop.modulationValueA.load(), 0.0f);
    EXPECT_EQ (filter.sourceValueA, 0.0f);

    std::vector<float> endA, endB, publishedA, publishedB, sectionA, modulation;
    renderPlaying (harness, 200, [&] (int)
    {
        // Read after the block has finished, so index n holds what block n left behind.
        endA.push_back (slot (harness).currentValue());
        endB.push_back (slot (harness, true).currentValue());
        publishedA.push_back (processor.messageEnvelop.modulationValueA.load());
        publishedB.push_back (processor.messageEnvelop.modulationValueB.load());
        sectionA.push_back (filter.sourceValueA);
        modulation.push_back (filter.modulation);
    });

    // First block: the slots' initial outputs.
    EXPECT_EQ (publishedA[0], 0.0f);
    EXPECT_EQ (publishedB[0], 0.0f);

    float spread = 0.0f;
    // Starts at 2 because the section's modulation looks back two blocks.
    for (size_t n = 2; n < endA.size(); ++n)
    {
        ASSERT_EQ (publishedA[n], endA[n - 1]) << "block " << n;
        ASSERT_EQ (publishedB[n], endB[n - 1]) << "block " << n;
        ASSERT_EQ (sectionA[n], endA[n - 1]) << "block " << n;

        // The section's set-up in block n still holds what was published in block n - 1.
        const float expected = juce::jlimit (-1.0f, 1.0f, 0.5f * endA[n - 2] - 0.25f * endB[n - 2]);
        // The amounts set above weight the slots: outputs of 0.8 and 0.4 two blocks ago give 0.5 *
        // 0.8 - 0.25 * 0.4 = 0.3.
        ASSERT_NEAR (modulation[n], expected, 1e-6f) << "block " << n;
        spread = std::max (spread, std::abs (endA[n] - endA[n - 1]));
    }

    EXPECT_GT (spread, 0.01f) << "the LFO must move between blocks for the lags to be seen";
}

TEST (ModulationSource, SidechainIsMeasuredFromTheSecondPlayingBlock)
{
    ProcessorHarness harness (rate, blockSize, true);
    SlotSettings { { { "MOD_SOURCEA", 2.0f }, { "SDCHNA", 1.0f } } }.applyTo (harness);

    // Silent main input, loud sidechain.
    auto generator = [] (int channel, int64_t index)
    {
        // Channels 0 and 1 are the main input, 2 and 3 the sidechain.
        return channel >= 2 ? (float) (0.7 * std::sin (0.05 * (double) index)) : 0.0f;
    };

    Transport transport { harness, 120.0, 0.0, false };
    juce::AudioBuffer<float> block (4, blockSize);
    auto fill = [&]
    {
        for (int channel = 0; channel < 4; ++channel)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (channel, i, generator (channel, harness.samplesRendered + i));
        harness.samplesRendered += blockSize;
    };

    // Stopped: the slots measure the main block, which is silent.
    for (int b = 0; b < 20; ++b)
    {
        fill();
        transport.processBlock (block);
    }
    EXPECT_EQ (slot (harness).follower.output, 0.0f);

    // The first playing block still measures the main block; the second the sidechain.
    transport.playing = true;
    fill();
    transport.processBlock (block);
    EXPECT_EQ (slot (harness).follower.output, 0.0f);

    for (int b = 0; b < 40; ++b)
    {
        fill();
        transport.processBlock (block);
    }
    // A sine of amplitude 0.7 has an RMS of 0.7 / sqrt (2) = 0.495. The 40 blocks, about 0.23 s,
    // give the follower time to get there.
    EXPECT_NEAR (slot (harness).follower.output, 0.7f / std::sqrt (2.0f), 0.02f);
    EXPECT_EQ (slot (harness, true).follower.output, 0.0f) << "slot B measures its main input";
}

TEST (ModulationSource, EverySourceAndWaveKeepsTheOutputFinite)
{
    for (float source : { 0.0f, 1.0f, 2.0f })
        for (float wave = 0.0f; wave < 8.0f; wave += 1.0f)
        {
            ProcessorHarness harness (rate, blockSize);
            // Slot B mirrors slot A, with source 2 - n and wave 7 - n, so the 24 runs take both
            // slots through each source and each wave.
            SlotSettings { { { "MOD_SOURCEA", source }, { "MOD_SOURCEB", 2.0f - source }, { "LFO_WAVEA", wave },
                             { "LFO_WAVEB", 7.0f - wave }, { "LFO_TEMPOB", 0.0f }, { "LFO_RATEB", 1.0f },
                             { "MOD_ADSR_SUSTAINA", 1.0f }, { "GAINA", 1.0f },
                             { "DECIMATOR_MODULATION_AMOUNT_A", 1.0f }, { "FORMANT_MODULATION_AMOUNT_B", -1.0f },
                             { "FILTER_CUTOFF_AMOUNT_A", 1.0f }, { "FILTER_CUTOFF_AMOUNT_B", -1.0f } } }.applyTo (harness);

            Transport transport { harness, 133.0, 0.0, true };
            juce::AudioBuffer<float> block (2, blockSize);
            for (int b = 0; b < 60; ++b)
            {
                // This loop counts its own samples from b, as harness.samplesRendered isn't moved
                // on here.
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < blockSize; ++i)
                        block.setSample (channel, i, swellingInput (channel, b * blockSize + i));
                transport.processBlock (block);
                ASSERT_TRUE (allFinite (block)) << "source " << source << " wave " << wave << " block " << b;
                ASSERT_TRUE (std::isfinite (slot (harness).currentValue()));
                ASSERT_TRUE (std::isfinite (slot (harness, true).currentValue()));
            }
        }
}

TEST (ModulationSource, SlotsKeepTheirOwnParameters)
{
    ProcessorHarness harness (rate, blockSize);
    SlotSettings { { { "LFO_TEMPOA", 0.0f }, { "LFO_RATEA", 1.0f }, { "LFO_TEMPOB", 0.0f }, { "LFO_RATEB", 0.5f } } }.applyTo (harness);

    std::vector<float> a, b;
    // 4 s make 689 blocks, which gives slot B's slower LFO about five cycles to average.
    renderPlaying (harness, (int) (4.0 * rate / blockSize), [&] (int)
    {
        a.push_back (slot (harness).lfo.output);
        b.push_back (slot (harness, true).lfo.output);
    });

    // Rate 1 stands for 20 Hz, a period of 2205 samples, and rate 0.5 for 1.2501 Hz, about 35277
    // samples. Slot A's LFO is read about 8.6 times per cycle, so the 1 % tolerance relies on
    // meanPeriod interpolating between readings and averaging over many cycles.
    EXPECT_NEAR (meanPeriod (a, blockSize), rate / 20.0, rate / 20.0 * 0.01);
    EXPECT_NEAR (meanPeriod (b, blockSize), rate / 1.2501, rate / 1.2501 * 0.01);
}

TEST (ModulationSource, ZeroLengthBlocksLeaveEveryGeneratorWhereItWas)
{
    ProcessorHarness harness (rate, blockSize);
    SlotSettings { { { "LFO_TEMPOA", 0.0f }, { "LFO_RATEA", 0.7f } } }.applyTo (harness);
    renderPlaying (harness, 60);

    const auto& s = slot (harness);
    // Copied out because s refers to the live slot, which the empty blocks could change.
    const float lfo = s.lfo.output, envelope = s.envelope.output, follower = s.follower.output;
    ASSERT_GT (envelope, 0.0f);
    ASSERT_GT (follower, 0.0f);

    juce::AudioBuffer<float> empty (2, 0);
    // Transport is left out, so this loop does not set the play head or move the beat position.
    for (int b = 0; b < 30; ++b)
        harness.process (empty);

    EXPECT_EQ (s.lfo.output, lfo);
    EXPECT_EQ (s.envelope.output, envelope);
    EXPECT_EQ (s.follower.output, follower);
    EXPECT_TRUE (s.envelope.isActive());
}
