#pragma once

#include "engine/BoundParameter.h"
#include "engine/LastValueCache.h"
#include "engine/ParameterDefinitions.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>

namespace Halvoren
{
class BlockLevels;

/**
    The envelope-follower source of one modulation slot: the RMS level of the main or the
    sidechain block, with a gain of -60 to +30 dB, followed by ramps with separate rise and
    fall times. Output 0..1.

    prepare() on the preparation thread; update() and process() once per block on the audio
    thread, where they allocate nothing and take no lock.
*/
class EnvelopeFollower
{
public:
    EnvelopeFollower (juce::String letter, juce::AudioProcessorValueTreeState& tree);

    /** Binds the parameters, snaps the gain and sets the rise and fall ramps to 0 with their
        lengths. Keeps the outputs. */
    void prepare (float newSampleRate, float newBlockSize);

    /** Reads this block's gain, rise, fall and sidechain choice. */
    void update() noexcept;

    /** Measures the chosen block and moves the follower on by the block's length. Reads the
        audio, never changes it. Given `levels`, the measurement is taken from there. */
    void process (const juce::dsp::AudioBlock<float>& mainBlock,
                  const juce::dsp::AudioBlock<float>& detectorBlock,
                  BlockLevels* levels = nullptr) noexcept;

    /** The largest per-channel RMS of the block; 0 for a block without channels or samples,
        NaN when the block holds a NaN. */
    static float measureLevel (const juce::dsp::AudioBlock<float>& block) noexcept;

    /** The GAIN law in the precision of its argument: +30 dB at 1, -60 dB at -1. The follower
        uses it in single precision, the editor's value text in double. */
    template <typename Value>
    static constexpr Value gainToDecibels (Value gain) noexcept
    {
        return gain >= Value (0) ? Value (30) * gain : Value (60) * gain;
    }

    /** The follower's value after the last processed block, 0..1. */
    float output = 0.0f;

    /** Parameter ID stems; the slot letter is appended when they bind. */
    const juce::String sidechainStem { Parameters::Follower::sidechain.id };
    const juce::String gainStem { Parameters::Follower::gain.id };
    const juce::String riseStem { Parameters::Follower::rise.id };
    const juce::String fallStem { Parameters::Follower::fall.id };
    const juce::String slotLetter;

private:
    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    int rampLength (float seconds) const noexcept;

    juce::AudioProcessorValueTreeState& valueTreeState;

    /** 0 to 1 s with a square-law taper. */
    const juce::NormalisableRange<float> secondsRange { 0.0f, 1.0f, 0.0f, 0.5f };

    SmoothedParameter gainParameter;

    /** The rise and the fall ramp, indexed so that the block's direction picks one without a
        branch. */
    Smoother ramps[2];
    static constexpr int riseRamp = 0, fallRamp = 1;

    BoundParameter riseParameter;
    BoundParameter fallParameter;
    BoundParameter sidechainParameter;

    float sampleRate = 44100.0f;
    float blockSize = 512.0f;
    float previousOutput = 0.0f;
    float riseSeconds = 0.0f;
    float fallSeconds = 0.0f;
    int useSidechain = 0;

    /** The gain for the last decibels, the seconds for the last rise and fall values. */
    LastValueCache followerGain, riseMapping, fallMapping;
};
} // namespace Halvoren
