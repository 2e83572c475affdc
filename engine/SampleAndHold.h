#pragma once

#include <juce_core/juce_core.h>
#include <juce_dsp/juce_dsp.h>

namespace Halvoren
{
/**
    The decimator's sample-and-hold: holds each taken sample for a number of samples that
    follows the hold length, in one of three patterns, with a random jitter of that length.

    The hold state (held samples, run counters, direction) and the jitter state carry over from
    block to block and across re-preparation; changing the pattern resets none of it.
    Real-time safe: no allocation, no lock.
*/
class SampleAndHold
{
public:
    /** Values of `holdMode`, in the order of the `DECIMATOR_MODE` choices. */
    enum HoldMode
    {
        aliased = 0,
        swamped,
        soup
    };

    SampleAndHold();

    /** Once per block: counts the block and, when the jitter interval has run out, draws a new
        interval and a new offset from `jitterRandom`, scaled by `jitter`. */
    void updateJitter() noexcept;

    /** Once per block, after updateJitter(): sets `holdLength` from the modulated main control
        (0..1, 1 the shortest hold) minus the jitter offset. `rateFactor` is the rate over
        44100, so the range above the shortest hold grows with the square of the rate. */
    void updateHoldLength (float decimation, float sampleRate, float rateFactor) noexcept;

    /** Holds the first two channels of the block in place, by `holdMode`. */
    void process (juce::dsp::AudioBlock<float>& block) noexcept;

    /** Blocks since the last jitter draw. */
    float jitterCounter = 0.0f;

    /** Counter value beyond which the next draw happens. */
    float jitterThreshold = 0.0f;

    /** Random amount subtracted from the normalised hold amount (0 to just below 0.05 x jitter). */
    float jitterOffset = 0.0f;

    /** The smoothed jitter amount, 0..1, set by the section before updateJitter(). */
    float jitter = 0.0f;

    /** Source of the jitter draws; seeded randomly. Tests may reseed it for repeatable draws. */
    juce::Random jitterRandom;

    /** Hold length in samples: fractional, and may be 1 or less, or negative. */
    float holdLength = 0.0f;

    /** The value each channel currently outputs while holding. */
    float heldSample[2] { 0.0f, 0.0f };

    /** Swamped and Soup: samples of the current run output so far. */
    int runIndex = 0;

    /** Swamped and Soup: length of the current run. Aliased: samples since the last take. */
    int runLength = 0;

    /** The pattern, a HoldMode value; anything out of range holds as Aliased. */
    int holdMode = aliased;

    /** Soup: whether the run length is currently growing. */
    bool rising = true;

private:
    void take (float* left, float* right, size_t index) noexcept;
    void hold (float* left, float* right, size_t index) const noexcept;

    void processAliased (float* left, float* right, size_t numSamples) noexcept;
    void processSwamped (float* left, float* right, size_t numSamples) noexcept;
    void processSoup (float* left, float* right, size_t numSamples) noexcept;
};
} // namespace Halvoren
