#include "engine/FormantSection.h"

#include "engine/ModulationSum.h"
#include "engine/SmoothedCrossfade.h"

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

void FormantSection::prepare()
{
    sampleRate = effectChainSampleRate;
    blockSize = effectChainBlockSize;

    morphSmoother.reset (mainControlSteps);
    amountASmoother.reset (otherSteps);
    amountBSmoother.reset (otherSteps);
    resonanceSmoother.reset (otherSteps);

    morphValue = valueTreeState.getRawParameterValue (morphId);
    amountAValue = valueTreeState.getRawParameterValue (modulationAmountAId);
    amountBValue = valueTreeState.getRawParameterValue (modulationAmountBId);
    resonanceValue = valueTreeState.getRawParameterValue (resonanceId);
    modeValue = valueTreeState.getRawParameterValue (modeId);
    bypassValue = valueTreeState.getRawParameterValue (bypassId);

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

    SmoothedCrossfade::prepare (bypassSmoother, bypassMixer, { (double) sampleRate, (juce::uint32) blockSize, 2 },
                                mainControlSteps, SmoothedCrossfade::wetFor ((int) bypassValue->load()));
}

void FormantSection::updateParameters()
{
    SmoothedCrossfade::advance (bypassSmoother, bypassMixer, SmoothedCrossfade::wetFor ((int) bypassValue->load()));

    morphSmoother.setTargetValue (morphValue->load());
    resonanceSmoother.setTargetValue (resonanceValue->load());
    amountASmoother.setTargetValue (amountAValue->load());
    amountBSmoother.setTargetValue (amountBValue->load());
    morph = morphSmoother.getNextValue();
    resonance = resonanceSmoother.getNextValue();
    amountA = amountASmoother.getNextValue();
    amountB = amountBSmoother.getNextValue();

    mode = (int) modeValue->load();

    modulation = modulationSum (amountA, sourceValueA, amountB, sourceValueB);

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
