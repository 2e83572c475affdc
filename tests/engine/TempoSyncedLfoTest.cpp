/*
 * Checks the LFO of modulation slot A for its period, its phase against the beat, its waveforms
 * and its response to changes of tempo and settings. Some tests play silence through the whole
 * processor with a simulated transport and read the LFO's output after each block. Others call the
 * LFO's update with a song position and tempo and then run to advance it, which lets them look at
 * phase and increment between the two steps. The LFO belongs to the harness's processor and keeps
 * its state, so each case builds a new harness.
 */
#include "engine/ModulationProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace KestraniTest;

namespace
{
constexpr double rate = 44100.0;
// The output is recorded once per block, so short blocks give the period measurements a fine time
// grid of about 1.45 ms.
constexpr int blockSize = 64;

// Returns a reference into the harness's processor, so it must not outlive the harness.
Halvoren::ModulationSource& slotA (ProcessorHarness& harness)
{
    return harness.processor->effectChain.modulationSourceA;
}

/** Plays `seconds` of silence from beat 0 and returns slot A's LFO value after every block. */
std::vector<float> playAndRecord (ProcessorHarness& harness, double bpm, double seconds, bool playing = true)
{
    Transport transport { harness, bpm, 0.0, playing };
    auto block = silentBlock (blockSize);
    std::vector<float> values;

    // Rounded down to whole blocks: 2 seconds make 1378 blocks.
    const int numBlocks = (int) (seconds * rate / blockSize);
    for (int b = 0; b < numBlocks; ++b)
    {
        // The block is used for both input and output, so it is silenced again before each pass.
        block.clear();
        transport.processBlock (block);
        values.push_back (slotA (harness).lfo.output);
    }
    return values;
}

/** Period in samples after the first `settleSeconds`. */
double measuredPeriod (const std::vector<float>& values, double settleSeconds)
{
    // Values come one per block, so time is converted to a block count: 1 second skips 689 values.
    // The recording must be longer than the settling time, or the range below would start past its
    // end.
    const auto skip = (size_t) (settleSeconds * rate / blockSize);
    return meanPeriod ({ values.begin() + (std::ptrdiff_t) skip, values.end() }, blockSize);
}
} // namespace

// Triplet multiplies the cycle rate by 0.66 and dotted by 1.5, so both together give 0.99 and not
// a plain cycle. The beats per cycle in the table are the inverse of those factors.
TEST (TempoSyncedLfo, LockedPeriodsFollowTempoAndDivision)
{
    struct Case { float rateValue; bool triplet; bool dotted; double bpm; double beatsPerCycle; };
    const Case cases[] = {
        { 0.25f, false, false, 120.0, 1.0 },        // one cycle per beat: 22050 samples
        { 0.25f, true, false, 120.0, 1.0 / 0.66 },  // triplet
        { 0.25f, false, true, 120.0, 1.0 / 1.5 },   // dotted
        { 0.25f, true, true, 120.0, 1.0 / 0.99 },   // both
        { 0.125f, false, false, 120.0, 2.0 },
        { 0.375f, false, false, 120.0, 0.5 },
        { 0.0f, false, false, 140.0, 4.0 },
        { 0.25f, false, false, 90.0, 1.0 },
    };

    for (const auto& c : cases)
    {
        ProcessorHarness harness (rate, blockSize);
        SlotSettings { { { "LFO_RATEA", c.rateValue }, { "LFO_TRIPLEA", c.triplet ? 1.0f : 0.0f },
                         { "LFO_DOTTEDA", c.dotted ? 1.0f : 0.0f } } }.applyTo (harness);

        // At 120 bpm one beat per cycle is 0.5 s or 22050 samples; four beats at 140 bpm are
        // 75600.
        const double expected = c.beatsPerCycle * 60.0 / c.bpm * rate;
        // One second to settle and then five whole cycles, so that slow divisions get as many
        // periods to average as fast ones.
        const auto values = playAndRecord (harness, c.bpm, 1.0 + expected / rate * 5.0);

        EXPECT_NEAR (measuredPeriod (values, 1.0), expected, expected * 0.002)
            << "rate " << c.rateValue << " triplet " << c.triplet << " dotted " << c.dotted << " bpm " << c.bpm;
    }
}

