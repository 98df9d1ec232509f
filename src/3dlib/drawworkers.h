#pragma once
// The threads that draw a pass split over workers: made when a pass first
// needs them and kept for the pool's life (the renderer's, which is the
// program's), so no thread is made per frame. The calling thread draws too
// and waits for the others.
#include <atomic>
#include <bit>
#include <cstddef>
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

// Where each of `shares` shares of items [0, count) begins (bounds[s];
// bounds[shares] is count): equal counts, or with costs (one an item, any
// unit) equal sums of costs, each share ending before or after the item
// that crosses its part of the total, whichever leaves its sum nearer.
// bounds holds shares + 1 entries.
void SplitBounds(size_t count, const uint32_t* costs, size_t shares, size_t* bounds);
// As SplitBounds by costs, tapered: share s of n takes 2n - s parts of the
// total (the first twice the last, less by a step a share).
void TaperedSplitBounds(size_t count, const uint32_t* costs, size_t shares, size_t* bounds);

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
    // As Start, for shares that become known one by one while the threads
    // run (a walk finding its items as it goes): Open starts a round with
    // none, Publish(shares) lets the threads take the shares below `shares`
    // (it only grows, up to draw_worker::kMostWorkers), and Finish closes
    // the round with the shares published. The threads wait for shares till
    // the round is closed.
    void Open(int workers, const std::function<void(int share)>& task);
    void Publish(int shares);
    // As Start, for a round that runs while this thread goes on with other
    // work up to wherever anything needs what it writes: the round is
    // joined (this thread draws the shares not taken yet, waits for the
    // rest, then calls join, once, on its own thread) by JoinBackground, by
    // Finish, by the pool's destruction, and by any round begun after it
    // (Run, Start and Open join it first), so a later round never runs
    // beside it and never wakes threads still drawing its shares. task
    // and what join needs must live until then.
    void StartBackground(int workers, int shares, const std::function<void(int share)>& task,
                         std::function<void()> join);
    void JoinBackground();
    bool InBackground() const { return static_cast<bool>(joinBackground_); }
    // The threads made so far (not counting the caller).
    size_t Threads() const { return threads_.size(); }

private:
    // Makes the threads a round of `workers` needs, and starts a round of
    // `wanted` of them (at most) besides this one.
    void Begin(int workers, int shares, int wanted, bool open, const std::function<void(int share)>& task);
    void Loop(int thread, uint32_t seen);
    // Draws the round's shares not yet taken (in an open round, those
    // published till it is closed).
    void TakeShares();
    // Closes the round on this thread (Finish without the background rule).
    void Join();
    // Wakes the threads waiting for the open round's next share.
    void Hand();

    ThreadStarter starter_;
    bool refused_ = false;              // the system refused a thread: no more are asked for
    std::vector<std::thread> threads_;  // thread i is the round's thread i + 1
    // A round: the caller stores what it is, then counts it in round_ (with
    // the threads taking part besides the caller); those threads count
    // themselves out of running_. A thread waits for either by spinning a
    // while (rounds of a pass follow each other within microseconds), then
    // in the kernel.
    const std::function<void(int)>* task_ = nullptr;
    std::atomic<int> shares_{0};
    std::atomic<bool> open_{false};  // more shares may come (Open till Finish)
    // Counts each Publish and the close of an open round: a thread that
    // found no share waits for it to move (spinning a while, then in the kernel).
    std::atomic<uint32_t> handed_{0};
    std::atomic<int> next_share_{0};
    std::atomic<uint32_t> round_{0};
    std::atomic<uint32_t> running_{0};
    std::atomic<bool> stopping_{false};
    // Held while a background round runs: called once it is joined.
    std::function<void()> joinBackground_;
};
