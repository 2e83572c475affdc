#include "engine/FilterSection.h"

#include "engine/ModulationSum.h"
#include "engine/SmoothedCrossfade.h"

namespace Halvoren
{
namespace
{
constexpr int mainControlSteps = 8;
constexpr int otherSteps = 4;

// The TPT filter's tan() warping diverges at half the sample rate; this keeps the cutoff a
// little below it. It only bites below about 43.75 kHz, where 21 kHz is too close to Nyquist.
constexpr float maximumCutoffToSampleRate = 0.48f;
} // namespace

FilterSection::FilterSection (juce::AudioProcessorValueTreeState& tree)
    : valueTreeState (tree)
{
}

float FilterSection::mappedResonance() const noexcept
{
    return juce::jlimit (resonanceRange.start, resonanceRange.end, resonanceRange.convertFrom0to1 (resonanceValue->load()));
}

float FilterSection::cutoffToHertz (float normalised) const noexcept
{
    const float hertz = cutoffRange.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, normalised));
    return juce::jlimit (cutoffRange.start, cutoffCeiling, hertz);
}

void FilterSection::applyToFilter (float cutoffHz) noexcept
{
    filter.setCutoffFrequency (cutoffHz);
    filter.setResonance (resonance);
    filter.setType (mode == 0 ? juce::dsp::StateVariableTPTFilterType::lowpass
                              : juce::dsp::StateVariableTPTFilterType::highpass);
}

void FilterSection::prepare (float newSampleRate, float newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;
    cutoffCeiling = juce::jmax (cutoffRange.start,
                                juce::jmin (cutoffRange.end, maximumCutoffToSampleRate * sampleRate));

    cutoffSmoother.reset (mainControlSteps);
    amountASmoother.reset (otherSteps);
    amountBSmoother.reset (otherSteps);
    resonanceSmoother.reset (otherSteps);

    cutoffValue = valueTreeState.getRawParameterValue (cutoffId);
    amountAValue = valueTreeState.getRawParameterValue (cutoffAmountAId);
    amountBValue = valueTreeState.getRawParameterValue (cutoffAmountBId);
    resonanceValue = valueTreeState.getRawParameterValue (resonanceId);
    modeValue = valueTreeState.getRawParameterValue (modeId);
    bypassValue = valueTreeState.getRawParameterValue (bypassId);

    cutoff = cutoffValue->load();
    cutoffSmoother.setCurrentAndTargetValue (cutoff);

    resonance = mappedResonance();
    resonanceSmoother.setCurrentAndTargetValue (resonance);

    amountA = amountAValue->load();
    amountB = amountBValue->load();
    amountASmoother.setCurrentAndTargetValue (amountA);
    amountBSmoother.setCurrentAndTargetValue (amountB);
    mode = (int) modeValue->load();

    const auto channels = (juce::uint32) 2;
    const juce::dsp::ProcessSpec spec { (double) sampleRate, (juce::uint32) blockSize, channels };

    filter.prepare (spec);
    applyToFilter (cutoffToHertz (cutoff));

    SmoothedCrossfade::prepare (bypassSmoother, bypassMixer, spec, mainControlSteps,
                                SmoothedCrossfade::wetFor ((int) bypassValue->load()));
}

void FilterSection::updateParameters()
{
    SmoothedCrossfade::advance (bypassSmoother, bypassMixer, SmoothedCrossfade::wetFor ((int) bypassValue->load()));

    cutoffSmoother.setTargetValue (cutoffValue->load());
    cutoff = cutoffSmoother.getNextValue();

    resonanceSmoother.setTargetValue (mappedResonance());
    resonance = resonanceSmoother.getNextValue();

    amountASmoother.setTargetValue (amountAValue->load());
    amountBSmoother.setTargetValue (amountBValue->load());
    amountA = amountASmoother.getNextValue();
    amountB = amountBSmoother.getNextValue();

    mode = (int) modeValue->load();

    // Added before the square-law mapping, so an amount moves the cutoff by a share of the
    // knob's travel rather than by a number of hertz.
    modulation = modulationSum (amountA, sourceValueA, amountB, sourceValueB);

    applyToFilter (cutoffToHertz (cutoff + modulation));
}

void FilterSection::processFilter (juce::dsp::AudioBlock<float> block) noexcept
{
    // What the filter's own block process does, but with the two channels side by side: each
    // channel's recursion waits on its previous sample, and interleaved the processor overlaps
    // the two instead of running one channel's chain after the other. Same samples, same order
    // per channel, and the same snap of the state to zero at the end of the block.
    const auto numSamples = block.getNumSamples();

    if (block.getNumChannels() == 2)
    {
        auto* left = block.getChannelPointer (0);
        auto* right = block.getChannelPointer (1);

        for (size_t i = 0; i < numSamples; ++i)
        {
            left[i] = filter.processSample (0, left[i]);
            right[i] = filter.processSample (1, right[i]);
        }

       #if JUCE_DSP_ENABLE_SNAP_TO_ZERO
        filter.snapToZero();
       #endif
        return;
    }

    filter.process (juce::dsp::ProcessContextReplacing<float> (block));
}

void FilterSection::process (juce::dsp::AudioBlock<float> block)
{
    // An empty block has nothing to filter, and JUCE's processors expect samples.
    if (block.getNumSamples() == 0)
        return;

    bypassMixer.pushDrySamples (block);
    processFilter (block);
    bypassMixer.mixWetSamples (block);
}
} // namespace Halvoren
