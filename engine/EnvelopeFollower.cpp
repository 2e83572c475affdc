#include "engine/EnvelopeFollower.h"

#include "engine/RootMeanSquare.h"
#include "engine/BlockLevels.h"
#include "engine/ExactlyEqual.h"

#include <cmath>

namespace Halvoren
{
namespace
{
constexpr double gainSmoothingSeconds = 0.06;
constexpr float rampFloorSeconds = 0.001f;
} // namespace

EnvelopeFollower::EnvelopeFollower (juce::String letter, juce::AudioProcessorValueTreeState& tree)
    : slotLetter (std::move (letter)), valueTreeState (tree)
{
}

float EnvelopeFollower::measureLevel (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numSamples = block.getNumSamples();
    const auto numChannels = block.getNumChannels();
    float level = 0.0f;

    if (numSamples == 0)
        return level;

    for (size_t first = 0; first < numChannels; first += 2)
    {
        const auto* b = first + 1 < numChannels ? block.getChannelPointer (first + 1) : nullptr;
        float levels[2];
        rootMeanSquare<float> (block.getChannelPointer (first), b, numSamples, levels);

        for (int k = 0; k < (b != nullptr ? 2 : 1); ++k)
        {
            const auto channelLevel = levels[k];

            // Reported rather than lost in the comparison, so that callers can skip the block.
            if (std::isnan (channelLevel))
                return channelLevel;

            level = std::max (level, channelLevel);
        }
    }

    return level;
}

int EnvelopeFollower::rampLength (float seconds) const noexcept
{
    return (int) std::floor ((double) (seconds + rampFloorSeconds) * (double) sampleRate);
}

void EnvelopeFollower::prepare (float newSampleRate, float newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;

    sidechainParameter.bind (valueTreeState, sidechainStem + slotLetter);
    useSidechain = (int) sidechainParameter.load();

    gainParameter.bindAndSnap (valueTreeState, gainStem + slotLetter,
                               (int) std::floor ((double) sampleRate * gainSmoothingSeconds));

    riseParameter.bind (valueTreeState, riseStem + slotLetter);
    riseSeconds = secondsRange.convertFrom0to1 (riseParameter.load());
    ramps[riseRamp].reset (rampLength (riseSeconds));
    ramps[riseRamp].setCurrentAndTargetValue (0.0f);

    fallParameter.bind (valueTreeState, fallStem + slotLetter);
    fallSeconds = secondsRange.convertFrom0to1 (fallParameter.load());
    ramps[fallRamp].reset (rampLength (fallSeconds));
    ramps[fallRamp].setCurrentAndTargetValue (0.0f);
}

void EnvelopeFollower::update() noexcept
{
    gainParameter.aim();

    // A new length ends the ramp under way and leaves the smoother at its target; the ramp
    // being heard then starts again from the output in process(), so the output does not jump.
    auto toSeconds = [this] (float normalised) { return secondsRange.convertFrom0to1 (normalised); };
    const float rise = riseMapping (riseParameter.load(), toSeconds);
    if (! exactlyEqual (rise, riseSeconds))
    {
        riseSeconds = rise;
        ramps[riseRamp].reset (rampLength (riseSeconds));
    }

    const float fall = fallMapping (fallParameter.load(), toSeconds);
    if (! exactlyEqual (fall, fallSeconds))
    {
        fallSeconds = fall;
        ramps[fallRamp].reset (rampLength (fallSeconds));
    }

    useSidechain = (int) sidechainParameter.load();
}

void EnvelopeFollower::process (const juce::dsp::AudioBlock<float>& mainBlock,
                                const juce::dsp::AudioBlock<float>& detectorBlock,
                                BlockLevels* levels) noexcept
{
    const int numSamples = (int) mainBlock.getNumSamples();

    // An empty block carries no level and no time: the follower stays where it is.
    if (numSamples == 0)
        return;

    const auto& measured = useSidechain != 0 ? detectorBlock : mainBlock;
    const float level = levels != nullptr ? levels->of (useSidechain != 0) : measureLevel (measured);

    // The follower feeds its own output back into each target, so a single block that is not
    // a number would hold it at NaN for good: such a block is skipped.
    if (std::isnan (level))
        return;

    const float g = gainParameter.smoother.getCurrentValue();
    const float decibels = gainToDecibels (g);
    const float amplified = followerGain (decibels, [] (float dB) { return juce::Decibels::decibelsToGain (dB); }) * level;

    // Half of each new target is the follower's own last value, which smooths it once more.
    const float target = juce::jlimit (0.0f, 1.0f, (amplified + output) * 0.5f);
    const int direction = previousOutput <= target ? riseRamp : fallRamp;

    // Both ramps chase every target, each at its own pace, so the one not being heard lags
    // behind the output. When the direction turns, the ramp that takes over starts from where
    // the output stands: from its own lagging value the output would jump by that lag, and a
    // slow fall after a fast rise would drop at once by most of the rise.
    auto& heard = ramps[direction];
    if (! exactlyEqual (heard.getCurrentValue(), output))
        heard.setCurrentAndTargetValue (output);

    ramps[riseRamp].setTargetValue (target);
    ramps[fallRamp].setTargetValue (target);

    // Step by the block's length, so that a sidechain that is absent in this block (no
    // channels) measures silence instead of stopping the ramps.
    ramps[riseRamp].skip (numSamples);
    ramps[fallRamp].skip (numSamples);
    gainParameter.smoother.skip (numSamples);

    previousOutput = output;
    output = heard.getCurrentValue();
}
} // namespace Halvoren
