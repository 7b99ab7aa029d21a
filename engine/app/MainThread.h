#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace lf {

// Work handed to the main thread by worker threads (network replies, ads
// network events). Drained once per frame by the engine, before Update.
class MainThread {
public:
    // Thread-safe.
    static void Post(std::function<void()> fn);
    // Runs everything posted so far; returns how many ran. Main thread only.
    static int Drain();
    static size_t Pending();

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Queue();
};

}  // namespace lf
