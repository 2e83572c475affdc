/*
 * Holds the plug-in's parameter list as a table and compares it with what a newly built processor
 * reports, so a change of ID, name, range, default, hint or order fails here. Rows are matched to
 * parameters by position, which makes the order of the table part of the check. Further tests read
 * the defaults back as raw values and set values to see how each range clamps, snaps and skews
 * them. A parameter added to the processor needs a row at the same position and new totals in the
 * count checks.
 */
#include "support/Parameters.h"

#include <gtest/gtest.h>

namespace
{
// One expected parameter, with its values in the parameter's own units rather than the host's 0 to
// 1. ID and name are std::string because some are put together at run time; the choices point to
// string literals, which outlive the rows.
struct ParameterRow
{
    std::string id;
    std::string name;
    float minimum;   // choices: 0
    float maximum;   // choices: number of choices - 1
    // The default as registered, before snapping: 0.025 stands here although the parameter reads
    // back 0.03. For choices it is an index.
    float defaultValue;
    int hint;
    const char* choices; // "|"-joined texts; empty for floats
};


// Builds the table in registration order: 16 rows for A, the same 16 for B, then 30 shared ones,
// 62 in all. Moving a row shifts all rows after it against the processor's list.
std::vector<ParameterRow> expectedRows()
{
    std::vector<ParameterRow> rows;

    for (const char* letter : { "A", "B" })
    {
        const std::string l = letter;
        // Returns its text unchanged, so each ID and name is just the prefix plus the letter.
        auto keep = [] (std::string text) { return text; };

        // The display name carries no letter, unlike the other rows of this loop, so only the ID
        // tells the two sources apart. Default 1 picks the second text, LFO.
        rows.push_back ({ keep ("MOD_SOURCE" + l), "Modulation Source", 0, 2, 1, 1, "ADSR|LFO|EF" });
        rows.push_back ({ keep ("LFO_RATE" + l), keep ("LFO Rate " + l), 0, 1, 0.25f, 1, "" });
        rows.push_back ({ keep ("LFO_TEMPO" + l), keep ("LFO Tempolock " + l), 0, 1, 1, 1, "Unlocked|Locked" });
        rows.push_back ({ keep ("LFO_TRIPLE" + l), keep ("LFO Triple " + l), 0, 1, 0, 1, "Off|On" });
        rows.push_back ({ keep ("LFO_DOTTED" + l), keep ("LFO Dotted " + l), 0, 1, 0, 1, "Off|On" });
        rows.push_back ({ keep ("LFO_WAVE" + l), keep ("LFO Wave " + l), 0, 7, 0, 1, "Sine|Square|Saw|Ramp|Tri.|Rec.|Pulse|Trap" });
        rows.push_back ({ keep ("MOD_ADSR_ATTACK" + l), keep ("ADSR Attack " + l), 0, 1, 0.025f, 1, "" });
        rows.push_back ({ keep ("MOD_ADSR_DECAY" + l), keep ("ADSR Decay " + l), 0, 1, 0.5f, 1, "" });
        rows.push_back ({ keep ("MOD_ADSR_SUSTAIN" + l), keep ("ADSR Sustain " + l), 0, 1, 0.25f, 1, "" });
        rows.push_back ({ keep ("MOD_ADSR_RELEASE" + l), keep ("ADSR Release " + l), 0, 1, 0.025f, 1, "" });
        rows.push_back ({ keep ("MOD_ADSR_THRESH" + l), keep ("ADSR Trigger " + l), 0, 1, 0.15f, 1, "" });
        rows.push_back ({ keep ("MOD_ADSR_SC" + l), keep ("ADSR Sidechain " + l), 0, 1, 0, 1, "Input|Sidechain" });
        rows.push_back ({ keep ("SDCHN" + l), keep ("Follower Sidechain " + l), 0, 1, 0, 1, "Input|Sidechain" });
        // The one row of this loop whose range goes below zero; its default of 0 is the middle.
        rows.push_back ({ keep ("GAIN" + l), keep ("Follower threshold " + l), -1, 1, 0, 1, "" });
        rows.push_back ({ keep ("RISE" + l), keep ("Follower rise " + l), 0, 1, 0.1f, 1, "" });
        rows.push_back ({ keep ("FALL" + l), keep ("Follower fall " + l), 0, 1, 0.1f, 1, "" });
    }

    // Hint 1 applies up to FILTER_BYPASS, hint 2 to the seven rows from BYPASS on. In the three
    // section bypasses, index 0 reads "On" and means that the section runs, so FORMANT_BYPASS with
    // default 1 starts bypassed.
    const std::vector<ParameterRow> rest {
        { "DECIMATOR", "Decimator", 0, 1, 1.0f, 1, "" },
        { "DECIMATOR_MODULATION_AMOUNT_A", "Decimator A Modulation Amount", -1, 1, 0, 1, "" },
        { "DECIMATOR_MODULATION_AMOUNT_B", "Decimator B Modulation Amount", -1, 1, 0, 1, "" },
        { "DECIMATOR_JITTER", "Decimator Jitter", 0, 1, 0, 1, "" },
        { "DECIMATOR_DITHER", "Decimator Dither", 0, 1, 0, 1, "" },
        { "DECIMATOR_MODE", "Decimator Mode", 0, 2, 0, 1, "Aliased|Swamped|Soup" },
        { "DECIMATOR_SATURATOR", "Decimator Saturation", 0, 1, 0, 1, "" },
        { "DECIMATOR_DC", "Decimator DC Offset", 0, 1, 1, 1, "Off|On" },
        { "DECIMATOR_BITREDUX", "Decimator Bit Reduction", 0, 1, 0, 1, "" },
        { "DECIMATOR_BITREDUX_CRUNCH", "Decimator RM", 0, 1, 0, 1, "" },
        { "DECIMATOR_BYPASS", "Decimator Bypass", 0, 1, 0, 1, "On|Bypass" },
        { "FORMANT_MORPH", "Formant Morph", 0, 1, 0, 1, "" },
        { "FORMANT_MODULATION_AMOUNT_A", "Formant A Modulation Amount", -1, 1, 0, 1, "" },
        { "FORMANT_MODULATION_AMOUNT_B", "Formant B Modulation Amount", -1, 1, 0, 1, "" },
        { "FORMANT_RESONANCE", "Formant Resonance", 0, 1, 0, 1, "" },
        { "FORMANT_MODE", "Formant Mode", 0, 4, 0, 1, "AE|OA|EO|AYA|IE" },
        { "FORMANT_BYPASS", "Formant Bypass", 0, 1, 1, 1, "On|Bypass" },
        { "FILTER_CUTOFF", "Filter Cutoff", 0, 1, 0.95f, 1, "" },
        { "FILTER_CUTOFF_AMOUNT_A", "Filter A Modulation Amount", -1, 1, 0, 1, "" },
        { "FILTER_CUTOFF_AMOUNT_B", "Filter B Modulation Amount", -1, 1, 0, 1, "" },
        { "FILTER_RESONANCE", "Filter Resonance", 0, 1, 0, 1, "" },
        { "FILTER_MODE", "Filter Mode", 0, 1, 0, 1, "LP|HP" },
        { "FILTER_BYPASS", "Filter Bypass", 0, 1, 0, 1, "On|Bypass" },
        { "BYPASS", "Bypass", 0, 1, 0, 2, "Off|On" },
        { "MSTR_SOFTCLIP", "Soft Clipping", 0, 1, 0, 2, "Off|On" },
        { "MSTR_MIX", "Master Mix", 0, 1, 1.0f, 2, "" },
        { "MSTR_SOFTCLIP_SLDR", "Pre-Amp", 0, 1, 0, 2, "" },
        { "MSTR_IN", "Input Level", 0, 1, 0.75f, 2, "" },
        { "MSTR_OUT", "Output Level", 0, 1, 0.75f, 2, "" },
        { "MSTR_PAN", "Master Pan", -1, 1, 0, 2, "" },
    };

    rows.insert (rows.end(), rest.begin(), rest.end());
    return rows;
}

// GoogleTest builds a new fixture for each test, so values set in one test never reach the
// defaults read in another.
class ParameterLayoutTest : public ::testing::Test
{
protected:
    TemplateProcessor processor;
};
} // namespace

