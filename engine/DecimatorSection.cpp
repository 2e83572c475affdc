#include "engine/DecimatorSection.h"

#include <cmath>

namespace Halvoren
{
namespace
{
constexpr int mainSmoothingBlocks = 8;
constexpr int otherSmoothingBlocks = 4;

float onValue (const std::atomic<float>* bypass) noexcept
{
    return (int) bypass->load() == 0 ? 1.0f : 0.0f;
}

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

    const float on = onValue (bypassValue);

    snap (bypassSmoother, mainSmoothingBlocks, on);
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

    // Start the crossfade at the bypass state itself: reset() after the proportion snaps the
    // mixer's gains, so no ramp from its previous (or default) wet level is heard.
    bypassMixer.prepare ({ (double) sampleRate, (juce::uint32) blockSize, 2 });
    bypassMixer.setWetMixProportion (on);
    bypassMixer.reset();
}

void DecimatorSection::updateParameters()
{
    if (bypassValue == nullptr)
        return;

    bypassSmoother.setTargetValue (onValue (bypassValue));
    bypassMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, bypassSmoother.getNextValue()));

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

    const float sum = modulationAmountA * sourceValueA + modulationAmountB * sourceValueB;
    // A slot value that is not a number must not freeze the hold; an infinite one is limited.
    modulation = std::isnan (sum) ? 0.0f : juce::jlimit (-1.0f, 1.0f, sum);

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
