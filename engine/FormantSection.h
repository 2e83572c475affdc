#pragma once

#include "engine/BoundParameter.h"
#include "engine/CrossfadeMixer.h"
#include "engine/FormantFilterBank.h"
#include "engine/ParameterDefinitions.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

namespace Halvoren
{
/**
    The formant section: the parameter side of the formant bank (morph moved by modulation slots
    A and B, resonance, vowel pair) and its bypass, a smoothed crossfade to the section's input.
    Bypassed by default.

    The section's smoothers advance once per block (morph and bypass over 8 blocks, the others
    over 4); the bank then smooths the morph over two more blocks.
*/
class FormantSection
{
public:
    /** Keeps the tree, which may be built after the section, and the chain's rate and block
        size, which prepare() copies. */
    FormantSection (juce::AudioProcessorValueTreeState& tree, const float& chainSampleRate, const float& chainBlockSize);

    /** Preparation thread: copies the chain's rate and block size, binds the raw values, snaps
        the smoothers to the current parameter values, clears the filters and starts the bypass
        crossfade at the bypass state. Safe to call repeatedly. */
    void prepare();

    /** Audio thread, once per block before any section's audio pass: advances the smoothers and
        gives the bank this block's morph (with modulation), resonance and vowel pair. */
    void updateParameters();

    /** Audio thread: runs the bank on the two main channels in place and mixes against the
        input by the bypass proportion. The block must not be longer than the prepared size. */
    void process (juce::dsp::AudioBlock<float> block);

    /** The filters and their current formants. */
    const FormantFilterBank& getBank() const noexcept { return bank; }

    /** Wet 1 is the section fully in, wet 0 fully bypassed. */
    CrossfadeMixer bypassMixer;

    float sampleRate = 44100.0f;
    float blockSize = 512.0f;

    /** The values of modulation slots A and B, written by the block driver once per block. */
    float sourceValueA = 0.0f;
    float sourceValueB = 0.0f;

    /** This block's combined modulation, -1..1, added to the morph. */
    float modulation = 0.0f;

    const juce::String morphId { Parameters::Formant::morph.id };
    const juce::String modulationAmountAId { Parameters::Formant::amountA.id };
    const juce::String modulationAmountBId { Parameters::Formant::amountB.id };
    const juce::String resonanceId { Parameters::Formant::resonance.id };
    const juce::String modeId { Parameters::Formant::mode.id };
    const juce::String bypassId { Parameters::Formant::bypass.id };

private:
    FormantFilterBank bank;

    juce::AudioProcessorValueTreeState& valueTreeState;
    const float& effectChainSampleRate;
    const float& effectChainBlockSize;

    SmoothedParameter morphParameter;
    SmoothedParameter amountAParameter;
    SmoothedParameter amountBParameter;
    SmoothedParameter resonanceParameter;
    BoundParameter modeParameter;
    BoundParameter bypassParameter;

    /** The bypass crossfade's proportion. */
    SmoothedParameter::Smoother bypassSmoother;

    float morph = 0.0f;
    float amountA = 0.0f;
    float amountB = 0.0f;
    float resonance = 0.0f;
    int mode = 0;
};
} // namespace Halvoren
