/*
 * Measures the filter section's gain, cutoff, resonance, smoothing and bypass against the two
 * square laws defined here. Some tests send a tone through the whole plug-in with
 * FilterRig::gainDb, which prepares everything again first; others take the live section out of
 * the same processor and call prepare, updateParameters and process themselves, which lets them
 * watch single blocks. In both routes parameters are set before preparing when a settled filter is
 * wanted, and afterwards when the ramp itself is under test.
 */
#include "engine/FilterProbe.h"
#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KestraniTest;

namespace
{
constexpr int lowPass = 0;
constexpr int highPass = 1;
constexpr double below = -1000.0; // no lower bound

/** The cutoff law the knob promises: 20 Hz to 21 kHz on a square-law scale. */
double cutoffHz (double normalised)
{
    // The middle of the knob lies at a quarter of the span, not half: 0.5 gives 5265 Hz, 0.1 gives
    // 230 Hz and 0.95 gives 18954 Hz.
    return 20.0 + 20980.0 * normalised * normalised;
}

/** The Q law of the resonance knob: 1/sqrt(2) to 20 on a square-law scale. */
double resonanceQ (double normalised)
{
    // 0.5 gives a Q of 5.53, a gain of 14.9 dB at the cutoff, and 1 gives 20, or 26 dB. At 0 the
    // gain there is -3 dB.
    return 0.70710677 + (20.0 - 0.70710677) * normalised * normalised;
}

/** A harness with the decimator and the formant bank out of the way and the filter set up. */
struct FilterRig
{
    explicit FilterRig (double sampleRate = 44100.0, int blockSize = 512)
        : harness (sampleRate, blockSize)
    {
        harness.set ("DECIMATOR_BYPASS", 1.0f);
        harness.set ("FORMANT_BYPASS", 1.0f);
    }

    // Only changes the parameters. The section glides to them over several blocks unless it is
    // prepared again, so call this before gainDb or section().prepare when the settled response is
    // wanted.
    void setFilter (int mode, float cutoff, float resonance)
    {
        harness.set ("FILTER_MODE", (float) mode);
        harness.set ("FILTER_CUTOFF", cutoff);
        harness.set ("FILTER_RESONANCE", resonance);
    }

    /** Re-prepares (clearing state, snapping every smoother) and measures a tone's gain. */
    double gainDb (double frequency)
    {
        return KestraniTest::processorGainDb (harness, frequency);
    }

    // Refers to the section inside the running processor, so parameters set through the harness
    // reach it and its state is shared with gainDb. It must not outlive the rig.
    Halvoren::FilterSection& section() { return harness.processor->effectChain.filterSection; }

    ProcessorHarness harness;
};

struct ResponseCase
{
    const char* name;
    int mode;
    float cutoff;
    float resonance;
    // Relative to the cutoff so that a row holds wherever the knob law puts it. A fixed frequency
    // is written as a quotient: 1000 / 18954 probes at 1 kHz.
    double probeOverCutoff; // probe frequency as a multiple of the mapped cutoff
    double minDb;
    double maxDb;
};

// Second-order low-pass and high-pass: -3 dB at the cutoff with the lowest Q, a gain of Q at
// the cutoff otherwise, flat a few octaves into the pass band, at least 12 dB per octave
// into the stop band.
const ResponseCase responseCases[] = {
    { "LP flat far below cutoff", lowPass, 0.5f, 0.0f, 0.125, -0.2, 0.2 },
    { "LP one octave below", lowPass, 0.5f, 0.0f, 0.5, -1.0, 0.0 },
    { "LP at cutoff", lowPass, 0.5f, 0.0f, 1.0, -3.4, -2.6 },
    { "LP one octave above", lowPass, 0.5f, 0.0f, 2.0, below, -12.0 },
    { "LP low cutoff, two octaves above", lowPass, 0.1f, 0.0f, 4.0, below, -24.0 },
    { "LP default cutoff", lowPass, 0.95f, 0.0f, 1.0, -3.5, -2.5 },
    { "LP default passes 1 kHz", lowPass, 0.95f, 0.0f, 1000.0 / cutoffHz (0.95), -0.1, 0.1 },
    { "HP flat far above cutoff", highPass, 0.3f, 0.0f, 8.0, -0.2, 0.2 },
    { "HP one octave above", highPass, 0.5f, 0.0f, 2.0, -1.0, 0.0 },
    { "HP at cutoff", highPass, 0.5f, 0.0f, 1.0, -3.4, -2.6 },
    { "HP one octave below", highPass, 0.5f, 0.0f, 0.5, below, -11.0 },
    { "HP three octaves below", highPass, 0.5f, 0.0f, 0.125, below, -30.0 },
    { "LP resonance 0.5 peaks by Q", lowPass, 0.5f, 0.5f, 1.0, 20.0 * std::log10 (resonanceQ (0.5)) - 0.5, 20.0 * std::log10 (resonanceQ (0.5)) + 0.5 },
    { "HP resonance 0.5 peaks by Q", highPass, 0.5f, 0.5f, 1.0, 20.0 * std::log10 (resonanceQ (0.5)) - 0.5, 20.0 * std::log10 (resonanceQ (0.5)) + 0.5 },
    { "LP full resonance peaks by 20", lowPass, 0.3f, 1.0f, 1.0, 26.0 - 0.5, 26.0 + 0.5 },
    { "HP full resonance peaks by 20", highPass, 0.3f, 1.0f, 1.0, 26.0 - 0.5, 26.0 + 0.5 },
    { "LP resonance still cuts an octave up", lowPass, 0.5f, 0.5f, 2.0, below, -6.0 },
};
} // namespace