TEST (TempoSyncedLfo, LockedCycleStartsOnTheBeat)
{
    // Once realigned, the sine's cycle starts at each beat: the value is back near 0.5, rising.
    ProcessorHarness harness (rate, blockSize);
    SlotSettings { { { "LFO_RATEA", 0.25f } } }.applyTo (harness);

    const auto values = playAndRecord (harness, 120.0, 4.0);
    const double samplesPerBeat = 22050.0;

    // The first beats are left out to give the LFO time to realign. Beat 7 is the last one
    // checked, so index + 4 stays inside the 4 seconds recorded.
    for (int beat = 2; beat < 8; ++beat)
    {
        // The value at this index belongs to the end of its block, 32 to 96 samples after the
        // beat. The sine has moved by at most about 0.014 by then, which the tolerance of 0.02
        // covers.
        const auto index = (size_t) std::llround (beat * samplesPerBeat / blockSize);
        const float atBeat = values[index];
        EXPECT_NEAR (atBeat, 0.5f, 0.02f) << "beat " << beat;
        EXPECT_GT (values[index + 4], atBeat) << "beat " << beat;
    }
}

// Each rate is measured at two tempos against the same expected period. The frequencies follow
// 0.0001 + 19.9999 * rate^4, so 0.5 gives 1.2501 Hz.
TEST (TempoSyncedLfo, FreeRatesIgnoreTheTempo)
{
    struct Case { float rateValue; double hertz; };
    const Case cases[] = { { 0.5f, 1.2501 }, { 0.75f, 6.3282 }, { 1.0f, 20.0 } };

    for (const auto& c : cases)
        for (double bpm : { 120.0, 77.0 })
        {
            ProcessorHarness harness (rate, blockSize);
            SlotSettings { { { "LFO_TEMPOA", 0.0f }, { "LFO_RATEA", c.rateValue } } }.applyTo (harness);

            const double expected = rate / c.hertz;
            // Free periods differ widely, so the length is again set in cycles: half a second to
            // settle plus four periods.
            const auto values = playAndRecord (harness, bpm, 0.5 + expected / rate * 4.0);
            EXPECT_NEAR (measuredPeriod (values, 0.5), expected, expected * 0.002)
                << "rate " << c.rateValue << " bpm " << bpm;
        }
}

TEST (TempoSyncedLfo, StoppedTransportRestartsTheCycleEveryBlock)
{
    // A host that reports a stopped transport and one that reports no position at all must behave
    // the same.
    for (bool withPlayHead : { true, false })
    {
        ProcessorHarness harness (rate, 512);
        SlotSettings { { { "LFO_TEMPOA", 0.0f }, { "LFO_RATEA", 1.0f } } }.applyTo (harness);
        harness.playHead.hasPosition = withPlayHead;

        Transport transport { harness, 120.0, 3.5, false };
        auto block = silentBlock (512);
        std::vector<float> stopped;
        for (int b = 0; b < 40; ++b)
        {
            transport.processBlock (block);
            stopped.push_back (slotA (harness).lfo.output);
        }

        // Every block replays the same first 512 samples of the 20 Hz cycle.
        const double expected = (std::sin (juce::MathConstants<double>::twoPi * 511.0 * 20.0 / rate) + 1.0) * 0.5;
        for (float value : stopped)
            EXPECT_NEAR (value, expected, 1e-4);

        // Playing, the same LFO sweeps its whole range.
        harness.playHead.hasPosition = true;
        transport.playing = true;
        float low = 1.0f, high = 0.0f;
        // Forty blocks of 512 samples last 0.46 s, about nine cycles at 20 Hz, enough to reach
        // both ends of the range.
        for (int b = 0; b < 40; ++b)
        {
            transport.processBlock (block);
            low = std::min (low, slotA (harness).lfo.output);
            high = std::max (high, slotA (harness).lfo.output);
        }
        EXPECT_GT (high - low, 0.9f);
    }
}

