/*
 * Computes scaled tanh on floats and scaled sine or cosine of cycle positions on doubles, with
 * SSE2 where the build has it. The public loops hand four floats or two doubles at a time to the
 * lane functions, and use the standard library for blocks these cannot take and for leftover
 * items. The lane functions work out several candidate results and select by mask, so a lane may
 * hold meaningless values in a candidate it does not use. Regrouping their arithmetic would change
 * the rounding and so the results.
 */
#include "platform/VectorMath.h"

#include <cmath>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define KESTRANI_VECTOR_MATH_SSE 1
#else
 #define KESTRANI_VECTOR_MATH_SSE 0
#endif

#if KESTRANI_VECTOR_MATH_SSE && defined(__GLIBC__)
 // The tanh lanes follow one particular library's tanhf step by step, so they are built only where
 // glibc is the C library; elsewhere scaledTanh calls std::tanh throughout.
 #define KESTRANI_VECTOR_TANH 1
#else
 #define KESTRANI_VECTOR_TANH 0
#endif

namespace Halvoren
{
namespace
{
constexpr double twoPi = 6.283185307179586;

#if KESTRANI_VECTOR_MATH_SSE
// Works bit by bit, so a mask lane must be all ones or all zeros, as the comparisons produce;
// anything else would mix the two values.
__m128 select (__m128 mask, __m128 ifSet, __m128 ifClear) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, ifSet), _mm_andnot_ps (mask, ifClear));
}

__m128i select (__m128i mask, __m128i ifSet, __m128i ifClear) noexcept
{
    return _mm_or_si128 (_mm_and_si128 (mask, ifSet), _mm_andnot_si128 (mask, ifClear));
}

__m128d select (__m128d mask, __m128d ifSet, __m128d ifClear) noexcept
{
    return _mm_or_pd (_mm_and_pd (mask, ifSet), _mm_andnot_pd (mask, ifClear));
}

// The argument's type picks the overload, so a literal's suffix matters: 0.5f fills four float
// lanes, 0.5 two double lanes.
__m128 constant (float value) noexcept { return _mm_set1_ps (value); }
__m128i constant (int32_t value) noexcept { return _mm_set1_epi32 (value); }
__m128d constant (double value) noexcept { return _mm_set1_pd (value); }

/** Lanes whose bit pattern, as a signed integer, is above the given one. */
__m128i above (__m128i bits, int32_t limit) noexcept
{
    // With the sign bit cleared, floats order the same way as their bit patterns, which lets
    // callers test magnitudes with integer compares.
    return _mm_cmpgt_epi32 (bits, constant (limit));
}
#endif

#if KESTRANI_VECTOR_TANH
/** 2^k as a float, for k within the normal exponents. */
__m128 powerOfTwo (__m128i k) noexcept
{
    // Builds the float from its exponent field alone: k = 3 gives 130 in that field, which is 8.0.
    return _mm_castsi128_ps (_mm_slli_epi32 (_mm_add_epi32 (k, constant (0x7f)), 23));
}

/** Adds k to each lane's exponent field, as the library does with the word of its result. */
__m128 scaleExponent (__m128 y, __m128i k) noexcept
{
    // Multiplies by 2^k without a rounding step while the result stays a normal number: 1.5 with k
    // = 2 becomes 6.0.
    return _mm_castsi128_ps (_mm_add_epi32 (_mm_castps_si128 (y), _mm_slli_epi32 (k, 23)));
}

/** The library's expm1f, every branch evaluated and the lane's own one selected. Valid for
    finite arguments below 88.7 (the overflow branch is left out: tanh never gets there). */
