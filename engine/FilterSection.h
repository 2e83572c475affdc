#pragma once

#include "engine/BoundParameter.h"
#include "engine/CrossfadeMixer.h"
#include "engine/LastValueCache.h"
#include "engine/ParameterDefinitions.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

namespace Halvoren
{
/**
    The last effect section: a resonant state-variable filter, low-pass or high-pass, whose
    cutoff runs from 20 Hz to 21 kHz on a square-law scale and is moved by modulation slots A
    and B. Its bypass is a smoothed crossfade to the section's input.

    Every control is smoothed per block (cutoff and bypass over 8 blocks, amounts and Q over 4);
    cutoff, Q and type are applied once per block and stay constant within it.
*/
class FilterSection
{
public:
    /** Keeps the tree for prepare(); the tree may be built after the section. */
    explicit FilterSection (juce::AudioProcessorValueTreeState& tree);

    /** Preparation thread: binds the raw values, snaps every smoother to the current parameter
        values, clears the filter and starts the bypass crossfade at the bypass state. */
    void prepare (float newSampleRate, float newBlockSize);

    /** Audio thread, once per block before any section's audio pass: advances the smoothers and
        applies cutoff (with this block's modulation), Q and type to the filter. */
    void updateParameters();

    /** Audio thread: filters the two main channels in place and mixes against the input by the
        bypass proportion. The block must not be longer than the prepared block size. */
    void process (juce::dsp::AudioBlock<float> block);

    /** The cutoff in hertz applied by the last set-up (or by prepare). */
    float getCutoffFrequency() const noexcept { return filter.getCutoffFrequency(); }

    /** The Q applied by the last set-up (or by prepare). */
    float getResonance() const noexcept { return filter.getResonance(); }

    /** Maps a normalised cutoff (0..1) to hertz on the square-law scale. */
    const juce::NormalisableRange<float> cutoffRange = Parameters::Filter::cutoffHertz();

    /** Maps a normalised resonance (0..1) to the filter's Q on a square-law scale. */
    const juce::NormalisableRange<float> resonanceRange = Parameters::Filter::resonanceQ();

    /** Wet 1 is the filtered signal, wet 0 the section's input. */
    CrossfadeMixer bypassMixer;

    float sampleRate = 44100.0f;
    float blockSize = 512.0f;

    /** The values of modulation slots A and B, written by the block driver once per block. */
    float sourceValueA = 0.0f;
    float sourceValueB = 0.0f;

    /** This block's combined modulation, -1..1, added to the normalised cutoff. */
    float modulation = 0.0f;

    const juce::String cutoffId { Parameters::Filter::cutoff.id };
    const juce::String cutoffAmountAId { Parameters::Filter::amountA.id };
    const juce::String cutoffAmountBId { Parameters::Filter::amountB.id };
    const juce::String resonanceId { Parameters::Filter::resonance.id };
    const juce::String modeId { Parameters::Filter::mode.id };
    const juce::String bypassId { Parameters::Filter::bypass.id };

private:
    /** The state-variable filter over the block, in place. */
    void processFilter (juce::dsp::AudioBlock<float> block) noexcept;
    float mappedResonance() noexcept;
    float cutoffToHertz (float normalised) noexcept;
    void applyToFilter (float cutoffHz) noexcept;

    /** Holds cutoff, resonance and type as applied; its coefficients are computed beside it. */
    juce::dsp::StateVariableTPTFilter<float> filter;
    juce::AudioProcessorValueTreeState& valueTreeState;

    /** The filter's coefficients, as JUCE derives them from cutoff and resonance, and the two
        integrators' state per channel. */
    float g = 0.0f, h = 0.0f, r2 = 0.0f;
    float s1[2] {}, s2[2] {};
    bool highpass = false;

    /** What the filter was last set from; an unchanged setting is not worked out again. */
    float appliedCutoff = 0.0f, appliedResonance = 0.0f;
    int appliedMode = 0;
    bool applied = false;

    /** The last normalised resonance and cutoff and what they mapped to. */
    LastValueCache resonanceMapping, cutoffMapping;

    SmoothedParameter cutoffParameter;
    SmoothedParameter amountAParameter;
    SmoothedParameter amountBParameter;
    BoundParameter modeParameter;
    BoundParameter bypassParameter;

    /** The raw resonance; its smoother follows the mapped Q, not the raw value. */
    BoundParameter resonanceParameter;
    SmoothedParameter::Smoother resonanceSmoother;

    /** The bypass crossfade's proportion. */
    SmoothedParameter::Smoother bypassSmoother;

    float cutoff = 0.0f;
    float amountA = 0.0f;
    float amountB = 0.0f;
    float resonance = 0.70710677f;
    int mode = 0;

    /** 21 kHz, or less where that would come too close to half the sample rate. */
    float cutoffCeiling = 21000.0f;
};
} // namespace Halvoren
