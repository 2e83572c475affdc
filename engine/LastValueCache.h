#pragma once

#include "engine/ExactlyEqual.h"
#include <cstdint>
#include <cstring>

namespace Halvoren
{
/**
    A per-block function of one float, worked out again only when its argument changes: the
    gains and mappings behind a settled knob cost a pow or an exp and a log in every block, for
    the same result. The function must depend on its argument alone. Arguments are told apart
    by their bits (so -0 and +0 differ), and one that is not a number never matches, so it is
    always passed on.
*/
class LastValueCache
{
public:
    template <typename Function>
    float operator() (float argument, Function&& function) noexcept
    {
        // The argument's bits with a flag above them, in one comparison: the key of a cache
        // that holds nothing (or last held a NaN) is 0, which no argument's key equals.
        uint32_t bits;
        std::memcpy (&bits, &argument, sizeof (bits));
        const uint64_t key = (uint64_t { 1 } << 32) | bits;

        if (key != lastKey)
        {
            lastResult = function (argument);
            lastKey = exactlyEqual (argument, argument) ? key : 0;
        }

        return lastResult;
    }

    /** Forgets the last result, for a function that has changed (a new sample rate, say). */
    void invalidate() noexcept { lastKey = 0; }

private:
    uint64_t lastKey = 0;
    float lastResult = 0.0f;
};
} // namespace Halvoren
