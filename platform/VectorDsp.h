#pragma once

// The two Accelerate vector routines the engine uses. On Apple they come from Accelerate
// itself; elsewhere our own versions below give the same results.

#if defined(__APPLE__)
 #include <Accelerate/Accelerate.h>
#else
 #include <cstddef>

using vDSP_Stride = long;
using vDSP_Length = unsigned long;

extern "C"
{
/** C[n * IC] = A[n * IA] * B[0], for n in [0, N). */
void vDSP_vsmul (const float* A, vDSP_Stride IA, const float* B, float* C, vDSP_Stride IC, vDSP_Length N) noexcept;

/** D[n * ID] = A[n * IA] limited to [B[0], C[0]], for n in [0, N). NaN is passed through, as Accelerate does. */
void vDSP_vclip (const float* A, vDSP_Stride IA, const float* B, const float* C, float* D, vDSP_Stride ID, vDSP_Length N) noexcept;
}
#endif
