#include "engine/BlepOscillator.h"

#include "platform/VectorMath.h"
#include "engine/ExactlyEqual.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Halvoren
{
namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double twoOverPi = 0.6366197723675814;

// frac (p + dt) for p and dt in [0, 1).
inline double stepInUnitRange (double p, double dt) noexcept
{
    const double x = p + dt;
    return x >= 1.0 ? x - 1.0 : x;
}
} // namespace

void BlepOscillator::advancePhase (int numSteps) noexcept
{
    double p = phase;
    const double dt = increment;

    // The usual case, phase and increment both in [0, 1): the sum lies in [0, 2), where frac
    // is the sum less 1 from 1 on (exact) and the sum itself below. The comparison keeps each
    // step's wait on the previous one short, where trunc's round trip through an integer is
    // long; the results are the same doubles.
    if (dt >= 0.0 && dt < 1.0 && ! std::signbit (dt))
    {
        // An increment of 1/16 or more (a carrier's) never passes the binade test below, as the
        // phase stays under 1; and a phase in [0, 1) stays there, so only the first is checked.
        if (dt >= 0.0625)
        {
            if (p >= 0.0 && p < 1.0)
                for (; numSteps > 0; --numSteps)
                    p = stepInUnitRange (p, dt);
        }

        while (numSteps > 0 && p >= 0.0 && p < 1.0)
        {
            // Worth it (and tried) only where many steps fit into the binade: an increment far
            // below the phase, as an LFO's is.
            if (numSteps > 1 && dt < 0.0625 * p && p >= 0x1.0p-960)
            {
                // Within one binade [2^(e-1), 2^e) of the phase every double lies on the grid
                // 2^(e-53), and p + dt rounds to p plus the increment rounded to that grid, d,
                // the same at every step (unless dt sits exactly halfway between two grid
                // points, where the rounding would depend on p). So a run of steps that stays
                // inside the binade adds d each time, and is taken at once in grid units.
                uint64_t bits;
                std::memcpy (&bits, &p, sizeof (bits));
                bits &= 0x7ff0000000000000ull;
                double lower;
                std::memcpy (&lower, &bits, sizeof (lower));
                const double grid = lower * 0x1.0p-52;
                const double limit = lower * 2.0;
                const double next = p + dt;

                if (next < limit)
                {
                    const double d = next - p;

                    if (! exactlyEqual (std::abs (dt - d), 0.5 * grid))
                    {
                        // Every quantity here is a whole number of grid units below 2^53, so
                        // numSteps * d is exact while the run stays in the binade, and rounds to
                        // at least 2^53 units (beyond limit - p) where it would not: the common
                        // case, all steps inside, needs neither a division nor an integer.
                        const double run = (double) numSteps * d;

                        if (run < limit - p)
                        {
                            p += run;
                            numSteps = 0;
                            continue;
                        }

                        // The grid's inverse is a power of two as well (2^(1075 - e) for the
                        // biased exponent e), representable thanks to the lower bound on p.
                        const uint64_t inverseBits = (2098ull << 52) - bits;
                        double inverse;
                        std::memcpy (&inverse, &inverseBits, sizeof (inverse));

                        const auto units = (int64_t) (p * inverse);
                        const auto stepUnits = (int64_t) (d * inverse);
                        constexpr int64_t limitUnits = int64_t { 1 } << 53;
                        const int64_t inBinade = (limitUnits - 1 - units) / stepUnits;
                        const int64_t steps = std::min ((int64_t) numSteps, inBinade);

                        p = (double) (units + steps * stepUnits) * grid;
                        numSteps -= (int) steps;
                        continue;
                    }
                }
            }

            p = stepInUnitRange (p, dt);
            --numSteps;
        }
    }

    for (; numSteps > 0; --numSteps)
        p = frac (p + dt);

    phase = p;
}

