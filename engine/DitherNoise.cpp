#include "engine/DitherNoise.h"

#include <cmath>

namespace Halvoren
{
namespace
{
// The noise gain rises by up to this many decibels on top of the amount itself.
constexpr float maximumBoostDecibels = 9.0f;
} // namespace

DitherNoise::DitherNoise()
{
    noiseRandom.setSeedRandomly();
}

void DitherNoise::process (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numSamples = block.getNumSamples();
    const auto numChannels = juce::jmin ((size_t) 2, block.getNumChannels());

    if (numSamples == 0 || numChannels == 0)
        return;

    const float gain = amount * juce::Decibels::decibelsToGain (maximumBoostDecibels * amount);

    // No dither passes the block unchanged. The draws it would have made are skipped too: the
    // generator is seeded at random, so where its sequence stands is not something anyone can
    // tell apart.
    if (gain == 0.0f)
        return;

    float* channels[2] { nullptr, nullptr };
    float scale[2] { 0.0f, 0.0f };
    double sums[2] { 0.0, 0.0 };

    for (size_t channel = 0; channel < numChannels; ++channel)
        channels[channel] = block.getChannelPointer (channel);

    // Both channels' sums in one pass: each is still accumulated in sample order, but the two
    // additions no longer wait on each other.
    if (numChannels == 2)
    {
        for (size_t i = 0; i < numSamples; ++i)
        {
            sums[0] += (double) channels[0][i] * (double) channels[0][i];
            sums[1] += (double) channels[1][i] * (double) channels[1][i];
        }
    }
    else
    {
        for (size_t i = 0; i < numSamples; ++i)
            sums[0] += (double) channels[0][i] * (double) channels[0][i];
    }

    for (size_t channel = 0; channel < numChannels; ++channel)
        scale[channel] = gain * (float) std::sqrt (sums[channel] / (double) numSamples);

    // Draw order matters for repeatability: per sample, channel 0 then channel 1.
    for (size_t i = 0; i < numSamples; ++i)
        for (size_t channel = 0; channel < numChannels; ++channel)
            channels[channel][i] += noiseRandom.nextFloat() * scale[channel];
}
} // namespace Halvoren
