// processBlock must not allocate, free, lock or enter the kernel: a host's audio thread may not
// wait. The blocks run on a watched thread of their own (see AudioThreadGuard.h) while this
// thread plays the host: it moves parameters, the play head and the block sizes between blocks.

#include "hardening/AudioThreadGuard.h"
#include "support/EditorHarness.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>

#ifndef KESTRANI_COUNT_ALLOCATIONS
 #define KESTRANI_COUNT_ALLOCATIONS 0
#endif

namespace
{
using namespace KestraniTest;
namespace Guard = KestraniTest::AudioThreadGuard;

void spinPause() noexcept
{
   #if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
   #endif
}

/**
    A thread that runs one job at a time, armed, and spins between jobs so that it never needs
    the kernel to wait. The job is handed over and the result taken back through atomics only.
*/
class WatchedThread
{
public:
    /** `trapSystemCalls` false: system calls are made (and only write() counted), for work that
        must really reach the kernel. */
    explicit WatchedThread (bool trapSystemCalls = true)
        : shouldTrap (trapSystemCalls)
    {
        thread = std::thread ([this] { run(); });
        while (state.load() == starting)
            spinPause();
    }

    ~WatchedThread()
    {
        state.store (quitting);
        thread.join();
    }

    bool trapsSystemCalls() const noexcept { return systemCallsTrapped; }

    /** Runs the job on the watched thread and returns what it did there. */
    Guard::Counts runArmed (const std::function<void()>& newJob)
    {
        job = &newJob;
        state.store (working);
        while (state.load() == working)
            spinPause();
        return counts;
    }

private:
    enum State { starting, idle, working, quitting };

    void run()
    {
        // Make this thread's malloc arena exist before the trap, so that a stray allocation in a
        // job is counted rather than failing for want of the mmap that would create it.
        std::free (std::malloc (64));

        systemCallsTrapped = shouldTrap && Guard::trapSystemCallsOnThisThread();
        state.store (idle);

        for (;;)
        {
            const auto current = state.load();
            if (current == quitting)
                return;
            if (current != working)
            {
                spinPause();
                continue;
            }

            Guard::arm();
            (*job)();
            counts = Guard::disarm();
            state.store (idle);
        }
    }

    std::thread thread;
    std::atomic<int> state { starting };
    const std::function<void()>* job = nullptr;
    Guard::Counts counts;
    const bool shouldTrap;
    bool systemCallsTrapped = false;
};

juce::String describe (const Guard::Counts& counts)
{
    juce::String text;
    text << counts.allocations << " allocation(s), " << counts.frees << " free(s), " << counts.locks
         << " lock(s), " << counts.systemCalls << " system call(s), " << counts.writes << " write(s)";

    if (counts.systemCalls > 0)
    {
        text << " [numbers:";
        for (int i = 0; i < juce::jmin (counts.systemCalls, (int) counts.systemCallNumbers.size()); ++i)
            text << " " << counts.systemCallNumbers[(size_t) i];
        text << "]";
    }
    return text;
}

bool skipReason (juce::String& reason)
{
    if (! KESTRANI_COUNT_ALLOCATIONS)
        reason = "built without KESTRANI_COUNT_ALLOCATIONS";
    else if (! Guard::hooksAvailable())
        reason = "the allocator hooks are compiled out (sanitizer build or not glibc)";
    else
        return false;
    return true;
}

/** One processor with a buffer the host owns, prepared at a rate and maximum block size. */
struct HostSide
{
    HostSide (double rate, int maximum, bool sidechain)
        : harness (rate, maximum, sidechain),
          storage (sidechain ? 4 : 2, maximum * 3 + 1)
    {
        harness.processor->setPlayHead (&harness.playHead);
    }

    void setNormalised (const juce::String& id, float value)
    {
        auto* parameter = harness.processor->valueTreeState.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (value);
    }

    void setIndex (const juce::String& id, int index)
    {
        auto* parameter = harness.processor->valueTreeState.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) index));
    }

    ProcessorHarness harness;
    juce::AudioBuffer<float> storage;
    juce::MidiBuffer midi;
};

struct Configuration
{
    int decimatorMode;
    int formantMode;
    int sourceA;
    int sourceB;
};

class AudioThreadAllocation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::String reason;
        if (skipReason (reason))
            GTEST_SKIP() << reason;
    }
};

