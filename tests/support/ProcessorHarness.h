#pragma once

#include "processor/TemplateProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <optional>

namespace KestraniTest
{
/** A play head whose answers the test sets; any field left empty is absent from the position. */
class FakePlayHead : public juce::AudioPlayHead
{
public:
    std::optional<double> bpm;
    std::optional<double> ppq;
    std::optional<bool> playing;
    bool hasPosition = true;

    juce::Optional<PositionInfo> getPosition() const override;
};

/**
    A processor driven as a host wrapper drives it: stereo in and out, the sidechain disabled
    unless asked for, prepared at a rate and block size, fed blocks, with an optional play head.
*/
class ProcessorHarness
{
public:
    explicit ProcessorHarness (double sampleRate = 44100.0, int blockSize = 512, bool sidechain = false);

    /** Sets a parameter from its own (not normalised) value, as the host or an attachment would. */
    void set (const juce::String& id, float value);

    /** The parameter's current value in its own range. */
    float get (const juce::String& id) const;

    /** Re-prepares with a new rate and block size (the sidechain layout is kept). */
    void prepare (double sampleRate, int blockSize);

    /** Processes one block in place: channels 0-1 are the main bus, 2-3 the sidechain when enabled. */
    void process (juce::AudioBuffer<float>& buffer);

    /** Processes `numBlocks` blocks of `blockSize` samples whose main channels come from `generator`
        (called with channel and absolute sample index); returns the concatenated main output. */
    juce::AudioBuffer<float> render (int numBlocks, int blockSize,
                                     const std::function<float (int channel, int64_t sampleIndex)>& generator);

    /** Sets every section to "Bypass" (the formant bank already is by default). */
    void bypassAllSections();

    std::unique_ptr<TemplateProcessor> processor;
    FakePlayHead playHead;
    double rate;
    int maximumBlock;
    bool sidechainEnabled;
    int64_t samplesRendered = 0;
};

/** Largest absolute sample over channels and samples. */
float peak (const juce::AudioBuffer<float>& buffer);

/** RMS of one channel over [start, start + length). */
double rms (const juce::AudioBuffer<float>& buffer, int channel, int start = 0, int length = -1);

/** True when every sample is finite. */
bool allFinite (const juce::AudioBuffer<float>& buffer);
} // namespace KestraniTest
