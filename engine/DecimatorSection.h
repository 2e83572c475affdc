#pragma once

#include "engine/BitCrusher.h"
#include "engine/BoundParameter.h"
#include "engine/CrossfadeMixer.h"
#include "engine/DitherNoise.h"
#include "engine/ParameterDefinitions.h"
#include "engine/SampleAndHold.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

namespace Halvoren
{
/**
    The decimator, first of the three effect sections. Per sample, in this order: dither scaled
    to the block's level, bit reduction with the crunch and DC terms, then the sample-and-hold
    whose length follows the modulated `DECIMATOR` value; a smoothed crossfade bypasses it all.

    The smoothers advance once per block, so their lengths count blocks. `DECIMATOR_SATURATOR`
    is registered and saved with the others but does not change the sound.
*/
class DecimatorSection
{
public:
    explicit DecimatorSection (juce::AudioProcessorValueTreeState& tree);

    /** Preparation thread: binds the raw values and snaps the smoothers to them (the dither
        amount alone ramps in over four blocks). Keeps the hold, jitter and carrier state. */
    void prepare (float newSampleRate, float newBlockSize);

    /** Audio thread, once per block before any section's audio pass: advances the smoothers,
        draws the jitter and sets the hold length from `sourceValueA` and `sourceValueB`. */
    void updateParameters();

    /** Audio thread: processes the two main channels in place. The block must not be longer
        than the block size given to prepare(). */
    void process (juce::dsp::AudioBlock<float> block);

    SampleAndHold sampleAndHold;
    DitherNoise ditherNoise;
    BitCrusher bitCrusher;

    /** Wet 1: the section is heard; wet 0: its input passes unchanged. */
    CrossfadeMixer bypassMixer;

private:
    juce::AudioProcessorValueTreeState& valueTreeState;

    SmoothedParameter decimatorParameter;
    SmoothedParameter modulationAmountAParameter;
    SmoothedParameter modulationAmountBParameter;
    SmoothedParameter jitterParameter;
    SmoothedParameter ditherParameter;
    SmoothedParameter bitReductionParameter;
    SmoothedParameter crunchParameter;
    BoundParameter modeParameter;
    BoundParameter dcParameter;
    BoundParameter bypassParameter;

    /** The bypass crossfade's proportion, aimed at the wet share the bypass choice asks for. */
    SmoothedParameter::Smoother bypassSmoother;

public:
    /** This block's smoothed values. */
    float decimator = 1.0f;
    float modulationAmountA = 0.0f;
    float modulationAmountB = 0.0f;

    float sampleRate = 44100.0f;
    float rateFactor = 1.0f; ///< sampleRate / 44100
    float blockSize = 512.0f;

    /** Written by the block driver once per block; read by the next updateParameters(). */
    float sourceValueA = 0.0f;
    float sourceValueB = 0.0f;

    /** This block's combined modulation of `DECIMATOR`, -1..1. */
    float modulation = 0.0f;

    const juce::String decimatorId { Parameters::Decimator::amount.id };
    const juce::String modulationAmountAId { Parameters::Decimator::amountA.id };
    const juce::String modulationAmountBId { Parameters::Decimator::amountB.id };
    const juce::String jitterId { Parameters::Decimator::jitter.id };
    const juce::String modeId { Parameters::Decimator::mode.id };
    const juce::String ditherId { Parameters::Decimator::dither.id };
    const juce::String saturatorId { Parameters::Decimator::saturator.id };
    const juce::String dcId { Parameters::Decimator::dc.id };
    const juce::String bitReductionId { Parameters::Decimator::bitReduction.id };
    const juce::String crunchId { Parameters::Decimator::crunch.id };
    const juce::String bypassId { Parameters::Decimator::bypass.id };

private:
    JUCE_DECLARE_NON_COPYABLE (DecimatorSection)
};
} // namespace Halvoren