// The guard itself must see what it is there to see, or every other test here proves nothing.
TEST_F (AudioThreadAllocation, GuardSeesAllocationsLocksAndSystemCalls)
{
    WatchedThread watched;

    static void* volatile sink = nullptr;
    const std::function<void()> allocate = [] { sink = std::malloc (100); std::free (sink); };
    const std::function<void()> makeVector = [] { std::vector<float> v (1000, 1.0f); sink = v.data(); };
    const std::function<void()> lock = [] { static std::mutex m; m.lock(); m.unlock(); };
    const std::function<void()> criticalSection = [] { static juce::CriticalSection c; const juce::ScopedLock l (c); };
    const std::function<void()> nothing = [] {};

    EXPECT_GE (watched.runArmed (allocate).allocations, 1);
    EXPECT_GE (watched.runArmed (allocate).frees, 1);
    EXPECT_GE (watched.runArmed (makeVector).allocations, 1);
    EXPECT_GE (watched.runArmed (lock).locks, 1);
    EXPECT_GE (watched.runArmed (criticalSection).locks, 1);
    EXPECT_TRUE (watched.runArmed (nothing).clean());

   #if KESTRANI_GUARD_HOOKS
    if (watched.trapsSystemCalls())
    {
        const std::function<void()> systemCall = [] { (void) syscall (SYS_getppid); };
        const auto counts = watched.runArmed (systemCall);
        EXPECT_EQ (counts.systemCalls, 1);
        EXPECT_EQ (counts.systemCallNumbers[0], (int) SYS_getppid);
    }
    else
    {
        std::cout << "note: this kernel refuses the seccomp trap; system calls are not watched\n";
    }
   #endif
}

/**
    Every section on, every decimator hold pattern, every vowel pair and every pair of source
    modes, with every other parameter moved to a random value or an extreme before each block,
    the transport starting, stopping and jumping, and block lengths from 0 to beyond the
    prepared maximum. Each block runs on the watched thread and must come back clean.
*/
void runMatrix (double rate, int maximum, bool sidechain, uint32_t seed)
{
    SCOPED_TRACE (juce::String ("rate ") + juce::String (rate) + ", maximum block " + juce::String (maximum)
                  + (sidechain ? ", sidechain on" : ", sidechain off") + ", seed " + juce::String ((int64_t) seed));

    WatchedThread watched;
    HostSide host (rate, maximum, sidechain);
    auto& processor = *host.harness.processor;
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    std::normal_distribution<float> noise (0.0f, 0.3f);

    const int lengths[] = { 0, 1, 17, 64, maximum - 1, maximum, maximum + 1, maximum * 3 };
    const int blocksPerConfiguration = 6;

    int reported = 0;
    int blocksRun = 0;
    double ppq = 0.0;

    juce::AudioBuffer<float> view;
    const std::function<void()> processView = [&] { processor.processBlock (view, host.midi); };

    for (int decimatorMode = 0; decimatorMode < 3; ++decimatorMode)
        for (int formantMode = 0; formantMode < 5; ++formantMode)
            for (int sourceA = 0; sourceA < 3; ++sourceA)
                for (int sourceB = 0; sourceB < 3; ++sourceB)
                {
                    const Configuration configuration { decimatorMode, formantMode, sourceA, sourceB };

                    for (int block = 0; block < blocksPerConfiguration; ++block)
                    {
                        // Everything else: random, or pinned to an end of its range.
                        for (auto* parameter : processor.getParameters())
                        {
                            const float pick = unit (random);
                            parameter->setValueNotifyingHost (pick < 0.15f ? 0.0f : (pick > 0.85f ? 1.0f : unit (random)));
                        }

                        // Then the combination under test, with all three sections on (but now
                        // and then one bypassed, so that the crossfades run too).
                        host.setIndex ("DECIMATOR_MODE", configuration.decimatorMode);
                        host.setIndex ("FORMANT_MODE", configuration.formantMode);
                        host.setIndex ("MOD_SOURCEA", configuration.sourceA);
                        host.setIndex ("MOD_SOURCEB", configuration.sourceB);
                        host.setIndex ("LFO_WAVEA", (blocksRun + block) % 8);
                        host.setIndex ("LFO_WAVEB", (blocksRun + block + 3) % 8);
                        host.setIndex ("DECIMATOR_BYPASS", block == 3 ? 1 : 0);
                        host.setIndex ("FORMANT_BYPASS", block == 4 ? 1 : 0);
                        host.setIndex ("FILTER_BYPASS", block == 5 ? 1 : 0);
                        host.setIndex ("BYPASS", block == 2 ? 1 : 0);

                        // The transport: stopped, playing, jumping back, with and without tempo.
                        auto& head = host.harness.playHead;
                        head.hasPosition = (block % 5) != 4;
                        head.playing = (block % 3) != 0;
                        head.bpm = (block % 4 == 1) ? std::optional<double>() : std::optional<double> (60.0 + 120.0 * unit (random));
                        ppq = (block == 2) ? ppq - 3.5 : ppq + 0.37;
                        head.ppq = ppq;

                        const int length = lengths[(size_t) random() % std::size (lengths)];
                        for (int channel = 0; channel < host.storage.getNumChannels(); ++channel)
                            for (int i = 0; i < length; ++i)
                                host.storage.setSample (channel, i, noise (random));

                        view.setDataToReferTo (host.storage.getArrayOfWritePointers(), host.storage.getNumChannels(), length);

                        const auto counts = watched.runArmed (processView);
                        ++blocksRun;

                        if (! counts.clean() && reported++ < 10)
                            ADD_FAILURE() << "processBlock made " << describe (counts) << " in block " << block
                                          << " of decimator mode " << configuration.decimatorMode
                                          << ", vowel pair " << configuration.formantMode
                                          << ", sources " << configuration.sourceA << "/" << configuration.sourceB
                                          << ", " << length << " samples, "
                                          << (head.hasPosition ? (*head.playing ? "playing" : "stopped") : "no position");
                    }
                }

    EXPECT_EQ (reported, 0) << "dirty blocks (first ten shown above) out of " << blocksRun;
}

