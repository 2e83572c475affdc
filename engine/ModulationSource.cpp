/*
 * Runs one slot's three generators in step and reports the output of whichever MOD_SOURCE selects.
 * prepare() must come first, then update() and run() in each block, after which currentValue()
 * reads what that run left. Since the unselected generators run too, switching the source picks up
 * a generator already in motion.
 */
#include "engine/ModulationSource.h"

namespace Halvoren
{
ModulationSource::ModulationSource (juce::String letter, juce::AudioProcessorValueTreeState& tree)
    : slotLetter (letter),
      lfo (letter, tree),
      envelope (letter, tree),
      follower (letter, tree),
      valueTreeState (tree)
{
}

void ModulationSource::addModulationParameters (std::vector<std::unique_ptr<juce::RangedAudioParameter>>& parameters) const
{
    Parameters::addSlotParameters (parameters, slotLetter);
}

void ModulationSource::prepare (float newSampleRate, float newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;

    // Bound here once: looking the ID up by string in every block would allocate on the
    // audio thread.
    sourceParameter.bind (valueTreeState, sourceStem + slotLetter);
    if (sourceParameter.isBound())
        mode = (int) sourceParameter.load();

    lfo.prepare (sampleRate);
    envelope.prepare (sampleRate, blockSize);
    follower.prepare (sampleRate, blockSize);
}

void ModulationSource::update (bool isPlaying, float ppqPosition, float bpm) noexcept
{
    // An unbound parameter leaves mode as it was, at first 1, the LFO.
    if (sourceParameter.isBound())
        mode = (int) sourceParameter.load();

    lfo.update (isPlaying, ppqPosition, bpm);
    envelope.update();
    follower.update();
}

void ModulationSource::run (const juce::dsp::AudioBlock<float>& mainBlock,
                            const juce::dsp::AudioBlock<float>& detectorBlock,
                            BlockLevels* levels) noexcept
{
    lfo.run ((int) mainBlock.getNumSamples());
    envelope.process (mainBlock, detectorBlock, levels);
    follower.process (mainBlock, detectorBlock, levels);
}

float ModulationSource::currentValue() const noexcept
{
    // The cases follow the order of Modulation::sources, so a text added or moved there needs the
    // same change here; an index without a case gives -1, not 0.
    switch (mode)
    {
        case 0: return envelope.output;
        case 1: return lfo.output;
        case 2: return follower.output;
        default: return noSourceValue;
    }
}
} // namespace Halvoren
