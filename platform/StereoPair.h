#pragma once

#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define KESTRANI_STEREO_PAIR_SSE 1
#else
 #define KESTRANI_STEREO_PAIR_SSE 0
 #include <juce_dsp/juce_dsp.h>
#endif

namespace Halvoren
{
/**
    One sample of each of the two channels, side by side in one vector register where there is
    one. Every operation is the same single-precision operation on both lanes, so a recursion
    written with pairs gives each channel exactly the floats it would give on its own; the two
    channels' dependency chains simply run in the same instructions.
*/
struct StereoPair
{
   #if KESTRANI_STEREO_PAIR_SSE
    __m128 lanes;

    static StereoPair load (const float* left, const float* right, size_t index) noexcept
    {
        return { _mm_unpacklo_ps (_mm_load_ss (left + index), _mm_load_ss (right + index)) };
    }

    static StereoPair of (float left, float right) noexcept { return { _mm_setr_ps (left, right, 0.0f, 0.0f) }; }
    static StereoPair broadcast (float value) noexcept { return { _mm_set1_ps (value) }; }

    void store (float* left, float* right, size_t index) const noexcept
    {
        _mm_store_ss (left + index, lanes);
        _mm_store_ss (right + index, _mm_shuffle_ps (lanes, lanes, _MM_SHUFFLE (1, 1, 1, 1)));
    }

    float left() const noexcept { return _mm_cvtss_f32 (lanes); }
    float right() const noexcept { return _mm_cvtss_f32 (_mm_shuffle_ps (lanes, lanes, _MM_SHUFFLE (1, 1, 1, 1))); }

    /** Each lane as JUCE_SNAP_TO_ZERO leaves it on Intel: 0 unless below -1e-8 or above 1e-8
        (a NaN too), without the branch whose outcome follows the signal's sign. */
    StereoPair snappedToZero() const noexcept
    {
        const __m128 outside = _mm_or_ps (_mm_cmplt_ps (lanes, _mm_set1_ps (-1.0e-8f)),
                                          _mm_cmpgt_ps (lanes, _mm_set1_ps (1.0e-8f)));
        return { _mm_and_ps (lanes, outside) };
    }

    friend StereoPair operator+ (StereoPair a, StereoPair b) noexcept { return { _mm_add_ps (a.lanes, b.lanes) }; }
    friend StereoPair operator- (StereoPair a, StereoPair b) noexcept { return { _mm_sub_ps (a.lanes, b.lanes) }; }
    friend StereoPair operator* (StereoPair a, StereoPair b) noexcept { return { _mm_mul_ps (a.lanes, b.lanes) }; }
   #else
    float l, r;

    static StereoPair load (const float* left, const float* right, size_t index) noexcept
    {
        return { left[index], right[index] };
    }

    static StereoPair of (float left, float right) noexcept { return { left, right }; }
    static StereoPair broadcast (float value) noexcept { return { value, value }; }

    void store (float* left, float* right, size_t index) const noexcept
    {
        left[index] = l;
        right[index] = r;
    }

    float left() const noexcept { return l; }
    float right() const noexcept { return r; }

    /** Each lane through juce::dsp::util::snapToZero. */
    StereoPair snappedToZero() const noexcept
    {
        auto a = l, b = r;
        juce::dsp::util::snapToZero (a);
        juce::dsp::util::snapToZero (b);
        return { a, b };
    }

    friend StereoPair operator+ (StereoPair a, StereoPair b) noexcept { return { a.l + b.l, a.r + b.r }; }
    friend StereoPair operator- (StereoPair a, StereoPair b) noexcept { return { a.l - b.l, a.r - b.r }; }
    friend StereoPair operator* (StereoPair a, StereoPair b) noexcept { return { a.l * b.l, a.r * b.r }; }
   #endif
};
} // namespace Halvoren
