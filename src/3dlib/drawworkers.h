#pragma once
// The threads that draw a pass split over workers: made when a pass first
// needs them and kept for the pool's life (the renderer's, which is the
// program's), so no thread is made per frame. The calling thread draws too
// and waits for the others.
#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "base/drawworker.h"

// The most threads a pass is split over (the caller among them), and the
// count that follows the machine's cores: a worker per hardware thread but
// one (the rest of the machine keeps one for the driver and the system), at
// least 1.
inline constexpr int kMostDrawWorkers = 8;
static_assert(kMostDrawWorkers <= draw_worker::kMostWorkers);
int DefaultDrawWorkers();

// Notes what an object's or an effect's drawing took (nanoseconds) for the
// next pass's split, written only when it moved by a quarter octave: the
// line a worker writes is one the main thread's step of the object reads
// next frame, and a line written on a worker's core every frame had that
// step wait for it to come over. The split needs no finer cost.
inline uint32_t DrawCostStep(uint32_t cost) {
    const auto bits = static_cast<uint32_t>(std::bit_width(cost));
    if (bits <= 2) return cost;
    return bits << 2 | (cost >> (bits - 3) & 3u);
}
inline void NoteDrawCost(uint32_t& noted, uint32_t cost) {
    if (DrawCostStep(cost) != DrawCostStep(noted)) noted = cost;
}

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

    // Runs task(0) .. task(shares - 1) on `workers` threads, this one among
    // them, and returns when all have returned. The shares are taken in
    // order, each by the first thread free (so a thread whose shares drew
    // quickly takes more), and each task runs bound to its share
    // (draw_worker::Bind). Threads the system refused leave their shares to
    // the others, and no thread is asked for again.
    void Run(int workers, int shares, const std::function<void(int share)>& task);
    // One share a worker.
    void Run(int workers, const std::function<void(int worker)>& task) { Run(workers, workers, task); }
    // As Run, in two halves: Start hands the shares to the threads and
    // returns at once, so this thread may do other work while they run
    // (task must live until Finish); Finish draws the shares no thread has
    // taken yet here and returns when all have returned. Nothing else runs
    // on the pool in between. A pool whose threads were refused runs every
    // share in Finish.
    void Start(int workers, int shares, const std::function<void(int share)>& task);
    void Finish();
    // The threads made so far (not counting the caller).
    size_t Threads() const { return threads_.size(); }

private:
    // Makes the threads a round of `workers` needs, and starts a round of
    // `wanted` of them (at most) besides this one.
    void Begin(int workers, int shares, int wanted, const std::function<void(int share)>& task);
    void Loop(int thread, uint32_t seen);
    // Draws the round's shares not yet taken.
    void TakeShares();

    ThreadStarter starter_;
    bool refused_ = false;              // the system refused a thread: no more are asked for
    std::vector<std::thread> threads_;  // thread i is the round's thread i + 1
    // A round: the caller stores what it is, then counts it in round_ (with
    // the threads taking part besides the caller); those threads count
    // themselves out of running_. A thread waits for either by spinning a
    // while (rounds of a pass follow each other within microseconds), then
    // in the kernel.
    const std::function<void(int)>* task_ = nullptr;
    int shares_ = 0;
    std::atomic<int> next_share_{0};
    std::atomic<uint32_t> round_{0};
    std::atomic<uint32_t> running_{0};
    std::atomic<bool> stopping_{false};
};
