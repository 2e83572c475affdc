/*
 * Compares the formant bank inside the plug-in with a model computed here from a vowel table, and
 * checks how the bank moves in time. formantsAt interpolates between a pair's two vowels,
 * peakingMagnitude gives one filter's response and expectedDb multiplies four of them. FormantRig
 * sets the parameters and drives either the section alone or the whole processor. Parameter
 * changes reach the bank through updateParameters, so a test has to run blocks, or prepare and
 * then run blocks, before it reads the formants. Later tests cover modulation, glides, bypass,
 * stability at several sample rates and one-channel processing.
 */
#include "engine/FilterProbe.h"
#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

using namespace KestraniTest;

namespace
{
// One formant as the table stores it. The gain is a linear figure, not decibels, and expectedDb
// turns it into a filter gain differently for formants 1-3 and formant 4.
struct FormantValues
{
    double frequency, q, gain;
};

/** The vowels the bank promises, frequency / Q / gain of four formants (A, E, O, I, Y). */
const FormantValues vowels[5][4] = {
    { { 750, 6, 4 }, { 1050, 4, 3 }, { 2150, 2.5, 2 }, { 1550, 1, 0.75 } },
    { { 500, 5, 4 }, { 2100, 3, 3 }, { 2350, 0.25, 1 }, { 1250, 3, 0.65 } },
    { { 460, 5, 4 }, { 875, 3, 4 }, { 2250, 0.25, 1 }, { 1500, 1, 0.75 } },
    { { 320, 6, 5 }, { 2426, 3, 4 }, { 2750, 2.25, 1 }, { 800, 2, 0.5 } },
    { { 320, 4, 5 }, { 1930, 4, 3 }, { 2700, 0.25, 1 }, { 1250, 4, 0.5 } },
};

// Row numbers of the vowel table, so the order here and the order of the rows have to stay the
// same: O is 2 and picks the row starting at 460 Hz.
enum { A, E, O, I, Y };

struct Pair
{
    const char* text;
    // Vowel rows reached at morph 0 and morph 1. AYA holds just A and Y, since a morph runs
    // between two vowels.
    int first, second;
};

/** FORMANT_MODE's choices in index order. */
const Pair pairs[] = { { "AE", A, E }, { "OA", O, A }, { "EO", E, O }, { "AYA", A, Y }, { "IE", I, E } };

/** The formants at a morph position between the pair's two vowels. */
std::array<FormantValues, 4> formantsAt (int mode, double morph)
{
    std::array<FormantValues, 4> result {};
    const auto& from = vowels[pairs[mode].first];
    const auto& to = vowels[pairs[mode].second];
    // Frequency, Q and gain are each interpolated linearly, and separately. OA at morph 0.5 gives
    // formant 1 a frequency of 0.5 * 750 + 0.5 * 460 = 605 Hz and a Q of 5.5.
    for (int k = 0; k < 4; ++k)
        result[(size_t) k] = { morph * to[k].frequency + (1 - morph) * from[k].frequency,
                               morph * to[k].q + (1 - morph) * from[k].q,
                               morph * to[k].gain + (1 - morph) * from[k].gain };
    return result;
}

/** A cookbook peaking biquad's gain at `f`; the gain factor is the linear gain at the centre. */
double peakingMagnitude (double sampleRate, double centre, double q, double gainFactor, double f)
{
    // The square root is needed because the filter applies this factor twice: at the centre the
    // response reduces to (alpha * a) / (alpha / a) = a * a. A factor of 5 gives a = 2.236 and a
    // peak of 5, or about 14 dB.
    const double a = std::sqrt (gainFactor);
    const double w0 = juce::MathConstants<double>::twoPi * centre / sampleRate;
    const double alpha = std::sin (w0) / (2.0 * q);
    const auto z = std::polar (1.0, -juce::MathConstants<double>::twoPi * f / sampleRate);
    // Neither polynomial is divided by the leading denominator coefficient, as the same divisor
    // would cancel in the ratio below.
    const auto numerator = (1.0 + alpha * a) - 2.0 * std::cos (w0) * z + (1.0 - alpha * a) * z * z;
    const auto denominator = (1.0 + alpha / a) - 2.0 * std::cos (w0) * z + (1.0 - alpha / a) * z * z;
    return std::abs (numerator) / std::abs (denominator);
}

/** Four formants in series: formants 1-3 boost by their gain plus one, formant 4 cuts by its
    gain; the resonance widens every Q by up to 0.5. */
double expectedDb (int mode, double morph, double resonance, double sampleRate, double f)
{
    const auto formants = formantsAt (mode, morph);
    double magnitude = 1.0;
    for (int k = 0; k < 4; ++k)
    {
        const auto& formant = formants[(size_t) k];
        // In vowel A, formant 1 with gain 4 becomes a factor of 5 (+14 dB), while formant 4 with
        // gain 0.75 stays 0.75 (-2.5 dB). Adding one to the fourth as well would turn its cut into
        // a boost.
        const double gainFactor = k < 3 ? formant.gain + 1.0 : formant.gain;
        // Filters in series multiply their magnitudes, so the conversion to decibels can wait
        // until the end of the loop.
        magnitude *= peakingMagnitude (sampleRate, formant.frequency, formant.q + 0.5 * resonance, gainFactor, f);
    }
    return 20.0 * std::log10 (magnitude);
}

/** A harness with the formant bank on and the decimator and filter out of the way. */
struct FormantRig
{
    explicit FormantRig (double sampleRate = 44100.0, int blockSize = 512)
        : harness (sampleRate, blockSize)
    {
        // The bypass parameters read 1 as bypassed. With the other two sections bypassed, a
        // whole-processor probe can be compared with the formant model alone.
        harness.set ("DECIMATOR_BYPASS", 1.0f);
        harness.set ("FILTER_BYPASS", 1.0f);
        harness.set ("FORMANT_BYPASS", 0.0f);
    }

