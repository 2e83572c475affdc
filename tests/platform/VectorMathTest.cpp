// The vectorised tanh and sinusoid against the scalar calls they stand in for, over the inputs
// the engine can give them: the soft clipper's tanh sees any finite float (and an infinity after
// an overflowing gain), the ring carrier's cosine and sine any phase in [0, 1).

#include "platform/VectorMath.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
using Halvoren::VectorMath;

float fromBits (uint32_t bits)
{
    float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

/** Distance in single-precision steps, counting across zero. */
int64_t floatUlps (float a, float b)
{
    auto ordered = [] (float value)
    {
        int32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        return bits < 0 ? (int64_t) INT32_MIN - (int64_t) bits : (int64_t) bits;
    };
    return std::abs (ordered (a) - ordered (b));
}

/** |a - b| in units of the last place of single precision at the size of b. */
double singleUlpsOf (double a, double b)
{
    const double size = std::max (std::abs (b), (double) std::numeric_limits<float>::min());
    int exponent;
    std::frexp (size, &exponent);
    return std::abs (a - b) / std::ldexp (1.0, exponent - 24);
}

/** Every 251st bit pattern of the whole float range, plus every pattern within 4096 of the
    edges where the library's tanh and expm1 change branch, and both infinities. */
std::vector<float> tanhInputs()
{
    std::vector<float> inputs;

    for (uint64_t bits = 0; bits <= 0xffffffffull; bits += 251)
    {
        const float x = fromBits ((uint32_t) bits);
        if (! std::isnan (x))
            inputs.push_back (x);
    }

    // tanh: 2^-55, 1, 22; expm1 of -2|x| and 2|x|: 2^-25, ln 2 / 2, 3 ln 2 / 2, 27 ln 2.
    const uint32_t edges[] = { 0x24000000, 0x3f800000, 0x41b00000, 0x32800000, 0x3e317218,
                               0x3f051592, 0x3eb17218, 0x3f851592, 0x4115b844, 0x00800000 };

    // Where the exponent k of 2 |x| = k ln 2 + r moves to the next way of rebuilding expm1.
    std::vector<uint32_t> allEdges (std::begin (edges), std::end (edges));
    for (const double k : { 1.5, 2.5, 22.5, 23.5, 56.5, 57.5 })
    {
        const float x = (float) (k * std::log (2.0) / 2.0);
        uint32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        allEdges.push_back (bits);
    }

    for (const auto edge : allEdges)
        for (uint32_t bits = edge - 4096; bits < edge + 4096; ++bits)
            for (const uint32_t sign : { 0u, 0x80000000u })
                inputs.push_back (fromBits (bits | sign));

    inputs.push_back (std::numeric_limits<float>::infinity());
    inputs.push_back (-std::numeric_limits<float>::infinity());
    return inputs;
}

/** The vectorised tanh of every input, with gain 1 and in blocks with a scalar tail. */
std::vector<float> vectorTanh (const std::vector<float>& inputs)
{
    std::vector<float> out (inputs.size());
    constexpr size_t chunk = 1021;

    for (size_t start = 0; start < inputs.size(); start += chunk)
        VectorMath::scaledTanh (inputs.data() + start, out.data() + start, std::min (chunk, inputs.size() - start), 1.0f);

    return out;
}

TEST (VectorMath, TanhStaysWithinTwoUlpsOfTheScalarCallWithAndWithoutDenormals)
{
    const auto inputs = tanhInputs();

    for (const bool flushDenormals : { false, true })
    {
        std::unique_ptr<juce::ScopedNoDenormals> noDenormals;
        if (flushDenormals)
            noDenormals = std::make_unique<juce::ScopedNoDenormals>();

        const auto out = vectorTanh (inputs);
        int64_t worst = 0;
        size_t worstIndex = 0;

        for (size_t i = 0; i < inputs.size(); ++i)
        {
            const auto distance = floatUlps (out[i], std::tanh (inputs[i]));
            if (distance > worst)
            {
                worst = distance;
                worstIndex = i;
            }
        }

        EXPECT_LE (worst, 2) << "flush " << flushDenormals << " at x = " << inputs[worstIndex];
    }
}

TEST (VectorMath, TanhIsTheCLibrarysOwnBitForBitWhereItReplicatesIt)
{
    if (! VectorMath::hasVectorTanh())
        GTEST_SKIP() << "std::tanh is called directly here";

    const auto inputs = tanhInputs();
    juce::ScopedNoDenormals noDenormals;
    const auto out = vectorTanh (inputs);

    size_t mismatches = 0;
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        const float expected = std::tanh (inputs[i]);
        if (std::memcmp (&expected, &out[i], sizeof (float)) != 0 && mismatches++ < 5)
            ADD_FAILURE() << "tanh (" << inputs[i] << "): " << out[i] << " instead of " << expected;
    }

    EXPECT_EQ (mismatches, 0u) << "of " << inputs.size();
}