TEST (FilterSection, MagnitudeResponseTable)
{
    for (const double rate : { 44100.0, 96000.0 })
    {
        FilterRig rig (rate);

        for (const auto& c : responseCases)
        {
            SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (rate) + " Hz");
            rig.setFilter (c.mode, c.cutoff, c.resonance);
            // The highest probe in the table is 18954 Hz, the default cutoff itself, which still
            // lies below half of the lower rate, 22050 Hz.
            const double gain = rig.gainDb (c.probeOverCutoff * cutoffHz (c.cutoff));
            EXPECT_GE (gain, c.minDb);
            EXPECT_LE (gain, c.maxDb);
        }
    }
}

TEST (FilterSection, CutoffFollowsTheSquareLaw)
{
    FilterRig rig;

    for (const int mode : { lowPass, highPass })
    {
        for (const float cutoff : { 0.1f, 0.3f, 0.5f, 0.7f, 0.85f })
        {
            SCOPED_TRACE ("mode " + juce::String (mode) + " cutoff " + juce::String (cutoff));
            rig.setFilter (mode, cutoff, 0.0f);
            // With a Q of 1/sqrt(2) both modes have a gain of 0.707, or -3.01 dB, exactly at the
            // cutoff. Finding that value at the predicted frequency therefore confirms the knob
            // law.
            EXPECT_NEAR (rig.gainDb (cutoffHz (cutoff)), -3.01, 0.3);
        }
    }
}