    // Stores parameters without touching the section's smoothers. Callers prepare afterwards to
    // start at the new values, or leave that out to see the glide.
    void setFormant (int mode, float morph, float resonance)
    {
        harness.set ("FORMANT_MODE", (float) mode);
        harness.set ("FORMANT_MORPH", morph);
        harness.set ("FORMANT_RESONANCE", resonance);
    }

    /** Prepares the section alone (state cleared, smoothers snapped) and probes it. */
    double sectionGainDb (double frequency, double settleSeconds = 0.1)
    {
        // Preparing alone doesn't move the bank to a new morph, which takes two more blocks. The
        // default settling time of 0.1 s is 4410 samples at 44.1 kHz, more than eight blocks of
        // 512.
        section().prepare();
        return probeSine (throughSection (section()), harness.rate, harness.maximumBlock, frequency, settleSeconds).gainDb[0];
    }

    /** Re-prepares the whole plug-in and probes it. */
    double processorGainDb (double frequency)
    {
        // The namespace has to be spelled out: a plain call would find this member, which takes
        // one argument, and would not compile.
        return KestraniTest::processorGainDb (harness, frequency);
    }

    // Refers to the section inside the harness's processor, so the reference must not outlive the
    // rig.
    Halvoren::FormantSection& section() { return harness.processor->effectChain.formantSection; }

    ProcessorHarness harness;
};
} // namespace

TEST (FormantSection, ResponseMatchesTheVowelsForEveryPair)
{
    struct Setting
    {
        double rate;
        float morph;
        float resonance;
    };

    // Both ends of every pair, a point in between, full resonance, and the lowest and highest
    // rates: the peaks must sit where the vowels put them at any rate.
    const Setting settings[] = {
        { 44100.0, 0.0f, 0.0f }, { 44100.0, 1.0f, 0.0f }, { 44100.0, 0.5f, 0.0f }, { 44100.0, 0.25f, 0.0f },
        { 44100.0, 0.0f, 1.0f }, { 44100.0, 1.0f, 1.0f },
        { 22050.0, 0.0f, 0.0f }, { 22050.0, 1.0f, 0.5f }, { 192000.0, 0.0f, 0.0f }, { 192000.0, 1.0f, 0.0f },
    };

    for (const auto& setting : settings)
    {
        FormantRig rig (setting.rate);

        for (int mode = 0; mode < 5; ++mode)
        {
            rig.setFormant (mode, setting.morph, setting.resonance);
            const auto formants = formantsAt (mode, setting.morph);

            // 150 Hz lies below the lowest centre in the table (320 Hz) and 5000 Hz above the
            // highest (2750 Hz), so the skirts are checked as well as the peaks.
            std::vector<double> probes { 150.0, 5000.0 };
            for (const auto& formant : formants)
                probes.push_back (formant.frequency);

            for (const double f : probes)
            {
                SCOPED_TRACE (juce::String (pairs[mode].text) + " morph " + juce::String (setting.morph) + " resonance "
                              + juce::String (setting.resonance) + " at " + juce::String (setting.rate) + " Hz, probe "
                              + juce::String (f) + " Hz");
                EXPECT_NEAR (rig.processorGainDb (f), expectedDb (mode, setting.morph, setting.resonance, setting.rate, f), 0.25);
            }
        }
    }
}

