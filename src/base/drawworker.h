#pragma once
// Which worker of a drawing pass the calling thread draws for. The view's
// walk can be split over worker threads; everything the walk reaches goes
// through singletons that cannot tell their callers apart, so the worker a
// thread draws for is bound to the thread for the pass.
//
// What only the main thread may do during a pass (read a file, make a
// texture, place a picture in the sprite cache) is refused on a worker: the
// service notes the refusal and does nothing, and the pass is then drawn
// again on the main thread, in order, where the service does its work. So a
// frame drawn on workers is the frame the main thread alone draws.

namespace draw_worker {

// The most shares a pass is split into. Each share is drawn bound as a
// worker of its own (whichever thread takes it), so what is kept a worker
// (a part, a queue, a cache) is kept a share; there are a few shares a
// thread, so a thread that finishes early takes another.
inline constexpr int kMostWorkers = 32;

// The share this thread draws for (0 and up), or -1 outside a split pass.
int Current();
// Binds this thread to a worker for a pass (-1 unbinds) and forgets its
// refusals.
void Bind(int worker);
// Asked by a service before it does what only the main thread may do: on a
// worker the refusal is noted and the answer is true (the service then does
// nothing); elsewhere false.
bool Refuse();
// Whether this thread refused anything since it was bound.
bool Refused();

}  // namespace draw_worker
