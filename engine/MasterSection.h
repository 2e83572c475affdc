#pragma once

#include "engine/BoundParameter.h"
#include "engine/CrossfadeMixer.h"
#include "engine/LastValueCache.h"
#include "engine/LinearPanner.h"
#include "engine/ParameterDefinitions.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

namespace Halvoren
{
struct PlayHeadState;

/**
    The master stages around the effect chain: input level and soft clipper before it; output
    level, pan, master mix and the plug-in's own bypass after it. The dry signal of both the mix
    and the bypass is the block as it arrived from the host.
*/
class MasterSection
{
public:
    explicit MasterSection (juce::AudioProcessorValueTreeState& tree);

    /** Preparation thread: binds the raw values, snaps every smoother, prepares the mixers and panner. */
    void prepare (const PlayHeadState& playHeadState);

    /** Audio thread: takes this block's parameter targets and pushes the dry block into both mixers. */
    void beginBlock (const juce::dsp::AudioBlock<float>& mainBlock);

    /** Audio thread: input level, then the optional tanh soft clipper. */
    void processInput (juce::dsp::AudioBlock<float>& mainBlock);

    /** Audio thread: output level, pan, master mix, bypass, and the limit of every output sample
        to [-outputLimit, outputLimit]. */
    void processOutput (juce::dsp::AudioBlock<float>& mainBlock);

    /** The final clip's bound, far above full scale. */
    static constexpr float outputLimit = 52.0f;

    /** The level law shared by MSTR_IN and MSTR_OUT: unity at 0.75, -60 dB at 0, +24 dB at 1. */
    static float levelToDecibels (float value) noexcept;

    /** The pre-amp law of MSTR_SOFTCLIP_SLDR: 0 to +24 dB. */
    static float preAmpToDecibels (float value) noexcept;

    /** The level law in the precision of its argument, in this order of operations: the
        stages use it in single precision, the editor's value text in double. */
    template <typename Value>
    static constexpr Value levelLaw (Value value) noexcept
    {
        if (value >= Value (0.75))
            return (value - Value (0.75)) * Value (4) * Value (24);

        return ((Value (0.75) - value) * Value (4) / Value (3)) * Value (-60);
    }

    /** The pre-amp law in the precision of its argument. */
    template <typename Value>
    static constexpr Value preAmpLaw (Value value) noexcept
    {
        return value * Value (24);
    }

private:
    juce::AudioProcessorValueTreeState& valueTreeState;

public:
    float sampleRate = 44100.0f;
    float blockSize = 512.0f;

    CrossfadeMixer bypassMixer;
    CrossfadeMixer mixMixer;
    LinearPanner panner;

private:
    BoundParameter bypassParameter;
    BoundParameter mixParameter;
    BoundParameter softClipParameter;
    SmoothedParameter preAmpParameter;
    SmoothedParameter inputLevelParameter;
    SmoothedParameter outputLevelParameter;
    SmoothedParameter panParameter;

    /** The bypass's and the mix's crossfade proportions. */
    SmoothedParameter::Smoother bypassSmoother { 0.0f };
    SmoothedParameter::Smoother mixSmoother { 0.0f };

    /** The gains of the level and pre-amp laws for the last smoothed values. */
    LastValueCache inputGain, outputGain, preAmpGain;

public:
    int bypassed = 0;
    int softClipOn = 0;

    const juce::String softClipId { Parameters::Master::softClip.id };
    const juce::String preAmpId { Parameters::Master::preAmp.id };
    const juce::String inputLevelId { Parameters::Master::inputLevel.id };
    const juce::String outputLevelId { Parameters::Master::outputLevel.id };
    const juce::String panId { Parameters::Master::pan.id };
    const juce::String mixId { Parameters::Master::mix.id };
};
} // namespace Halvoren
