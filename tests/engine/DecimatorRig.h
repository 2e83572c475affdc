#pragma once

#include "engine/ParameterDefinitions.h"
#include "support/ProcessorHarness.h"
#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace KestraniTest
{
/**
    A decimator section of its own, bound to a processor's parameter tree and driven as the
    block driver drives it: updateParameters(), then process() on each block. Parameters set
    before fresh() are snapped by its preparation.
*/
struct DecimatorRig
{
    explicit DecimatorRig (double sampleRate = 44100.0, int maximumBlock = 512)
        : harness (sampleRate, maximumBlock), rate (sampleRate), blockSize (maximumBlock)
    {
        // Plain hold tests: no DC term (it is on by default).
        harness.set (Halvoren::Parameters::Decimator::dc.id, 0.0f);
    }

    void set (const juce::String& id, float value) { harness.set (id, value); }

    /** A newly built section, prepared at the rig's rate and block size. */
    Halvoren::DecimatorSection& fresh()
    {
        section = std::make_unique<Halvoren::DecimatorSection> (harness.processor->valueTreeState);
        section->prepare ((float) rate, (float) blockSize);
        samplesRendered = 0;
        return *section;
    }

    /** Runs `numBlocks` blocks of `length` samples (the rig's block size by default) from
        `generator` (channel, absolute sample index) and returns the output. */
    juce::AudioBuffer<float> render (int numBlocks, const std::function<float (int, int64_t)>& generator, int length = -1)
    {
        if (length < 0)
            length = blockSize;

        juce::AudioBuffer<float> output (2, numBlocks * length);
        juce::AudioBuffer<float> block (2, juce::jmax (1, length));

        for (int b = 0; b < numBlocks; ++b)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < length; ++i)
                    block.setSample (channel, i, generator (channel, samplesRendered + i));

            section->updateParameters();
            section->process (juce::dsp::AudioBlock<float> (block).getSubBlock (0, (size_t) length));

            for (int channel = 0; channel < 2; ++channel)
                output.copyFrom (channel, b * length, block, channel, 0, length);

            samplesRendered += length;
        }

        return output;
    }

    ProcessorHarness harness;
    double rate;
    int blockSize;
    std::unique_ptr<Halvoren::DecimatorSection> section;
    int64_t samplesRendered = 0;
};

/** Distinct non-zero values on the quantiser's finest grid, negated on channel 1: each take
    starts a new run, and nothing is lost to the bit reduction. */
inline float distinctProbe (int channel, int64_t index)
{
    const float value = (float) (1 + index % 8000) / 16384.0f;
    return channel == 0 ? value : -value;
}

/** Lengths of the maximal runs of equal values in one channel over [start, end). The last run,
    which the window may cut, is dropped, and so is the first unless `keepFirst`. */
inline std::vector<int> runLengths (const juce::AudioBuffer<float>& buffer, int channel, int start = 0, int end = -1,
                                    bool keepFirst = false)
{
    if (end < 0)
        end = buffer.getNumSamples();

    std::vector<int> runs;
    const float* samples = buffer.getReadPointer (channel);
    int runStart = start;
    bool first = ! keepFirst;

    for (int i = start + 1; i < end; ++i)
    {
        if (! Halvoren::exactlyEqual (samples[i], samples[runStart]))
        {
            if (! first)
                runs.push_back (i - runStart);
            first = false;
            runStart = i;
        }
    }

    return runs;
}

/** Frequency of a signal's oscillation about the midpoint of its range over [start, end), from
    the first and last of its rising crossings, interpolated between samples. */
inline double oscillationHz (const float* x, int start, int end, double rate)
{
    const auto [low, high] = std::minmax_element (x + start, x + end);
    const double middle = 0.5 * ((double) *low + (double) *high);

    double first = -1.0, last = -1.0;
    int crossings = 0;

    for (int i = start + 1; i < end; ++i)
    {
        const double a = x[i - 1] - middle, b = x[i] - middle;
        if (a < 0.0 && b >= 0.0)
        {
            last = (i - 1) + a / (a - b);
            if (first < 0.0)
                first = last;
            ++crossings;
        }
    }

    return crossings > 1 ? (crossings - 1) * rate / (last - first) : 0.0;
}

/** The documented hold lengths in samples, with no modulation and no jitter: the shortest at
    `DECIMATOR` 1 (0.05 ms) and the longest at 0. */
struct DocumentedHold
{
    double rate, shortest, longest;
};

inline constexpr DocumentedHold documentedHolds[] { { 44100.0, 2.205, 222.705 },
                                                    { 48000.0, 2.4, 263.62 },
                                                    { 96000.0, 4.8, 1049.70 } };

/** The hold length in samples for a main control (plus modulation) and a jitter offset: it falls
    linearly from the documented longest hold at 0 to the shortest at 1. */
inline double holdSamples (double decimation, double rate, double offset = 0.0)
{
    for (const auto& hold : documentedHolds)
        if (Halvoren::exactlyEqual (hold.rate, rate))
            return hold.shortest + (1.0 - decimation - offset) * (hold.longest - hold.shortest);

    ADD_FAILURE() << "no documented hold length at " << rate << " Hz";
    return 0.0;
}
} // namespace KestraniTest
