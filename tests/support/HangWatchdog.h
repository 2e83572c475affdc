#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace KestraniTest
{
/**
    While it lives, a watchdog thread waits for it; should it live longer than the limit, the
    process ends with a message. Wraps a call that a looping parser would never return from, so
    that the loop fails the suite instead of hanging it; the call itself stays on its own thread
    (loadPreset, for one, must run on the message thread).
*/
class HangWatchdog
{
public:
    HangWatchdog (const char* what, std::chrono::seconds limit = std::chrono::seconds (20))
        : watchdog ([this, what, limit]
          {
              std::unique_lock<std::mutex> lock (mutex);
              if (! woken.wait_for (lock, limit, [this] { return finished; }))
              {
                  std::fprintf (stderr, "%s did not return within %d s\n", what, (int) limit.count());
                  std::_Exit (1);
              }
          })
    {
    }

    ~HangWatchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            finished = true;
        }
        woken.notify_all();
        watchdog.join();
    }

private:
    std::mutex mutex;
    std::condition_variable woken;
    bool finished = false;
    std::thread watchdog;

    HangWatchdog (const HangWatchdog&) = delete;
    HangWatchdog& operator= (const HangWatchdog&) = delete;
};
} // namespace KestraniTest
