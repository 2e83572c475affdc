/*
 * Checks an oscillator that its owner steps by hand: the waveform shapes, the corrections that
 * soften jumps and corners, and the exact phase arithmetic. The helpers build an oscillator from a
 * waveform, an increment and a phase, then read one value or a run of samples. The usual order is
 * getSample() first, advancePhase() second, so a run begins at the starting phase. An increment of
 * 0 switches the corrections off, which gives the naive reference the corrected signal is measured
 * against. The last two tests hold the multi-step and block paths to the phases that single steps
 * produce.
 */
#include "engine/BlepOscillator.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using Halvoren::BlepOscillator;

namespace
{
constexpr double pi = 3.141592653589793;

// Amplitude and pulse width keep the class defaults. The tests lean on that: peaks are expected at
// 1, and the variable trapezoid is expected to read as the triangle until its pulse width is set.
BlepOscillator makeOscillator (int waveform, double increment, double phase = 0.0)
{
    BlepOscillator oscillator;
    oscillator.waveform = waveform;
    oscillator.sampleRate = 44100.0;
    oscillator.increment = increment;
    oscillator.phase = phase;
    return oscillator;
}

// Takes the phase before the increment, the reverse of makeOscillator. Both are doubles, so
// swapped arguments would still compile.
double valueAt (int waveform, double phase, double increment)
{
    return makeOscillator (waveform, increment, phase).getSample();
}

/** Runs the oscillator as its owners do: read, then advance. */
std::vector<double> render (BlepOscillator oscillator, int numSamples)
{
    // The oscillator came in by value, so the caller's own phase stays where it was. The block
    // rendering test relies on this and advances its copy separately afterwards.
    std::vector<double> samples ((size_t) numSamples);
    for (auto& sample : samples)
    {
        sample = oscillator.getSample();
        oscillator.advancePhase();
    }
    return samples;
}

/** The same phase sequence read without corrections (an increment of 0 disables them). */
std::vector<double> renderUncorrected (int waveform, double increment, int numSamples)
{
    // With an increment of 0 the oscillator cannot move itself, so the phase is kept outside,
    // starting at 0 like render() with a default oscillator, and written in before each read.
    auto oscillator = makeOscillator (waveform, 0.0);
    std::vector<double> samples ((size_t) numSamples);
    double phase = 0.0;
    for (auto& sample : samples)
    {
        oscillator.phase = phase;
        sample = oscillator.getSample();
        // Wrapping with the oscillator's own frac keeps this sequence in step with the corrected
        // run, so that the two differ by the corrections alone.
        phase = BlepOscillator::frac (phase + increment);
    }
    return samples;
}

/** Fraction of the spectral power that lies away from the harmonics of f0 below Nyquist,
    i.e. the aliased part, in decibels. */
double aliasPowerDb (const std::vector<double>& signal, double increment)
{
    constexpr int order = 15;
    constexpr int size = 1 << order;
    juce::dsp::FFT fft (order);
    // JUCE's frequency-only transform needs room for twice the transform size, although only the
    // first half is filled with signal.
    std::vector<float> data ((size_t) size * 2, 0.0f);

    for (int i = 0; i < size; ++i)
    {
        // Blackman-Harris window: side lobes far below the alias levels being compared.
        const double x = 2.0 * pi * i / (size - 1);
        const double window = 0.35875 - 0.48829 * std::cos (x) + 0.14128 * std::cos (2 * x) - 0.01168 * std::cos (3 * x);
        data[(size_t) i] = (float) (signal[(size_t) i] * window);
    }

    fft.performFrequencyOnlyForwardTransform (data.data());

    // The fundamental's position in bins, generally not a whole number: 2637.3 Hz at 44.1 kHz
    // gives about 1959.6, so the eighth harmonic, near bin 15677, is the last one below Nyquist at
    // bin 16384.
    const double binsPerHarmonic = increment * size;
    double harmonic = 0.0, alias = 0.0;

    // Bin 0 is left out, and bins 1 to 6 round to harmonic 0 and count as harmonic, so a constant
    // offset spread by the window is not taken for aliasing.
    for (int bin = 1; bin < size / 2; ++bin)
    {
        const double power = (double) data[(size_t) bin] * data[(size_t) bin];
        const double nearest = std::round (bin / binsPerHarmonic) * binsPerHarmonic;
        // Six bins either side cover the window's main lobe. With harmonics 1959.6 bins apart, bin
        // 1965 is 5.4 away and counts as harmonic, while bin 1966 is 6.4 away and counts as alias.
        // The ninth harmonic folds back to about bin 15131, some 545 bins from the eighth, and so
        // lands in the alias sum.
        if (std::abs (bin - nearest) <= 6.0)
            harmonic += power;
        else
            alias += power;
    }

    // A share of the total, so the signal's level cancels out: -20 dB means that one hundredth of
    // the power is aliased, and lower is better.
    return 10.0 * std::log10 (alias / (harmonic + alias));
}

// The range, fallback and amplitude tests loop over this list, so a waveform missing from it goes
// unchecked there.
const int allWaveforms[] = { BlepOscillator::sine,     BlepOscillator::cosine,           BlepOscillator::triangle,
                             BlepOscillator::square,   BlepOscillator::saw,              BlepOscillator::ramp,
                             BlepOscillator::halfRectifiedSine, BlepOscillator::trapezoid, BlepOscillator::variableTrapezoid };
} // namespace

