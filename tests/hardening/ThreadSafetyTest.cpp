// The threads a host and an editor really use, all at once: one renders audio while another
// saves and restores the state, a third automates parameters as the host or the editor's
// attachments do, and a fourth reads the record the editor's timers read. In an ordinary build
// this proves that nothing crashes or goes non-finite; the ThreadSanitizer build runs the same
// test to prove that nothing races.

#include "support/ProcessorHarness.h"
#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>

namespace
{
using namespace KestraniTest;

constexpr int blockSize = 128;
constexpr int blocksToRender = 1500;

TEST (ThreadSafety, AudioStateParametersAndMessageRecordTogether)
{
    ProcessorHarness harness (48000.0, blockSize, true);
    auto& processor = *harness.processor;

    // Everything on, so that every section and both slots run while their parameters move.
    harness.set ("FORMANT_BYPASS", 0.0f);
    harness.set ("MSTR_SOFTCLIP", 1.0f);
    harness.set ("MOD_SOURCEB", 2.0f);
    harness.set ("DECIMATOR_MODULATION_AMOUNT_A", 0.5f);
    harness.set ("FILTER_CUTOFF_AMOUNT_B", 0.5f);

    harness.playHead.playing = true;
    harness.playHead.bpm = 123.0;
    harness.playHead.ppq = 0.0;
    processor.setPlayHead (&harness.playHead);

    juce::MemoryBlock initialState;
    processor.getStateInformation (initialState);

    std::atomic<bool> audioDone { false };
    std::atomic<int> nonFiniteBlocks { 0 }, badRecords { 0 }, badStates { 0 };
    std::atomic<int> restores { 0 }, parameterMoves { 0 }, recordReads { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (4, blockSize);
        juce::MidiBuffer midi;
        std::mt19937 random (11);
        std::uniform_real_distribution<float> symmetric (-1.0f, 1.0f);

        for (int block = 0; block < blocksToRender; ++block)
        {
            for (int channel = 0; channel < 4; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, 0.5f * symmetric (random));

            harness.playHead.ppq = *harness.playHead.ppq + 0.05;
            processor.processBlock (buffer, midi);

            if (! allFinite (buffer))
                ++nonFiniteBlocks;
        }

        audioDone = true;
    });

    // Saving and restoring, as a host does when the user saves the project or picks one of the
    // host's own presets: alternately the saved blob and the state from before the run.
    std::thread state ([&]
    {
        while (! audioDone)
        {
            juce::MemoryBlock saved;
            processor.getStateInformation (saved);
            if (saved.getSize() < 9)
                ++badStates;

            const auto& blob = (restores % 2 == 0) ? saved : initialState;
            processor.setStateInformation (blob.getData(), (int) blob.getSize());
            ++restores;
        }
    });

    std::thread parameters ([&]
    {
        std::mt19937 random (12);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        const auto& all = processor.getParameters();

        while (! audioDone)
        {
            auto* parameter = all[(int) (random() % (unsigned) all.size())];
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (unit (random));
            parameter->endChangeGesture();
            ++parameterMoves;
        }
    });

    std::thread reader ([&]
    {
        while (! audioDone)
        {
            const float a = processor.messageEnvelop.modulationValueA.load (std::memory_order_relaxed);
            const float b = processor.messageEnvelop.modulationValueB.load (std::memory_order_relaxed);
            const float rate = processor.messageEnvelop.sampleRate.load (std::memory_order_relaxed);
            if (! std::isfinite (a) || ! std::isfinite (b) || ! Halvoren::exactlyEqual (rate, 48000.0f))
                ++badRecords;
            ++recordReads;
        }
    });

    audio.join();
    state.join();
    parameters.join();
    reader.join();

    EXPECT_EQ (nonFiniteBlocks.load(), 0);
    EXPECT_EQ (badRecords.load(), 0);
    EXPECT_EQ (badStates.load(), 0);

    // The other threads must really have overlapped the rendering.
    EXPECT_GT (restores.load(), 0);
    EXPECT_GT (parameterMoves.load(), 0);
    EXPECT_GT (recordReads.load(), 0);
}
} // namespace
