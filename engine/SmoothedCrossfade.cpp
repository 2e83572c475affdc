/*
 * Starts smoother and mixer settled on the same wet proportion, with the ramp counted in blocks
 * because advance() steps once per block.
 */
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
} // namespace Halvoren