TEST (BlepOscillator, ShapesAwayFromTheCorrections)
{
    struct Case { int waveform; double phase; double expected; };
    // The half-rectified sine has a peak of 2 with its mean of 2/pi taken off, so it runs from
    // about -0.637 to 1.363 instead of from -1 to 1.
    const double peakRec = 2.0 - 2.0 / pi;

    // Geometric description of each shape at points far from its jumps and corners.
    const Case cases[] = {
        { BlepOscillator::sine, 0.25, 1.0 },           { BlepOscillator::sine, 0.75, -1.0 },
        { BlepOscillator::cosine, 0.0, 1.0 },          { BlepOscillator::cosine, 0.5, -1.0 },
        { BlepOscillator::triangle, 0.125, 0.5 },      { BlepOscillator::triangle, 0.3, 0.8 },
        { BlepOscillator::triangle, 0.5, 0.0 },        { BlepOscillator::triangle, 0.875, -0.5 },
        { BlepOscillator::square, 0.25, 1.0 },         { BlepOscillator::square, 0.75, -1.0 },
        { BlepOscillator::saw, 0.0, 0.0 },             { BlepOscillator::saw, 0.25, 0.5 },
        { BlepOscillator::saw, 0.75, -0.5 },           { BlepOscillator::ramp, 0.25, 0.5 },
        { BlepOscillator::ramp, 0.5, 0.0 },            { BlepOscillator::ramp, 0.75, -0.5 },
        { BlepOscillator::halfRectifiedSine, 0.25, peakRec },
        { BlepOscillator::halfRectifiedSine, 0.75, -2.0 / pi },
        { BlepOscillator::trapezoid, 0.0625, 0.5 },    { BlepOscillator::trapezoid, 0.25, 1.0 },
        { BlepOscillator::trapezoid, 0.5, 0.0 },       { BlepOscillator::trapezoid, 0.75, -1.0 },
        { BlepOscillator::variableTrapezoid, 0.3, 0.8 },
    };

    // The increment of 0.001 keeps the corrected zones narrow, so these points read the plain
    // shape. The triangle at 0.3, for instance, is 0.05 past its peak and falls by 4 per cycle: 1
    // - 4 x 0.05 = 0.8.
    for (const auto& c : cases)
        EXPECT_NEAR (valueAt (c.waveform, c.phase, 0.001), c.expected, 1e-9)
            << "waveform " << c.waveform << " at phase " << c.phase;
}

TEST (BlepOscillator, SampleOnAJumpSitsAtItsMidpoint)
{
    // With the correction, the sample falling exactly on a jump takes the jump's midpoint.
    EXPECT_NEAR (valueAt (BlepOscillator::square, 0.0, 0.01), 0.0, 1e-12);
    EXPECT_NEAR (valueAt (BlepOscillator::square, 0.5, 0.01), 0.0, 1e-12);
    // The saw crosses zero at phase 0 and jumps at half a cycle, whereas the ramp jumps at the
    // wrap, so each is probed at its own jump.
    EXPECT_NEAR (valueAt (BlepOscillator::saw, 0.5, 0.01), 0.0, 1e-12);
    EXPECT_NEAR (valueAt (BlepOscillator::ramp, 0.0, 0.01), 0.0, 1e-12);

    // Without the correction the same samples sit on one side of the jump.
    EXPECT_EQ (valueAt (BlepOscillator::square, 0.0, 0.0), 1.0);
    EXPECT_EQ (valueAt (BlepOscillator::ramp, 0.0, 0.0), 1.0);
}

