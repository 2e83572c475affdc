#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace Halvoren
{
/**
    A parameter's raw value, looked up by ID once on the preparation thread: looking it up by
    string in every block would allocate on the audio thread. load() is then real-time safe.
*/
class BoundParameter
{
public:
    /** Preparation thread: binds the raw value of the parameter with this ID. */
    void bind (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
    {
        raw = tree.getRawParameterValue (id);
    }

    bool isBound() const noexcept { return raw != nullptr; }

    /** The parameter's current value in its own range; 0 while unbound. */
    float load() const noexcept { return raw != nullptr ? raw->load (std::memory_order_relaxed) : 0.0f; }

private:
    std::atomic<float>* raw = nullptr;
};

/**
    A bound parameter with the linear smoother that follows it, one step per block.
*/
class SmoothedParameter : public BoundParameter
{
public:
    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    /** Preparation thread: binds, gives the smoother a ramp of `numSteps` and stands it at the
        parameter's current value. */
    void bindAndSnap (juce::AudioProcessorValueTreeState& tree, const juce::String& id, int numSteps)
    {
        bind (tree, id);
        smoother.reset (numSteps);
        smoother.setCurrentAndTargetValue (load());
    }

    /** Audio thread: aims the smoother at the parameter's current value. */
    void aim() noexcept { smoother.setTargetValue (load()); }

    /** Audio thread: takes one step towards the last aim. */
    float step() noexcept { return smoother.getNextValue(); }

    /** Audio thread: aims, then takes one step. */
    float next() noexcept
    {
        aim();
        return step();
    }

    Smoother smoother;
};
} // namespace Halvoren
