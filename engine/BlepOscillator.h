#pragma once

#include <cmath>

namespace Halvoren
{
/**
    One sample of a periodic waveform at a given phase, with two-sample polynomial corrections
    next to its jumps (polyBLEP) and corners (polyBLAMP), so that it stays clean at audio rates.

    The oscillator never advances itself: the owner sets the fields, reads getSample() and then
    moves `phase` on by `increment` (advancePhase() does exactly that). Real-time safe.
*/
class BlepOscillator
{
public:
    /** Values of `waveform`. Anything else computes the sine. */
    enum Waveform
    {
        sine = 0,
        cosine,
        triangle,
        square,
        saw,
        ramp,
        halfRectifiedSine,
        trapezoid,
        variableTrapezoid
    };

    /** The value at the current phase, times `amplitude`. Reads the fields, changes none.
        At a quarter of the sample rate or above every waveform turns into the plain sine. */
    double getSample() const noexcept;

    /** getSample() then advancePhase(), `numSamples` times, into `destination`: the same values,
        with the sine and cosine computed in vectors (VectorMath::cycleSinusoid). */
    void render (double* destination, int numSamples) noexcept;

    /** phase <- frac (phase + increment): call once after each getSample(). */
    void advancePhase() noexcept { phase = frac (phase + increment); }

    /** advancePhase() `numSteps` times over, with the same result, for samples whose values
        nobody reads. */
    void advancePhase (int numSteps) noexcept;

    /** Fractional part, x - trunc (x), keeping the sign of x. Inline: callers use it once or
        twice per block, where a call costs more than the subtraction. */
    static double frac (double x) noexcept { return x - std::trunc (x); }

    /** Which waveform getSample() computes (a Waveform value). */
    int waveform = sine;

    /** Sample rate in Hz. */
    double sampleRate = 44100.0;

    /** Phase advance per sample in cycles: frequency / sampleRate. */
    double increment = 0.0;

    /** Factor applied to every value. */
    double amplitude = 1.0;

    /** Width of the flat tops of `variableTrapezoid`, 0 to just below 1 (0 gives the triangle). */
    double pulseWidth = 0.0;

    /** Position in the cycle, 0 <= phase < 1. */
    double phase = 0.0;

private:
    double blep (double position) const noexcept;
    double blamp (double position) const noexcept;
    static double naiveTriangle (double position) noexcept;
};
} // namespace Halvoren
