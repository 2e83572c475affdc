#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace Halvoren::Host
{
/** The transport of an offline render: a fixed tempo (or none), a beat position that advances
    while playing, and the playing flag. */
class OfflinePlayHead : public juce::AudioPlayHead
{
public:
    OfflinePlayHead (std::optional<double> tempo, double startPpq, bool isPlaying, double sampleRate);

    juce::Optional<PositionInfo> getPosition() const override;

    /** Moves the transport on by a block of the given length. */
    void advance (int numSamples);

private:
    std::optional<double> bpm;
    double ppq;
    bool playing;
    double rate;
    juce::int64 samplePosition = 0;
};
} // namespace Halvoren::Host
