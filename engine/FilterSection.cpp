#include "engine/FilterSection.h"

#include "engine/ModulationSum.h"
#include "engine/SameBits.h"
#include "engine/SmoothedCrossfade.h"
#include "platform/StereoPair.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

float FilterSection::mappedResonance() noexcept
{
    // The skewed mapping costs a log and an exp; the knob rarely moves between two blocks.
    return resonanceMapping (resonanceParameter.load(), [this] (float normalised)
                             {
                                 return juce::jlimit (resonanceRange.start, resonanceRange.end,
                                                      resonanceRange.convertFrom0to1 (normalised));
                             });
}

float FilterSection::cutoffToHertz (float normalised) noexcept
{
    return cutoffMapping (normalised, [this] (float value)
                          {
                              const float hertz = cutoffRange.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, value));
                              return juce::jlimit (cutoffRange.start, cutoffCeiling, hertz);
                          });
}

void FilterSection::applyToFilter (float cutoffHz) noexcept
{
    // Cutoff, Q and type decide everything set here; a settled knob sets the same again.
    if (applied && sameBits (cutoffHz, appliedCutoff) && sameBits (resonance, appliedResonance) && mode == appliedMode)
        return;

    applied = true;
    appliedCutoff = cutoffHz;
    appliedResonance = resonance;
    appliedMode = mode;

    filter.setCutoffFrequency (cutoffHz);
    filter.setResonance (resonance);
    filter.setType (mode == 0 ? juce::dsp::StateVariableTPTFilterType::lowpass
                              : juce::dsp::StateVariableTPTFilterType::highpass);

    // JUCE's own derivation, in the same types: tan in double, the products in float.
    g = static_cast<float> (std::tan (juce::MathConstants<double>::pi * filter.getCutoffFrequency() / (double) sampleRate));
    r2 = static_cast<float> (1.0 / filter.getResonance());
    h = static_cast<float> (1.0 / (1.0 + r2 * g + g * g));
    highpass = mode != 0;
}

void FilterSection::prepare (float newSampleRate, float newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;
    cutoffCeiling = juce::jmax (cutoffRange.start,
                                juce::jmin (cutoffRange.end, maximumCutoffToSampleRate * sampleRate));
    applied = false;
    resonanceMapping.invalidate();
    cutoffMapping.invalidate();

    cutoffParameter.bindAndSnap (valueTreeState, cutoffId, mainControlSteps);
    amountAParameter.bindAndSnap (valueTreeState, cutoffAmountAId, otherSteps);
    amountBParameter.bindAndSnap (valueTreeState, cutoffAmountBId, otherSteps);
    resonanceParameter.bind (valueTreeState, resonanceId);
    modeParameter.bind (valueTreeState, modeId);
    bypassParameter.bind (valueTreeState, bypassId);

    cutoff = cutoffParameter.smoother.getCurrentValue();
    amountA = amountAParameter.smoother.getCurrentValue();
    amountB = amountBParameter.smoother.getCurrentValue();

    resonance = mappedResonance();
    resonanceSmoother.reset (otherSteps);
    resonanceSmoother.setCurrentAndTargetValue (resonance);

    mode = (int) modeParameter.load();

    const auto channels = (juce::uint32) 2;
    const juce::dsp::ProcessSpec spec { (double) sampleRate, (juce::uint32) blockSize, channels };

    filter.prepare (spec);
    std::fill (std::begin (s1), std::end (s1), 0.0f);
    std::fill (std::begin (s2), std::end (s2), 0.0f);
    applyToFilter (cutoffToHertz (cutoff));

    SmoothedCrossfade::prepare (bypassSmoother, bypassMixer, spec, mainControlSteps,
                                SmoothedCrossfade::wetFor ((int) bypassParameter.load()));
}

void FilterSection::updateParameters()
{
    SmoothedCrossfade::advance (bypassSmoother, bypassMixer, SmoothedCrossfade::wetFor ((int) bypassParameter.load()));

    cutoff = cutoffParameter.next();

    resonanceSmoother.setTargetValue (mappedResonance());
    resonance = resonanceSmoother.getNextValue();

    amountA = amountAParameter.next();
    amountB = amountBParameter.next();

    mode = (int) modeParameter.load();

    // Added before the square-law mapping, so an amount moves the cutoff by a share of the
    // knob's travel rather than by a number of hertz.
    modulation = modulationSum (amountA, sourceValueA, amountB, sourceValueB);

    applyToFilter (cutoffToHertz (cutoff + modulation));
}

void FilterSection::processFilter (juce::dsp::AudioBlock<float> block) noexcept
{
    // JUCE's topology-preserving state-variable filter, operation for operation, with the two
    // channels side by side in one register: each channel's recursion waits on its previous
    // sample, and together they run in the same instructions. Same samples, same order per
    // channel, and the same snap of the state to zero at the end of the block.
    const auto numSamples = block.getNumSamples();
    const auto numChannels = juce::jmin ((size_t) 2, block.getNumChannels());

    if (numChannels == 2)
    {
        auto* left = block.getChannelPointer (0);
        auto* right = block.getChannelPointer (1);

        const auto pg = StereoPair::broadcast (g);
        const auto ph = StereoPair::broadcast (h);
        const auto feedback = StereoPair::broadcast (g + r2);
        auto ls1 = StereoPair::of (s1[0], s1[1]);
        auto ls2 = StereoPair::of (s2[0], s2[1]);

        for (size_t i = 0; i < numSamples; ++i)
        {
            const auto x = StereoPair::load (left, right, i);
            const auto yHP = ph * (x - ls1 * feedback - ls2);
            const auto yBP = yHP * pg + ls1;
            ls1 = yHP * pg + yBP;
            const auto yLP = yBP * pg + ls2;
            ls2 = yBP * pg + yLP;
            (highpass ? yHP : yLP).store (left, right, i);
        }

       #if JUCE_DSP_ENABLE_SNAP_TO_ZERO
        ls1 = ls1.snappedToZero();
        ls2 = ls2.snappedToZero();
       #endif

        s1[0] = ls1.left();
        s1[1] = ls1.right();
        s2[0] = ls2.left();
        s2[1] = ls2.right();
    }
    else if (numChannels == 1)
    {
        auto* samples = block.getChannelPointer (0);
        const float feedback = g + r2;

        for (size_t i = 0; i < numSamples; ++i)
        {
            const float yHP = h * (samples[i] - s1[0] * feedback - s2[0]);
            const float yBP = yHP * g + s1[0];
            s1[0] = yHP * g + yBP;
            const float yLP = yBP * g + s2[0];
            s2[0] = yBP * g + yLP;
            samples[i] = highpass ? yHP : yLP;
        }

       #if JUCE_DSP_ENABLE_SNAP_TO_ZERO
        juce::dsp::util::snapToZero (s1[0]);
        juce::dsp::util::snapToZero (s2[0]);
       #endif
    }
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
