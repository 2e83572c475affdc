#pragma once

#include <optional>

namespace Halvoren
{
/** What the processor keeps of the host's rate, block size and transport. Audio side only. */
struct PlayHeadState
{
    float sampleRate = 44100.0f;  ///< the rate given to prepareToPlay
    float blockSize = 512.0f;     ///< the maximum block size given to prepareToPlay
    float ppqPosition = 0.0f;     ///< beat position at the start of the last block, 0 when absent
    float bpm = 0.0f;             ///< tempo of the last block, 120 when absent
    bool isPlaying = false;       ///< whether the transport played in the last block

    /** The host's last position, carried on to the start of the next block. JUCE 7's LV2 wrapper
        reports a position only in a block that carries a time:Position event, which hosts send
        only when the transport or tempo changes; in every other block the position is absent.
        Under LV2 such a block takes this one instead (see TemplateProcessor::processBlock). */
    struct CarriedPosition
    {
        bool valid = false;            ///< the host has given a position since construction
        std::optional<double> bpm;     ///< its tempo, absent when the host gave none
        std::optional<double> ppq;     ///< its beat position advanced by the frames since
        bool isPlaying = false;        ///< its playing flag
    };

    CarriedPosition carriedPosition;
};
} // namespace Halvoren
