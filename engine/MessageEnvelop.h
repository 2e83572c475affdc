#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace Halvoren
{
/**
    The record the processor shares with its editor, used without a lock.

    `message` is written and read on the message thread only. The numeric fields each have a
    single writer (the audio thread for the modulation values, preparation for the sample
    rate) and are atomics so that a reader on another thread never tears or races a value;
    relaxed order is enough, since no other data is published through them.
*/
struct MessageEnvelop
{
    /** The footer's text: a help sentence or a value text, empty at start. Message thread only. */
    juce::String message;

    /** Slot A's value as published in the last block (one block old); 0 until the first block. */
    std::atomic<float> modulationValueA { 0.0f };

    /** Slot B's value as published in the last block; 0 until the first block. */
    std::atomic<float> modulationValueB { 0.0f };

    /** The host's sample rate as prepareToPlay stored it; 44100 until then. */
    std::atomic<float> sampleRate { 44100.0f };
};
} // namespace Halvoren
