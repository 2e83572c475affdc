#include "engine/FormantSection.h"

namespace Halvoren
{
FormantSection::FormantSection (juce::AudioProcessorValueTreeState& tree, const float& chainSampleRate, const float& chainBlockSize)
    : valueTreeState (tree), effectChainSampleRate (chainSampleRate), effectChainBlockSize (chainBlockSize)
{
}

void FormantSection::prepare()
{
    sampleRate = effectChainSampleRate;
    blockSize = effectChainBlockSize;

    bypassValue = valueTreeState.getRawParameterValue (bypassId);
    const float on = (int) bypassValue->load() == 0 ? 1.0f : 0.0f;
    bypassSmoother.reset (8);
    bypassSmoother.setCurrentAndTargetValue (on);

    bypassMixer.prepare ({ (double) sampleRate, (juce::uint32) blockSize, 2 });
    bypassMixer.setWetMixProportion (on);
}

void FormantSection::updateParameters()
{
    bypassSmoother.setTargetValue ((int) bypassValue->load() == 0 ? 1.0f : 0.0f);
    bypassMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, bypassSmoother.getNextValue()));
}

void FormantSection::process (juce::dsp::AudioBlock<float> block)
{
    bypassMixer.pushDrySamples (block);
    bypassMixer.mixWetSamples (block);
}
} // namespace Halvoren
