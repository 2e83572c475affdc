#include "engine/ModulationProbe.h"
#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace KestraniTest;

namespace
{
constexpr double rate = 44100.0;
constexpr int blockSize = 64;
constexpr double blockSeconds = blockSize / rate;

/** The envelope's parameter laws: times in seconds and the sustain level, and the trigger gain. */
double mapped (double value) { return 0.001 + 4.999 * value * value; }
double triggerGain (double value) { return std::pow (10.0, 36.0 * mapped (value) / 20.0); }

juce::dsp::AudioBlock<float> asBlock (juce::AudioBuffer<float>& buffer) { return juce::dsp::AudioBlock<float> (buffer); }

/** Drives slot A's envelope block by block, as the slot's update and run do. */
struct EnvelopeRig
{
    explicit EnvelopeRig (const SlotSettings& settings = {}, int size = blockSize) : harness (rate, size)
    {
        settings.applyTo (harness);
    }

    Halvoren::TriggeredEnvelope& envelope() { return harness.processor->effectChain.modulationSourceA.envelope; }

    float step (juce::AudioBuffer<float>& main, juce::AudioBuffer<float>& detector)
    {
        envelope().update();
        envelope().process (asBlock (main), asBlock (detector));
        return envelope().output;
    }

    float step (juce::AudioBuffer<float>& both) { return step (both, both); }

    ProcessorHarness harness;
};

int firstIndex (const std::vector<float>& values, size_t from, const std::function<bool (float)>& test)
{
    for (size_t i = from; i < values.size(); ++i)
        if (test (values[i]))
            return (int) i;
    return -1;
}
} // namespace

TEST (TriggeredEnvelope, TriggersWhenTheAmplifiedLevelCrossesAQuarter)
{
    for (float trigger : { 0.0f, 0.15f, 0.3f })
        for (double factor : { 0.9, 1.1 })
        {
            EnvelopeRig rig ({ { { "MOD_ADSR_THRESHA", trigger } } });
            auto loud = sineBlock (blockSize, (float) (0.25 * factor / triggerGain (trigger)));

            bool started = false;
            for (int b = 0; b < 100; ++b)
            {
                rig.step (loud);
                started = started || rig.envelope().isActive();
            }

            EXPECT_EQ (started, factor > 1.0) << "trigger " << trigger << " level factor " << factor;
        }
}

TEST (TriggeredEnvelope, StagesFollowTheirTimes)
{
    const float attack = 0.2f, decay = 0.2f, sustain = 0.4f, release = 0.3f;
    EnvelopeRig rig ({ { { "MOD_ADSR_ATTACKA", attack }, { "MOD_ADSR_DECAYA", decay }, { "MOD_ADSR_SUSTAINA", sustain },
                         { "MOD_ADSR_RELEASEA", release }, { "MOD_ADSR_THRESHA", 0.0f } } });
    const auto sustainLevel = (float) mapped (sustain);

    auto loud = sineBlock (blockSize, 2.0f);
    auto silence = silentBlock (blockSize);
    std::vector<float> values;

    for (int b = 0; b < (int) (1.0 / blockSeconds); ++b)
        values.push_back (rig.step (loud));
    const size_t silenceStart = values.size();
    for (int b = 0; b < (int) (1.0 / blockSeconds); ++b)
        values.push_back (rig.step (silence));

    const int onset = firstIndex (values, 0, [] (float v) { return v > 0.0f; });
    ASSERT_GE (onset, 0);
    EXPECT_LE (onset, 12) << "the level smoother reaches the trigger within its 12 blocks";

    const auto peak = std::max_element (values.begin(), values.end());
    EXPECT_NEAR (*peak, 1.0f, 0.01f);
    EXPECT_NEAR ((double) (peak - values.begin() - onset) * blockSeconds, mapped (attack), 2 * blockSeconds);

    const int sustained = firstIndex (values, (size_t) onset, [&] (float v) { return std::abs (v - sustainLevel) < 1e-5f; });
    ASSERT_GE (sustained, 0);
    EXPECT_NEAR ((sustained - onset) * blockSeconds, mapped (attack) + mapped (decay), 2 * blockSeconds);

    for (size_t i = (size_t) sustained; i < silenceStart; ++i)
        ASSERT_NEAR (values[i], sustainLevel, 1e-5f) << "block " << i;

    // Released once when the level falls: a straight line from the sustain level that really
    // ends, after the release time, in idle.
    const int releaseStart = firstIndex (values, silenceStart, [&] (float v) { return v < sustainLevel - 1e-5f; });
    const int idle = firstIndex (values, silenceStart, [] (float v) { return Halvoren::exactlyEqual (v, 0.0f); });
    ASSERT_GE (releaseStart, 0);
    ASSERT_GE (idle, 0) << "the release never reached idle";
    EXPECT_NEAR ((idle - releaseStart) * blockSeconds, mapped (release), 2 * blockSeconds);
    EXPECT_NEAR (values[(size_t) (releaseStart + idle) / 2], sustainLevel / 2.0f, 0.03f * sustainLevel);
    EXPECT_FALSE (rig.envelope().isActive());
}