TEST (FormantSection, StrongFormantsPeakAtTheTableFrequencies)
{
    // Without any model: on a fine grid around formants 1 and 2 of each pair's vowels, the
    // loudest probe lies within 2 % of the table's frequency.
    FormantRig rig;

    for (int mode = 0; mode < 5; ++mode)
    {
        for (const float morph : { 0.0f, 1.0f })
        {
            rig.setFormant (mode, morph, 0.0f);
            const auto& vowel = vowels[Halvoren::exactlyEqual (morph, 0.0f) ? pairs[mode].first : pairs[mode].second];

            for (int k = 0; k < 2; ++k)
            {
                SCOPED_TRACE (juce::String (pairs[mode].text) + " morph " + juce::String (morph) + " formant "
                              + juce::String (k + 1));
                const double centre = vowel[k].frequency;
                double loudest = 0.0, loudestGain = -100.0;

                // Twenty-one probes run from centre / 1.1 to centre * 1.1, about 0.96 % apart, so
                // the 2 % tolerance accepts a peak up to two steps off the centre.
                for (int step = -10; step <= 10; ++step)
                {
                    const double f = centre * std::pow (1.1, step / 10.0);
                    const double gain = rig.sectionGainDb (f);
                    if (gain > loudestGain)
                    {
                        loudestGain = gain;
                        loudest = f;
                    }
                }

                EXPECT_NEAR (loudest / centre, 1.0, 0.02);
                // The smallest factor for these two formants is 3 + 1 = 4, or 12 dB, and the
                // fourth formant can take away at most 6 dB (0.5), so the gain at the centre stays
                // just above 6.
                EXPECT_GT (loudestGain, 6.0);
            }
        }
    }
}

TEST (FormantSection, FourthFormantOnlyCuts)
{
    // With the morph anywhere, formant 4's gain factor stays within the table's cuts.
    FormantRig rig;
    auto& section = rig.section();

    for (int mode = 0; mode < 5; ++mode)
        for (const float morph : { 0.0f, 0.3f, 0.7f, 1.0f })
        {
            rig.setFormant (mode, morph, 0.0f);
            section.prepare();
            juce::AudioBuffer<float> buffer (2, 512);
            for (int b = 0; b < 12; ++b)
                throughSection (section) (juce::dsp::AudioBlock<float> (buffer));

            const auto& formant = section.getBank().getFormant (3);
            // The rate has to match the rig's default. For AE at morph 0.3 the expected factor is
            // 0.3 * 0.65 + 0.7 * 0.75 = 0.72.
            const double centreGain = section.getBank().getCoefficients (3).getMagnitudeForFrequency (formant.frequency, 44100.0);
            EXPECT_GE (centreGain, 0.5 - 1.0e-3);
            EXPECT_LE (centreGain, 0.75 + 1.0e-3);
        }
}

