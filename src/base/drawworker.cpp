#include "base/drawworker.h"

namespace draw_worker {
namespace {

// Per thread: the objects a pass draws submit through the renderer and reach
// the texture and resource managers as singletons, which read the binding
// to send a worker's submissions to its own part and to refuse it what only
// the main thread may do.
thread_local int t_worker = -1;
thread_local bool t_refused = false;

}  // namespace

int Current() { return t_worker; }

void Bind(int worker) {
    t_worker = worker < 0 ? -1 : worker;
    t_refused = false;
}

bool Refuse() {
    if (t_worker < 0) return false;
    t_refused = true;
    return true;
}

bool Refused() { return t_refused; }

}  // namespace draw_worker