TEST (BlepOscillator, NoDiscontinuityLeftAtTheJumps)
{
    // A naive saw or square steps by the full 2 at its jump. Corrected, the jump is shared by the
    // samples either side of it, so no step exceeds three quarters of it (plus the slope).
    const double increment = 0.0137;
    // One cycle lasts about 73 samples and not a whole number, so over 2000 samples the jumps fall
    // at many different positions between two samples.
    for (int waveform : { BlepOscillator::saw, BlepOscillator::ramp, BlepOscillator::square })
    {
        const auto corrected = render (makeOscillator (waveform, increment), 2000);
        const auto naive = renderUncorrected (waveform, increment, 2000);

        double largestCorrected = 0.0, largestNaive = 0.0;
        for (size_t i = 1; i < corrected.size(); ++i)
        {
            largestCorrected = std::max (largestCorrected, std::abs (corrected[i] - corrected[i - 1]));
            largestNaive = std::max (largestNaive, std::abs (naive[i] - naive[i - 1]));
        }

        // Shows that the reference really contains the jump: a naive saw steps by 2 less one
        // sample of slope, 2 - 0.0274 = 1.9726. Without this check the next one could pass on a
        // signal that has no jump.
        EXPECT_GT (largestNaive, 1.9) << "waveform " << waveform;
        EXPECT_LT (largestCorrected, 1.5 + 4.0 * increment) << "waveform " << waveform;
    }
}

TEST (BlepOscillator, CorrectionsReduceAliasing)
{
    // The triangle, trapezoid and half-rectified sine have corners but no jumps. Their harmonics
    // already fall off faster, so less improvement is demanded of them.
    struct Case { int waveform; double minimumImprovementDb; };
    const Case cases[] = {
        { BlepOscillator::saw, 10.0 },      { BlepOscillator::ramp, 10.0 },
        { BlepOscillator::square, 10.0 },   { BlepOscillator::triangle, 8.0 },
        { BlepOscillator::trapezoid, 8.0 }, { BlepOscillator::halfRectifiedSine, 8.0 },
    };

    // An audio-rate frequency whose harmonics fold between, not onto, the harmonic bins.
    const double increment = 2637.3 / 44100.0;
    // Has to be at least the transform size used in aliasPowerDb, which reads that many samples.
    const int length = 1 << 15;

    for (const auto& c : cases)
    {
        const double corrected = aliasPowerDb (render (makeOscillator (c.waveform, increment), length), increment);
        const double naive = aliasPowerDb (renderUncorrected (c.waveform, increment, length), increment);
        EXPECT_LT (corrected, naive - c.minimumImprovementDb)
            << "waveform " << c.waveform << ": corrected " << corrected << " dB, naive " << naive << " dB";
    }
}

TEST (BlepOscillator, ValuesStayInRange)
{
    const double recLow = -2.0 / pi, recHigh = 2.0 - 2.0 / pi;

    // All of these stay below 0.25, where the sine would take over and hide the shapes. The 0.0
    // covers the uncorrected values.
    for (double increment : { 0.0, 0.0003, 0.01, 0.0771, 0.2 })
    {
        for (int waveform : allWaveforms)
        {
            const bool rectified = waveform == BlepOscillator::halfRectifiedSine;
            auto oscillator = makeOscillator (waveform, increment, 0.123);
            double low = 1e9, high = -1e9;

            // The phase is set afresh for each read. Its first term moves by about 0.088 per step
            // whatever the increment, so the sweep also works when the increment is 0.
            for (int i = 0; i < 20000; ++i)
            {
                // Sweep the phase densely too, so the corrections are hit at every position.
                oscillator.phase = BlepOscillator::frac (i * 0.618034 / 7.0 + increment * i);
                const double v = oscillator.getSample();
                ASSERT_TRUE (std::isfinite (v));
                low = std::min (low, v);
                high = std::max (high, v);
            }

            const double tolerance = 1e-9;
            EXPECT_GE (low, (rectified ? recLow : -1.0) - tolerance) << "waveform " << waveform << " dt " << increment;
            EXPECT_LE (high, (rectified ? recHigh : 1.0) + tolerance) << "waveform " << waveform << " dt " << increment;
        }
    }
}