// With the harness's initial settings the LFO makes one cycle per beat, 2 Hz at 120 bpm.
// Restarting in every block, it gets no further than sample 63 of the cycle, where the sine has
// risen from 0.5 to about 0.509.
TEST (TempoSyncedLfo, SlowLfoStaysAtItsStartWhileStopped)
{
    ProcessorHarness harness (rate, 512);
    const auto values = playAndRecord (harness, 120.0, 2.0, false);
    for (float value : values)
        EXPECT_NEAR (value, 0.5f, 0.01f);
}

TEST (TempoSyncedLfo, RealignsOnlyInsideTheBeatWindow)
{
    struct Case { double ppq; bool realigns; };
    // The window closes between 0.02 and 0.03 of a beat after the beat. Positions before zero
    // follow another rule: -3.97 is 0.03 past beat -4, as far as 3.03 is past 3, and yet it
    // realigns.
    const Case cases[] = { { 3.02, true }, { 3.03, false }, { 3.0, true }, { 3.5, false }, { -0.5, true }, { -3.97, true } };

    for (const auto& c : cases)
    {
        ProcessorHarness harness (rate, 512);
        auto& lfo = slotA (harness).lfo;

        // Settle at 120 bpm: the first tempo and the rate's division both realign once.
        lfo.update (true, 0.0f, 120.0f);
        lfo.update (true, 1.0f, 120.0f);
        // Moves the phase to about 0.045, so that a reset to zero can be told from no reset.
        // Calling update alone does not advance the phase.
        lfo.run (1000);
        ASSERT_NEAR (lfo.getOscillator().increment, 2.0 / rate, 1e-12);

        const double phaseBefore = lfo.getOscillator().phase;
        ASSERT_GT (phaseBefore, 0.01);

        lfo.update (true, (float) c.ppq, 150.0f);  // a tempo change flags a realignment
        if (c.realigns)
        {
            // Phase and increment change together: the cycle restarts at exactly zero and the 150
            // bpm rate of 2.5 Hz applies from then on.
            EXPECT_EQ (lfo.getOscillator().phase, 0.0) << "ppq " << c.ppq;
            EXPECT_NEAR (lfo.getOscillator().increment, 2.5 / rate, 1e-9) << "ppq " << c.ppq;
        }
        else
        {
            EXPECT_EQ (lfo.getOscillator().phase, phaseBefore) << "ppq " << c.ppq;
            EXPECT_NEAR (lfo.getOscillator().increment, 2.0 / rate, 1e-12) << "ppq " << c.ppq;

            // It stays pending until the next beat starts.
            lfo.update (true, 4.01f, 150.0f);
            EXPECT_EQ (lfo.getOscillator().phase, 0.0);
            EXPECT_NEAR (lfo.getOscillator().increment, 2.5 / rate, 1e-9);
        }
    }
}