TEST (TriggeredEnvelope, StartsOnceWhileTheLevelStaysHigh)
{
    EnvelopeRig rig ({ { { "MOD_ADSR_ATTACKA", 0.0f }, { "MOD_ADSR_DECAYA", 0.0f } } });
    const auto sustainLevel = (float) mapped (0.25);
    auto loud = sineBlock (blockSize, 1.0f);

    for (int b = 0; b < 20; ++b)
        rig.step (loud);

    for (int b = 0; b < 2000; ++b)
        ASSERT_NEAR (rig.step (loud), sustainLevel, 1e-5f) << "block " << b;
}

TEST (TriggeredEnvelope, RetriggersOnlyOnceTheReleaseHasEnded)
{
    EnvelopeRig rig ({ { { "MOD_ADSR_ATTACKA", 0.0f }, { "MOD_ADSR_DECAYA", 0.0f }, { "MOD_ADSR_RELEASEA", 0.5f } } });
    const auto sustainLevel = (float) mapped (0.25);
    auto loud = sineBlock (blockSize, 1.0f);
    auto silence = silentBlock (blockSize);

    for (int b = 0; b < 30; ++b)
        rig.step (loud);
    float value = sustainLevel;
    while (value >= sustainLevel - 1e-6f)
        value = rig.step (silence);
    for (int b = 0; b < 40; ++b)
        value = rig.step (silence);

    // Loud again half-way through the release: it keeps falling to idle, then starts afresh.
    int blocksToIdle = 0;
    float previous = value;
    while (value > 0.0f && blocksToIdle < 10000)
    {
        value = rig.step (loud);
        ASSERT_LE (value, previous) << "retriggered during the release";
        previous = value;
        ++blocksToIdle;
    }
    EXPECT_NEAR (blocksToIdle * blockSeconds, mapped (0.5) - 40 * blockSeconds, 0.1);

    EXPECT_GT (rig.step (loud), sustainLevel);  // a fresh 1 ms attack, then the decay
    rig.step (loud);
    EXPECT_NEAR (rig.step (loud), sustainLevel, 1e-5f);
}

TEST (TriggeredEnvelope, ReleaseTimeChangedMidReleaseStillEnds)
{
    EnvelopeRig rig ({ { { "MOD_ADSR_ATTACKA", 0.0f }, { "MOD_ADSR_DECAYA", 0.0f }, { "MOD_ADSR_RELEASEA", 0.8f } } });
    auto loud = sineBlock (blockSize, 1.0f);
    auto silence = silentBlock (blockSize);

    for (int b = 0; b < 30; ++b)
        rig.step (loud);
    for (int b = 0; b < (int) (0.4 / blockSeconds); ++b)
        rig.step (silence);
    ASSERT_TRUE (rig.envelope().isActive());

    rig.harness.set ("MOD_ADSR_RELEASEA", 0.1f);
    int blocks = 0;
    while (rig.envelope().isActive() && blocks < 100000)
    {
        rig.step (silence);
        ++blocks;
    }

    // Four blocks of parameter smoothing, then the new 51 ms release from where it stood.
    EXPECT_LT (blocks * blockSeconds, mapped (0.1) + 0.05);
    EXPECT_EQ (rig.envelope().output, 0.0f);
}

TEST (TriggeredEnvelope, ReleaseShorterThanABlockEndsWithinIt)
{
    EnvelopeRig rig ({ { { "MOD_ADSR_ATTACKA", 0.0f }, { "MOD_ADSR_DECAYA", 0.0f }, { "MOD_ADSR_RELEASEA", 0.0f } } }, 512);
    auto loud = sineBlock (512, 1.0f);
    auto silence = silentBlock (512);

    for (int b = 0; b < 20; ++b)
        rig.step (loud);
    ASSERT_GT (rig.envelope().output, 0.0f);

    float value = rig.envelope().output;
    int blocks = 0;
    while (value > 0.0f)
    {
        value = rig.step (silence);
        ++blocks;
        ASSERT_TRUE (Halvoren::exactlyEqual (value, 0.0f) || Halvoren::exactlyEqual (value, (float) mapped (0.25))) << "a 1 ms release spanned blocks";
    }
    EXPECT_FALSE (rig.envelope().isActive());
    EXPECT_LE (blocks, 12);
}