namespace
{
// Expected morph = morph + amountA * slotA + amountB * slotB, with the sum of the products limited
// to -1..1 and the result to 0..1. For the envelope case 0.1 + 0.5 * 1.4 = 0.8: a slot value above
// 1 is not cut before it is multiplied.
struct ModulationCase
{
    const char* name;
    int mode;
    float morph;
    float amountA, slotA, amountB, slotB;
    double expectedMorph;
};

const ModulationCase modulationCases[] = {
    { "amount A moves towards the second vowel", 0, 0.2f, 0.5f, 0.6f, 0.0f, 0.0f, 0.5 },
    { "amount B moves towards the second vowel", 1, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0.5 },
    { "over the top clamps at the second vowel", 1, 0.8f, 1.0f, 0.5f, 0.0f, 0.0f, 1.0 },
    { "a sum of 2 is limited to 1", 2, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0 },
    { "negative amount clamps at the first vowel", 3, 0.0f, -1.0f, 1.0f, 0.0f, 0.0f, 0.0 },
    { "negative amount moves back", 4, 0.9f, -0.5f, 0.8f, 0.0f, 0.0f, 0.5 },
    { "slot without a source at -1", 0, 0.75f, 0.5f, -1.0f, 0.0f, 0.0f, 0.25 },
    { "envelope above 1", 2, 0.1f, 0.5f, 1.4f, 0.0f, 0.0f, 0.8 },
};
} // namespace

TEST (FormantSection, ModulationMovesTheMorph)
{
    FormantRig rig;
    auto& section = rig.section();

    for (const auto& c : modulationCases)
    {
        SCOPED_TRACE (c.name);
        rig.setFormant (c.mode, c.morph, 0.0f);
        rig.harness.set ("FORMANT_MODULATION_AMOUNT_A", c.amountA);
        rig.harness.set ("FORMANT_MODULATION_AMOUNT_B", c.amountB);
        section.prepare();

        auto modulated = [&section, &c] (juce::dsp::AudioBlock<float> block)
        {
            // The slot values must be in place before updateParameters, which works out the
            // modulated morph from them.
            section.sourceValueA = c.slotA;
            section.sourceValueB = c.slotB;
            section.updateParameters();
            section.process (block);
        };

        const auto expected = formantsAt (c.mode, c.expectedMorph);
        const double probe = expected[0].frequency;
        // The probe has to come first, as its blocks carry the bank from the previous case's
        // formants to this one's.
        const double gain = probeSine (modulated, 44100.0, 512, probe, 0.1).gainDb[0];

        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR (section.getBank().getFormant (k).frequency, expected[(size_t) k].frequency, 0.01) << "formant " << k + 1;

        EXPECT_NEAR (gain, expectedDb (c.mode, c.expectedMorph, 0.0, 44100.0, probe), 0.25);
    }
}

TEST (FormantSection, MorphGlidesAndModeSwitchesAtTheNextBlock)
{
    FormantRig rig;
    auto& section = rig.section();
    rig.setFormant (1, 0.0f, 0.0f);   // "OA": O at 0, A at 1
    section.prepare();

    juce::AudioBuffer<float> buffer (2, 512);
    auto runBlock = [&] { buffer.clear(); throughSection (section) (juce::dsp::AudioBlock<float> (buffer)); };
    auto formant1 = [&] { return (double) section.getBank().getFormant (0).frequency; };

    runBlock();
    EXPECT_NEAR (formant1(), vowels[O][0].frequency, 1.0e-3);

    rig.harness.set ("FORMANT_MORPH", 1.0f);
    double previous = formant1();
    // Eight blocks are 4096 samples, about 93 ms, and the morph is still short of its target;
    // after ten blocks, 116 ms, it has arrived.
    for (int block = 1; block <= 8; ++block)
    {
        runBlock();
        EXPECT_GT (formant1(), previous) << "block " << block;
        EXPECT_LT (formant1(), vowels[A][0].frequency) << "block " << block;
        previous = formant1();
    }

    runBlock();
    runBlock();
    EXPECT_NEAR (formant1(), vowels[A][0].frequency, 1.0e-3);

    // No crossfade between pairs: "IE" at morph 1 is E from the very next block.
    rig.harness.set ("FORMANT_MODE", 4.0f);
    runBlock();
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR (section.getBank().getFormant (k).frequency, vowels[E][k].frequency, 1.0e-3);
}