__m128 expm1Lanes (__m128 x) noexcept
{
    const float one = 1.0f;
    const float huge = 1.0e+30f;
    const float tiny = 1.0e-30f;
    // ln 2 in two parts. The high part ends in zero bits, so its product with a small k is exact
    // and the reduction loses nothing there.
    const float ln2Hi = 6.9313812256e-01f;
    const float ln2Lo = 9.0580006145e-06f;
    const float invLn2 = 1.4426950216e+00f;
    const float q1 = -3.3333335072e-02f;
    const float q2 = 1.5873016091e-03f;
    const float q3 = -7.9365076090e-05f;
    const float q4 = 4.0082177293e-06f;
    const float q5 = -2.0109921195e-07f;

    const __m128i bits = _mm_castps_si128 (x);
    const __m128i hx = _mm_and_si128 (bits, constant (0x7fffffff));
    const __m128i negative = _mm_srai_epi32 (bits, 31);
    const __m128 negativeMask = _mm_castsi128_ps (negative);

    // Argument reduction: k = 0 up to 0.5 ln 2, k = +-1 up to 1.5 ln 2, else the nearest integer.
    // With k = 0 the reduction below leaves x and gives c = 0, as the library's x does.
    const __m128i general = above (hx, 0x3f851591);
    // Excludes the general lanes, so the two masks never overlap. For example, 1.0 is near and
    // takes k = 1, while -2.0 is general.
    const __m128i near = _mm_andnot_si128 (general, above (hx, 0x3eb17218));
    const __m128 half = select (negativeMask, constant (-0.5f), constant (0.5f));
    // The conversion truncates, so adding a half with x's own sign rounds to nearest: x = -2 gives
    // -2.885 - 0.5 = -3.385, hence k = -3.
    const __m128i kGeneral = _mm_cvttps_epi32 (_mm_add_ps (_mm_mul_ps (constant (invLn2), x), half));
    const __m128i kNear = select (negative, constant (-1), constant (1));
    const __m128i k = select (general, kGeneral, _mm_and_si128 (near, kNear));

    const __m128 t = _mm_cvtepi32_ps (k);
    const __m128 hi = _mm_sub_ps (x, _mm_mul_ps (t, constant (ln2Hi)));
    const __m128 lo = _mm_mul_ps (t, constant (ln2Lo));
    const __m128 xr = _mm_sub_ps (hi, lo);
    // What rounding lost when lo was taken from hi. The k != 0 path feeds it back through ek;
    // dropping it would cost the last bits.
    const __m128 c = _mm_sub_ps (_mm_sub_ps (hi, xr), lo);

    // The primary range.
    const __m128 hfx = _mm_mul_ps (constant (0.5f), xr);
    const __m128 hxs = _mm_mul_ps (xr, hfx);
    __m128 r1 = _mm_add_ps (constant (q4), _mm_mul_ps (hxs, constant (q5)));
    r1 = _mm_add_ps (constant (q3), _mm_mul_ps (hxs, r1));
    r1 = _mm_add_ps (constant (q2), _mm_mul_ps (hxs, r1));
    r1 = _mm_add_ps (constant (q1), _mm_mul_ps (hxs, r1));
    r1 = _mm_add_ps (constant (one), _mm_mul_ps (hxs, r1));
    const __m128 t3 = _mm_sub_ps (constant (3.0f), _mm_mul_ps (r1, hfx));
    const __m128 e = _mm_mul_ps (hxs, _mm_div_ps (_mm_sub_ps (r1, t3), _mm_sub_ps (constant (6.0f), _mm_mul_ps (xr, t3))));

    // k = 0.
    const __m128 result0 = _mm_sub_ps (xr, _mm_sub_ps (_mm_mul_ps (xr, e), hxs));

    // k != 0.
    const __m128 ek = _mm_sub_ps (_mm_sub_ps (_mm_mul_ps (xr, _mm_sub_ps (e, c)), c), hxs);
    // Stands for exp (xr) - 1, so with k the wanted value is 2^k (1 + xMinusE) - 1. The candidates
    // below are that formula, regrouped to round well for their range of k.
    const __m128 xMinusE = _mm_sub_ps (xr, ek);
    const __m128 eMinusX = _mm_sub_ps (ek, xr);

    const __m128 resultMinusOne = _mm_sub_ps (_mm_mul_ps (constant (0.5f), xMinusE), constant (0.5f));

    const __m128 belowQuarter = _mm_cmplt_ps (xr, constant (-0.25f));
    // Both forms equal 1 + 2 (xr - ek); the first adds 0.5 to xr before subtracting, which suits
    // an xr below -0.25.
    const __m128 resultOne = select (belowQuarter,
                                     _mm_mul_ps (constant (-2.0f), _mm_sub_ps (ek, _mm_add_ps (xr, constant (0.5f)))),
                                     _mm_add_ps (constant (one), _mm_mul_ps (constant (2.0f), xMinusE)));

    const __m128 resultWide = _mm_sub_ps (scaleExponent (_mm_sub_ps (constant (one), eMinusX), k), constant (one));

    // Taking 2^-k from one before scaling accounts for the final - 1, since 2^k (1 - 2^-k) = 2^k -
    // 1.
    const __m128 oneLessStep = _mm_sub_ps (constant (one), powerOfTwo (_mm_sub_epi32 (_mm_setzero_si128(), k)));
    const __m128 resultMiddle = scaleExponent (_mm_sub_ps (oneLessStep, eMinusX), k);

    const __m128 step = powerOfTwo (_mm_sub_epi32 (_mm_setzero_si128(), k));
    // For large k the step is tiny beside one, so it is joined to the small terms before one is
    // added.
    const __m128 resultHigh = scaleExponent (_mm_add_ps (_mm_sub_ps (xr, _mm_add_ps (ek, step)), constant (one)), k);

    // k <= -2 or k > 56, else 2..22, else 23..56.
    const __m128i wide = _mm_or_si128 (_mm_cmplt_epi32 (k, constant (-1)), above (k, 56));
    const __m128i middle = _mm_cmplt_epi32 (k, constant (23));
    // The order of these selects matters, as later ones override earlier ones. A lane with k = -3
    // passes the middle test too, and only the wide select after it gives the right candidate; k =
    // 1, -1 and 0 are likewise replaced last.
    __m128 result = select (_mm_castsi128_ps (middle), resultMiddle, resultHigh);
    result = select (_mm_castsi128_ps (wide), resultWide, result);
    result = select (_mm_castsi128_ps (_mm_cmpeq_epi32 (k, constant (1))), resultOne, result);
    result = select (_mm_castsi128_ps (_mm_cmpeq_epi32 (k, constant (-1))), resultMinusOne, result);
    result = select (_mm_castsi128_ps (_mm_cmpeq_epi32 (k, _mm_setzero_si128())), result0, result);

    // |x| < 2^-25: x itself, through the library's own arithmetic.
    const __m128 hugePlusX = _mm_add_ps (constant (huge), x);
    const __m128 resultTiny = _mm_sub_ps (x, _mm_sub_ps (hugePlusX, hugePlusX));
    result = select (_mm_castsi128_ps (_mm_cmplt_epi32 (hx, constant (0x33000000))), resultTiny, result);

    // x <= -27 ln 2: -1.
    const __m128i saturated = _mm_and_si128 (negative, above (hx, 0x4195b843));
    // Replaces whatever the reduction made of a large negative argument. tanhLanes passes no
    // argument of -2 or below, so this serves the function's own range.
    return select (_mm_castsi128_ps (saturated), _mm_sub_ps (constant (tiny), constant (one)), result);
}