TEST (FilterSection, ResonanceRaisesThePeak)
{
    FilterRig rig;
    double previous = -100.0;

    for (const float resonance : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
    {
        SCOPED_TRACE ("resonance " + juce::String (resonance));
        rig.setFilter (lowPass, 0.4f, resonance);
        const double atCutoff = rig.gainDb (cutoffHz (0.4));
        EXPECT_NEAR (atCutoff, 20.0 * std::log10 (resonanceQ (resonance)), 0.5);
        // The expected gains are -3.0, 5.6, 14.9, 21.3 and 26.0 dB, so the smallest step is nearly
        // 5 dB. The start value of -100 lets the first pass through.
        EXPECT_GT (atCutoff, previous + 1.0);
        previous = atCutoff;
    }
}

TEST (FilterSection, StableAndFiniteAtEveryRateAcrossTheRange)
{
    const double rates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

    for (const double rate : rates)
    {
        FilterRig rig (rate, 256);
        auto& section = rig.section();

        for (const int mode : { lowPass, highPass })
            for (const float resonance : { 0.0f, 1.0f })
                for (const float cutoff : { 0.0f, 0.25f, 0.5f, 0.75f, 0.9f, 0.95f, 1.0f })
                {
                    SCOPED_TRACE ("rate " + juce::String (rate) + " mode " + juce::String (mode)
                                  + " Q param " + juce::String (resonance) + " cutoff " + juce::String (cutoff));
                    rig.setFilter (mode, cutoff, resonance);
                    // Prepared after the parameters are set, so the filter starts at the extreme
                    // setting under test and with cleared state; otherwise the previous
                    // combination would ring or glide into this one.
                    section.prepare ((float) rate, 256.0f);

                    auto buffer = makeNoise (8192, 0.5f);
                    processInBlocks (throughSection (section), buffer, 256);

                    // The top of the knob asks for 21 kHz, above half the rate at 22.05 kHz (11025
                    // Hz) and at 32 kHz (16000 Hz). A digital filter cannot place its cutoff
                    // there, so the section has to limit it.
                    EXPECT_LT (section.getCutoffFrequency(), 0.5 * rate);
                    EXPECT_TRUE (allFinite (buffer));
                    EXPECT_LT (peak (buffer), 50.0f);
                }
    }
}

TEST (FilterSection, TopOfTheRangeOpensTheFilterAtEveryRate)
{
    // Limiting the cutoff below half the rate must not close the filter: at the top of the
    // range a tone at 30 % of the sample rate (at most 12 kHz) passes at any rate.
    for (const double rate : { 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE ("rate " + juce::String (rate));
        FilterRig rig (rate);
        rig.setFilter (lowPass, 1.0f, 0.0f);
        // The probe is 6615 Hz at the lowest rate and 12 kHz from 44.1 kHz upwards. The tolerance
        // is 1 dB here because the limited cutoff may be fairly close, against 0.1 dB at 1 kHz.
        EXPECT_NEAR (rig.gainDb (juce::jmin (0.3 * rate, 12000.0)), 0.0, 1.0);
        EXPECT_NEAR (rig.gainDb (1000.0), 0.0, 0.1);
        EXPECT_LE (rig.section().getCutoffFrequency(), 21000.0f);
        EXPECT_LT (rig.section().getCutoffFrequency(), 0.5 * rate);
    }
}

namespace
{
struct ModulationCase
{
    const char* name;
    float cutoff;
    float amountA, slotA, amountB, slotB;
    double expectedNormalised;
};

// The expected value is the knob plus amount times slot for A and for B, limited to 0..1. The
// first row is 0.5 + 0.5 * 0.4 = 0.7; "sum above 1" reaches 2.3 and reads 1; the last row reaches
// -0.8 and reads 0.
const ModulationCase modulationCases[] = {
    { "amount A lifts the cutoff", 0.5f, 0.5f, 0.4f, 0.0f, 0.0f, 0.7 },
    { "amount B lifts the cutoff", 0.4f, 0.0f, 1.0f, 0.5f, 0.6f, 0.7 },
    { "A and B cancel", 0.5f, 0.5f, 0.4f, -0.25f, 0.8f, 0.5 },
    { "negative amount lowers it", 0.6f, -0.5f, 0.6f, 0.0f, 0.0f, 0.3 },
    { "over the top limits to 21 kHz", 0.95f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0 },
    { "sum above 1 is limited", 0.3f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0 },
    { "below the bottom limits to 20 Hz", 0.6f, -1.0f, 1.0f, 0.0f, 0.0f, 0.0 },
    { "slot without a source at -1", 0.2f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0 },
};
} // namespace

TEST (FilterSection, ModulationMovesTheNormalisedCutoff)
{
    FilterRig rig;
    auto& section = rig.section();

    for (const auto& c : modulationCases)
    {
        SCOPED_TRACE (c.name);
        rig.setFilter (lowPass, c.cutoff, 0.0f);
        rig.harness.set ("FILTER_CUTOFF_AMOUNT_A", c.amountA);
        rig.harness.set ("FILTER_CUTOFF_AMOUNT_B", c.amountB);
        section.prepare (44100.0f, 512.0f);

        auto modulated = [&section, &c] (juce::dsp::AudioBlock<float> block)
        {
            // The slot values go in before updateParameters, which works out the cutoff for this
            // same block; written later they would act one block late.
            section.sourceValueA = c.slotA;
            section.sourceValueB = c.slotB;
            section.updateParameters();
            section.process (block);
        };

        const double expectedHz = cutoffHz (c.expectedNormalised);
        // Probes at the cutoff where that is practical (1908, 5265 and 10300 Hz) and at 1 kHz for
        // the two limits. With the cutoff at 20 Hz, 1 kHz is 50 times higher, which a second-order
        // slope cuts by about 68 dB, hence the -55 dB limit below.
        const double probe = expectedHz > 200.0 && expectedHz < 15000.0 ? expectedHz : 1000.0;
        const double gain = probeSine (modulated, 44100.0, 512, probe).gainDb[0];

        EXPECT_NEAR (section.getCutoffFrequency(), expectedHz, expectedHz * 1.0e-4);

        if (Halvoren::exactlyEqual (probe, expectedHz))
            EXPECT_NEAR (gain, -3.01, 0.3);
        else if (expectedHz > probe)
            EXPECT_NEAR (gain, 0.0, 0.1);   // wide open
        else
            EXPECT_LT (gain, -55.0);        // closed at 20 Hz
    }
}

TEST (FilterSection, ControlsRampOverTheirBlockCounts)
{
    // The cutoff is smoothed on the knob's scale, before the square law; the Q after it.
    struct RampCase
    {
        const char* id;
        float from, to;
        int blocks;
        bool smoothedBeforeMapping;
    };

    const RampCase cases[] = {
        { "FILTER_CUTOFF", 0.5f, 0.9f, 8, true },
        { "FILTER_CUTOFF", 0.8f, 0.1f, 8, true },
        { "FILTER_RESONANCE", 0.0f, 1.0f, 4, false },
        { "FILTER_RESONANCE", 0.7f, 0.2f, 4, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " from " + juce::String (c.from) + " to " + juce::String (c.to));
        FilterRig rig;
        auto& section = rig.section();
        const bool isCutoff = juce::String (c.id) == "FILTER_CUTOFF";
        rig.harness.set (c.id, c.from);
        section.prepare (44100.0f, 512.0f);

        auto applied = [&] { return isCutoff ? section.getCutoffFrequency() : section.getResonance(); };
        auto law = [&] (double v) { return isCutoff ? cutoffHz (v) : resonanceQ (v); };
        auto expected = [&] (double share)
        {
            // The order shows in mid-ramp. Halfway from 0.5 to 0.9 the knob stands at 0.7, or
            // 10300 Hz, while a ramp in Hz would be at 11139. Halfway from 0 to 1 the Q is 10.35,
            // where smoothing the knob would give 5.53.
            return c.smoothedBeforeMapping ? law (c.from + (c.to - c.from) * share)
                                           : law (c.from) + (law (c.to) - law (c.from)) * share;
        };

        EXPECT_NEAR (applied(), law (c.from), law (c.from) * 1.0e-4);

        rig.harness.set (c.id, c.to);
        juce::AudioBuffer<float> buffer (2, 512);

        for (int block = 1; block <= c.blocks + 2; ++block)
        {
            // A new AudioBuffer holds undefined samples, so it is cleared before use. Silence is
            // enough, because only the applied control values are read.
            buffer.clear();
            section.updateParameters();
            section.process (juce::dsp::AudioBlock<float> (buffer));

            const double value = expected (juce::jmin (1.0, (double) block / c.blocks));
            EXPECT_NEAR (applied(), value, value * 1.0e-4) << "block " << block;
        }
    }
}

TEST (FilterSection, ModeSwitchTakesEffectAtTheNextBlock)
{
    FilterRig rig;
    auto& section = rig.section();
    rig.setFilter (lowPass, 0.5f, 0.0f);
    section.prepare (44100.0f, 512.0f);

    int blockCount = 0;
    auto switching = [&] (juce::dsp::AudioBlock<float> block)
    {
        // The change comes before updateParameters, so the tenth block already runs as a
        // high-pass. The settle time of 11 blocks keeps that block and the next out of the
        // measurement. At 500 Hz a high-pass at 5265 Hz cuts by about 41 dB, while the low-pass
        // would leave the tone near 0 dB.
        if (++blockCount == 10)
            rig.harness.set ("FILTER_MODE", (float) highPass);
        section.updateParameters();
        section.process (block);
    };

    // A 500 Hz tone, far below the 5.3 kHz cutoff, measured only after the switch.
    const double gain = probeSine (switching, 44100.0, 512, 500.0, 11.0 * 512.0 / 44100.0).gainDb[0];
    EXPECT_LT (gain, -30.0);
}

TEST (FilterSection, BypassedAtPreparationIsDryFromTheFirstSample)
{
    FilterRig rig;
    auto& section = rig.section();
    rig.setFilter (lowPass, 0.1f, 1.0f);
    rig.harness.set ("FILTER_BYPASS", 1.0f);
    // The bypass is set before preparing, so the mix has to start fully dry. A fade from the
    // filtered signal would show at once, as full resonance at 230 Hz changes the noise heavily.
    section.prepare (44100.0f, 512.0f);

    auto buffer = makeNoise (512, 0.5f);
    const auto dry = buffer;
    processInBlocks (throughSection (section), buffer, 512);

    EXPECT_LT (maxDifference (buffer, dry), 1.0e-6f);
}

TEST (FilterSection, BypassCrossfadesToTheInputAndBack)
{
    FilterRig rig;
    auto& section = rig.section();
    rig.setFilter (lowPass, 0.1f, 0.0f);   // 230 Hz: the 5 kHz tone below is cut by ~80 dB
    section.prepare (44100.0f, 512.0f);

    const int blockSize = 512;
    const int numBlocks = 60;
    juce::AudioBuffer<float> buffer (2, blockSize * numBlocks);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            buffer.setSample (channel, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 5000.0 * i / 44100.0));
    const auto dry = buffer;

    juce::dsp::AudioBlock<float> all (buffer);
    for (int b = 0; b < numBlocks; ++b)
    {
        if (b == 10)
            rig.harness.set ("FILTER_BYPASS", 1.0f);
        if (b == 40)
            rig.harness.set ("FILTER_BYPASS", 0.0f);
        section.updateParameters();
        section.process (all.getSubBlock ((size_t) (b * blockSize), (size_t) blockSize));
    }

    // Output level relative to the dry signal in the same block: 1 means untouched, 0.01 means 40
    // dB down.
    auto levelOfBlock = [&] (int b) { return rms (buffer, 0, b * blockSize, blockSize) / rms (dry, 0, b * blockSize, blockSize); };

    EXPECT_LT (levelOfBlock (9), 0.01);                  // filtered away
    // Block 14 is the fifth after the switch at block 10, so an 8-block fade is still under way: a
    // hard switch would already read 1, a bypass that did nothing about 0.
    EXPECT_GT (levelOfBlock (14), 0.1);                  // on the way...
    EXPECT_LT (levelOfBlock (14), 0.9);                  // ...but not there at once

    // 8 blocks of smoothing plus the mixer's own ramp, then the input exactly.
    juce::AudioBuffer<float> settled (2, 10 * blockSize), drySettled (2, 10 * blockSize);
    for (int channel = 0; channel < 2; ++channel)
    {
        // Blocks 28 to 37 lie well after the fade to dry and end before the filter returns at
        // block 40, so the comparison covers the settled bypass only.
        settled.copyFrom (channel, 0, buffer, channel, 28 * blockSize, 10 * blockSize);
        drySettled.copyFrom (channel, 0, dry, channel, 28 * blockSize, 10 * blockSize);
    }
    EXPECT_LT (maxDifference (settled, drySettled), 1.0e-5f);

    EXPECT_LT (levelOfBlock (59), 0.01);                 // back on, filtered away again
}

TEST (FilterSection, WholePluginWithEverySectionBypassedIsDry)
{
    ProcessorHarness harness;
    harness.bypassAllSections();
    harness.prepare (44100.0, 512);

    auto input = makeNoise (512 * 40, 0.5f);
    auto output = input;
    processInBlocks (throughProcessor (harness), output, 512);

    // Only the last 20 of the 40 blocks are compared, leaving the first 20 for mixers to settle.
    // The samples are matched one to one and noise differs from sample to sample, so a delay of a
    // single sample would fail the test as surely as a change in level.
    juce::AudioBuffer<float> tailIn (2, 512 * 20), tailOut (2, 512 * 20);
    for (int channel = 0; channel < 2; ++channel)
    {
        tailIn.copyFrom (channel, 0, input, channel, 512 * 20, 512 * 20);
        tailOut.copyFrom (channel, 0, output, channel, 512 * 20, 512 * 20);
    }
    EXPECT_LT (maxDifference (tailOut, tailIn), 1.0e-5f);
}
