/*
 * Plain loops that stand in for two Accelerate routines on other platforms, scaling or limiting a
 * strided run of floats.
 */
#include "platform/VectorDsp.h"

#if ! defined(__APPLE__)

extern "C"
{
void vDSP_vsmul (const float* A, vDSP_Stride IA, const float* B, float* C, vDSP_Stride IC, vDSP_Length N) noexcept
{
    // Read once before the loop, so writing to C cannot change the factor midway.
    const float scalar = *B;

    if (IA == 1 && IC == 1)
    {
        for (vDSP_Length n = 0; n < N; ++n)
            C[n] = A[n] * scalar;
        return;
    }

    for (vDSP_Length n = 0; n < N; ++n)
        C[(vDSP_Stride) n * IC] = A[(vDSP_Stride) n * IA] * scalar;
}

void vDSP_vclip (const float* A, vDSP_Stride IA, const float* B, const float* C, float* D, vDSP_Stride ID, vDSP_Length N) noexcept
{
    // Copied before the loop, so output written over the limits has no effect on later elements.
    const float low = *B;
    const float high = *C;

    for (vDSP_Length n = 0; n < N; ++n)
    {
        const float x = A[(vDSP_Stride) n * IA];
        // Written so that a NaN fails both comparisons and passes through unchanged.
        D[(vDSP_Stride) n * ID] = x < low ? low : (x > high ? high : x);
    }
}
}

#endif
