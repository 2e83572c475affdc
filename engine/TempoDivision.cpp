/*
 * Maps a division index to its display text.
 */
#include "engine/TempoDivision.h"

#include <algorithm>

namespace Halvoren::TempoDivision
{
const char* beatsPerCycleText (int index) noexcept
{
    // Entry i is 1 / cyclesPerBeat (i): index 3 runs 2 cycles per beat, hence "1/2".
    static constexpr const char* texts[count] { "4", "2", "1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };
    return texts[std::clamp (index, 0, count - 1)];
}
} // namespace Halvoren::TempoDivision
