#pragma once
// A walk over an effect's particles in their order: the pools hand
// particles out scattered over memory, and a busy frame finds most of them
// out of the cache, so the walk asks for the one a few on while it works on
// one, rather than waiting on each in turn.
#include <cstddef>
#include <vector>

namespace walk_ahead {

// How far ahead of the particle at work the next is asked for.
inline constexpr size_t kAhead = 4;

// work(item) for each item in order, ask(item kAhead on) before each. The
// list must not change during the walk.
template <class T, class Ask, class Work>
void ForEach(const std::vector<T*>& items, Ask&& ask, Work&& work) {
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) ask(items[i + kAhead]);
        work(*items[i]);
    }
}

}  // namespace walk_ahead
