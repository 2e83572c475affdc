#include "presets/PresetFolderTree.h"

#include <atomic>
#include <thread>

// A file of its own: the test ends the message loop it runs, after which this process can post
// no more messages.

using PresetLocking = PresetFolderTree;

TEST_F (PresetLocking, LoadingHoldsTheMessageThreadForTheWholeReplacement)
{
    // Called from another thread, the load has to wait until the message thread grants it the
    // message-manager lock, so the editor never sees the state half replaced.
    write (user.getChildFile ("Warm.krx"), presetText ({ { "MSTR_MIX", "0.25" } }));
    set ("MSTR_MIX", 0.75f);

    std::atomic<bool> finished { false }, loaded { false };
    std::thread caller ([this, &finished, &loaded]
    {
        loaded = presets().loadPreset ("Warm");
        finished = true;
        juce::MessageManager::getInstance()->stopDispatchLoop();
    });

    // The message thread is busy elsewhere: nothing may happen yet.
    juce::Thread::sleep (300);
    EXPECT_FALSE (finished.load());
    EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.75f);
    EXPECT_NE (currentPresetInState(), "Warm");
    EXPECT_TRUE (presets().currentPresetName.toString().isEmpty());

    // Once it dispatches, the lock is granted and the load runs to the end.
    juce::MessageManager::getInstance()->runDispatchLoop();
    caller.join();

    EXPECT_TRUE (loaded.load());
    EXPECT_FLOAT_EQ (value ("MSTR_MIX"), 0.25f);
    EXPECT_EQ (currentPresetInState(), "Warm");
    EXPECT_EQ (presets().currentPresetName.toString(), "Warm");
}