TEST_F (ParameterLayoutTest, ReportsEveryParameterInRegistrationOrderWithItsAttributes)
{
    const auto rows = expectedRows();
    const auto& parameters = processor.getParameters();
    // Both counts are asserted before the loop, because it uses one index for both lists and a
    // shorter table would be read past its end.
    ASSERT_EQ (rows.size(), 62u);
    ASSERT_EQ (parameters.size(), 62);

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& row = rows[(size_t) i];
        SCOPED_TRACE ("row " + std::to_string (i + 1) + " " + row.id);

        // The base class lacks the ID and range accessors used below, hence the cast; a parameter
        // of another kind stops the test here.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->getParameterID(), juce::String (row.id.c_str()));
        EXPECT_EQ (parameter->getName (256), juce::String (row.name.c_str()));
        EXPECT_EQ (parameter->getVersionHint(), row.hint);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_TRUE (parameter->getLabel().isEmpty());

        const auto& range = parameter->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, row.minimum);
        // For a choice this ties the range to the number of texts: the eight LFO waves give 0 to
        // 7.
        EXPECT_FLOAT_EQ (range.end, row.maximum);
        // JUCE snaps a default to the parameter's grid (0.025 reads back as 0.03).
        EXPECT_FLOAT_EQ (range.convertFrom0to1 (parameter->getDefaultValue()), range.snapToLegalValue (row.defaultValue));

        // Null for a float parameter. The row decides which kind is expected, so a choice
        // registered as a float fails, and so does the reverse.
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter);
        if (juce::String (row.choices).isNotEmpty())
        {
            ASSERT_NE (choice, nullptr);
            EXPECT_EQ (choice->choices.joinIntoString ("|"), juce::String (row.choices));
        }
        else
        {
            ASSERT_NE (dynamic_cast<juce::AudioParameterFloat*> (parameter), nullptr);
            // DECIMATOR has neither the 0.01 grid nor the linear travel of the other floats;
            // StepsAndSkewShapeWhatTheHostSets checks its curve.
            if (juce::String (row.id.c_str()) != "DECIMATOR")
            {
                EXPECT_FLOAT_EQ (range.interval, 0.01f);
                EXPECT_FLOAT_EQ (range.skew, 1.0f);
            }
        }
    }
}

