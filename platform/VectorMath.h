#pragma once

#include <cstddef>

namespace Halvoren
{
/**
    Vectorised versions of the two scalar math calls the engine makes per sample.

    scaledTanh() evaluates, four lanes at a time, the single-precision hyperbolic tangent of the
    GNU C library (its fdlibm-derived tanhf and expm1f) operation for operation, so on that
    library it returns exactly std::tanh's floats. Elsewhere (another C library, or no SSE2) it
    calls std::tanh itself.

    cycleSinusoid() gives cos (2 pi t) or sin (2 pi t) in double precision, two lanes at a time,
    with fdlibm's reduction and kernels: within one unit in the last place of a double of the
    scalar call, so far below the single-precision samples it ends up in.
*/
class VectorMath
{
public:
    /** out[i] = std::tanh (gain * in[i]) for i in [0, numSamples); in and out may be the same. */
    static void scaledTanh (const float* in, float* out, size_t numSamples, float gain) noexcept;

    /** values[i] = amplitude * cos (2 pi values[i]), or sin when `sine`, for phases in cycles
        in [0, 1); other phases are passed to std::cos or std::sin. */
    static void cycleSinusoid (double* values, size_t numValues, bool sine, double amplitude) noexcept;

    /** True where scaledTanh() runs the vectorised replica rather than std::tanh. */
    static bool hasVectorTanh() noexcept;
};
} // namespace Halvoren