/** The library's tanhf on four lanes; false when a lane is not a number (left to the caller). */
bool tanhLanes (__m128 x, __m128& out) noexcept
{
    const float one = 1.0f;
    const float two = 2.0f;
    const float tiny = 1.0e-30f;

    const __m128i bits = _mm_castps_si128 (x);
    const __m128i ix = _mm_and_si128 (bits, constant (0x7fffffff));

    // Infinity's pattern equals the limit and passes; only a NaN lies above it. One such lane
    // rejects the whole block, and out is left unwritten.
    if (_mm_movemask_epi8 (above (ix, 0x7f800000)) != 0)
        return false;

    const __m128 ax = _mm_castsi128_ps (ix);
    const __m128 atLeastOne = _mm_castsi128_ps (above (ix, 0x3f7fffff));

    // |x| >= 1: expm1 (2 |x|), z = 1 - 2 / (t + 2); below: t = expm1 (-2 |x|), z = -t / (t + 2).
    const __m128 argument = select (atLeastOne, _mm_add_ps (ax, ax), _mm_mul_ps (ax, constant (-2.0f)));
    // Lanes of 22 and more go through here too, even where they exceed the valid range; their
    // results are replaced further down.
    const __m128 t = expm1Lanes (argument);
    const __m128 negatedT = _mm_xor_ps (t, constant (-0.0f));
    const __m128 quotient = _mm_div_ps (select (atLeastOne, constant (two), negatedT), _mm_add_ps (t, constant (two)));
    // For |x| = 1, t = 6.389 and z = 1 - 2 / 8.389 = 0.7616; for |x| = 0.5, t = -0.6321 and z =
    // 0.6321 / 1.3679 = 0.4621.
    __m128 z = select (atLeastOne, _mm_sub_ps (constant (one), quotient), quotient);

    // |x| >= 22 (infinities too): 1.
    z = select (_mm_castsi128_ps (above (ix, 0x41afffff)), _mm_sub_ps (constant (one), constant (tiny)), z);

    // The work above used |x|; tanh is odd, so x's sign bit is put back on the result.
    const __m128 sign = _mm_castsi128_ps (_mm_and_si128 (bits, constant ((int32_t) 0x80000000u)));
    const __m128 signedZ = _mm_xor_ps (z, sign);

    // |x| < 2^-55 (zeros too): x (1 + x).
    const __m128 small = _mm_mul_ps (_mm_add_ps (constant (one), x), x);
    out = select (_mm_castsi128_ps (_mm_cmplt_epi32 (ix, constant (0x24000000))), small, signedZ);
    return true;
}
#endif

