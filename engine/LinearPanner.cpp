#include "engine/LinearPanner.h"
#include "engine/ExactlyEqual.h"

namespace Halvoren
{
namespace
{
// The JUCE panner's own ramp time.
constexpr double rampSeconds = 0.05;

void applyGain (float* samples, size_t numSamples, juce::SmoothedValue<float>& gain) noexcept
{
    // As AudioBlock::multiplyBy (SmoothedValue&): a ramp steps per sample for the whole block,
    // a settled gain multiplies at its target.
    if (gain.isSmoothing())
    {
        for (size_t i = 0; i < numSamples; ++i)
            samples[i] *= gain.getNextValue();
        return;
    }

    const float target = gain.getTargetValue();

    if (! exactlyEqual (target, 1.0f))
        juce::FloatVectorOperations::multiply (samples, target, numSamples);
}
} // namespace

LinearPanner::LinearPanner()
{
    update();
}

void LinearPanner::prepare (const juce::dsp::ProcessSpec& spec)
{
    jassert (spec.sampleRate > 0);
    sampleRate = spec.sampleRate;
    reset();
}

void LinearPanner::reset()
{
    leftVolume.reset (sampleRate, rampSeconds);
    rightVolume.reset (sampleRate, rampSeconds);
}

void LinearPanner::update() noexcept
{
    // The JUCE panner's linear rule, in its order of operations.
    const float normalisedPan = 0.5f * (pan + 1.0f);
    const float boost = 2.0f;

    leftVolume.setTargetValue ((1.0f - normalisedPan) * boost);
    rightVolume.setTargetValue (normalisedPan * boost);
}

void LinearPanner::process (juce::dsp::AudioBlock<float>& block) noexcept
{
    if (block.getNumChannels() != 2)
        return;

    const auto numSamples = block.getNumSamples();
    applyGain (block.getChannelPointer (0), numSamples, leftVolume);
    applyGain (block.getChannelPointer (1), numSamples, rightVolume);
}
} // namespace Halvoren
