#include "engine/DitherNoise.h"

#include "engine/RootMeanSquare.h"
#include "engine/ExactlyEqual.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Halvoren
{
namespace
{
// The noise gain rises by up to this many decibels on top of the amount itself.
constexpr float maximumBoostDecibels = 9.0f;

/**
    juce::Random's nextFloat() draws, the same values in the same order, with its generator run
    ahead four steps at a time: seed -> a * seed + 11 (mod 2^48) taken k steps at once is
    seed -> a^k * seed + c_k, so four consecutive seeds come from one seed in parallel and the
    chain of multiplies that each draw waited on is a quarter as long.
*/
class NoiseDraws
{
public:
    static constexpr size_t chunkLength = 256;

    explicit NoiseDraws (const juce::Random& random) noexcept
        : seed ((uint64_t) random.getSeed())
    {
        uint64_t power = 1, sum = 0;

        for (int k = 0; k < 4; ++k)
        {
            sum = sum * multiplier + increment;
            power *= multiplier;
            powers[k] = power;
            sums[k] = sum;
        }
    }

    /** The next `count` draws, count at most chunkLength. */
    void fill (float* destination, size_t count) noexcept
    {
        size_t i = 0;

        for (; i + 4 <= count; i += 4)
        {
            const uint64_t s0 = (powers[0] * seed + sums[0]) & mask;
            const uint64_t s1 = (powers[1] * seed + sums[1]) & mask;
            const uint64_t s2 = (powers[2] * seed + sums[2]) & mask;
            const uint64_t s3 = (powers[3] * seed + sums[3]) & mask;
            destination[i] = toFloat (s0);
            destination[i + 1] = toFloat (s1);
            destination[i + 2] = toFloat (s2);
            destination[i + 3] = toFloat (s3);
            seed = s3;
        }

        for (; i < count; ++i)
        {
            seed = (seed * multiplier + increment) & mask;
            destination[i] = toFloat (seed);
        }
    }

    void storeSeed (juce::Random& random) const noexcept { random.setSeed ((juce::int64) seed); }

private:
    /** Random::nextInt()'s 32 bits, as Random::nextFloat() scales them to [0, 1). */
    static float toFloat (uint64_t state) noexcept
    {
        const auto bits = (uint32_t) (state >> 16);
        const auto result = static_cast<float> (bits) / (static_cast<float> (std::numeric_limits<uint32_t>::max()) + 1.0f);
        return exactlyEqual (result, 1.0f) ? 1.0f - std::numeric_limits<float>::epsilon() : result;
    }

    static constexpr uint64_t multiplier = 0x5deece66dull;
    static constexpr uint64_t increment = 11;
    static constexpr uint64_t mask = 0xffffffffffffull;

    uint64_t seed;
    uint64_t powers[4] {}, sums[4] {};
};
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

    const float gain = noiseGain (amount, [] (float a) { return a * juce::Decibels::decibelsToGain (maximumBoostDecibels * a); });

    // No dither: the block passes unchanged and no noise is drawn.
    if (exactlyEqual (gain, 0.0f))
        return;

    float* channels[2] { nullptr, nullptr };
    float scale[2] { 0.0f, 0.0f };

    for (size_t channel = 0; channel < numChannels; ++channel)
        channels[channel] = block.getChannelPointer (channel);

    rootMeanSquare<double> (channels[0], channels[1], numSamples, scale);

    for (size_t channel = 0; channel < numChannels; ++channel)
        scale[channel] *= gain;

    // Draw order matters for repeatability: per sample, channel 0 then channel 1.
    NoiseDraws draws (noiseRandom);
    float noise[NoiseDraws::chunkLength];

    for (size_t start = 0; start < numSamples; start += NoiseDraws::chunkLength / 2)
    {
        const auto length = juce::jmin (NoiseDraws::chunkLength / 2, numSamples - start);
        draws.fill (noise, length * numChannels);

        for (size_t i = 0; i < length; ++i)
            for (size_t channel = 0; channel < numChannels; ++channel)
                channels[channel][start + i] += noise[i * numChannels + channel] * scale[channel];
    }

    draws.storeSeed (noiseRandom);
}
} // namespace Halvoren
