/*
 * Compares what the locked rate text says with what the LFO plays. A test sets the rate by knob or
 * host, the text is parsed into beats per cycle, and the expected period in samples is worked out
 * from it. The fixture then runs blocks through the processor under a moving transport and
 * measures the period of the slot's published modulation value.
 */
#include "editor/ModulationPanelRig.h"
#include "engine/ModulationProbe.h"

using KestraniTest::EditorHarness;
using KestraniTest::ModulationPanelRig;

namespace
{
constexpr double sampleRate = 44100.0;
constexpr double bpm = 120.0;
constexpr int maximumBlock = 64;

// What the LFO makes of its triplet and dotted switches: cycles per beat times these.
constexpr double tripletCycles = 0.66;
// The two factors multiply when both switches are on: 0.66 x 1.5 = 0.99 cycles for each plain one.
constexpr double dottedCycles = 1.5;

struct NamedDivision
{
    double beatsPerCycle = 0.0;
    bool triplet = false;
    bool dotted = false;
    // Stays false on the early returns, so the other fields mean something only when this is true.
    bool parsed = false;
};

/** Reads "Rate 1/16 triple dotted beats." */
NamedDivision parseLockedText (const juce::String& text)
{
    NamedDivision named;
    if (! text.startsWith ("Rate ") || ! text.endsWith (" beats."))
        return named;

    auto words = juce::StringArray::fromTokens (text.fromFirstOccurrenceOf ("Rate ", false, false)
                                                    .upToLastOccurrenceOf (" beats.", false, false),
                                                " ", {});
    if (words.isEmpty())
        return named;

    const auto division = words[0];
    // "1/16" becomes 1 / 16 = 0.0625 beats and "4" becomes 4.0. Text that is no number reads as 0
    // and is turned down below.
    named.beatsPerCycle = division.contains ("/") ? division.upToFirstOccurrenceOf ("/", false, false).getDoubleValue()
                                                        / division.fromFirstOccurrenceOf ("/", false, false).getDoubleValue()
                                                  : division.getDoubleValue();
    named.triplet = words.contains ("triple");
    named.dotted = words.contains ("dotted");
    // The word count rejects anything unknown: "1/4 triplet" has two words but sets neither flag,
    // because contains matches whole words, and 2 is not 1 + 0 + 0.
    named.parsed = named.beatsPerCycle > 0.0 && words.size() == 1 + (int) named.triplet + (int) named.dotted;
    return named;
}

struct LockedRateAgainstTheLfo : public ::testing::Test, public ModulationPanelRig
{
    LockedRateAgainstTheLfo() : ModulationPanelRig (sampleRate, maximumBlock) {}

    KestraniTest::Transport transport { harness.audio, bpm, 0.0, true };

    /** Plays on and returns the slot's LFO period in samples, measured on the value the processor
        publishes once per block, after the change has had time to reach a beat. */
    double measuredPeriod (const juce::String& slot, double expectedSamples)
    {
        // One value per block limits the time resolution. At 1/64 a cycle lasts 22050 / 64 = 344.5
        // samples, which is about 21 values with blocks of 16 but only 5 with blocks of 64. Long
        // periods use the larger block to keep the run short.
        const int blockSize = expectedSamples < 8192.0 ? 16 : maximumBlock;
        const double samplesPerBeat = sampleRate * 60.0 / bpm;
        const auto settleBlocks = (int) (2.0 * samplesPerBeat / blockSize);
        // Whatever the phase at the start, a point that comes once per cycle falls at least four
        // times within 4.5 periods, so there are several whole cycles to average.
        const auto measuredBlocks = (int) (4.5 * expectedSamples / blockSize);

        auto block = KestraniTest::silentBlock (blockSize);
        std::vector<float> published;
        const auto& record = harness.processor().messageEnvelop;

        for (int b = 0; b < settleBlocks + measuredBlocks; ++b)
        {
            // The buffer is used again for each block, so what the last call left in it must not
            // become the next input.
            block.clear();
            transport.processBlock (block);
            if (b >= settleBlocks)
                published.push_back (slot == "A" ? record.modulationValueA : record.modulationValueB);
        }

        return KestraniTest::meanPeriod (published, blockSize);
    }

