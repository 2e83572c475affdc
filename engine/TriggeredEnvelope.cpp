#include "engine/TriggeredEnvelope.h"

#include "engine/BlockLevels.h"
#include "engine/EnvelopeFollower.h"
#include "engine/ExactlyEqual.h"

#include <cmath>
#include <cstring>

namespace Halvoren
{
namespace
{
constexpr int parameterSmoothingBlocks = 4;
constexpr int levelSmoothingBlocks = 12;

// The trigger gain spans 36 dB per unit of the mapped trigger value.
constexpr float triggerDecibelsPerUnit = 36.0f;
} // namespace

TriggeredEnvelope::TriggeredEnvelope (juce::String letter, juce::AudioProcessorValueTreeState& tree)
    : slotLetter (std::move (letter)), valueTreeState (tree)
{
    appliedParameters = adsr.getParameters();
}

void TriggeredEnvelope::prepare (float newSampleRate, float newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;

    attackParameter.bindAndSnap (valueTreeState, attackStem + slotLetter, parameterSmoothingBlocks);
    decayParameter.bindAndSnap (valueTreeState, decayStem + slotLetter, parameterSmoothingBlocks);
    sustainParameter.bindAndSnap (valueTreeState, sustainStem + slotLetter, parameterSmoothingBlocks);
    releaseParameter.bindAndSnap (valueTreeState, releaseStem + slotLetter, parameterSmoothingBlocks);
    thresholdParameter.bindAndSnap (valueTreeState, thresholdStem + slotLetter, parameterSmoothingBlocks);
    sidechainParameter.bind (valueTreeState, sidechainStem + slotLetter);
    levelSmoother.reset (levelSmoothingBlocks);

    useSidechain = sidechainParameter.load();

    mapped = false;
    mapParameters();

    if (sampleRate > 0.0f)
        adsr.setSampleRate ((double) sampleRate);

    stepBuffer.setSize (1, 1);
    stepBuffer.clear();

    // Pass the times on even when unchanged, so the rates follow the new sample rate.
    applyParameters (true);
}

void TriggeredEnvelope::update() noexcept
{
    useSidechain = sidechainParameter.load();

    for (auto* parameter : { &attackParameter, &decayParameter, &sustainParameter, &releaseParameter, &thresholdParameter })
        parameter->aim();

    // With every smoother settled (and none given a new aim), the values were mapped and handed
    // to the envelope when they last moved: nothing below would change.
    if (mapped && ! attackParameter.smoother.isSmoothing() && ! decayParameter.smoother.isSmoothing()
        && ! sustainParameter.smoother.isSmoothing() && ! releaseParameter.smoother.isSmoothing()
        && ! thresholdParameter.smoother.isSmoothing())
        return;

    for (auto* parameter : { &attackParameter, &decayParameter, &sustainParameter, &releaseParameter, &thresholdParameter })
        parameter->step();

    mapParameters();
    applyParameters (false);
}

void TriggeredEnvelope::mapParameters() noexcept
{
    const float from[] = { attackParameter.smoother.getCurrentValue(), decayParameter.smoother.getCurrentValue(),
                           sustainParameter.smoother.getCurrentValue(), releaseParameter.smoother.getCurrentValue(),
                           thresholdParameter.smoother.getCurrentValue() };

    // The same values map to the same times, bit for bit; most blocks move none of them.
    if (mapped && std::memcmp (from, mappedFrom, sizeof (from)) == 0)
        return;

    std::memcpy (mappedFrom, from, sizeof (from));
    mapped = true;

    attack = timeRange.convertFrom0to1 (from[0]);
    decay = timeRange.convertFrom0to1 (from[1]);
    sustain = timeRange.convertFrom0to1 (from[2]);
    release = timeRange.convertFrom0to1 (from[3]);
    triggerGain = timeRange.convertFrom0to1 (from[4]);
}

void TriggeredEnvelope::applyParameters (bool always) noexcept
{
    const juce::ADSR::Parameters wanted { attack, decay, sustain, release };

    if (! always && exactlyEqual (wanted.attack, appliedParameters.attack) && exactlyEqual (wanted.decay, appliedParameters.decay)
        && exactlyEqual (wanted.sustain, appliedParameters.sustain) && exactlyEqual (wanted.release, appliedParameters.release))
        return;

    appliedParameters = wanted;
    adsr.setParameters (wanted);

    // setParameters rewrites the release rate as if the release had started from the sustain
    // level; a release under way restarts from where it is, over the new release time.
    if (adsr.isActive() && ! gateOpen)
        adsr.noteOff();
}

void TriggeredEnvelope::process (const juce::dsp::AudioBlock<float>& mainBlock,
                                 const juce::dsp::AudioBlock<float>& detectorBlock,
                                 BlockLevels* levels) noexcept
{
    const auto numSamples = mainBlock.getNumSamples();

    // An empty block carries no level: counting it as silence would pull the gate down.
    if (numSamples == 0)
        return;

    const auto& measured = ! exactlyEqual (useSidechain, 0.0f) ? detectorBlock : mainBlock;
    const float gain = triggerLevelGain (triggerGain, [] (float mappedTrigger)
                                         { return std::pow (10.0f, triggerDecibelsPerUnit * mappedTrigger / 20.0f); });
    const float measuredLevel = levels != nullptr ? levels->of (! exactlyEqual (useSidechain, 0.0f)) : EnvelopeFollower::measureLevel (measured);
    const float level = measuredLevel * gain;

    // A block that is not a number leaves the gate as it was, rather than stalling the level
    // smoother at NaN for its whole ramp.
    if (! std::isnan (level))
        gate (level);

    // JUCE's applyEnvelopeToBuffer leaves the buffer untouched where the envelope idles (its
    // samples are 0 and it stays) or sustains (they are the level and it stays), and otherwise
    // steps it once per sample, writing the buffer. So one sample through it tells the stage:
    // idling or sustaining, the samples up to the last need no steps; otherwise they take
    // getNextSample() each. The last always does, which also leaves a sustain's level in the
    // envelope's value as getNextSample() does.
    auto remaining = (int) numSamples - 1;

    if (remaining > 0)
    {
        stepBuffer.clear();
        adsr.applyEnvelopeToBuffer (stepBuffer, 0, 1);
        --remaining;

        if (! stepBuffer.hasBeenCleared())
            for (; remaining > 0; --remaining)
                adsr.getNextSample();
    }

    output = adsr.getNextSample();
}

void TriggeredEnvelope::gate (float level) noexcept
{
    levelSmoother.setTargetValue (level);
    const float smoothedLevel = levelSmoother.getNextValue();

    // A level about the threshold falls either side of it from block to block, while the state
    // changes only at the edges: testing the state first keeps the level's test to where it can
    // act, and the branches predictable.
    if (! adsr.isActive() && smoothedLevel > triggerThreshold)
    {
        adsr.noteOn();
        gateOpen = true;
    }
    else if (gateOpen && smoothedLevel <= triggerThreshold)
    {
        // Released once, on the falling edge: sending noteOff again in every block would
        // restart the release from the present value each time, shrinking it geometrically
        // so that it never reaches idle.
        adsr.noteOff();
        gateOpen = false;
    }
}
} // namespace Halvoren
