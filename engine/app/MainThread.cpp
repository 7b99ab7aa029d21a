/*
 * Keeps a mutex-guarded queue of callbacks, which Drain runs in the order they were posted.
 */
#include "engine/app/MainThread.h"

namespace lf {

std::mutex& MainThread::Mutex() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& MainThread::Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(fn));
}

int MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(Mutex());
        // Swapping the queue out lets callbacks run without the lock, so one may itself call Post;
        // that work waits for the next Drain.
        batch.swap(Queue());
    }
    for (auto& fn : batch)
        if (fn) fn();
    return static_cast<int>(batch.size());
}

size_t MainThread::Pending() {
    std::lock_guard lock(Mutex());
    return Queue().size();
}

}  // namespace lf
