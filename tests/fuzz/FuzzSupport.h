#pragma once

// Shared by the fuzz targets: JUCE's start-up, the checks every input must pass afterwards, and
// a failure that every sanitizer and libFuzzer itself report as a crash with the input saved.

#include "engine/TemplateProcessor.h"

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

/**
    Whatever the processor was fed, it must still save a blob that a second processor restores
    to the same parameter values, and it must still process a block into finite output within
    the final clip.
*/
inline void checkStillSound (TemplateProcessor& processor, TemplateProcessor& mirror)
{
    const auto values = parameterValues (processor);
    for (const auto value : values)
        if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
            fail ("a parameter holds a value outside 0..1");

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
} // namespace KestraniFuzz
