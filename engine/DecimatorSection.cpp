/*
 * Runs a block through dither, bit crusher and sample-and-hold in place, then mixes the result
 * with the unprocessed input according to the bypass parameter. prepare() binds the parameters and
 * has to come first; updateParameters() then moves the smoothers one step and hands their values
 * to the stages that process() runs.
 */
#include "engine/DecimatorSection.h"

#include "engine/ModulationSum.h"
#include "engine/SmoothedCrossfade.h"

namespace Halvoren
{
namespace
{
// Ramp lengths count calls of updateParameters(), not samples, so their duration follows the block
// size: with one call per 512-sample block at 44100 Hz, 8 steps last about 93 ms.
constexpr int mainSmoothingBlocks = 8;
constexpr int otherSmoothingBlocks = 4;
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

    decimatorParameter.bindAndSnap (valueTreeState, decimatorId, mainSmoothingBlocks);
    modulationAmountAParameter.bindAndSnap (valueTreeState, modulationAmountAId, otherSmoothingBlocks);
    modulationAmountBParameter.bindAndSnap (valueTreeState, modulationAmountBId, otherSmoothingBlocks);
    jitterParameter.bindAndSnap (valueTreeState, jitterId, otherSmoothingBlocks);
    bitReductionParameter.bindAndSnap (valueTreeState, bitReductionId, otherSmoothingBlocks);
    crunchParameter.bindAndSnap (valueTreeState, crunchId, otherSmoothingBlocks);
    modeParameter.bind (valueTreeState, modeId);
    dcParameter.bind (valueTreeState, dcId);
    bypassParameter.bind (valueTreeState, bypassId);

    // The dither fades in from where it last stood rather than jumping in at full level.
    ditherParameter.bind (valueTreeState, ditherId);
    // reset() snaps the smoother to its previous target, 0 on the first run, and aim() starts the
    // ramp from there.
    ditherParameter.smoother.reset (otherSmoothingBlocks);
    ditherParameter.aim();

    sampleAndHold.holdMode = (int) modeParameter.load();
    bitCrusher.dcOn = (float) (int) dcParameter.load();
    bitCrusher.prepare (sampleRate);

    SmoothedCrossfade::prepare (bypassSmoother, bypassMixer, { (double) sampleRate, (juce::uint32) blockSize, 2 },
                                mainSmoothingBlocks, SmoothedCrossfade::wetFor ((int) bypassParameter.load()));
}

void DecimatorSection::updateParameters()
{
    // Until prepare() has bound the parameters, load() would return 0 and pull the smoothers
    // towards it.
    if (! bypassParameter.isBound())
        return;

    SmoothedCrossfade::advance (bypassSmoother, bypassMixer, SmoothedCrossfade::wetFor ((int) bypassParameter.load()));

    decimator = decimatorParameter.next();
    modulationAmountA = modulationAmountAParameter.next();
    modulationAmountB = modulationAmountBParameter.next();
    sampleAndHold.jitter = jitterParameter.next();

    sampleAndHold.updateJitter();

    sampleAndHold.holdMode = (int) modeParameter.load();
    ditherNoise.amount = ditherParameter.next();

    bitCrusher.dcOn = (float) (int) dcParameter.load();
    bitCrusher.bitReduction = bitReductionParameter.next();
    bitCrusher.crunch = crunchParameter.next();

    modulation = modulationSum (modulationAmountA, sourceValueA, modulationAmountB, sourceValueB);

    // The sum can leave the range: 0.8 with a modulation of 0.5 gives 1.3, which is held at 1.
    const float decimation = juce::jlimit (0.0f, 1.0f, decimator + modulation);
    sampleAndHold.updateHoldLength (decimation, sampleRate, rateFactor);
}

void DecimatorSection::process (juce::dsp::AudioBlock<float> block)
{
    // An empty block has nothing to change, and JUCE's block and mixer calls expect samples.
    if (block.getNumSamples() == 0 || block.getNumChannels() == 0)
        return;

    // The stages overwrite the block, so the dry copy has to be taken before them.
    bypassMixer.pushDrySamples (block);

    ditherNoise.process (block);
    bitCrusher.process (block);
    sampleAndHold.process (block);

    bypassMixer.mixWetSamples (block);
}
} // namespace Halvoren