TEST (VectorMath, TanhAppliesTheGainFirstAndPassesNotANumberOn)
{
    std::vector<float> in { 0.5f, -0.25f, 3.0f, std::numeric_limits<float>::quiet_NaN(), 1.0e-3f, -7.0f, 0.0f };
    std::vector<float> out (in.size());
    VectorMath::scaledTanh (in.data(), out.data(), in.size(), 3.981f);

    for (size_t i = 0; i < in.size(); ++i)
    {
        const float expected = std::tanh (3.981f * in[i]);
        if (std::isnan (expected))
            EXPECT_TRUE (std::isnan (out[i])) << i;
        else
            EXPECT_LE (floatUlps (out[i], expected), 2) << i;
    }

    // In place, as the soft clipper calls it.
    auto inPlace = in;
    VectorMath::scaledTanh (inPlace.data(), inPlace.data(), inPlace.size(), 3.981f);
    for (size_t i = 0; i < in.size(); ++i)
    {
        if (! std::isnan (out[i]))
        {
            EXPECT_EQ (inPlace[i], out[i]) << i;
        }
    }
}

TEST (VectorMath, SinusoidStaysFarWithinTwoSingleUlpsOfTheScalarCall)
{
    constexpr double twoPi = 6.283185307179586;

    // An even grid, random phases, and the phases next to each quarter cycle, where the value
    // crosses zero or turns, and the range's ends.
    std::vector<double> phases;
    for (int i = 0; i < (1 << 20); ++i)
        phases.push_back ((double) i / (double) (1 << 20));

    std::mt19937_64 random (5);
    std::uniform_real_distribution<double> uniform (0.0, 1.0);
    for (int i = 0; i < (1 << 20); ++i)
        phases.push_back (uniform (random));

    for (const double quarter : { 0.0, 0.25, 0.5, 0.75, 1.0 })
    {
        double below = quarter, above = quarter;
        for (int i = 0; i < 2000; ++i)
        {
            below = std::nextafter (below, -1.0);
            above = std::nextafter (above, 2.0);
            if (below >= 0.0)
                phases.push_back (below);
            if (above < 1.0)
                phases.push_back (above);
        }
        if (quarter < 1.0)
            phases.push_back (quarter);
    }

    // Phases outside the range take the scalar call.
    phases.push_back (-0.25);
    phases.push_back (1.5);

    for (const bool sine : { false, true })
    {
        for (const double amplitude : { 1.0, 0.75 })
        {
            auto values = phases;
            VectorMath::cycleSinusoid (values.data(), values.size(), sine, amplitude);

            double worstSingle = 0.0;
            double worstRelative = 0.0;

            for (size_t i = 0; i < phases.size(); ++i)
            {
                const double x = twoPi * phases[i];
                const double expected = amplitude * (sine ? std::sin (x) : std::cos (x));

                worstSingle = std::max (worstSingle, singleUlpsOf (values[i], expected));
                if (std::abs (expected) > 1.0e-300)
                    worstRelative = std::max (worstRelative, std::abs (values[i] - expected) / std::abs (expected));
            }

            EXPECT_LE (worstSingle, 2.0) << "sine " << sine;
            // In fact within a few units of double precision, which is why the carrier's products,
            // rounded to single precision, come out the same.
            EXPECT_LT (worstRelative, 1.0e-15) << "sine " << sine;
        }
    }
}
} // namespace
