#pragma once

#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <complex>
#include <functional>

namespace KestraniTest
{
/** Processes one stereo block in place, as a host or the block driver would. */
using BlockProcessor = std::function<void (juce::dsp::AudioBlock<float>)>;

/** Amplitude of the component at `frequency` over `length` samples (a single DFT bin). */
inline double toneAmplitude (const float* samples, int length, double frequency, double sampleRate)
{
    std::complex<double> sum {};
    const double w = juce::MathConstants<double>::twoPi * frequency / sampleRate;

    for (int n = 0; n < length; ++n)
        sum += (double) samples[n] * std::polar (1.0, -w * n);

    return 2.0 * std::abs (sum) / length;
}

/** What a sine probe saw on each channel. */
struct ProbeResult
{
    double gainDb[2] {};
    bool finite = true;
};

/**
    Feeds a sine of `frequency` (the same on both channels) through `process` in blocks of
    `blockSize`, lets it settle for `settleSeconds`, then measures the gain in dB of the
    fundamental over a whole number of cycles (at least 40, at least 50 ms).
*/
inline ProbeResult probeSine (const BlockProcessor& process, double sampleRate, int blockSize, double frequency,
                              double settleSeconds = 0.2, float amplitude = 0.25f)
{
    const int settle = (int) std::ceil (settleSeconds * sampleRate);
    const double cycles = std::ceil (juce::jmax (40.0, 0.05 * frequency));
    const int length = (int) std::round (cycles * sampleRate / frequency);
    const int total = settle + length;
    const int numBlocks = (total + blockSize - 1) / blockSize;

    juce::AudioBuffer<float> input (2, numBlocks * blockSize);
    juce::AudioBuffer<float> output (2, numBlocks * blockSize);

    const double w = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    for (int i = 0; i < input.getNumSamples(); ++i)
    {
        const auto x = (float) (amplitude * std::sin (w * i));
        input.setSample (0, i, x);
        input.setSample (1, i, x);
    }

    output.makeCopyOf (input);
    for (int b = 0; b < numBlocks; ++b)
    {
        juce::dsp::AudioBlock<float> all (output);
        process (all.getSubBlock ((size_t) (b * blockSize), (size_t) blockSize));
    }

    ProbeResult result;
    result.finite = allFinite (output);

    const double reference = toneAmplitude (input.getReadPointer (0, settle), length, frequency, sampleRate);
    for (int channel = 0; channel < 2; ++channel)
    {
        const double measured = toneAmplitude (output.getReadPointer (channel, settle), length, frequency, sampleRate);
        result.gainDb[channel] = 20.0 * std::log10 (juce::jmax (1.0e-12, measured / reference));
    }

    return result;
}

/** A block processor that runs the whole plug-in through the harness. */
inline BlockProcessor throughProcessor (ProcessorHarness& harness)
{
    return [&harness] (juce::dsp::AudioBlock<float> block)
    {
        float* channels[] = { block.getChannelPointer (0), block.getChannelPointer (1) };
        juce::AudioBuffer<float> view (channels, 2, (int) block.getNumSamples());
        harness.process (view);
    };
}

/** Re-prepares the whole plug-in (clearing state, snapping every smoother) and measures a tone's
    gain in dB through it; both channels must be finite and agree. */
inline double processorGainDb (ProcessorHarness& harness, double frequency)
{
    harness.prepare (harness.rate, harness.maximumBlock);
    const auto result = probeSine (throughProcessor (harness), harness.rate, harness.maximumBlock, frequency);
    EXPECT_TRUE (result.finite);
    EXPECT_NEAR (result.gainDb[0], result.gainDb[1], 0.01) << "channels differ";
    return result.gainDb[0];
}

/** A block processor that runs one section's set-up and audio pass, as the driver does. */
template <typename Section>
BlockProcessor throughSection (Section& section)
{
    return [&section] (juce::dsp::AudioBlock<float> block)
    {
        section.updateParameters();
        section.process (block);
    };
}

/** White noise in -amplitude..amplitude on both channels, from a fixed seed. */
inline juce::AudioBuffer<float> makeNoise (int numSamples, float amplitude, juce::int64 seed = 1234)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
    return buffer;
}

/** Runs `buffer` through `process` in place, in blocks of `blockSize`. */
inline void processInBlocks (const BlockProcessor& process, juce::AudioBuffer<float>& buffer, int blockSize)
{
    juce::dsp::AudioBlock<float> all (buffer);
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const int length = juce::jmin (blockSize, buffer.getNumSamples() - start);
        process (all.getSubBlock ((size_t) start, (size_t) length));
    }
}

/** Largest absolute difference between two buffers of the same shape. */
inline float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float result = 0.0f;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            result = std::max (result, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));
    return result;
}
} // namespace KestraniTest
