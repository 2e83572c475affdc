#include "engine/SmoothedCrossfade.h"

namespace Halvoren
{
void SmoothedCrossfade::prepare (Smoother& smoother, Mixer& mixer, const juce::dsp::ProcessSpec& spec, int numBlocks, float wet)
{
    smoother.reset (numBlocks);
    smoother.setCurrentAndTargetValue (wet);

    mixer.prepare (spec);
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    mixer.setWetMixProportion (wet);
    mixer.reset();
}

void SmoothedCrossfade::advance (Smoother& smoother, Mixer& mixer, float wet) noexcept
{
    smoother.setTargetValue (wet);
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, smoother.getNextValue()));
}
} // namespace Halvoren
