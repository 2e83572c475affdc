// The denormal guard against juce::ScopedNoDenormals, which it stands in for: from each status
// register a host may hand over, the same register inside the scope and after it.

#include "platform/DenormalGuard.h"

#include <gtest/gtest.h>

#if JUCE_USE_SSE_INTRINSICS
namespace
{
/** MXCSR inside a scope of `Guard` and after it, from `start`, with an inexact division in the
    scope, which raises the precision flag. */
template <typename Guard>
std::pair<unsigned int, unsigned int> registersAround (unsigned int start)
{
    _mm_setcsr (start);
    unsigned int inside = 0;
    {
        const Guard guard;
        inside = _mm_getcsr();
        volatile float one = 1.0f, three = 3.0f;
        volatile float third = one / three;
        (void) third;
    }
    const unsigned int after = _mm_getcsr();
    return { inside, after };
}

TEST (DenormalGuard, LeavesTheRegistersJucesScopedNoDenormalsLeaves)
{
    const unsigned int host = _mm_getcsr();
    constexpr unsigned int modes = 0x8040, precision = 0x0020, flags = 0x003f;
    const unsigned int clear = host & ~(modes | flags);

    // Modes off or on, the status flags clear, only the precision one raised, or all raised.
    const unsigned int starts[] = { clear,         clear | precision,         clear | flags,
                                    clear | modes, clear | modes | precision, clear | modes | flags };

    for (const auto start : starts)
    {
        SCOPED_TRACE (testing::Message() << "start 0x" << std::hex << start);
        const auto juce = registersAround<juce::ScopedNoDenormals> (start);
        const auto ours = registersAround<Halvoren::DenormalGuard> (start);

        EXPECT_EQ (ours.first, juce.first);
        EXPECT_EQ (ours.first & modes, modes);
        EXPECT_EQ (ours.second, juce.second);
        EXPECT_EQ (ours.second, start);
    }

    _mm_setcsr (host);
}

TEST (DenormalGuard, FlushesDenormalsInsideItsScopeOnly)
{
    const unsigned int host = _mm_getcsr();
    _mm_setcsr (host & ~0x8040u);

    volatile float tiny = 1.0e-40f;
    volatile float one = 1.0f;
    {
        const Halvoren::DenormalGuard guard;
        EXPECT_EQ (tiny * one, 0.0f);
    }
    EXPECT_EQ (tiny * one, 1.0e-40f);

    _mm_setcsr (host);
}
} // namespace
#endif
