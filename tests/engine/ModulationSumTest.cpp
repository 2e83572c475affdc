/*
 * Runs a table of amount and value pairs through modulationSum and compares each result exactly.
 * The rows expect the sum of the two products held between -1 and 1, and 0 when that sum is
 * infinite or not a number.
 */
#include "engine/ModulationSum.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float largest = std::numeric_limits<float>::max();
} // namespace

TEST (ModulationSum, LimitsFiniteSumsAndDropsTheRest)
{
    const struct
    {
        const char* name;
        float amountA, valueA, amountB, valueB;
        float expected;
    } cases[] {
        { "both slots add", 0.25f, 0.5f, -0.5f, 0.5f, -0.125f },
        { "limited above", 1.0f, 1.0f, 1.0f, 0.5f, 1.0f },
        { "limited below", -1.0f, 1.0f, -1.0f, 1.0f, -1.0f },
        { "slot without a source", 0.5f, -1.0f, 0.0f, 0.0f, -0.5f },
        { "infinite slot value", 0.5f, infinity, 0.0f, 0.0f, 0.0f },
        { "negative infinite slot value", 0.5f, -infinity, 0.5f, 0.2f, 0.0f },
        { "infinite times no amount", 0.0f, infinity, 0.5f, 0.2f, 0.0f },
        { "not a number", 0.5f, notANumber, 0.5f, 0.2f, 0.0f },
        { "finite products that overflow", 1.0f, largest, 1.0f, largest, 0.0f },
        { "opposite infinities", 1.0f, infinity, 1.0f, -infinity, 0.0f },
    };

    // Exact comparison suits these rows: 0.25 * 0.5 - 0.5 * 0.5 is exactly -0.125 in binary. A NaN
    // result equals nothing, so it would fail its row.
    for (const auto& c : cases)
        EXPECT_EQ (Halvoren::modulationSum (c.amountA, c.valueA, c.amountB, c.valueB), c.expected) << c.name;
}