    // Has to return void because ASSERT_TRUE leaves the function it stands in. After a text that
    // does not parse, the calling test goes on with its next case.
    void expectLabelPlayed (const juce::String& slot, const juce::String& text)
    {
        const auto named = parseLockedText (text);
        ASSERT_TRUE (named.parsed) << text;

        auto cyclesPerBeat = 1.0 / named.beatsPerCycle;
        if (named.triplet)
            cyclesPerBeat *= tripletCycles;
        if (named.dotted)
            cyclesPerBeat *= dottedCycles;

        // For "1/16 triple" this is 22050 samples per beat / (16 x 0.66) = about 2088 samples.
        const double expected = sampleRate * 60.0 / bpm / cyclesPerBeat;
        // The 0.5 percent tolerance is narrower than the 1 percent between 0.66 and 2/3, so the
        // triplet factor cannot be swapped for an exact two thirds.
        EXPECT_NEAR (measuredPeriod (slot, expected), expected, expected * 0.005) << text;
    }

    juce::Slider& knob (const juce::String& slot) { return control<juce::Slider, Halvoren::LFOComponent> (slot, "LFO_RATE"); }

    /** The text written when the knob is turned onto a position, from the next one. */
    juce::String turnTo (const juce::String& slot, int position)
    {
        auto& k = knob (slot);
        k.setValue (((position + 1) % 8) * Halvoren::LFOComponent::lockedInterval, juce::sendNotificationSync);
        k.setValue (position * Halvoren::LFOComponent::lockedInterval, juce::sendNotificationSync);
        return harness.message();
    }
};
} // namespace

TEST (LockedRateText, ParsesTheLabelsItChecks)
{
    const auto plain = parseLockedText ("Rate 1/16 beats.");
    EXPECT_TRUE (plain.parsed);
    EXPECT_DOUBLE_EQ (plain.beatsPerCycle, 0.0625);
    const auto both = parseLockedText ("Rate 4 triple dotted beats.");
    EXPECT_TRUE (both.parsed && both.triplet && both.dotted);
    EXPECT_DOUBLE_EQ (both.beatsPerCycle, 4.0);
    EXPECT_FALSE (parseLockedText ("Rate 1.25hz.").parsed);
    EXPECT_FALSE (parseLockedText ("Rate 1/4 triplet beats.").parsed);
}

TEST_F (LockedRateAgainstTheLfo, EachKnobPositionPlaysTheDivisionItsLabelNames)
{
    for (const auto* slot : { "A", "B" })
        for (int position = 0; position < 8; ++position)
        {
            SCOPED_TRACE (juce::String (slot) + " position " + juce::String (position));
            expectLabelPlayed (slot, turnTo (slot, position));
        }
}

TEST_F (LockedRateAgainstTheLfo, TripletAndDottedPositionsPlayTheirLabels)
{
    for (const auto& [triplet, dotted] : { std::pair { true, false }, std::pair { false, true }, std::pair { true, true } })
    {
        // The switches are set before the knob turns, because the text takes them up only at the
        // next rate change.
        hostSets ("LFO_TRIPLEA", triplet ? 1.0f : 0.0f);
        hostSets ("LFO_DOTTEDA", dotted ? 1.0f : 0.0f);

        for (int position = 0; position < 8; ++position)
        {
            SCOPED_TRACE ("triplet " + juce::String ((int) triplet) + " dotted " + juce::String ((int) dotted)
                          + " position " + juce::String (position));
            expectLabelPlayed ("A", turnTo ("A", position));
        }
    }
}

TEST_F (LockedRateAgainstTheLfo, HostValuesBetweenPositionsPlayTheirLabels)
{
    for (const float rate : { 0.99f, 0.9f, 0.125f, 0.05f })
    {
        SCOPED_TRACE (rate);
        // 0.5 is not among the tested rates, so the second call is a real change and the message
        // read below belongs to it.
        hostSets ("LFO_RATEB", 0.5f);
        hostSets ("LFO_RATEB", rate);
        expectLabelPlayed ("B", harness.message());
    }
}