// The limit belongs to the fallback: at exactly 0.25 each waveform, the cosine included, already
// reads as the sine.
TEST (BlepOscillator, FastIncrementsFallBackToTheSine)
{
    for (int waveform : allWaveforms)
        for (double phase : { 0.0, 0.1, 0.37, 0.5, 0.9 })
        {
            EXPECT_NEAR (valueAt (waveform, phase, 0.25), std::sin (2.0 * pi * phase), 1e-12);
            EXPECT_NEAR (valueAt (waveform, phase, 0.4), std::sin (2.0 * pi * phase), 1e-12);
        }

    // 16384 Hz at 44100 Hz is above a quarter of the rate; just below it the cosine stays a cosine.
    EXPECT_NEAR (valueAt (BlepOscillator::cosine, 0.0, 16384.0 / 44100.0), 0.0, 1e-12);
    // Phase 0 tells the two apart, since the sine is 0 there and the cosine 1.
    EXPECT_NEAR (valueAt (BlepOscillator::cosine, 0.0, 0.2499), 1.0, 1e-12);
}

TEST (BlepOscillator, UnknownWaveformIsTheSine)
{
    // Values on both sides of the known range. A new waveform numbered 9 would need this list
    // changed.
    for (int waveform : { -1, 9, 42 })
        EXPECT_NEAR (valueAt (waveform, 0.2, 0.001), std::sin (2.0 * pi * 0.2), 1e-12);
}

// Comparing at 0.03 as well as 0.001 widens the corrected zones, so the corrections at the corners
// must agree at both ends of the pulse width, not just the straight segments.
TEST (BlepOscillator, VariableTrapezoidSpansTriangleToTrapezoid)
{
    for (double increment : { 0.001, 0.03 })
        for (int i = 0; i < 1000; ++i)
        {
            const double phase = i / 1000.0;
            auto variable = makeOscillator (BlepOscillator::variableTrapezoid, increment, phase);

            variable.pulseWidth = 0.0;
            EXPECT_NEAR (variable.getSample(), valueAt (BlepOscillator::triangle, phase, increment), 1e-12);

            variable.pulseWidth = 0.5;
            EXPECT_NEAR (variable.getSample(), valueAt (BlepOscillator::trapezoid, phase, increment), 1e-12);
        }
}

TEST (BlepOscillator, OwnerAdvancesThePhase)
{
    auto oscillator = makeOscillator (BlepOscillator::saw, 0.3);
    oscillator.amplitude = 0.5;

    const double before = oscillator.getSample();
    EXPECT_EQ (oscillator.getSample(), before);  // reading changes nothing
    EXPECT_EQ (oscillator.phase, 0.0);

    for (int i = 0; i < 4; ++i)
        oscillator.advancePhase();
    EXPECT_NEAR (oscillator.phase, 0.2, 1e-12);  // 1.2 wrapped
    EXPECT_GE (oscillator.phase, 0.0);
    EXPECT_LT (oscillator.phase, 1.0);

    // The whole part is cut toward zero: -1.25 loses -1 and leaves -0.25, where rounding down
    // would have given 0.75.
    EXPECT_DOUBLE_EQ (BlepOscillator::frac (-1.25), -0.25);  // keeps the sign, as the beat window needs
}

TEST (BlepOscillator, AmplitudeScalesEveryWaveform)
{
    for (int waveform : allWaveforms)
    {
        // None of the waveforms is zero at phase 0.3, so a missing scale factor would show in each
        // case.
        auto oscillator = makeOscillator (waveform, 0.01, 0.3);
        const double unit = oscillator.getSample();
        // A negative amplitude above 1 in size checks that the factor is applied as it stands,
        // flipping the polarity without being limited.
        oscillator.amplitude = -2.5;
        EXPECT_NEAR (oscillator.getSample(), -2.5 * unit, 1e-12);
    }
}

TEST (BlepOscillator, PeriodFollowsTheIncrement)
{
    // Owner-advanced at 441 Hz and 44.1 kHz: one upward zero crossing every 100 samples.
    auto oscillator = makeOscillator (BlepOscillator::sine, 441.0 / 44100.0, 0.5);
    // Starting at half a cycle, the sine first heads downward and crosses upward near sample 50,
    // then once per cycle, giving about 100 crossings in 10000 samples.
    const auto samples = render (oscillator, 10000);

    std::vector<int> crossings;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0.0 && samples[i] >= 0.0)
            crossings.push_back ((int) i);

    ASSERT_GE (crossings.size(), 90u);
    // Averages over the whole run. With 99 intervals, a shift of one sample between the first and
    // last crossing changes the mean by about 0.0101, already more than the tolerance.
    const double period = (double) (crossings.back() - crossings.front()) / (double) (crossings.size() - 1);
    EXPECT_NEAR (period, 100.0, 0.01);
}

