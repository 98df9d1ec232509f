#pragma once
// Cool-down timers of skills and items: their life cycle and the clock faces
// queued while the windows are drawn. The window manager hands the queued
// clocks to the renderer after each window, so that a clock lies above the
// window it belongs to and below the next.
#include <cstddef>
#include <vector>

#include "base/singleton.h"

struct RenderQuadPrim;

class CCooltimerMgr : public CSingleton<CCooltimerMgr> {
public:
    // Queues one clock face (a record the renderer owns).
    void QueueClock(RenderQuadPrim* clock) { m_clocks.push_back(clock); }
    // Hands the clocks queued so far to the renderer's interface layer.
    void FlushClocks();
    size_t QueuedClockCount() const { return m_clocks.size(); }

private:
    friend class CSingleton<CCooltimerMgr>;
    CCooltimerMgr() = default;
    std::vector<RenderQuadPrim*> m_clocks;
};

inline CCooltimerMgr* InstanceCCooltimerMgr() { return CCooltimerMgr::Instance(); }
