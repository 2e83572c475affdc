/*
 * Checks a one-entry cache that calls a function again when the argument's bits differ from the
 * last ones, or when the argument is NaN. CountingCache wraps it with a function, 2x + 1, that
 * counts its calls; the tests pass arguments in turn and compare count and result.
 */
#include "engine/LastValueCache.h"
#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Halvoren::LastValueCache;

namespace
{
/** A cache and a function that counts its calls. */
struct CountingCache
{
    float operator() (float argument)
    {
        // Passes the function along with each argument; the counter grows just when the cache runs
        // it.
        return cache (argument, [this] (float x)
                      {
                          ++calls;
                          return 2.0f * x + 1.0f;
                      });
    }

    LastValueCache cache;
    int calls = 0;
};
} // namespace

TEST (LastValueCache, WorksOutAgainOnlyForANewArgument)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        const char* name;
        float first, second;
        // Total over both calls. The first call on a fresh cache adds one, so 1 means the second
        // was answered from the cache and 2 that it wasn't.
        int calls;
    };

    const Case cases[] {
        { "same value", 0.25f, 0.25f, 1 },
        { "new value", 0.25f, 0.5f, 2 },
        { "+0 then -0", 0.0f, -0.0f, 2 },
        { "-0 then -0", -0.0f, -0.0f, 1 },
        { "NaN then NaN", nan, nan, 2 },
        { "NaN then a value", nan, 0.25f, 2 },
        { "smallest denormal then 0", std::numeric_limits<float>::denorm_min(), 0.0f, 2 },
        { "infinity twice", std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 1 },
    };

    for (const auto& c : cases)
    {
        CountingCache counting;
        const float a = counting (c.first);
        const float b = counting (c.second);

        EXPECT_EQ (counting.calls, c.calls) << c.name;
        // NaN equals nothing, itself included, so its cases are accepted on the argument instead.
        EXPECT_TRUE (Halvoren::exactlyEqual (a, 2.0f * c.first + 1.0f) || std::isnan (c.first)) << c.name;
        EXPECT_TRUE (Halvoren::exactlyEqual (b, 2.0f * c.second + 1.0f) || std::isnan (c.second)) << c.name;
    }
}

TEST (LastValueCache, FirstCallAndInvalidateWorkItOut)
{
    CountingCache counting;

    // A fresh cache holds nothing, not even for the bits of 0.
    EXPECT_EQ (counting (0.0f), 1.0f);
    EXPECT_EQ (counting.calls, 1);

    counting.cache.invalidate();
    EXPECT_EQ (counting (0.0f), 1.0f);
    EXPECT_EQ (counting.calls, 2);

    EXPECT_EQ (counting (0.0f), 1.0f);
    EXPECT_EQ (counting.calls, 2);
}
