/*
 * Runs jobs on a small fixed set of threads that all take from one queue. Run() adds a job under
 * the lock and wakes one worker; Serve() waits, takes the oldest job and runs it. The pool starts
 * its threads on first use and joins them when static objects are destroyed.
 */
#include "Workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::Workers {

namespace {

class Pool {
public:
    Pool() {
        // hardware_concurrency() may return 0 when unknown, which gives 2 workers; 16 gives 4.
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Serve(); });
    }
    // Jobs not yet started are dropped; running ones finish first.
    ~Pool() {
        {
            const std::lock_guard lock(mutex_);
            // Set under the lock, so a worker about to wait cannot miss it.
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }
    size_t Count() const { return threads_.size(); }
    void Add(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void Serve() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs outside the lock, so other workers can take jobs meanwhile. A job must not
            // throw: an exception leaving the thread ends the program.
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

void Run(std::function<void()> job) { ThePool().Add(std::move(job)); }

size_t Count() { return ThePool().Count(); }

}  // namespace engine::Workers
