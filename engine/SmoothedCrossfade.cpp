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
    // Settled on this aim, the last step already gave the mixer the target: another would give
    // it the same proportion again, which changes nothing.
    if (! smoother.isSmoothing() && smoother.getTargetValue() == wet)
        return;

    smoother.setTargetValue (wet);
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, smoother.getNextValue()));
}
} // namespace Halvoren