TEST (TriggeredEnvelope, SidechainChoiceSelectsTheMeasuredBlock)
{
    struct Case { float sidechain; bool loudMain; bool loudDetector; bool starts; };
    const Case cases[] = {
        { 0.0f, true, false, true },  { 0.0f, false, true, false },
        { 1.0f, true, false, false }, { 1.0f, false, true, true },
    };

    for (const auto& c : cases)
    {
        EnvelopeRig rig ({ { { "MOD_ADSR_SCA", c.sidechain } } });
        auto main = c.loudMain ? sineBlock (blockSize, 1.0f) : silentBlock (blockSize);
        auto detector = c.loudDetector ? sineBlock (blockSize, 1.0f) : silentBlock (blockSize);

        for (int b = 0; b < 30; ++b)
            rig.step (main, detector);

        EXPECT_EQ (rig.envelope().isActive(), c.starts) << "sidechain " << c.sidechain << " main " << c.loudMain;
    }
}

TEST (TriggeredEnvelope, SustainAboveOneHoldsItsLevel)
{
    // The sustain control shares the time law, so its top is a level of 5.
    EnvelopeRig rig ({ { { "MOD_ADSR_ATTACKA", 0.0f }, { "MOD_ADSR_SUSTAINA", 1.0f } } });
    auto loud = sineBlock (blockSize, 1.0f);

    float value = 0.0f;
    for (int b = 0; b < 100; ++b)
        value = rig.step (loud);
    EXPECT_FLOAT_EQ (value, 5.0f);
}

TEST (TriggeredEnvelope, EmptyBlocksChangeNothing)
{
    EnvelopeRig rig ({ { { "MOD_ADSR_ATTACKA", 0.0f }, { "MOD_ADSR_DECAYA", 0.0f } } });
    auto loud = sineBlock (blockSize, 1.0f);
    for (int b = 0; b < 30; ++b)
        rig.step (loud);
    const float sustained = rig.envelope().output;
    ASSERT_GT (sustained, 0.0f);

    // However many empty blocks come, they neither close the gate nor move the envelope.
    juce::AudioBuffer<float> empty (2, 0);
    juce::dsp::AudioBlock<float> noChannels;
    for (int b = 0; b < 50; ++b)
    {
        rig.envelope().update();
        rig.envelope().process (asBlock (empty), noChannels);
        ASSERT_EQ (rig.envelope().output, sustained);
    }

    EXPECT_EQ (rig.step (loud), sustained);
    EXPECT_TRUE (rig.envelope().isActive());
}

TEST (TriggeredEnvelope, ReleaseFromTheAttackTakesTheReleaseTime)
{
    // Released half-way up a slow attack towards a tiny sustain level: the release still runs
    // from where the envelope stands to zero in its own time, not at the sustain level's pace.
    EnvelopeRig rig ({ { { "MOD_ADSR_ATTACKA", 0.6f }, { "MOD_ADSR_SUSTAINA", 0.0f }, { "MOD_ADSR_RELEASEA", 0.2f },
                         { "MOD_ADSR_THRESHA", 0.0f } } });
    auto loud = sineBlock (blockSize, 2.0f);
    auto silence = silentBlock (blockSize);

    for (int b = 0; b < (int) (0.5 / blockSeconds); ++b)
        rig.step (loud);
    const float reached = rig.envelope().output;
    ASSERT_GT (reached, 0.2f);
    ASSERT_LT (reached, 0.5f);

    std::vector<float> values;
    for (int b = 0; b < (int) (2.0 / blockSeconds); ++b)
        values.push_back (rig.step (silence));

    // The attack goes on while the smoothed level falls to the threshold; the peak is the release's start.
    const auto releaseStart = (int) (std::max_element (values.begin(), values.end()) - values.begin());
    const int idle = firstIndex (values, 0, [] (float v) { return Halvoren::exactlyEqual (v, 0.0f); });
    ASSERT_GE (idle, 0) << "still releasing after two seconds";
    EXPECT_NEAR ((idle - releaseStart) * blockSeconds, mapped (0.2), 2 * blockSeconds);
}

