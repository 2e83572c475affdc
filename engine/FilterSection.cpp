#include "engine/FilterSection.h"

namespace Halvoren
{
FilterSection::FilterSection (juce::AudioProcessorValueTreeState& tree)
    : valueTreeState (tree)
{
}

void FilterSection::prepare (float newSampleRate, float newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;

    bypassValue = valueTreeState.getRawParameterValue (bypassId);
    const float on = (int) bypassValue->load() == 0 ? 1.0f : 0.0f;
    bypassSmoother.reset (8);
    bypassSmoother.setCurrentAndTargetValue (on);

    bypassMixer.prepare ({ (double) sampleRate, (juce::uint32) blockSize, 2 });
    bypassMixer.setWetMixProportion (on);
}

void FilterSection::updateParameters()
{
    bypassSmoother.setTargetValue ((int) bypassValue->load() == 0 ? 1.0f : 0.0f);
    bypassMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, bypassSmoother.getNextValue()));
}

void FilterSection::process (juce::dsp::AudioBlock<float> block)
{
    bypassMixer.pushDrySamples (block);
    bypassMixer.mixWetSamples (block);
}
} // namespace Halvoren
