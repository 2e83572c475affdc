#include "engine/DitherNoise.h"

#include "engine/RootMeanSquare.h"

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

    // No dither: the block passes unchanged and no noise is drawn.
    if (gain == 0.0f)
        return;

    float* channels[2] { nullptr, nullptr };
    float scale[2] { 0.0f, 0.0f };

    for (size_t channel = 0; channel < numChannels; ++channel)
        channels[channel] = block.getChannelPointer (channel);

    rootMeanSquare<double> (channels[0], channels[1], numSamples, scale);

    for (size_t channel = 0; channel < numChannels; ++channel)
        scale[channel] *= gain;

    // Draw order matters for repeatability: per sample, channel 0 then channel 1.
    for (size_t i = 0; i < numSamples; ++i)
        for (size_t channel = 0; channel < numChannels; ++channel)
            channels[channel][i] += noiseRandom.nextFloat() * scale[channel];
}
} // namespace Halvoren
