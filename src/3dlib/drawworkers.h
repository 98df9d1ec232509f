#pragma once
// The threads that draw a pass split over workers: made when a pass first
// needs them and kept for the pool's life (the renderer's, which is the
// program's), so no thread is made per frame. The calling thread is worker
// 0 and waits for the others.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "base/drawworker.h"

// The most workers a pass is split over, and the count that follows the
// machine's cores: a worker per hardware thread but one (the rest of the
// machine keeps one for the driver and the system), at least 1.
inline constexpr int kMostDrawWorkers = draw_worker::kMostWorkers;
int DefaultDrawWorkers();

class DrawWorkerPool {
public:
    // Makes a thread that runs body; false when the system refuses one (no
    // room left for its stack, or too many threads).
    using ThreadStarter = bool (*)(std::thread& thread, std::function<void()> body);
    static bool StartThread(std::thread& thread, std::function<void()> body);

    explicit DrawWorkerPool(ThreadStarter starter = StartThread) : starter_(starter) {}
    ~DrawWorkerPool();
    DrawWorkerPool(const DrawWorkerPool&) = delete;
    DrawWorkerPool& operator=(const DrawWorkerPool&) = delete;

    // Runs task(0) .. task(workers - 1), task(0) on this thread, and returns
    // when all have returned. Each worker's thread is bound to its worker
    // (draw_worker::Bind) while its task runs. Workers the system gave no
    // thread for run here after task(0), each bound to its own worker, and no
    // thread is asked for again.
    void Run(int workers, const std::function<void(int worker)>& task);
    // The threads made so far (not counting the caller).
    size_t Threads() const { return threads_.size(); }

private:
    void Loop(int worker);

    ThreadStarter starter_;
    bool refused_ = false;              // the system refused a thread: no more are asked for
    std::vector<std::thread> threads_;  // thread i runs worker i + 1
    std::mutex lock_;
    std::condition_variable start_, done_;
    const std::function<void(int)>* task_ = nullptr;
    uint64_t round_ = 0;  // counts the passes handed out
    int workers_ = 0;     // the workers of the current round
    int running_ = 0;     // the threads' tasks of the round not yet returned
    bool stopping_ = false;
};
