#pragma once

namespace Halvoren
{
/** a == b, meant exactly: a switch parameter at 0 or 1, a setting unchanged since the last
    block, a value that a limit left as it was. The same as JUCE 8's juce::exactlyEqual (which
    JUCE 7.0.5 lacks): JUCE 8's recommended warnings include -Wfloat-equal, and this says that
    the comparison is meant. */
template <typename Type>
constexpr bool exactlyEqual (Type a, Type b) noexcept
{
   #if defined(__GNUC__)
    #pragma GCC diagnostic push
    #pragma GCC diagnostic ignored "-Wfloat-equal"
   #endif
    return a == b;
   #if defined(__GNUC__)
    #pragma GCC diagnostic pop
   #endif
}
} // namespace Halvoren