#if KESTRANI_VECTOR_MATH_SSE
/** cos or sin of two arguments in [0, 2 pi), fdlibm's way: the remainder of pi/2 to 118 bits,
    then its kernels on the remainder's head and tail. `quadrantShift` is 0 for the cosine, 3 for
    the sine (sin x = cos (x - pi/2)). */
__m128d sinusoidLanes (__m128d x, int quadrantShift) noexcept
{
    // pi/2 is split into parts, the first short enough that its product with the small quadrant
    // count is exact.
    const double invPio2 = 0x1.45f306dc9c883p-1;
    const double pio2First = 0x1.921fb544p+0;
    const double pio2Second = 0x1.0b4611a6p-34;
    const double pio2SecondTail = 0x1.3198a2e037073p-69;

    // x is not negative, so truncating after adding 0.5 rounds to the nearest quadrant, 0 to 4,
    // and leaves a remainder of about pi/4 at most. For x = 2, n = 1 and the remainder is 0.4292.
    const __m128i n = _mm_cvttpd_epi32 (_mm_add_pd (_mm_mul_pd (x, constant (invPio2)), constant (0.5)));
    const __m128d fn = _mm_cvtepi32_pd (n);

    const __m128d r0 = _mm_sub_pd (x, _mm_mul_pd (fn, constant (pio2First)));
    const __m128d w0 = _mm_mul_pd (fn, constant (pio2Second));
    const __m128d r = _mm_sub_pd (r0, w0);
    // The last part of pi/2, corrected by the rounding error of r. The next two lines split r - w
    // into a head y0 and the tail y1 that y0 could not hold.
    const __m128d w = _mm_sub_pd (_mm_mul_pd (fn, constant (pio2SecondTail)), _mm_sub_pd (_mm_sub_pd (r0, r), w0));
    const __m128d y0 = _mm_sub_pd (r, w);
    const __m128d y1 = _mm_sub_pd (_mm_sub_pd (r, y0), w);

    const __m128d z = _mm_mul_pd (y0, y0);
    const __m128d one = constant (1.0);
    const __m128d half = constant (0.5);

    // __kernel_cos.
    __m128d rc = _mm_add_pd (constant (2.08757232129817482790e-09), _mm_mul_pd (z, constant (-1.13596475577881948265e-11)));
    rc = _mm_add_pd (constant (-2.75573143513906633035e-07), _mm_mul_pd (z, rc));
    rc = _mm_add_pd (constant (2.48015872894767294178e-05), _mm_mul_pd (z, rc));
    rc = _mm_add_pd (constant (-1.38888888888741095749e-03), _mm_mul_pd (z, rc));
    rc = _mm_add_pd (constant (4.16666666666666019037e-02), _mm_mul_pd (z, rc));
    rc = _mm_mul_pd (z, rc);

    const __m128d magnitude = _mm_andnot_pd (constant (-0.0), y0);
    const __m128d tailTerm = _mm_sub_pd (_mm_mul_pd (z, rc), _mm_mul_pd (y0, y1));
    const __m128d cosSmall = _mm_sub_pd (one, _mm_sub_pd (_mm_mul_pd (half, z), tailTerm));

    // Beyond 0.3, one less a quarter of |x| (rounded down to its high word) is split off first.
    const __m128d quarter = _mm_castsi128_pd (_mm_and_si128 (_mm_sub_epi64 (_mm_castpd_si128 (magnitude),
                                                                            _mm_set1_epi64x (0x0020000000000000ll)),
                                                             _mm_set1_epi64x ((long long) 0xffffffff00000000ull)));
    const __m128d qx = select (_mm_cmpgt_pd (magnitude, constant (0x1.9000000000000p-1)), constant (0.28125), quarter);
    // qx is added and taken away again, so the value is unchanged; its cleared low bits make 1 -
    // qx exact, which keeps the rounding error small.
    const __m128d cosLarge = _mm_sub_pd (_mm_sub_pd (one, qx), _mm_sub_pd (_mm_sub_pd (_mm_mul_pd (half, z), qx), tailTerm));
    const __m128d cosine = select (_mm_cmplt_pd (magnitude, constant (0x1.3333300000000p-2)), cosSmall, cosLarge);

    // __kernel_sin.
    const __m128d v = _mm_mul_pd (z, y0);
    __m128d rs = _mm_add_pd (constant (-2.50507602534068634195e-08), _mm_mul_pd (z, constant (1.58969099521155010221e-10)));
    rs = _mm_add_pd (constant (2.75573137070700676789e-06), _mm_mul_pd (z, rs));
    rs = _mm_add_pd (constant (-1.98412698298579493134e-04), _mm_mul_pd (z, rs));
    rs = _mm_add_pd (constant (8.33333333332248946124e-03), _mm_mul_pd (z, rs));
    const __m128d sine = _mm_sub_pd (y0, _mm_sub_pd (_mm_sub_pd (_mm_mul_pd (z, _mm_sub_pd (_mm_mul_pd (half, y1), _mm_mul_pd (v, rs))), y1),
                                                     _mm_mul_pd (v, constant (-1.66666666666666324348e-01))));

    // Quadrant q: cos, -sin, -cos, sin.
    const __m128i q = _mm_and_si128 (_mm_add_epi32 (n, constant (quadrantShift)), constant (3));
    // The quadrants are two 32-bit integers in the low half. Each is doubled up so that the masks
    // made from it cover a whole 64-bit lane.
    const __m128i q64 = _mm_shuffle_epi32 (q, _MM_SHUFFLE (1, 1, 0, 0));
    const __m128d useSine = _mm_castsi128_pd (_mm_cmpeq_epi32 (_mm_and_si128 (q64, constant (1)), constant (1)));
    const __m128d negate = _mm_castsi128_pd (_mm_cmpeq_epi32 (_mm_and_si128 (_mm_add_epi32 (q64, constant (1)), constant (2)),
                                                              constant (2)));
    // For x = 2 the cosine has q = 1 and gives -sin (0.4292) = -0.4161; the sine has q = (1 + 3) &
    // 3 = 0 and gives cos (0.4292) = 0.9093.
    const __m128d value = select (useSine, sine, cosine);
    return _mm_xor_pd (value, _mm_and_pd (negate, constant (-0.0)));
}
#endif
} // namespace

