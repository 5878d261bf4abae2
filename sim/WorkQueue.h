#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

/** A thread of its own that handles posted items one at a time, in the order posted: the
    delivery thread of a virtual MIDI input, and the simulated synthesizer's own thread. */
template <typename Item>
class WorkQueue
{
public:
    using Handler = std::function<void (Item&)>;

    explicit WorkQueue (Handler handlerToUse)
        : handler (std::move (handlerToUse)), thread ([this] { run(); })
    {
    }

    ~WorkQueue() { stop(); }

    void post (Item item)
    {
        {
            const std::lock_guard<std::mutex> lock (queueLock);
            queue.push_back (std::move (item));
        }

        posted.fetch_add (1, std::memory_order_release);
        queueChanged.notify_all();
    }

    /** Blocks until everything posted so far has been handled. */
    void waitUntilIdle()
    {
        std::unique_lock<std::mutex> lock (queueLock);
        queueChanged.wait (lock, [this] { return (queue.empty() && ! handling) || stopping; });
    }

    /** Ends the thread once the item in hand is handled; what is still queued is dropped. */
    void stop()
    {
        {
            const std::lock_guard<std::mutex> lock (queueLock);
            stopping = true;
        }

        queueChanged.notify_all();

        if (thread.joinable())
            thread.join();
    }

private:
    /** Before blocking on an empty queue the thread looks for new work for a short while:
        waking a blocked thread costs tens of microseconds on a loaded machine, which a
        zero-latency peer should not add to every message it answers. */
    static constexpr std::chrono::microseconds spinTime { 200 };

    void spinBriefly (unsigned int seen) const
    {
        const auto deadline = std::chrono::steady_clock::now() + spinTime;

        while (posted.load (std::memory_order_acquire) == seen && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }

    void run()
    {
        std::unique_lock<std::mutex> lock (queueLock);

        for (;;)
        {
            if (queue.empty() && ! stopping)
            {
                const auto seen = posted.load (std::memory_order_acquire);
                lock.unlock();
                spinBriefly (seen);
                lock.lock();
            }

            queueChanged.wait (lock, [this] { return stopping || ! queue.empty(); });

            if (stopping)
                return;

            auto item = std::move (queue.front());
            queue.pop_front();
            handling = true;
            lock.unlock();

            handler (item);

            lock.lock();
            handling = false;
            queueChanged.notify_all();
        }
    }

    Handler handler;
    std::mutex queueLock;
    std::condition_variable queueChanged;
    std::deque<Item> queue;
    std::atomic<unsigned int> posted { 0 };
    bool stopping = false;
    bool handling = false;
    std::thread thread;
};
