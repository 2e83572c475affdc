#include "engine/FormantSection.h"

#include <cmath>

namespace Halvoren
{
namespace
{
constexpr int mainControlSteps = 8;
constexpr int otherSteps = 4;
} // namespace

FormantSection::FormantSection (juce::AudioProcessorValueTreeState& tree, const float& chainSampleRate, const float& chainBlockSize)
    : valueTreeState (tree), effectChainSampleRate (chainSampleRate), effectChainBlockSize (chainBlockSize)
{
}

float FormantSection::bypassTarget() const noexcept
{
    return (int) bypassValue->load() == 0 ? 1.0f : 0.0f;
}

void FormantSection::prepare()
{
    sampleRate = effectChainSampleRate;
    blockSize = effectChainBlockSize;

    morphSmoother.reset (mainControlSteps);
    amountASmoother.reset (otherSteps);
    amountBSmoother.reset (otherSteps);
    resonanceSmoother.reset (otherSteps);
    bypassSmoother.reset (mainControlSteps);

    morphValue = valueTreeState.getRawParameterValue (morphId);
    amountAValue = valueTreeState.getRawParameterValue (modulationAmountAId);
    amountBValue = valueTreeState.getRawParameterValue (modulationAmountBId);
    resonanceValue = valueTreeState.getRawParameterValue (resonanceId);
    modeValue = valueTreeState.getRawParameterValue (modeId);
    bypassValue = valueTreeState.getRawParameterValue (bypassId);

    const float wet = bypassTarget();
    bypassSmoother.setCurrentAndTargetValue (wet);

    morph = morphValue->load();
    amountA = amountAValue->load();
    amountB = amountBValue->load();
    resonance = resonanceValue->load();
    morphSmoother.setCurrentAndTargetValue (morph);
    amountASmoother.setCurrentAndTargetValue (amountA);
    amountBSmoother.setCurrentAndTargetValue (amountB);
    resonanceSmoother.setCurrentAndTargetValue (resonance);
    mode = (int) modeValue->load();

    bank.sampleRate = sampleRate;
    bank.reset();

    // The bank keeps its last position across a preparation and glides from there to the
    // new morph over its first two blocks.
    bank.resetMorphSmoother();
    bank.updateCoefficients();

    bank.morph = juce::jlimit (0.0f, 1.0f, morph);
    bank.resonance = resonance;
    bank.mode = mode;

    // The mixer snaps its gains to the proportion it holds when prepared, so setting it first
    // starts the crossfade at the bypass state instead of ramping in from fully wet.
    bypassMixer.setWetMixProportion (wet);
    bypassMixer.prepare ({ (double) sampleRate, (juce::uint32) blockSize, 2 });
}

void FormantSection::updateParameters()
{
    bypassSmoother.setTargetValue (bypassTarget());
    bypassMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, bypassSmoother.getNextValue()));

    morphSmoother.setTargetValue (morphValue->load());
    resonanceSmoother.setTargetValue (resonanceValue->load());
    amountASmoother.setTargetValue (amountAValue->load());
    amountBSmoother.setTargetValue (amountBValue->load());
    morph = morphSmoother.getNextValue();
    resonance = resonanceSmoother.getNextValue();
    amountA = amountASmoother.getNextValue();
    amountB = amountBSmoother.getNextValue();

    mode = (int) modeValue->load();

    // A non-finite slot value is ignored: it would otherwise poison the filters for good.
    const float sum = amountA * sourceValueA + amountB * sourceValueB;
    modulation = std::isfinite (sum) ? juce::jlimit (-1.0f, 1.0f, sum) : 0.0f;

    bank.morph = juce::jlimit (0.0f, 1.0f, morph + modulation);
    bank.resonance = resonance;
    bank.mode = mode;
    bank.updateCoefficients();
}

void FormantSection::process (juce::dsp::AudioBlock<float> block)
{
    // An empty block has nothing to filter, and JUCE's processors expect samples.
    if (block.getNumSamples() == 0)
        return;

    bypassMixer.pushDrySamples (block);
    bank.process (block);
    bypassMixer.mixWetSamples (block);
}
} // namespace Halvoren
