#pragma once

#include <cstring>

namespace Halvoren
{
/**
    A per-block function of one float, worked out again only when its argument changes: the
    gains and mappings behind a settled knob cost a pow or an exp and a log in every block, for
    the same result. The function must depend on its argument alone. An argument that is not a
    number never matches, so it is always passed on.
*/
class LastValueCache
{
public:
    template <typename Function>
    float operator() (float argument, Function&& function) noexcept
    {
        if (! valid || std::memcmp (&argument, &lastArgument, sizeof (float)) != 0 || argument != argument)
        {
            lastArgument = argument;
            lastResult = function (argument);
            valid = true;
        }

        return lastResult;
    }

    /** Forgets the last result, for a function that has changed (a new sample rate, say). */
    void invalidate() noexcept { valid = false; }

private:
    float lastArgument = 0.0f;
    float lastResult = 0.0f;
    bool valid = false;
};
} // namespace Halvoren
