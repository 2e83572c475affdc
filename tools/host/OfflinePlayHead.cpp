#include "OfflinePlayHead.h"

namespace Halvoren::Host
{
OfflinePlayHead::OfflinePlayHead (std::optional<double> tempo, double startPpq, bool isPlaying, double sampleRate)
    : bpm (tempo), ppq (startPpq), playing (isPlaying), rate (sampleRate)
{
}

juce::Optional<juce::AudioPlayHead::PositionInfo> OfflinePlayHead::getPosition() const
{
    PositionInfo info;
    if (bpm.has_value())
        info.setBpm (*bpm);
    info.setPpqPosition (ppq);
    info.setTimeInSamples (samplePosition);
    info.setTimeInSeconds ((double) samplePosition / rate);
    info.setIsPlaying (playing);
    return info;
}

void OfflinePlayHead::advance (int numSamples)
{
    if (! playing)
        return;

    samplePosition += numSamples;
    // A host without a tempo of its own still moves its beat position; 120 is the usual default.
    ppq += (double) numSamples / rate * bpm.value_or (120.0) / 60.0;
}
} // namespace Halvoren::Host