TEST (FormantSection, BypassedByDefaultAndDryFromTheFirstSample)
{
    // A fresh plug-in, prepared once as a host would: the bank must not be heard at all.
    ProcessorHarness harness;
    auto& section = harness.processor->effectChain.formantSection;
    ASSERT_EQ (harness.get ("FORMANT_BYPASS"), 1.0f);

    auto buffer = makeNoise (4 * 512, 0.5f);
    const auto dry = buffer;
    processInBlocks (throughSection (section), buffer, 512);

    EXPECT_LT (maxDifference (buffer, dry), 1.0e-6f);
}

TEST (FormantSection, BypassCrossfadesInAndBackToTheInput)
{
    FormantRig rig;
    auto& section = rig.section();
    rig.setFormant (0, 0.0f, 0.0f);
    rig.harness.set ("FORMANT_BYPASS", 1.0f);
    section.prepare();

    const int blockSize = 512;
    const int numBlocks = 60;
    const double f = vowels[A][0].frequency;
    juce::AudioBuffer<float> buffer (2, blockSize * numBlocks);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            buffer.setSample (channel, i, 0.1f * (float) std::sin (juce::MathConstants<double>::twoPi * f * i / 44100.0));
    const auto dry = buffer;

    juce::dsp::AudioBlock<float> all (buffer);
    for (int b = 0; b < numBlocks; ++b)
    {
        // The switch comes before updateParameters, so block 10 is the first that can fade in, and
        // block 35 the first that can fade out.
        if (b == 10)
            rig.harness.set ("FORMANT_BYPASS", 0.0f);
        if (b == 35)
            rig.harness.set ("FORMANT_BYPASS", 1.0f);
        section.updateParameters();
        section.process (all.getSubBlock ((size_t) (b * blockSize), (size_t) blockSize));
    }

    auto gainOfBlock = [&] (int b)
    {
        // Dividing by the dry level of the same block cancels the error from a part cycle: 512
        // samples hold about 8.7 cycles of 750 Hz.
        return 20.0 * std::log10 (rms (buffer, 0, b * blockSize, blockSize) / rms (dry, 0, b * blockSize, blockSize));
    };

    EXPECT_NEAR (gainOfBlock (9), 0.0, 1.0e-4);
    const double full = expectedDb (0, 0.0, 0.0, 44100.0, f);
    EXPECT_GT (gainOfBlock (13), 1.0);              // rising...
    EXPECT_LT (gainOfBlock (13), full - 1.0);       // ...over several blocks
    EXPECT_NEAR (gainOfBlock (30), full, 0.25);

    juce::AudioBuffer<float> settled (2, 10 * blockSize), drySettled (2, 10 * blockSize);
    for (int channel = 0; channel < 2; ++channel)
    {
        settled.copyFrom (channel, 0, buffer, channel, 50 * blockSize, 10 * blockSize);
        drySettled.copyFrom (channel, 0, dry, channel, 50 * blockSize, 10 * blockSize);
    }
    EXPECT_LT (maxDifference (settled, drySettled), 1.0e-5f);
}

TEST (FormantSection, StableAndFiniteAtEveryRate)
{
    const double rates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

    for (const double rate : rates)
    {
        FormantRig rig (rate, 256);
        auto& section = rig.section();

        for (int mode = 0; mode < 5; ++mode)
            for (const float morph : { 0.0f, 0.5f, 1.0f })
                for (const float resonance : { 0.0f, 1.0f })
                {
                    SCOPED_TRACE ("rate " + juce::String (rate) + " " + pairs[mode].text + " morph " + juce::String (morph)
                                  + " resonance " + juce::String (resonance));
                    rig.setFormant (mode, morph, resonance);
                    section.prepare();

                    auto buffer = makeNoise (8192, 0.5f);
                    processInBlocks (throughSection (section), buffer, 256);

                    for (int k = 0; k < 4; ++k)
                        EXPECT_LT (section.getBank().getFormant (k).frequency, 0.5 * rate);
                    EXPECT_TRUE (allFinite (buffer));
                    EXPECT_LT (peak (buffer), 20.0f);
                }
    }
}

