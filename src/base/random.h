#pragma once
// The one random source of the client. Every draw goes through it, with the
// 15-bit range (0 to 32767) that the client's arithmetic assumes; tests and
// replays seed it to repeat a run.
#include <cstddef>
#include <cstdint>

constexpr int kClientRandMax = 32767;

// A value from 0 to 32767.
int ClientRand();
// Restarts the sequence.
void ClientSrand(uint32_t seed);

// The values the next calls of ClientRand would have given, taken from the
// sequence at once: a step whose many parts each draw one number takes them
// all in its place in the sequence, and the parts then read theirs later, on
// any thread, in any order of parts (a part starts at its own offset with
// From). A plain value: it reads no shared state.
class ClientRandRun {
public:
    ClientRandRun() = default;
    // Values left in the run.
    size_t Size() const { return size_; }
    // The run from its k-th value on (empty when k is past its end).
    ClientRandRun From(size_t k) const;
    // The run's next value, as ClientRand would have answered; past the
    // run's end 0.
    int Next() {
        if (size_ == 0) return 0;
        --size_;
        state_ = state_ * kMultiplier + kIncrement;
        return static_cast<int>((state_ >> 16) & mask_);
    }

    static constexpr uint32_t kMultiplier = 214013u, kIncrement = 2531011u;

private:
    friend ClientRandRun TakeClientRands(size_t count);
    ClientRandRun(uint32_t state, size_t size, uint32_t mask) : state_(state), size_(size), mask_(mask) {}

    uint32_t state_ = 0;  // the sequence's state before the run's next value
    size_t size_ = 0;
    // The value's bits: none for a run a draw worker asked for, which gets
    // the 0s ClientRand answers it.
    uint32_t mask_ = 0x7FFF;
};

// Takes the next `count` values of the sequence as one run: the sequence
// moves on by `count` in one step, as if ClientRand had been called that
// often. On a draw worker the sequence is left alone and the run holds 0s
// (the worker's pass is drawn again on the main thread, as for ClientRand).
ClientRandRun TakeClientRands(size_t count);
