/*
 * Turns the plug-in's parameters into settings for the formant bank and blends the filtered sound
 * with the input to give a bypass. prepare() must come first, as it binds the parameters. Then,
 * for each block, updateParameters() steps the smoothers and has the bank refresh its coefficients
 * before process() filters the audio in place.
 */
#include "engine/FormantSection.h"

#include "engine/ModulationSum.h"
#include "engine/SmoothedCrossfade.h"

namespace Halvoren
{
namespace
{
// Counted in calls to updateParameters(), so the time follows the block size: 8 blocks of 512
// samples at 44100 Hz last about 93 ms.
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

    morphParameter.bindAndSnap (valueTreeState, morphId, mainControlSteps);
    amountAParameter.bindAndSnap (valueTreeState, modulationAmountAId, otherSteps);
    amountBParameter.bindAndSnap (valueTreeState, modulationAmountBId, otherSteps);
    resonanceParameter.bindAndSnap (valueTreeState, resonanceId, otherSteps);
    modeParameter.bind (valueTreeState, modeId);
    bypassParameter.bind (valueTreeState, bypassId);

    morph = morphParameter.smoother.getCurrentValue();
    amountA = amountAParameter.smoother.getCurrentValue();
    amountB = amountBParameter.smoother.getCurrentValue();
    resonance = resonanceParameter.smoother.getCurrentValue();
    mode = (int) modeParameter.load();

    bank.sampleRate = sampleRate;
    bank.reset();

    // The bank keeps its last position across a preparation and glides from there to the
    // new morph over its first two blocks.
    bank.resetMorphSmoother();
    // Takes the new sample rate with the bank's earlier resonance and mode, which are replaced
    // only below and reach the coefficients at the next updateParameters().
    bank.updateCoefficients();

    bank.morph = juce::jlimit (0.0f, 1.0f, morph);
    bank.resonance = resonance;
    bank.mode = mode;

    SmoothedCrossfade::prepare (bypassSmoother, bypassMixer, { (double) sampleRate, (juce::uint32) blockSize, 2 },
                                mainControlSteps, SmoothedCrossfade::wetFor ((int) bypassParameter.load()));
}

void FormantSection::updateParameters()
{
    SmoothedCrossfade::advance (bypassSmoother, bypassMixer, SmoothedCrossfade::wetFor ((int) bypassParameter.load()));

    morph = morphParameter.next();
    resonance = resonanceParameter.next();
    amountA = amountAParameter.next();
    amountB = amountBParameter.next();

    mode = (int) modeParameter.load();

    modulation = modulationSum (amountA, sourceValueA, amountB, sourceValueB);

    // The bank weights the two vowels by s and 1 - s without limiting s, so a sum such as 0.8 +
    // 0.5 is held at 1 here to keep it from extrapolating.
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

    // The dry copy must be taken before the bank overwrites the block. The bank runs even while
    // bypassed, so its filter state keeps following the input.
    bypassMixer.pushDrySamples (block);
    bank.process (block);
    bypassMixer.mixWetSamples (block);
}
} // namespace Halvoren
