#pragma once

#include "engine/BlepOscillator.h"

#include <juce_dsp/juce_dsp.h>

namespace Halvoren
{
/**
    The decimator's bit reduction: truncates each sample toward zero to a coarse step, then adds
    two small terms, each limited to +-0.1: the signal ring-modulated by a cosine carrier that
    runs at the quantiser's step count in hertz (the crunch), and, optionally, a quarter of the
    signal (the DC term).

    The carrier's phase runs on across blocks and re-preparation. Real-time safe: no
    allocation, no lock.
*/
class BitCrusher
{
public:
    BitCrusher();

    /** Preparation: the rate the carrier runs at. Keeps the carrier's phase. */
    void prepare (float newSampleRate) noexcept;

    /** Reduces the first two channels of the block in place. */
    void process (juce::dsp::AudioBlock<float>& block) noexcept;

    /** The quantiser's resolution as a number of steps per unit for a bit reduction of 0..1:
        16384 at 0 down to 0.5 at 1. It is also the carrier's frequency in hertz. */
    static float stepsPerUnit (float reduction) noexcept;

    /** x - fmodf (x, step), bit for bit, without calling fmodf for ordinary samples. */
    static float truncateToStep (float x, float step) noexcept;

    /** The smoothed bit reduction, 0..1: 0 keeps about 15 bits, 1 leaves a step of 2. */
    float bitReduction = 0.0f;

    /** 1 when the DC term is on, 0 when off (the `DECIMATOR_DC` index). */
    float dcOn = 0.0f;

    /** The smoothed crunch amount, 0..1: the depth of the ring modulation. */
    float crunch = 0.0f;

    /** The crunch carrier: a cosine of amplitude 1, advanced here one step per sample. */
    BlepOscillator ringOscillator;

    float sampleRate = 44100.0f;

private:
    /** What a bit reduction (and the rate) decide, worked out again only when one changes. */
    struct Quantiser
    {
        float steps = 1.0f;
        float step = 1.0f;
        double inverseStep = 1.0;
        float fastLimit = 0.0f;
        bool stepIsPowerOfTwo = true;
        double carrierIncrement = 0.0;
    };

    void updateQuantiser() noexcept;

    Quantiser quantiser;
    float quantiserReduction = 0.0f;
    float quantiserRate = 0.0f;
    bool quantiserValid = false;
};
} // namespace Halvoren
