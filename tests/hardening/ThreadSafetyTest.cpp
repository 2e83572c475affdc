// The threads a host and an editor really use, all at once: one renders audio while another
// saves and restores the state, a third automates parameters as the host or the editor's
// attachments do, and a fourth reads the record the editor's timers read; and an open editor
// whose message thread resizes the window, loads and saves presets and undoes while the host
// saves and restores. In an ordinary build this proves that nothing crashes or goes
// non-finite; the ThreadSanitizer build runs the same tests to prove that nothing races.

#include "support/EditorHarness.h"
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

/**
    The message thread as a user drives the editor: resizing the window, picking presets from
    the strip's menu, stepping, saving, turning a knob and pressing ctrl + z; meanwhile a host
    thread saves and restores the state in a loop (a state that names a preset and one that
    names none) and the audio thread renders.
*/
TEST (ThreadSafety, EditorWritesAndHostStateCallsTogether)
{
    EditorHarness harness (nullptr, 48000.0, blockSize);
    auto& processor = harness.processor();

    for (int i = 0; i < 4; ++i)
    {
        const auto file = harness.userPresets.getChildFile ("Set/P" + juce::String (i) + ".krx");
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<valuetree>\r\n  <PARAM id=\"MSTR_MIX\" value=\""
                                           + juce::String (0.2f * (float) i) + "\"/>\r\n</valuetree>\r\n"));
    }
    harness.reopen();
    EditorHarness::pump (30);

    juce::MemoryBlock namesNoPreset, namesAPreset;
    processor.getStateInformation (namesNoPreset);
    ASSERT_TRUE (processor.presetManager.loadPreset ("P1"));
    processor.getStateInformation (namesAPreset);

    std::atomic<bool> done { false };
    std::atomic<int> nonFiniteBlocks { 0 }, badStates { 0 }, blocks { 0 }, hostCalls { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (21);

        while (! done)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, random.nextFloat() - 0.5f);

            processor.processBlock (buffer, midi);
            if (! allFinite (buffer))
                ++nonFiniteBlocks;
            ++blocks;
        }
    });

    std::thread host ([&]
    {
        while (! done)
        {
            juce::MemoryBlock saved;
            processor.getStateInformation (saved);
            if (saved.getSize() < 9)
                ++badStates;

            const auto& blob = (hostCalls % 3 == 0) ? saved : ((hostCalls % 3 == 1) ? namesNoPreset : namesAPreset);
            processor.setStateInformation (blob.getData(), (int) blob.getSize());
            ++hostCalls;
        }
    });

    auto& strip = harness.editor().headerContainer.getPresetsContainer();
    auto& list = strip.getPresetList();
    juce::Slider knob;
    juce::AudioProcessorValueTreeState::SliderAttachment attachment (processor.valueTreeState, "FILTER_CUTOFF", knob);
    const auto undo = juce::KeyPress::createFromDescription ("ctrl + z");

    for (int round = 0; round < 60; ++round)
    {
        harness.editor().setSize (315 + 21 * (round % 40), 640);

        EditorHarness::press (strip, list);
        list.setSelectedId (1 + round % 4);

        if (round % 3 == 0)
            harness.get<juce::TextButton> (round % 2 == 0 ? "PRST.ID.NXT" : "PRST.ID.PRV", &strip).triggerClick();

        if (round % 5 == 0)
            strip.saveChosenFile (harness.userPresets.getChildFile ("Saved " + juce::String (round % 2) + ".krx"));

        knob.startedDragging();
        knob.setValue ((double) (round % 10) / 10.0, juce::sendNotificationSync);
        knob.stoppedDragging();
        EditorHarness::pump (15);
        harness.editor().keyPressed (undo);
        EditorHarness::pump (5);
    }

    done = true;
    audio.join();
    host.join();

    EXPECT_EQ (nonFiniteBlocks.load(), 0);
    EXPECT_EQ (badStates.load(), 0);
    EXPECT_GT (blocks.load(), 0);
    EXPECT_GT (hostCalls.load(), 60) << "the host thread hardly overlapped the editor's work";
}
} // namespace
