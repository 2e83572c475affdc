#include "engine/DecimatorSection.h"

#include "engine/ModulationSum.h"
#include "engine/SmoothedCrossfade.h"

namespace Halvoren
{
namespace
{
constexpr int mainSmoothingBlocks = 8;
constexpr int otherSmoothingBlocks = 4;

void snap (juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>& smoother, int numBlocks, float value) noexcept
{
    smoother.reset (numBlocks);
    smoother.setCurrentAndTargetValue (value);
}
} // namespace

DecimatorSection::DecimatorSection (juce::AudioProcessorValueTreeState& tree)
    : valueTreeState (tree)
{
}

void DecimatorSection::prepare (float newSampleRate, float newBlockSize)
{
    sampleRate = newSampleRate;
    rateFactor = sampleRate / 44100.0f;
    blockSize = newBlockSize;

    decimatorValue = valueTreeState.getRawParameterValue (decimatorId);
    modulationAmountAValue = valueTreeState.getRawParameterValue (modulationAmountAId);
    modulationAmountBValue = valueTreeState.getRawParameterValue (modulationAmountBId);
    jitterValue = valueTreeState.getRawParameterValue (jitterId);
    modeValue = valueTreeState.getRawParameterValue (modeId);
    ditherValue = valueTreeState.getRawParameterValue (ditherId);
    dcValue = valueTreeState.getRawParameterValue (dcId);
    bitReductionValue = valueTreeState.getRawParameterValue (bitReductionId);
    crunchValue = valueTreeState.getRawParameterValue (crunchId);
    bypassValue = valueTreeState.getRawParameterValue (bypassId);

    snap (decimatorSmoother, mainSmoothingBlocks, decimatorValue->load());
    snap (modulationAmountASmoother, otherSmoothingBlocks, modulationAmountAValue->load());
    snap (modulationAmountBSmoother, otherSmoothingBlocks, modulationAmountBValue->load());
    snap (jitterSmoother, otherSmoothingBlocks, jitterValue->load());
    snap (bitReductionSmoother, otherSmoothingBlocks, bitReductionValue->load());
    snap (crunchSmoother, otherSmoothingBlocks, crunchValue->load());

    // The dither fades in from where it last stood rather than jumping in at full level.
    ditherSmoother.reset (otherSmoothingBlocks);
    ditherSmoother.setTargetValue (ditherValue->load());

    sampleAndHold.holdMode = (int) modeValue->load();
    bitCrusher.dcOn = (float) (int) dcValue->load();
    bitCrusher.prepare (sampleRate);

    SmoothedCrossfade::prepare (bypassSmoother, bypassMixer, { (double) sampleRate, (juce::uint32) blockSize, 2 },
                                mainSmoothingBlocks, SmoothedCrossfade::wetFor ((int) bypassValue->load()));
}

void DecimatorSection::updateParameters()
{
    if (bypassValue == nullptr)
        return;

    SmoothedCrossfade::advance (bypassSmoother, bypassMixer, SmoothedCrossfade::wetFor ((int) bypassValue->load()));

    decimatorSmoother.setTargetValue (decimatorValue->load());
    modulationAmountASmoother.setTargetValue (modulationAmountAValue->load());
    modulationAmountBSmoother.setTargetValue (modulationAmountBValue->load());
    jitterSmoother.setTargetValue (jitterValue->load());

    decimator = decimatorSmoother.getNextValue();
    modulationAmountA = modulationAmountASmoother.getNextValue();
    modulationAmountB = modulationAmountBSmoother.getNextValue();
    sampleAndHold.jitter = jitterSmoother.getNextValue();

    sampleAndHold.updateJitter();

    sampleAndHold.holdMode = (int) modeValue->load();

    ditherSmoother.setTargetValue (ditherValue->load());
    ditherNoise.amount = ditherSmoother.getNextValue();

    bitReductionSmoother.setTargetValue (bitReductionValue->load());
    crunchSmoother.setTargetValue (crunchValue->load());
    bitCrusher.dcOn = (float) (int) dcValue->load();
    bitCrusher.bitReduction = bitReductionSmoother.getNextValue();
    bitCrusher.crunch = crunchSmoother.getNextValue();

    modulation = modulationSum (modulationAmountA, sourceValueA, modulationAmountB, sourceValueB);

    const float decimation = juce::jlimit (0.0f, 1.0f, decimator + modulation);
    sampleAndHold.updateHoldLength (decimation, sampleRate, rateFactor);
}

void DecimatorSection::process (juce::dsp::AudioBlock<float> block)
{
    // An empty block has nothing to change, and JUCE's block and mixer calls expect samples.
    if (block.getNumSamples() == 0 || block.getNumChannels() == 0)
        return;

    bypassMixer.pushDrySamples (block);

    ditherNoise.process (block);
    bitCrusher.process (block);
    sampleAndHold.process (block);

    bypassMixer.mixWetSamples (block);
}
} // namespace Halvoren
