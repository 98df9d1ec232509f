#pragma once

#include <atomic>
#include <cstdint>

// Allocations made through operator new since the program started; a benchmark
// reads it before and after the frames it measures.
extern std::atomic<int64_t> g_benchAllocations;