TEST (TempoSyncedLfo, TripletWaitsForTheLockAndThenForABeat)
{
    ProcessorHarness harness (rate, 512);
    SlotSettings { { { "LFO_TEMPOA", 0.0f }, { "LFO_RATEA", 0.25f } } }.applyTo (harness);
    auto& lfo = slotA (harness).lfo;

    lfo.update (true, 0.0f, 120.0f);
    lfo.update (true, 1.0f, 120.0f);
    const double freeIncrement = lfo.getOscillator().increment;
    // The free rate at 0.25 is 0.0001 + 19.9999 * 0.25^4, about 0.0782 Hz.
    EXPECT_NEAR (freeIncrement, 0.0782 / rate, 0.0001 / rate);

    // Unlocked, the triplet switch is not taken over: no realignment at the next beat.
    harness.set ("LFO_TRIPLEA", 1.0f);
    lfo.update (true, 1.5f, 120.0f);
    // Moves the phase away from zero before beat 2; otherwise the check that no reset happened
    // would prove nothing.
    lfo.run (700);
    lfo.update (true, 2.0f, 120.0f);
    EXPECT_NE (lfo.getOscillator().phase, 0.0);
    EXPECT_EQ (lfo.getOscillator().increment, freeIncrement);

    // Locking keeps the free rate until a beat starts, then the triplet division applies.
    harness.set ("LFO_TEMPOA", 1.0f);
    // Position 2.5 lies outside the beat window, so the switch to tempo lock has to wait as well.
    lfo.update (true, 2.5f, 120.0f);
    EXPECT_EQ (lfo.getOscillator().increment, freeIncrement);
    lfo.update (true, 3.0f, 120.0f);
    EXPECT_EQ (lfo.getOscillator().phase, 0.0);
    // One cycle per beat at 120 bpm is 2 Hz, and the triplet factor brings it to 1.32 Hz.
    EXPECT_NEAR (lfo.getOscillator().increment, 2.0 * 0.66 / rate, 1e-9);
}

TEST (TempoSyncedLfo, RateAtTheTopIsSixtyFourCyclesPerBeat)
{
    struct Case { float rateValue; double cyclesPerBeat; };
    // The rate times 8, rounded down, picks the division: 0.99 and 0.875 both give index 7 and 32
    // cycles, 0.87 gives 6 and 16 cycles. At 120 bpm the top setting runs at 128 Hz.
    for (const auto& c : { Case { 1.0f, 64.0 }, Case { 0.99f, 32.0 }, Case { 0.875f, 32.0 }, Case { 0.87f, 16.0 } })
    {
        ProcessorHarness harness (rate, 512);
        SlotSettings { { { "LFO_RATEA", c.rateValue } } }.applyTo (harness);
        auto& lfo = slotA (harness).lfo;

        lfo.update (true, 0.0f, 120.0f);
        lfo.update (true, 1.0f, 120.0f);
        EXPECT_NEAR (lfo.getOscillator().increment, c.cyclesPerBeat * 2.0 / rate, 1e-9) << "rate " << c.rateValue;
    }
}

