#include "engine/CrossfadeMixer.h"

#include <cstring>

namespace Halvoren
{
namespace
{
// The JUCE mixer's own ramp time.
constexpr double rampSeconds = 0.05;

// The dry storage is the mixer's own, never the block: declared apart, the loop needs no
// run-time overlap test before it, which in short blocks costs as much as the loop.
void mixSettled (float* __restrict samples, const float* __restrict drySamples, size_t numSamples, float wet,
                 float dry) noexcept
{
    for (size_t i = 0; i < numSamples; ++i)
        samples[i] = samples[i] * wet + drySamples[i] * dry;
}
} // namespace

CrossfadeMixer::CrossfadeMixer()
{
    update();
    reset();
}

void CrossfadeMixer::prepare (const juce::dsp::ProcessSpec& spec)
{
    jassert (spec.sampleRate > 0);
    jassert (spec.numChannels > 0);

    sampleRate = spec.sampleRate;
    dryBuffer.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize, false, false, true);

    update();
    reset();
}

void CrossfadeMixer::reset()
{
    dryVolume.reset (sampleRate, rampSeconds);
    wetVolume.reset (sampleRate, rampSeconds);
}

void CrossfadeMixer::setMixingRule (juce::dsp::DryWetMixingRule rule)
{
    jassertquiet (rule == juce::dsp::DryWetMixingRule::linear);
    update();
}

void CrossfadeMixer::setWetMixProportion (float newWetMixProportion)
{
    jassert (juce::isPositiveAndNotGreaterThan (newWetMixProportion, 1.0f));

    mix = juce::jlimit (0.0f, 1.0f, newWetMixProportion);
    update();
}

void CrossfadeMixer::update()
{
    dryVolume.setTargetValue (1.0f - mix);
    wetVolume.setTargetValue (mix);
}

void CrossfadeMixer::pushDrySamples (const juce::dsp::AudioBlock<const float> drySamples)
{
    const auto numChannels = juce::jmin (drySamples.getNumChannels(), (size_t) dryBuffer.getNumChannels());
    const auto numSamples = juce::jmin (drySamples.getNumSamples(), (size_t) dryBuffer.getNumSamples());

    for (size_t channel = 0; channel < numChannels; ++channel)
        std::memcpy (dryBuffer.getWritePointer ((int) channel), drySamples.getChannelPointer (channel),
                     sizeof (float) * numSamples);
}

void CrossfadeMixer::mixWetSamples (juce::dsp::AudioBlock<float> block)
{
    const auto numChannels = juce::jmin (block.getNumChannels(), (size_t) dryBuffer.getNumChannels());
    const auto numSamples = juce::jmin (block.getNumSamples(), (size_t) dryBuffer.getNumSamples());

    // The JUCE mixer multiplies the block by the wet gain, the dry samples by the dry gain, and
    // adds them: the same two products and one sum per sample here. A gain that ramps at the
    // start of the block takes its next value per sample for the whole block, one that does not
    // stays at its target, as AudioBlock::multiplyBy (SmoothedValue&) has it.
    const bool wetRamps = wetVolume.isSmoothing();
    const bool dryRamps = dryVolume.isSmoothing();

    if (! wetRamps && ! dryRamps)
    {
        const float wet = wetVolume.getTargetValue();
        const float dry = dryVolume.getTargetValue();

        for (size_t channel = 0; channel < numChannels; ++channel)
            mixSettled (block.getChannelPointer (channel), dryBuffer.getReadPointer ((int) channel), numSamples, wet, dry);
        return;
    }

    for (size_t i = 0; i < numSamples; ++i)
    {
        const float wet = wetRamps ? wetVolume.getNextValue() : wetVolume.getTargetValue();
        const float dry = dryRamps ? dryVolume.getNextValue() : dryVolume.getTargetValue();

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto& sample = block.getChannelPointer (channel)[i];
            sample = sample * wet + dryBuffer.getReadPointer ((int) channel)[i] * dry;
        }
    }
}
} // namespace Halvoren