TEST (TriggeredEnvelope, BlockThatIsNotANumberLeavesTheGateAlone)
{
    EnvelopeRig rig ({ { { "MOD_ADSR_ATTACKA", 0.0f }, { "MOD_ADSR_DECAYA", 0.0f } } });
    auto loud = sineBlock (blockSize, 1.0f);
    for (int b = 0; b < 30; ++b)
        rig.step (loud);
    const float sustained = rig.envelope().output;

    auto broken = sineBlock (blockSize, 1.0f);
    broken.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());
    for (int b = 0; b < 20; ++b)
        ASSERT_EQ (rig.step (broken), sustained);

    // The gate still answers the next real blocks at once.
    auto silence = silentBlock (blockSize);
    float value = sustained;
    for (int b = 0; b < 20 && Halvoren::exactlyEqual (value, sustained); ++b)
        value = rig.step (silence);
    EXPECT_LT (value, sustained);
}

TEST (TriggeredEnvelope, GateFollowsTheLevelAlongItsTwelveBlockRamp)
{
    // A step in level reaches the gate along a straight twelve-block ramp: with a settled level
    // L, the gate opens in the first block k with L k / 12 > 0.25, and after the input stops it
    // closes in the first block k with L (1 - k / 12) <= 0.25. Levels sit half-way between
    // block boundaries, so each crossing has half a block of margin either side.
    struct Case { double openingBlock; double closingBlock; };
    const Case cases[] = { { 3.0, 10.0 }, { 6.0, 7.0 }, { 10.0, 3.0 } };

    for (const auto& c : cases)
    {
        const double opening = 0.25 * 12.0 / (c.openingBlock - 0.5);
        EnvelopeRig rig ({ { { "MOD_ADSR_ATTACKA", 0.0f }, { "MOD_ADSR_DECAYA", 0.0f }, { "MOD_ADSR_RELEASEA", 0.3f },
                             { "MOD_ADSR_THRESHA", 0.0f } } });
        auto loud = sineBlock (blockSize, (float) (opening / triggerGain (0.0)));
        auto silence = silentBlock (blockSize);
        const auto sustainLevel = (float) mapped (0.25);

        for (int b = 1; b < (int) c.openingBlock; ++b)
            ASSERT_EQ (rig.step (loud), 0.0f) << "opened early, block " << b << " of " << c.openingBlock;
        EXPECT_GT (rig.step (loud), 0.0f) << "not open in block " << c.openingBlock;

        for (int b = 0; b < 30; ++b)
            rig.step (loud);
        ASSERT_NEAR (rig.envelope().output, sustainLevel, 1e-5f);

        // Closing: the level falls from where it settled; this only holds where that level,
        // less the ramp, crosses a quarter where the case says.
        const double closing = 12.0 * (1.0 - 0.25 / opening);
        ASSERT_GT (closing, c.closingBlock - 1.0);
        ASSERT_LE (closing, c.closingBlock);

        for (int b = 1; b < (int) c.closingBlock; ++b)
            ASSERT_NEAR (rig.step (silence), sustainLevel, 1e-5f) << "released early, block " << b;
        EXPECT_LT (rig.step (silence), sustainLevel - 1e-4f) << "not released in block " << c.closingBlock;
    }
}

TEST (TriggeredEnvelope, SustainLevelGlidesOverFourBlocks)
{
    struct Case { float from; float to; };
    for (const auto& c : { Case { 0.4f, 0.6f }, Case { 0.3f, 0.1f }, Case { 0.2f, 0.8f } })
    {
        EnvelopeRig rig ({ { { "MOD_ADSR_ATTACKA", 0.0f }, { "MOD_ADSR_DECAYA", 0.0f }, { "MOD_ADSR_SUSTAINA", c.from },
                             { "MOD_ADSR_THRESHA", 0.0f } } });
        auto loud = sineBlock (blockSize, 1.0f);

        for (int b = 0; b < 30; ++b)
            rig.step (loud);
        ASSERT_NEAR (rig.envelope().output, mapped (c.from), 1e-5);

        // Held in its sustain stage, the envelope's value is the smoothed sustain level itself.
        rig.harness.set ("MOD_ADSR_SUSTAINA", c.to);
        for (int step = 1; step <= 6; ++step)
        {
            const double control = c.from + (c.to - c.from) * std::min (step, 4) / 4.0;
            EXPECT_NEAR (rig.step (loud), mapped (control), 1e-4) << "from " << c.from << " to " << c.to << ", block " << step;
        }
    }
}