TEST (FormantSection, PreparingAgainGlidesFromTheLastVowelOverTwoBlocks)
{
    // A new preparation snaps the section's own smoothers, but the bank goes on from the
    // position it last had and halves the distance to the new morph in each of two blocks.
    // Each formant's peak gain is read off the running filters at the centre it should have.
    struct Case { int mode; float from; float to; };
    for (const auto& c : { Case { 1, 0.0f, 1.0f }, Case { 4, 1.0f, 0.0f }, Case { 3, 0.2f, 0.6f } })
    {
        SCOPED_TRACE (juce::String (pairs[c.mode].text) + " from " + juce::String (c.from) + " to " + juce::String (c.to));
        FormantRig rig;
        auto& section = rig.section();
        rig.setFormant (c.mode, c.from, 0.0f);
        section.prepare();

        juce::AudioBuffer<float> buffer (2, 512);
        auto runBlock = [&] { buffer.clear(); throughSection (section) (juce::dsp::AudioBlock<float> (buffer)); };
        for (int b = 0; b < 12; ++b)
            runBlock();

        auto expectFormantsAt = [&] (double morph, const char* when)
        {
            const auto formants = formantsAt (c.mode, morph);
            for (int k = 0; k < 4; ++k)
            {
                const auto& formant = formants[(size_t) k];
                const double gainFactor = k < 3 ? formant.gain + 1.0 : formant.gain;
                // Measured at the centre the model expects, so the check fails if the stored
                // formant moved but its coefficients didn't.
                const double atCentre = section.getBank().getCoefficients (k).getMagnitudeForFrequency (formant.frequency, 44100.0);
                EXPECT_NEAR (section.getBank().getFormant (k).frequency, formant.frequency, 1.0e-2) << when << ", formant " << k + 1;
                EXPECT_NEAR (atCentre, gainFactor, gainFactor * 1.0e-3) << when << ", formant " << k + 1;
            }
        };

        rig.harness.set ("FORMANT_MORPH", c.to);
        // The parameter changes before preparing, so the smoothers snap to the new morph while the
        // bank still holds the old one.
        section.prepare();
        expectFormantsAt (c.from, "right after preparing");

        runBlock();
        // For OA from 0 to 1, formant 1 goes 460, 605, 750 Hz.
        expectFormantsAt (0.5 * (c.from + c.to), "first block");
        runBlock();
        expectFormantsAt (c.to, "second block");
        runBlock();
        // A third block must stay put: halving the distance has ended in arrival and not in an
        // endless approach.
        expectFormantsAt (c.to, "third block");
    }
}

TEST (FormantSection, OneChannelRunsAsTheLeftChannelOfTwo)
{
    // The bank runs both channels in one pass; a block with one channel must come out as the
    // left channel of a stereo block, block after block, with its second channel's state kept.
    Halvoren::FormantFilterBank stereo, mono;

    for (auto* bank : { &stereo, &mono })
    {
        bank->mode = 2;
        bank->morph = 0.3f;
        bank->resonance = 0.6f;
        // Both banks get identical calls, because the outputs are compared exactly. Two updates
        // match the two blocks the bank takes to reach a new morph in the test above.
        bank->updateCoefficients();
        bank->updateCoefficients();
    }

    juce::Random random (7);
    juce::AudioBuffer<float> both (2, 64), one (1, 64);

    for (int block = 0; block < 8; ++block)
    {
        for (int i = 0; i < 64; ++i)
        {
            const float x = random.nextFloat() * 2.0f - 1.0f;
            both.setSample (0, i, x);
            // The right channel gets its own noise, so leakage between channels would make the
            // left differ from the mono run.
            both.setSample (1, i, random.nextFloat() * 2.0f - 1.0f);
            one.setSample (0, i, x);
        }

        stereo.process (juce::dsp::AudioBlock<float> (both));
        mono.process (juce::dsp::AudioBlock<float> (one));

        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (one.getSample (0, i), both.getSample (0, i)) << "block " << block << ", sample " << i;
    }

    // Back to two channels: the mono bank's second lane starts from silence, so a right
    // channel of zeros stays zero.
    both.clear (1, 0, 64);
    mono.process (juce::dsp::AudioBlock<float> (both));
    // Exact zero is a strict test: signal left over in the second channel's filter state would
    // ring out here.
    EXPECT_EQ (both.getMagnitude (1, 0, 64), 0.0f);
}