TEST_F (ParameterLayoutTest, FreshInstanceHoldsTheDefaultsAsRawValues)
{
    auto raw = [this] (const char* id) { return KestraniTest::parameterValue (processor, id); };

    // Choices read back as their index; floats as the value snapped to the 0.01 grid.
    EXPECT_EQ (raw ("MOD_SOURCEA"), 1.0f);
    EXPECT_EQ (raw ("MOD_SOURCEB"), 1.0f);
    EXPECT_EQ (raw ("LFO_TEMPOA"), 1.0f);
    EXPECT_EQ (raw ("DECIMATOR"), 1.0f);
    EXPECT_EQ (raw ("DECIMATOR_DC"), 1.0f);
    EXPECT_EQ (raw ("FORMANT_BYPASS"), 1.0f);
    // 0.95 has no exact float value, so it gets a tolerance; 0.75 and whole numbers are exact and
    // can be compared directly.
    EXPECT_NEAR (raw ("FILTER_CUTOFF"), 0.95f, 1.0e-6f);
    EXPECT_EQ (raw ("MSTR_IN"), 0.75f);
    // 0.025 is not on the 0.01 grid: JUCE snaps it, in single precision, to 0.03.
    EXPECT_NEAR (raw ("MOD_ADSR_ATTACKA"), 0.03f, 1.0e-6f);
}

TEST_F (ParameterLayoutTest, StepsAndSkewShapeWhatTheHostSets)
{
    // Takes a value in the parameter's own units and returns what was stored after clamping and
    // snapping.
    auto set = [this] (const char* id, float value)
    {
        KestraniTest::setParameter (processor, id, value);
        return KestraniTest::parameterValue (processor, id);
    };

    // On the 0.01 grid 0.333 is 33.3 steps, which rounds to 33 and gives 0.33; DECIMATOR keeps
    // 0.333 because it has no such grid.
    EXPECT_NEAR (set ("LFO_RATEA", 0.333f), 0.33f, 1.0e-6f);
    EXPECT_NEAR (set ("DECIMATOR", 0.333f), 0.333f, 1.0e-5f);
    // The ranges from -1 to 1 must keep their lower end, while MSTR_MIX starts at 0 and clamps the
    // same input.
    EXPECT_EQ (set ("GAINA", -1.0f), -1.0f);
    EXPECT_EQ (set ("MSTR_PAN", -1.0f), -1.0f);
    EXPECT_EQ (set ("FILTER_CUTOFF_AMOUNT_B", -1.0f), -1.0f);
    EXPECT_EQ (set ("MSTR_MIX", -1.0f), 0.0f);

    // DECIMATOR's skew: the host's half-way position is the value 0.5^(1/5).
    auto* decimator = processor.valueTreeState.getParameter ("DECIMATOR");
    EXPECT_NEAR (decimator->convertFrom0to1 (0.5f), 0.8706f, 1.0e-4f);
    // The inverse direction: 0.5^5 = 0.03125, so the lower half of the values takes up only about
    // 3% of the host's travel.
    EXPECT_NEAR (decimator->convertTo0to1 (0.5f), 0.03125f, 1.0e-6f);
}

// The shared name is expected behaviour, so code that has to tell the two sources apart must go by
// ID.
TEST_F (ParameterLayoutTest, BothSourcesShareOneDisplayName)
{
    auto* a = processor.valueTreeState.getParameter ("MOD_SOURCEA");
    auto* b = processor.valueTreeState.getParameter ("MOD_SOURCEB");
    ASSERT_NE (a, nullptr);
    ASSERT_NE (b, nullptr);
    EXPECT_EQ (a->getName (64), b->getName (64));
}