TEST_F (AudioThreadAllocation, EverySectionAndModeAt44100)
{
    runMatrix (44100.0, 512, false, 0x6b657374u);
}

TEST_F (AudioThreadAllocation, EverySectionAndModeWithSidechainAt96000)
{
    runMatrix (96000.0, 128, true, 0x72616e69u);
}

// A re-preparation may allocate; the first block after it may not, nor may a block after the
// sidechain has been switched and the processor prepared again.
TEST_F (AudioThreadAllocation, FirstBlocksAfterPreparingAgain)
{
    WatchedThread watched;
    HostSide host (48000.0, 256, true);
    auto& processor = *host.harness.processor;
    host.harness.playHead.playing = true;
    host.harness.playHead.bpm = 128.0;
    host.harness.playHead.ppq = 0.0;

    juce::AudioBuffer<float> view;
    const std::function<void()> processView = [&] { processor.processBlock (view, host.midi); };

    const std::pair<double, int> preparations[] = { { 22050.0, 64 }, { 192000.0, 256 }, { 44100.0, 1 }, { 88200.0, 200 } };

    for (const auto& [rate, maximum] : preparations)
    {
        host.harness.prepare (rate, maximum);
        for (int block = 0; block < 3; ++block)
        {
            host.storage.clear();
            host.storage.setSample (0, 0, 1.0f);
            view.setDataToReferTo (host.storage.getArrayOfWritePointers(), host.storage.getNumChannels(), maximum);
            const auto counts = watched.runArmed (processView);
            EXPECT_TRUE (counts.clean()) << "block " << block << " after preparing at " << rate << " Hz, "
                                         << maximum << " samples: " << describe (counts);
        }
    }
}

/**
    With the editor open, a parameter change that the host makes on the audio thread reaches its
    control through JUCE's parameter attachment, which posts a message from that thread (locks,
    a write to the message queue's socket, now and then an allocation when the queue grows);
    the blocks themselves stay clean. Each round changes all parameters the way the VST3 wrapper
    does (setValue, then the listeners), then lets the message thread deliver, as between two
    host blocks. The figures are printed, and the README's platform notes give them.
*/
TEST_F (AudioThreadAllocation, HostParameterChangesWithTheEditorOpen)
{
    // The posts must reach the message queue's socket, so this thread's system calls are made.
    WatchedThread watched (false);
    EditorHarness harness (nullptr, 48000.0, 512);
    auto& processor = harness.processor();
    const auto& parameters = processor.getParameters();

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    int round = 0;
    const std::function<void()> block = [&] { processor.processBlock (buffer, midi); };
    const std::function<void()> changeEverything = [&]
    {
        for (auto* parameter : parameters)
        {
            const auto value = (round % 2 == 0) ? 0.25f : 0.75f;
            parameter->setValue (value);
            parameter->sendValueChangedMessageToListeners (value);
        }
    };

    constexpr int rounds = 20;
    const auto measure = [&]
    {
        Guard::Counts total;
        for (round = 0; round < rounds; ++round)
        {
            const auto counts = watched.runArmed (changeEverything);
            total.allocations += counts.allocations;
            total.frees += counts.frees;
            total.locks += counts.locks;
            total.writes += counts.writes;
            const auto blockCounts = watched.runArmed (block);
            EXPECT_TRUE (blockCounts.clean()) << "round " << round << ": " << describe (blockCounts);
            EditorHarness::pump (5);
        }
        return total;
    };

    const auto open = measure();
    std::cout << "editor open, per block that changes all " << parameters.size() << " parameters: "
              << (double) open.writes / rounds << " write(s), " << (double) open.locks / rounds << " lock(s), "
              << (double) open.allocations / rounds << " allocation(s), " << (double) open.frees / rounds << " free(s)\n";

    // Every parameter has a control in the editor, and each change posts at most one message.
    EXPECT_GT (open.writes, 0) << "the attachments no longer post from the audio thread: update the README";
    EXPECT_LE (open.writes, rounds * (int) parameters.size());

    // Closed, the same changes post nothing; JUCE's parameter and processor listener lists
    // still take their locks (two a parameter), editor or not.
    harness.closeEditor();
    EditorHarness::pump (30);
    const auto closed = measure();
    std::cout << "editor closed: " << (double) closed.writes / rounds << " write(s), " << (double) closed.locks / rounds
              << " lock(s), " << (double) closed.allocations / rounds << " allocation(s)\n";
    EXPECT_EQ (closed.writes, 0);
    EXPECT_EQ (closed.allocations, 0);
    EXPECT_EQ (closed.frees, 0);
    EXPECT_LE (closed.locks, rounds * 2 * (int) parameters.size());
}
} // namespace