// A tempo that is zero, negative, infinite or not a number must give an increment of zero. The
// phase then stays where it is, so the output remains finite and repeats exactly.
TEST (TempoSyncedLfo, UnusableTempoStandsTheLfoStill)
{
    for (float bpm : { 0.0f, -120.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        ProcessorHarness harness (rate, 512);
        auto& lfo = slotA (harness).lfo;

        lfo.update (true, 0.0f, bpm);
        lfo.update (true, 1.0f, bpm);
        EXPECT_EQ (lfo.getOscillator().increment, 0.0) << "bpm " << bpm;

        lfo.run (512);
        const float first = lfo.output;
        lfo.run (512);
        EXPECT_TRUE (std::isfinite (lfo.output));
        EXPECT_EQ (lfo.output, first);
    }
}

TEST (TempoSyncedLfo, WaveChoicesSelectTheirWaveforms)
{
    using Osc = Halvoren::BlepOscillator;
    // The position in this array is the value of the wave parameter; the entry is the oscillator's
    // own waveform constant.
    const int expected[] = { Osc::sine, Osc::square, Osc::saw, Osc::ramp, Osc::triangle,
                             Osc::halfRectifiedSine, Osc::trapezoid, Osc::variableTrapezoid };

    for (int choice = 0; choice < 8; ++choice)
    {
        ProcessorHarness harness (rate, 512);
        SlotSettings { { { "LFO_TEMPOA", 0.0f }, { "LFO_RATEA", 1.0f }, { "LFO_WAVEA", (float) choice } } }.applyTo (harness);
        auto& lfo = slotA (harness).lfo;
        lfo.update (true, 0.0f, 120.0f);

        // A second oscillator with the same increment serves as the model. It is read before it is
        // advanced, which matches the sample that run (1) leaves in output, and its range of -1 to
        // 1 is mapped to 0 to 1.
        Osc reference;
        reference.waveform = expected[choice];
        reference.increment = lfo.getOscillator().increment;

        float low = 10.0f, high = -10.0f;
        // At 20 Hz, 5000 samples cover a little over two cycles, so each waveform reaches its
        // lowest and highest point.
        for (int i = 0; i < 5000; ++i)
        {
            const double v = reference.getSample();
            reference.advancePhase();
            lfo.run (1);
            ASSERT_NEAR (lfo.output, (v + 1.0) * 0.5, 1e-6) << "choice " << choice << " sample " << i;
            low = std::min (low, lfo.output);
            high = std::max (high, lfo.output);
        }

        if (choice == 5)  // "Rec.": the rectified sine with its mean removed
        {
            // Removing the mean shifts this wave to about 0.18 to 1.18. It goes above 1, so it
            // cannot share the range check of the other waves.
            EXPECT_NEAR (low, 0.5 - 1.0 / juce::MathConstants<double>::pi, 0.01);
            EXPECT_NEAR (high, 1.5 - 1.0 / juce::MathConstants<double>::pi, 0.01);
        }
        else
        {
            EXPECT_GE (low, 0.0f) << "choice " << choice;
            EXPECT_LE (high, 1.0f) << "choice " << choice;
            EXPECT_GT (high - low, 0.98f) << "choice " << choice;
        }
    }
}

TEST (TempoSyncedLfo, FreeRateChangeGlidesOverFourBlocks)
{
    // The frequency heard in each block, from how far the cycle moves over it: a jump of the
    // rate control arrives in four equal steps of the control, each mapped to hertz.
    struct Case { float from; float to; };
    for (const auto& c : { Case { 0.5f, 0.75f }, Case { 0.9f, 0.3f } })
    {
        ProcessorHarness harness (rate, blockSize);
        SlotSettings { { { "LFO_TEMPOA", 0.0f }, { "LFO_RATEA", c.from } } }.applyTo (harness);
        auto& lfo = slotA (harness).lfo;

        // Playing, but half-way between beats, so that no realignment moves the phase.
        auto hertzOverBlock = [&]
        {
            lfo.update (true, 0.5f, 120.0f);
            const double before = lfo.getOscillator().phase;
            lfo.run (blockSize);
            // Adding 1 keeps the difference positive when the phase wraps: from 0.98 to 0.01 gives
            // 0.03. This needs less than one cycle per block, and even 20 Hz moves only 0.029 in
            // 64 samples.
            const double travelled = Halvoren::BlepOscillator::frac (lfo.getOscillator().phase - before + 1.0);
            return travelled / blockSize * rate;
        };

        auto hertzAt = [] (double value) { return 0.0001 + 19.9999 * std::pow (value, 4.0); };

        for (int b = 0; b < 3; ++b)
            EXPECT_NEAR (hertzOverBlock(), hertzAt (c.from), 1e-3) << "before the change, block " << b;

        harness.set ("LFO_RATEA", c.to);

        for (int step = 1; step <= 6; ++step)
        {
            // From 0.5 to 0.75 the control passes 0.5625, 0.625 and 0.6875, or about 2.00, 3.05
            // and 4.47 Hz, before reaching 6.33 Hz. The steps are equal in the control but not in
            // hertz. Blocks 5 and 6 check that it then stays at the target.
            const double control = c.from + (c.to - c.from) * std::min (step, 4) / 4.0;
            EXPECT_NEAR (hertzOverBlock(), hertzAt (control), 1e-3) << "from " << c.from << " to " << c.to << ", block " << step;
        }
    }
}

TEST (TempoSyncedLfo, FreshLockedLfoRunsItsDivisionFromTheFirstBeat)
{
    // A new instance played from beat 0 starts its cycle on that beat at the division it is set
    // to, whether or not the host's blocks are longer than the beat window: the value at the end
    // of every block lies on one unbroken cycle from sample 0.
    struct Case { float rateValue; double bpm; int block; double cyclesPerBeat; };
    const Case cases[] = {
        { 0.25f, 120.0, 1024, 1.0 },
        { 0.25f, 140.0, 512, 1.0 },
        { 0.375f, 120.0, 2048, 2.0 },
        { 0.125f, 90.0, 4096, 0.5 },
        { 0.25f, 120.0, 256, 1.0 },   // blocks inside the window
    };

    for (const auto& c : cases)
    {
        ProcessorHarness harness (rate, c.block);
        SlotSettings { { { "LFO_RATEA", c.rateValue } } }.applyTo (harness);

        Transport transport { harness, c.bpm, 0.0, true };
        auto block = silentBlock (c.block);
        const double hertz = c.cyclesPerBeat * c.bpm / 60.0;

        // Covers three beats, so the cycle is also followed across later beats, where a
        // realignment must not cause a jump.
        for (int b = 0; b < (int) (3.0 * 60.0 / c.bpm * rate / c.block); ++b)
        {
            block.clear();
            transport.processBlock (block);

            // Sample numbers start at 0, so the first block of 1024 ends at sample 1023. For 2 Hz
            // that gives a value of about 0.644.
            const double lastSample = (double) (b + 1) * c.block - 1.0;
            const double expected = (std::sin (juce::MathConstants<double>::twoPi * hertz * lastSample / rate) + 1.0) * 0.5;
            ASSERT_NEAR (slotA (harness).lfo.output, expected, 1e-3)
                << "rate " << c.rateValue << " at " << c.bpm << " bpm in blocks of " << c.block << ", block " << b;
        }
    }
}

TEST (TempoSyncedLfo, PreparingAgainWhilePlayingReturnsToTheHostTempo)
{
    // The host re-initialises the plug-in in the middle of a song whose tempo is not 120 bpm:
    // after the next beat the locked LFO runs at the host's tempo again, not at the 120 bpm
    // that preparation stands in with.
    struct Case { double bpm; float rateValue; double beatsPerCycle; };
    for (const auto& c : { Case { 90.0, 0.25f, 1.0 }, Case { 150.0, 0.125f, 2.0 }, Case { 120.0, 0.25f, 1.0 } })
    {
        ProcessorHarness harness (rate, blockSize);
        SlotSettings { { { "LFO_RATEA", c.rateValue } } }.applyTo (harness);
        Transport transport { harness, c.bpm, 0.0, true };
        auto block = silentBlock (blockSize);

        const double expected = c.beatsPerCycle * 60.0 / c.bpm * rate;
        // Unlike playAndRecord, which starts a new transport at beat 0 on each call, this records
        // from the one transport on both sides of the second prepare.
        auto record = [&] (double seconds)
        {
            std::vector<float> values;
            for (int b = 0; b < (int) (seconds * rate / blockSize); ++b)
            {
                block.clear();
                transport.processBlock (block);
                values.push_back (slotA (harness).lfo.output);
            }
            return values;
        };

        const auto before = record (1.0 + expected / rate * 4.0);
        EXPECT_NEAR (measuredPeriod (before, 1.0), expected, expected * 0.002) << c.bpm << " bpm before";

        harness.prepare (rate, blockSize);
        // Allows one beat for the realignment and one full cycle after it before measuring: at 150
        // bpm with two beats per cycle that is 1.2 s.
        const double settle = 60.0 / c.bpm * (c.beatsPerCycle + 1.0);
        const auto after = record (settle + expected / rate * 4.0);
        EXPECT_NEAR (measuredPeriod (after, settle), expected, expected * 0.002) << c.bpm << " bpm after preparing again";
    }
}
