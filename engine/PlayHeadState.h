#pragma once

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
};
} // namespace Halvoren
