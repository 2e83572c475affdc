#pragma once

// Shared by the fuzz targets: JUCE's start-up, the checks every input must pass afterwards, and
// a failure that every sanitizer and libFuzzer itself report as a crash with the input saved.

#include "processor/TemplateProcessor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace KestraniFuzz
{
[[noreturn]] inline void fail (const char* what)
{
    std::fprintf (stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void startJuce()
{
    // The parameter tree starts a timer, which wants a message manager; nothing dispatches it.
    // Never destroyed: at exit, JUCE's shutdown would run after its own function-level statics
    // (the list of objects deleted at shutdown) are gone. libFuzzer leaves by exit().
    static auto* juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juceInitialiser);

    // The processors' preset service keeps to a scratch folder, not the machine's preset folders.
    if (std::getenv ("KESTRANI_PRESET_ROOT") == nullptr)
        setenv ("KESTRANI_PRESET_ROOT", juce::File::getSpecialLocation (juce::File::tempDirectory)
                                            .getChildFile ("kestrani-fuzz-preset-root").getFullPathName().toRawUTF8(), 1);
}

/** The normalised values of every parameter, in the processor's order. */
inline juce::Array<float> parameterValues (TemplateProcessor& processor)
{
    juce::Array<float> values;
    for (auto* parameter : processor.getParameters())
        values.add (parameter->getValue());
    return values;
}

/** Every parameter holds a value in 0..1, and a block comes out finite and within the final clip. */
inline void checkValuesAndAudio (TemplateProcessor& processor)
{
    for (const auto value : parameterValues (processor))
        if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
            fail ("a parameter holds a value outside 0..1");

    juce::AudioBuffer<float> block (2, 64);
    for (int i = 0; i < block.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            block.setSample (channel, i, std::sin ((float) i * 0.3f + (float) channel));

    juce::MidiBuffer midi;
    processor.processBlock (block, midi);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            const float x = block.getSample (channel, i);
            if (! std::isfinite (x) || std::abs (x) > 52.0f)
                fail ("the block after the input is not finite or beyond the clip");
        }
}

/** The processor saves a blob that a second processor restores to the same parameter values. */
inline void checkSavedStateRestores (TemplateProcessor& processor, TemplateProcessor& mirror)
{
    const auto values = parameterValues (processor);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    if (saved.getSize() < 9 || std::memcmp (saved.getData(), "VC2!", 4) != 0)
        fail ("the saved state is not a wrapped XML blob");

    mirror.setStateInformation (saved.getData(), (int) saved.getSize());
    const auto restored = parameterValues (mirror);
    for (int i = 0; i < values.size(); ++i)
        if (std::abs (restored[i] - values[i]) > 1.0e-5f)
        {
            const auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[i]);
            std::fprintf (stderr, "%s: saved %g, restored %g\n", parameter != nullptr ? parameter->getParameterID().toRawUTF8() : "?",
                          (double) values[i], (double) restored[i]);
            fail ("the saved state does not restore the same parameter values");
        }
}

/**
    Whatever the processor was fed, it must still save a blob that a second processor restores
    to the same parameter values, and it must still process a block into finite output within
    the final clip.
*/
inline void checkStillSound (TemplateProcessor& processor, TemplateProcessor& mirror)
{
    checkSavedStateRestores (processor, mirror);
    checkValuesAndAudio (processor);
}

/**
    One processor reused for every input, as a fuzzing process runs millions: building and
    preparing a processor costs a hundred times more than most inputs.

    Each input starts from the same known state, so that an input found failing fails again on
    its own. `feed` hands the input to the processor `target`; when it replaced the state,
    `check` runs (and may use `mirror`) and both get the known state back. An input the processor refuses leaves the state that the
    last check passed (or the known state) untouched, and needs no check of its own: most
    mutated inputs are refused, and the checks cost far more than the refusal.
*/
class ReusedProcessor
{
public:
    ReusedProcessor()
    {
        for (auto* processor : { &target, &mirror })
        {
            processor->setRateAndBufferSizeDetails (48000.0, 64);
            processor->prepareToPlay (48000.0, 64);
        }
        knownState = target.valueTreeState.copyState();
    }

    template <typename Feed, typename Check>
    void run (Feed&& feed, Check&& check)
    {
        const auto before = target.valueTreeState.state;
        const auto mirrorBefore = mirror.valueTreeState.state;
        feed();

        // replaceState is the only way in which an input reaches the state.
        if (target.valueTreeState.state == before)
            return;

        check();

        // The mirror too, so that a run frees what it allocates: libFuzzer reruns an input whose
        // allocations and frees do not balance, to look for a leak, at many times the cost.
        // A check that left the mirror alone leaves it in the known state.
        target.valueTreeState.replaceState (knownState.createCopy());
        if (mirror.valueTreeState.state != mirrorBefore)
            mirror.valueTreeState.replaceState (knownState.createCopy());
    }

    TemplateProcessor target, mirror;

private:
    juce::ValueTree knownState;
};
} // namespace KestraniFuzz
