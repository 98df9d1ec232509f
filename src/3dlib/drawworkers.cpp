#include "3dlib/drawworkers.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "base/drawworker.h"
#include "platform/processors.h"

// The cores the program may run on, not the machine's: workers beyond them
// would only take turns on the same cores with the main thread.
int DefaultDrawWorkers() {
    const int cores = platform::UsableProcessorCount();
    return std::clamp(cores - 1, 1, kMostDrawWorkers);
}

bool DrawWorkerPool::StartThread(std::thread& thread, std::function<void()> body) {
    try {
        thread = std::thread(std::move(body));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

DrawWorkerPool::~DrawWorkerPool() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    start_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void DrawWorkerPool::Run(int workers, const std::function<void(int worker)>& task) {
    workers = std::clamp(workers, 1, kMostDrawWorkers);
    // A thread the system refuses (an address-space limit, a thread limit)
    // used to end the program with an uncaught error: the pass is drawn with
    // the threads there are.
    while (!refused_ && static_cast<int>(threads_.size()) < workers - 1) {
        const int worker = static_cast<int>(threads_.size()) + 1;
        std::thread thread;
        if (!starter_(thread, [this, worker] { Loop(worker); })) {
            refused_ = true;
            break;
        }
        threads_.push_back(std::move(thread));
    }
    const int threaded = std::min(workers - 1, static_cast<int>(threads_.size()));
    {
        std::lock_guard<std::mutex> hold(lock_);
        task_ = &task;
        workers_ = threaded + 1;
        running_ = threaded;
        ++round_;
    }
    start_.notify_all();
    for (int worker = 0; worker < workers; ++worker) {
        if (worker > 0 && worker <= threaded) continue;
        draw_worker::Bind(worker);
        task(worker);
        draw_worker::Bind(-1);
    }
    std::unique_lock<std::mutex> hold(lock_);
    done_.wait(hold, [this] { return running_ == 0; });
    task_ = nullptr;
}

void DrawWorkerPool::Loop(int worker) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        start_.wait(hold, [&] { return stopping_ || round_ != seen; });
        if (stopping_) return;
        seen = round_;
        if (worker >= workers_) continue;  // a round of fewer workers
        const std::function<void(int)>* task = task_;
        hold.unlock();
        draw_worker::Bind(worker);
        (*task)(worker);
        draw_worker::Bind(-1);
        hold.lock();
        if (--running_ == 0) done_.notify_one();
    }
}
