#pragma once

#include <cmath>

namespace Halvoren::TempoDivision
{
/**
    The beat divisions of a tempo-locked LFO, shared by the LFO that plays them and the editor
    that names them, so the name shown is always the division heard.

    The rate value (0 to 1) picks one of nine divisions by trunc (rate * 8): 4, 2, 1, 1/2 ... 1/64
    beats per cycle, with only a rate of exactly 1 reaching 1/64.
*/

/** The number of divisions. */
constexpr int count = 9;

/** The division index that a rate value plays, 0 to 8, as a float. */
inline float indexForRate (float rate) noexcept
{
    return std::trunc (rate * 8.0f);
}

/** Cycles per beat at a division index, before the triplet and dotted factors: 2^index / 4. */
inline float cyclesPerBeat (float index) noexcept
{
    return std::exp2 (index) * 0.25f;
}

/** Beats per cycle at a division index as the editor writes it ("4", "2", "1", "1/2" ... "1/64");
    an index outside 0 to 8 is held at the nearer end. */
const char* beatsPerCycleText (int index) noexcept;
} // namespace Halvoren::TempoDivision