void BlepOscillator::render (double* destination, int numSamples) noexcept
{
    const double dt = increment;

    // getSample()'s own choice, fixed for the whole run since neither rate nor increment moves.
    const bool plainSine = dt * sampleRate >= sampleRate * 0.25;
    const bool isCosine = waveform == cosine && ! plainSine;
    const bool isSine = plainSine || waveform < cosine || waveform > variableTrapezoid;

    if (! isCosine && ! isSine)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            destination[i] = getSample();
            advancePhase();
        }
        return;
    }

    // The phases first, each step as advancePhase() takes it (see advancePhase (int) for the
    // comparison; a phase in [0, 1) stays there), then the waveform over all of them at once.
    double p = phase;
    const bool fastSteps = dt >= 0.0 && dt < 1.0 && ! std::signbit (dt);

    int i = 0;

    if (fastSteps && p >= 0.0 && p < 1.0)
        for (; i < numSamples; ++i)
        {
            destination[i] = p;
            p = stepInUnitRange (p, dt);
        }

    for (; i < numSamples; ++i)
    {
        destination[i] = p;
        p = frac (p + dt);
    }

    phase = p;
    VectorMath::cycleSinusoid (destination, (size_t) std::max (0, numSamples), isSine, amplitude);
}

// Residual of a unit step smoothed over one sample either side of the jump. With dt = 0
// neither branch is taken, so nothing divides by zero.
double BlepOscillator::blep (double position) const noexcept
{
    const double dt = increment;

    if (position < dt)
    {
        const double u = position / dt - 1.0;
        return -(u * u);
    }

    if (position > 1.0 - dt)
    {
        const double u = (position - 1.0) / dt + 1.0;
        return u * u;
    }

    return 0.0;
}

// Integrated step: the residual of a corner (a jump in slope).
double BlepOscillator::blamp (double position) const noexcept
{
    const double dt = increment;

    if (position < dt)
    {
        const double u = position / dt - 1.0;
        return -(u * u * u) / 3.0;
    }

    if (position > 1.0 - dt)
    {
        const double u = (position - 1.0) / dt + 1.0;
        return (u * u * u) / 3.0;
    }

    return 0.0;
}

// 0 at t = 0, +1 at 0.25, -1 at 0.75, back to 0 at 1.
double BlepOscillator::naiveTriangle (double position) noexcept
{
    const double x = 4.0 * position;

    if (x >= 3.0)
        return x - 4.0;

    if (x > 1.0)
        return 2.0 - x;

    return x;
}

double BlepOscillator::getSample() const noexcept
{
    const double t = phase;
    const double dt = increment;

    // Too fast for the two-sample corrections: fall back to the one alias-free shape.
    if (dt * sampleRate >= sampleRate * 0.25)
        return amplitude * std::sin (twoPi * t);

    double v = 0.0;

    switch (waveform)
    {
        case cosine:
            v = std::cos (twoPi * t);
            break;

        case triangle:
            v = naiveTriangle (t) + 4.0 * dt * (blamp (frac (t + 0.25)) - blamp (frac (t + 0.75)));
            break;

        case square:
        {
            const double s = t < 0.5 ? 1.0 : -1.0;
            v = s + blep (t) - blep (frac (t + 0.5));
            break;
        }

        case saw:
        {
            const double tau = frac (t + 0.5);
            v = 2.0 * tau - 1.0 - blep (tau);
            break;
        }

        case ramp:
        {
            const double tau = frac (t);
            v = 1.0 - 2.0 * tau + blep (tau);
            break;
        }

        case halfRectifiedSine:
        {
            const double h = t < 0.5 ? 2.0 * std::sin (twoPi * t) - twoOverPi : -twoOverPi;
            v = h + twoPi * dt * (blamp (t) + blamp (frac (t + 0.5)));
            break;
        }

        case trapezoid:
        {
            const double p1 = frac (t + 0.125);
            const double p2 = frac (p1 + 0.5);
            const double p3 = frac (t + 0.375);
            const double p4 = frac (p3 + 0.5);
            v = std::clamp (2.0 * naiveTriangle (t), -1.0, 1.0)
                + 4.0 * dt * (blamp (p1) - blamp (p2))
                + 4.0 * dt * (blamp (p3) - blamp (p4));
            break;
        }

        case variableTrapezoid:
        {
            const double w = std::min (pulseWidth, 0.9999);
            const double k = 1.0 / (1.0 - w);
            const double a1 = frac (t + 0.25 - 0.25 * w);
            const double a2 = frac (a1 + 0.5);
            const double b1 = frac (t + 0.25 + 0.25 * w);
            const double b2 = frac (b1 + 0.5);
            v = std::clamp (k * naiveTriangle (t), -1.0, 1.0)
                + 2.0 * k * dt * (blamp (a1) - blamp (a2))
                + 2.0 * k * dt * (blamp (b1) - blamp (b2));
            break;
        }

        case sine:
        default:
            v = std::sin (twoPi * t);
            break;
    }

    return amplitude * v;
}
} // namespace Halvoren
