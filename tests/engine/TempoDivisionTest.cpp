/*
 * Checks that the text shown for each tempo division agrees with the cycle rate used for it, and
 * that the rate control picks the intended division. The texts are turned back into numbers so
 * that they can be compared with the value from cyclesPerBeat.
 */
#include "engine/TempoDivision.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

using namespace Halvoren;

namespace
{
/** "1/16" as 0.0625, "4" as 4. */
double beatsOf (const juce::String& text)
{
    // A text without a slash is a whole number of beats; dividing as below would not work for it.
    if (! text.contains ("/"))
        return text.getDoubleValue();
    return text.upToFirstOccurrenceOf ("/", false, false).getDoubleValue()
           / text.fromFirstOccurrenceOf ("/", false, false).getDoubleValue();
}
} // namespace

TEST (TempoDivision, EachTextNamesTheCycleLengthPlayed)
{
    const char* expected[TempoDivision::count] { "4", "2", "1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };

    for (int i = 0; i < TempoDivision::count; ++i)
    {
        const juce::String text (TempoDivision::beatsPerCycleText (i));
        EXPECT_EQ (text, expected[i]);
        // The text gives beats per cycle and the function cycles per beat, so one is the inverse
        // of the other: "1/16" goes with 16 cycles and "4" with 0.25.
        EXPECT_DOUBLE_EQ (beatsOf (text), 1.0 / TempoDivision::cyclesPerBeat ((float) i)) << "index " << i;
    }

    // Out of range is held at the ends rather than read past the table.
    EXPECT_STREQ (TempoDivision::beatsPerCycleText (-1), "4");
    // The last valid index is 8, so 9 is the first one past the end.
    EXPECT_STREQ (TempoDivision::beatsPerCycleText (9), "1/64");
}

// The cases fit the rate times 8, rounded down: 0.87 gives 6.96 and so 6, while 0.875 gives
// exactly 7. Index 8 therefore needs a full 1.0, and 0.9999 still gives 7.
TEST (TempoDivision, RateValuesPickNineDivisionsWithOnlyOneReachingTheLast)
{
    struct Case { float rate; float index; };
    const Case cases[] = {
        { 0.0f, 0.0f }, { 0.12f, 0.0f }, { 0.125f, 1.0f }, { 0.14f, 1.0f }, { 0.25f, 2.0f }, { 0.29f, 2.0f },
        { 0.43f, 3.0f }, { 0.57f, 4.0f }, { 0.71f, 5.0f }, { 0.86f, 6.0f }, { 0.87f, 6.0f }, { 0.875f, 7.0f },
        { 0.99f, 7.0f }, { 0.9999f, 7.0f }, { 1.0f, 8.0f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (TempoDivision::indexForRate (c.rate), c.index) << "rate " << c.rate;
}
