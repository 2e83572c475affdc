#include "support/PresetRoot.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    // The parameter tree runs a timer, which needs JUCE's message manager.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const KestraniTest::ScopedPresetRoot presetRoot;

    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