TEST (BlepOscillator, AdvancingManyStepsAtOnceLandsOnTheDoubleOfSingleSteps)
{
    // Increments from LFO rates to carrier rates, some on a half grid point of the phase's
    // binade (where rounding depends on the phase), phases at binade edges, near 0 and near 1.
    std::mt19937_64 random (23);
    std::uniform_real_distribution<double> unit (0.0, 1.0);

    // Tiny increments show why multiplying is not enough: 0.5 + 2^-54 rounds back to 0.5, so 4096
    // single additions never leave it, while adding 4096 x 2^-54 at once lands on 0.5 + 2^-42.
    std::vector<double> increments { 0.0, 1.0e-12, 0.001 / 96000.0, 0.25 / 44100.0, 20.0 / 48000.0, 0.0625,
                                     std::ldexp (1.0, -54), 3.0 * std::ldexp (1.0, -54), std::ldexp (1.0, -53) + std::ldexp (1.0, -60),
                                     0.34133333, 0.5, 0.999999 };
    // Scaling by up to 2^-39 spreads the random increments over many magnitudes, and the fixed
    // seed repeats the same generator sequence on each run.
    for (int i = 0; i < 40; ++i)
        increments.push_back (std::ldexp (unit (random), -(int) (random() % 40)));

    std::vector<double> phases { 0.0, std::numeric_limits<double>::denorm_min(), std::ldexp (1.0, -30), 0.25,
                                 std::nextafter (0.25, 0.0), 0.5, std::nextafter (0.5, 0.0), std::nextafter (1.0, 0.0) };
    for (int i = 0; i < 20; ++i)
        phases.push_back (unit (random));

    for (const double increment : increments)
    {
        for (const double start : phases)
        {
            for (const int steps : { 1, 2, 31, 511, 4096 })
            {
                BlepOscillator many;
                many.increment = increment;
                many.phase = start;
                many.advancePhase (steps);

                // Copied after the jump, so the phase must be put back to the start before
                // stepping.
                BlepOscillator single = many;
                single.phase = start;
                for (int i = 0; i < steps; ++i)
                    single.advancePhase();

                // Exact equality is intended: a tolerance would let a rounding difference through,
                // and such differences would build up over a long run.
                ASSERT_EQ (many.phase, single.phase) << "increment " << increment << ", phase " << start << ", steps " << steps;
            }
        }
    }
}

TEST (BlepOscillator, RenderingStepsThePhaseAsSingleStepsDo)
{
    // Carrier increments, slow ones, ones outside [0, 1), and phases that start outside [0, 1)
    // as well as inside: the phases must be the doubles of single steps, and the values those
    // of getSample() up to the vector sinusoid's last bit.
    const double increments[] { 0.34133333, 0.0625, 0.01, 0.999999, 0.0, -0.1, 1.5, -0.0 };
    const double phases[] { 0.0, 0.3, std::nextafter (1.0, 0.0), 1.25, -0.25, 3.0 };

    for (const int waveform : { BlepOscillator::cosine, BlepOscillator::sine })
    {
        for (const double increment : increments)
        {
            for (const double start : phases)
            {
                for (const int length : { 1, 7, 256 })
                {
                    auto rendered = makeOscillator (waveform, increment, start);
                    auto single = rendered;
                    std::vector<double> values ((size_t) length);
                    // The member fills the buffer and also moves the phase on by the whole length,
                    // so both results are checked.
                    rendered.render (values.data(), length);

                    // This is the test's own helper, working on a copy. It leaves the phase of
                    // single untouched, which is why the loop below has to advance it.
                    const auto expected = render (single, length);
                    for (int i = 0; i < length; ++i)
                        single.advancePhase();

                    ASSERT_EQ (rendered.phase, single.phase) << "increment " << increment << ", phase " << start;

                    // The allowance is under two machine epsilons (about 2.2e-16 each), enough for
                    // differing last bits in the sinusoid but not for a wrong phase.
                    for (size_t i = 0; i < values.size(); ++i)
                        ASSERT_NEAR (values[i], expected[i], 4.0e-16) << "increment " << increment << ", phase " << start << ", sample " << i;
                }
            }
        }
    }
}
