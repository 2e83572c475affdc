#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#if JUCE_USE_SSE_INTRINSICS
 #include <xmmintrin.h>
#endif

namespace Halvoren
{
/**
    juce::ScopedNoDenormals' effect, without its writes where they change nothing: flush-to-zero
    and denormals-are-zero on for the scope, and the status register the caller had back at its
    end. Writing MXCSR stalls the floating-point pipeline, and many hosts run their audio thread
    with both modes set already; then the modes are left alone, and the register is written back
    only if the scope changed it (a status flag raised in it). Elsewhere than on Intel, JUCE's own
    guard does the work.
*/
class DenormalGuard
{
public:
   #if JUCE_USE_SSE_INTRINSICS
    DenormalGuard() noexcept
        : saved (_mm_getcsr()),
          setModes ((saved & modes) != modes)
    {
        if (setModes)
            write (saved | modes);
    }

    ~DenormalGuard() noexcept
    {
        // Reading the register waits for every float operation in flight (its status flags
        // follow them all): only done where no write is due anyway.
        if (setModes || _mm_getcsr() != saved)
            write (saved);
    }

private:
    // juce::ScopedNoDenormals' bits: flush-to-zero and denormals-are-zero.
    static constexpr unsigned int modes = 0x8040;

    static void write (unsigned int value) noexcept
    {
        // volatile as in JUCE's own write: AppleClang 13 otherwise drops it.
        volatile auto word = value;
        _mm_setcsr (word);
    }

    const unsigned int saved;
    const bool setModes;
   #else
private:
    juce::ScopedNoDenormals noDenormals;
   #endif

    JUCE_DECLARE_NON_COPYABLE (DenormalGuard)
};
} // namespace Halvoren
