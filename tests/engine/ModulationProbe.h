#pragma once

#include "support/ProcessorHarness.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <vector>

namespace KestraniTest
{
/** A stereo buffer holding a sine of the given RMS on every channel, an exact number of cycles
    long so that its measured RMS is exact. */
inline juce::AudioBuffer<float> sineBlock (int numSamples, float rmsLevel, int cyclesPerBlock = 4, int numChannels = 2)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    const double amplitude = rmsLevel * std::sqrt (2.0);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i,
                              (float) (amplitude * std::sin (juce::MathConstants<double>::twoPi * cyclesPerBlock * i / numSamples)));
    return buffer;
}

/** A silent stereo buffer. */
inline juce::AudioBuffer<float> silentBlock (int numSamples, int numChannels = 2)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    buffer.clear();
    return buffer;
}

/** Sets parameters on a harness, then prepares again so that every smoother starts at them. */
struct SlotSettings
{
    struct Entry { juce::String id; float value; };
    std::vector<Entry> entries;

    void applyTo (ProcessorHarness& harness) const
    {
        for (const auto& entry : entries)
            harness.set (entry.id, entry.value);
        harness.prepare (harness.rate, harness.maximumBlock);
    }
};

/**
    A host transport over the harness: processes silent (or generated) blocks, moving the beat
    position on by each block's length while playing.
*/
struct Transport
{
    ProcessorHarness& harness;
    double bpm = 120.0;
    double ppq = 0.0;
    bool playing = true;

    void processBlock (juce::AudioBuffer<float>& buffer)
    {
        harness.playHead.bpm = bpm;
        harness.playHead.ppq = ppq;
        harness.playHead.playing = playing;
        harness.process (buffer);

        if (playing)
            ppq += buffer.getNumSamples() / harness.rate * bpm / 60.0;
    }
};

/** Mean distance in samples between upward crossings of `level` in a sequence of values taken
    every `spacing` samples, interpolated linearly; 0 when fewer than two crossings. */
inline double meanPeriod (const std::vector<float>& values, double spacing, float level = 0.5f)
{
    std::vector<double> crossings;
    for (size_t i = 1; i < values.size(); ++i)
        if (values[i - 1] < level && values[i] >= level)
        {
            const double fraction = (level - values[i - 1]) / (double) (values[i] - values[i - 1]);
            crossings.push_back (((double) (i - 1) + fraction) * spacing);
        }

    if (crossings.size() < 2)
        return 0.0;

    return (crossings.back() - crossings.front()) / (double) (crossings.size() - 1);
}
} // namespace KestraniTest
