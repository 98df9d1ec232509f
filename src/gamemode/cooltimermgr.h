#pragma once
// Cool-down timers of skills and items: their life cycle and the clock faces
// queued while the windows are drawn. The window manager hands the queued
// clocks to the renderer after each window, so that a clock lies above the
// window it belongs to and below the next.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "base/singleton.h"
#include "gamemode/cooltimer.h"

struct RenderQuadPrim;

class CCooltimerMgr : public CSingleton<CCooltimerMgr> {
public:
    // Queues one clock face (a record the renderer owns).
    void QueueClock(RenderQuadPrim* clock) { m_clocks.push_back(clock); }
    // Hands the clocks queued so far to the renderer's interface layer.
    void FlushClocks();
    size_t QueuedClockCount() const { return m_clocks.size(); }

    // The clock of a timed status (one per status id): a new one replaces
    // the old.
    void AddCooltimer(int32_t statusId, uint32_t total, uint32_t start, uint32_t offset);
    void EraseStatusClock(int32_t statusId) { m_statusClocks.erase(statusId); }
    const CCooltimer* FindStatusClock(int32_t statusId) const {
        auto it = m_statusClocks.find(statusId);
        return it == m_statusClocks.end() ? nullptr : &it->second;
    }

private:
    friend class CSingleton<CCooltimerMgr>;
    CCooltimerMgr() = default;
    std::vector<RenderQuadPrim*> m_clocks;
    std::map<int32_t, CCooltimer> m_statusClocks;
};

inline CCooltimerMgr* InstanceCCooltimerMgr() { return CCooltimerMgr::Instance(); }
