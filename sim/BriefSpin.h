#pragma once

#include <atomic>
#include <chrono>
#include <thread>

/** Before a simulated port or synthesizer thread blocks on an empty queue it looks for new
    work for a short while: waking a blocked thread costs tens of microseconds on a loaded
    machine, which a zero-latency peer should not add to every message it answers. */
class BriefSpin
{
public:
    static constexpr std::chrono::microseconds spinTime { 200 };

    /** Returns true as soon as the counter moves away from what was seen, false once the spin
        time has passed without it moving. */
    static bool waitForChange (const std::atomic<unsigned int>& counter, unsigned int seen)
    {
        const auto deadline = std::chrono::steady_clock::now() + spinTime;

        while (counter.load (std::memory_order_acquire) == seen)
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;

            std::this_thread::yield();
        }

        return true;
    }
};
