/*
 * Shapes the signal on both sides of the effect chain and blends it with the untouched input.
 * After prepare(), each block passes through beginBlock(), processInput() and processOutput() in
 * that order: the first reads the parameters and keeps the dry copy, the second applies input
 * level and soft clipping, and the third applies output level and pan, then both crossfades
 * against that dry copy. The smoothers move once per block, so their ramps are counted in blocks.
 */
#include "engine/MasterSection.h"

#include "engine/PlayHeadState.h"
#include "engine/SmoothedCrossfade.h"
#include "platform/VectorDsp.h"
#include "platform/VectorMath.h"
#include "engine/ExactlyEqual.h"

#include <cmath>

namespace Halvoren
{
namespace
{
constexpr int smootherSteps = 4;

// A value of 0.5 gives (0.25 * 4 / 3) * -60 = -20 dB, a gain of 0.1. The bottom of the range is
// -60 dB, a gain of 0.001 and not silence, because JUCE's conversion reaches zero only at -100 dB
// by default.
float levelGain (float value) noexcept
{
    return juce::Decibels::decibelsToGain (MasterSection::levelToDecibels (value));
}

void multiplyChannels (juce::dsp::AudioBlock<float>& block, float gain) noexcept
{
    // A unity gain leaves every float as it is (x * 1 is x), so the pass is skipped.
    if (block.getNumSamples() == 0 || exactlyEqual (gain, 1.0f))
        return;

    // One gain serves the whole block, so a moving level changes in steps at block boundaries.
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

    bypassParameter.bind (valueTreeState, Parameters::Master::bypass.id);
    mixParameter.bind (valueTreeState, mixId);
    softClipParameter.bind (valueTreeState, softClipId);
    inputLevelParameter.bindAndSnap (valueTreeState, inputLevelId, smootherSteps);
    outputLevelParameter.bindAndSnap (valueTreeState, outputLevelId, smootherSteps);
    preAmpParameter.bindAndSnap (valueTreeState, preAmpId, smootherSteps);
    panParameter.bindAndSnap (valueTreeState, panId, smootherSteps);

    bypassed = (int) bypassParameter.load();
    softClipOn = (int) softClipParameter.load();

    const juce::dsp::ProcessSpec spec { (double) sampleRate, (juce::uint32) blockSize, 2 };

    // The master's crossfades take 4 blocks, where the sections' bypasses take 8.
    SmoothedCrossfade::prepare (mixSmoother, mixMixer, spec, smootherSteps, mixParameter.load());
    SmoothedCrossfade::prepare (bypassSmoother, bypassMixer, spec, smootherSteps, SmoothedCrossfade::wetFor (bypassed));

    panner.prepare (spec);
    // setPan() only aims the gains, which would then glide for 50 ms; the reset after it makes
    // them start at the current pan.
    panner.setPan (panParameter.smoother.getCurrentValue());
    panner.reset();
}

void MasterSection::beginBlock (const juce::dsp::AudioBlock<float>& mainBlock)
{
    // Both switches are read once here, so a change during the block takes effect at the next one.
    bypassed = (int) bypassParameter.load();
    softClipOn = (int) softClipParameter.load();

    // The levels and the pre-amp take their step where they are applied.
    inputLevelParameter.aim();
    outputLevelParameter.aim();
    preAmpParameter.aim();

    SmoothedCrossfade::advance (bypassSmoother, bypassMixer, SmoothedCrossfade::wetFor (bypassed));
    SmoothedCrossfade::advance (mixSmoother, mixMixer, mixParameter.load());
    panner.setPan (panParameter.next());

    // The mix and the bypass both take the block as it arrived for their dry signal: one copy
    // serves the two (see processOutput).
    mixMixer.pushDrySamples (mainBlock);
}

void MasterSection::processInput (juce::dsp::AudioBlock<float>& mainBlock)
{
    // The step is an argument, so it is taken even when the block is empty or the gain is unity,
    // and the ramp keeps its length in blocks. The cache works out the decibel conversion only
    // when the smoothed value has changed.
    multiplyChannels (mainBlock, inputGain (inputLevelParameter.step(), levelGain));

    // With the clipper off the pre-amp is not stepped: its smoother waits where it stopped and
    // moves on from there once the clipper is on.
    if (softClipOn == 0)
        return;

    if (mainBlock.getNumSamples() == 0)
    {
        // Keeps the pre-amp's ramp in time with the levels, which also step on an empty block.
        preAmpParameter.step();
        return;
    }

    const float preAmp = preAmpGain (preAmpParameter.step(),
                                     [] (float value) { return juce::Decibels::decibelsToGain (preAmpToDecibels (value)); });

    for (size_t channel = 0; channel < mainBlock.getNumChannels(); ++channel)
    {
        auto* samples = mainBlock.getChannelPointer (channel);
        VectorMath::scaledTanh (samples, samples, mainBlock.getNumSamples(), preAmp);
    }
}

void MasterSection::processOutput (juce::dsp::AudioBlock<float>& mainBlock)
{
    multiplyChannels (mainBlock, outputGain (outputLevelParameter.step(), levelGain));

    if (mainBlock.getNumSamples() == 0)
        return;

    // Level and pan come before the crossfades, so they act on the wet signal alone and the dry
    // part keeps its original level and balance.
    panner.process (mainBlock);

    CrossfadeMixer::mixInSeriesAndLimit (mainBlock, mixMixer, bypassMixer, outputLimit);
}
} // namespace Halvoren
