/*
 * Runs the vector multiply and clip on small arrays and compares every output exactly with
 * hand-worked values.
 */
#include "platform/VectorDsp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST (VectorDsp, ScalarMultiplyHonoursStridesAndWorksInPlace)
{
    std::vector<float> a { 1.0f, -2.0f, 3.0f, -4.0f, 5.0f, -6.0f };
    const float gain = 0.5f;

    std::vector<float> c (6, 9.0f);
    // Stride 2 reads elements 0, 2 and 4 (1, 3, 5) and stride 1 packs their halves together, so
    // the last three 9s must survive.
    vDSP_vsmul (a.data(), 2, &gain, c.data(), 1, 3);
    EXPECT_EQ (c, (std::vector<float> { 0.5f, 1.5f, 2.5f, 9.0f, 9.0f, 9.0f }));

    vDSP_vsmul (a.data(), 1, &gain, a.data(), 1, a.size());
    // Halving is exact in binary floating point, so no tolerance is needed.
    EXPECT_EQ (a, (std::vector<float> { 0.5f, -1.0f, 1.5f, -2.0f, 2.5f, -3.0f }));
}

TEST (VectorDsp, ClipLimitsToTheRangeAndKeepsValuesInside)
{
    // Values on, just inside and far beyond each limit; the infinities must land on the limits
    // too.
    std::vector<float> a { -100.0f, -52.0f, -51.999f, 0.0f, 51.999f, 52.0f, 1.0e9f,
                           -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity() };
    const float low = -52.0f, high = 52.0f;
    std::vector<float> d (a.size());
    vDSP_vclip (a.data(), 1, &low, &high, d.data(), 1, a.size());

    EXPECT_EQ (d, (std::vector<float> { -52.0f, -52.0f, -51.999f, 0.0f, 51.999f, 52.0f, 52.0f, -52.0f, 52.0f }));

    // Zero-length calls touch nothing.
    float untouched = 7.0f;
    vDSP_vclip (a.data(), 1, &low, &high, &untouched, 1, 0);
    EXPECT_EQ (untouched, 7.0f);
}
