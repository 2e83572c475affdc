/*
 * Reopens one processor's editor 300 times on the test thread while a second thread keeps sending
 * it noise blocks, then stops the audio and tears everything down.
 */
#include "support/EditorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using KestraniTest::EditorHarness;

// Hosts open and close the window while the audio thread keeps running; under the sanitizer
// stage this catches a panel that outlives, or reaches into, what it was built on.
TEST (EditorLifecycle, OpensAndClosesHundredsOfTimesWhileAudioRuns)
{
    auto harness = std::make_unique<EditorHarness>();
    auto& processor = harness->processor();
    harness->set ("FILTER_CUTOFF_AMOUNT_A", 0.8f);
    harness->set ("DECIMATOR_MODULATION_AMOUNT_B", -0.6f);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        juce::Random random (7);
        while (running.load())
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

            {
                // Holds the callback lock around processing, as a JUCE host wrapper does, so code
                // taking the same lock is kept out of a block.
                const juce::ScopedLock lock (processor.getCallbackLock());
                processor.processBlock (buffer, midi);
            }
            blocks.fetch_add (1);
        }
    });

    constexpr int openings = 300;
    for (int i = 0; i < openings; ++i)
    {
        harness->reopen();
        // Each reopening replaces the editor, so its reference is fetched anew; the processor's is
        // kept throughout.
        auto& editor = harness->editor();
        editor.setSize (315 + (i * 37) % 1500, 320);
        if (i % 10 == 0)
        {
            juce::Image canvas (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
            juce::Graphics g (canvas);
            editor.paintEntireComponent (g, true);
        }
        EditorHarness::pump (i % 25 == 0 ? 40 : 0);
    }

    running.store (false);
    // The thread uses the processor by reference, so it has to end before the harness is
    // destroyed.
    audio.join();
    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (processor.getActiveEditor(), &harness->editor());
    harness.reset();
}