bool VectorMath::hasVectorTanh() noexcept
{
    return KESTRANI_VECTOR_TANH != 0;
}

void VectorMath::scaledTanh (const float* in, float* out, size_t numSamples, float gain) noexcept
{
    // Shared by both loops, so the last one continues where the blocks end: of 10 samples, 8 and 9
    // are left to it, or all 10 without the vector path.
    size_t i = 0;

   #if KESTRANI_VECTOR_TANH
    const __m128 gains = _mm_set1_ps (gain);

    for (; i + 4 <= numSamples; i += 4)
    {
        // The four inputs are read before anything is stored, so out may be the same buffer as in.
        const __m128 x = _mm_mul_ps (gains, _mm_loadu_ps (in + i));
        __m128 y;

        if (tanhLanes (x, y))
        {
            _mm_storeu_ps (out + i, y);
        }
        else
        {
            for (size_t j = i; j < i + 4; ++j)
                out[j] = std::tanh (gain * in[j]);
        }
    }
   #endif

    for (; i < numSamples; ++i)
        out[i] = std::tanh (gain * in[i]);
}

void VectorMath::cycleSinusoid (double* values, size_t numValues, bool sine, double amplitude) noexcept
{
    size_t i = 0;

   #if KESTRANI_VECTOR_MATH_SSE
    const __m128d amplitudes = _mm_set1_pd (amplitude);
    const int shift = sine ? 3 : 0;

    for (; i + 2 <= numValues; i += 2)
    {
        const __m128d t = _mm_loadu_pd (values + i);
        const __m128d inRange = _mm_and_pd (_mm_cmpge_pd (t, _mm_setzero_pd()), _mm_cmplt_pd (t, constant (1.0)));

        // Both lanes must lie in [0, 1), because the reduction is made for a single turn. A NaN
        // fails the comparisons, and 1.0 itself also takes the library path.
        if (_mm_movemask_pd (inRange) != 3)
        {
            for (size_t j = i; j < i + 2; ++j)
                values[j] = amplitude * (sine ? std::sin (twoPi * values[j]) : std::cos (twoPi * values[j]));
            // The loop step still moves on by two, so the pair just written is not transformed a
            // second time.
            continue;
        }

        const __m128d x = _mm_mul_pd (constant (twoPi), t);
        _mm_storeu_pd (values + i, _mm_mul_pd (amplitudes, sinusoidLanes (x, shift)));
    }
   #endif

    for (; i < numValues; ++i)
        values[i] = amplitude * (sine ? std::sin (twoPi * values[i]) : std::cos (twoPi * values[i]));
}
} // namespace Halvoren
