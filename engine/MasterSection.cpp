#include "engine/MasterSection.h"

#include "engine/PlayHeadState.h"
#include "engine/SmoothedCrossfade.h"
#include "platform/VectorDsp.h"
#include "platform/VectorMath.h"

#include <cmath>

namespace Halvoren
{
namespace
{
constexpr int smootherSteps = 4;

float levelGain (float value) noexcept
{
    return juce::Decibels::decibelsToGain (MasterSection::levelToDecibels (value));
}

void multiplyChannels (juce::dsp::AudioBlock<float>& block, float gain) noexcept
{
    // A unity gain leaves every float as it is (x * 1 is x), so the pass is skipped.
    if (block.getNumSamples() == 0 || gain == 1.0f)
        return;

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        vDSP_vsmul (samples, 1, &gain, samples, 1, (vDSP_Length) block.getNumSamples());
    }
}
} // namespace

MasterSection::MasterSection (juce::AudioProcessorValueTreeState& tree)
    : valueTreeState (tree)
{
}

float MasterSection::levelToDecibels (float value) noexcept
{
    return levelLaw (value);
}

float MasterSection::preAmpToDecibels (float value) noexcept
{
    return preAmpLaw (value);
}

void MasterSection::prepare (const PlayHeadState& playHeadState)
{
    sampleRate = playHeadState.sampleRate;
    blockSize = playHeadState.blockSize;

    bypassValue = valueTreeState.getRawParameterValue (Parameters::Master::bypass.id);
    mixValue = valueTreeState.getRawParameterValue (mixId);
    softClipValue = valueTreeState.getRawParameterValue (softClipId);
    preAmpValue = valueTreeState.getRawParameterValue (preAmpId);
    inputLevelValue = valueTreeState.getRawParameterValue (inputLevelId);
    outputLevelValue = valueTreeState.getRawParameterValue (outputLevelId);
    panValue = valueTreeState.getRawParameterValue (panId);

    bypassed = (int) bypassValue->load();
    softClipOn = (int) softClipValue->load();

    auto snap = [] (juce::SmoothedValue<float>& smoother, const std::atomic<float>* raw)
    {
        smoother.reset (smootherSteps);
        smoother.setCurrentAndTargetValue (raw->load());
    };

    snap (inputLevelSmoother, inputLevelValue);
    snap (outputLevelSmoother, outputLevelValue);
    snap (preAmpSmoother, preAmpValue);
    snap (panSmoother, panValue);

    const juce::dsp::ProcessSpec spec { (double) sampleRate, (juce::uint32) blockSize, 2 };

    // The master's crossfades take 4 blocks, where the sections' bypasses take 8.
    SmoothedCrossfade::prepare (mixSmoother, mixMixer, spec, smootherSteps, mixValue->load());
    SmoothedCrossfade::prepare (bypassSmoother, bypassMixer, spec, smootherSteps, SmoothedCrossfade::wetFor (bypassed));

    panner.prepare (spec);
    panner.setPan (panSmoother.getCurrentValue());
    panner.reset();
}

void MasterSection::beginBlock (const juce::dsp::AudioBlock<float>& mainBlock)
{
    bypassed = (int) bypassValue->load();
    softClipOn = (int) softClipValue->load();

    inputLevelSmoother.setTargetValue (inputLevelValue->load());
    outputLevelSmoother.setTargetValue (outputLevelValue->load());
    preAmpSmoother.setTargetValue (preAmpValue->load());
    panSmoother.setTargetValue (panValue->load());

    SmoothedCrossfade::advance (bypassSmoother, bypassMixer, SmoothedCrossfade::wetFor (bypassed));
    SmoothedCrossfade::advance (mixSmoother, mixMixer, mixValue->load());
    panner.setPan (panSmoother.getNextValue());

    // The mix and the bypass both take the block as it arrived for their dry signal: one copy
    // serves the two (see processOutput).
    mixMixer.pushDrySamples (mainBlock);
}

void MasterSection::processInput (juce::dsp::AudioBlock<float>& mainBlock)
{
    multiplyChannels (mainBlock, inputGain (inputLevelSmoother.getNextValue(), levelGain));

    if (softClipOn == 0)
        return;

    if (mainBlock.getNumSamples() == 0)
    {
        preAmpSmoother.getNextValue();
        return;
    }

    const float preAmp = preAmpGain (preAmpSmoother.getNextValue(),
                                     [] (float value) { return juce::Decibels::decibelsToGain (preAmpToDecibels (value)); });

    for (size_t channel = 0; channel < mainBlock.getNumChannels(); ++channel)
    {
        auto* samples = mainBlock.getChannelPointer (channel);
        VectorMath::scaledTanh (samples, samples, mainBlock.getNumSamples(), preAmp);
    }
}

void MasterSection::processOutput (juce::dsp::AudioBlock<float>& mainBlock)
{
    multiplyChannels (mainBlock, outputGain (outputLevelSmoother.getNextValue(), levelGain));

    if (mainBlock.getNumSamples() == 0)
        return;

    panner.process (mainBlock);

    CrossfadeMixer::mixInSeriesAndLimit (mainBlock, mixMixer, bypassMixer, outputLimit);
}
} // namespace Halvoren
