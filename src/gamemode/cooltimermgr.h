#pragma once
// The cool-down overlay: lays out and advances the clock faces of the bar
// icons (style 0) and of the status icons (style 1), and keeps two queues of
// the render primitives they make while icons are drawn. The window manager
// hands the window clocks to the renderer right after each window, so that a
// clock lies over its window and under the windows drawn after it; the
// status-icon drawing flushes (or, while the player is blinded, discards)
// the status clocks. It also holds the status clocks, one per status id.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "base/singleton.h"
#include "gamemode/cooltimer.h"

struct RenderPrim;

class CCooltimerMgr : public CSingleton<CCooltimerMgr> {
public:
    // Lays the clock's polygon out around (cx, cy), advances it to the game
    // clock and queues it: style 0 moved by its x, y, the window position and
    // 12 (only while its y is below the limit; 0 stands for 6), style 1 by
    // its screen x and y. Nothing for a clock at x or y of 0 or less, a
    // colour without alpha or a total of 0.
    void DrawCooltimer(int32_t cx, int32_t cy, int32_t halfWidth, int32_t halfHeight, CCooltimer& clock,
                       int32_t limit, int32_t windowX, int32_t windowY);

    // Queues one primitive of a window's drawing (the manager does not own it).
    void QueueClock(RenderPrim* clock) { m_clocks.push_back(clock); }
    // Hands the window clocks to the renderer in queue order and empties the queue.
    void FlushClocks();
    // The same for the status clocks; the second empties them undrawn.
    void FlushTopClocks();
    void DiscardTopClocks() { m_topClocks.clear(); }
    size_t QueuedClockCount() const { return m_clocks.size(); }
    size_t QueuedTopClockCount() const { return m_topClocks.size(); }

    // The clock of a timed status (one per status id): a new one replaces
    // the old.
    void AddCooltimer(int32_t statusId, uint32_t total, uint32_t start, uint32_t offset);
    void EraseStatusClock(int32_t statusId) { m_statusClocks.erase(statusId); }
    CCooltimer* FindStatusClock(int32_t statusId) {
        auto it = m_statusClocks.find(statusId);
        return it == m_statusClocks.end() ? nullptr : &it->second;
    }
    const std::map<int32_t, CCooltimer>& GetStatusClocks() const { return m_statusClocks; }

private:
    friend class CSingleton<CCooltimerMgr>;
    CCooltimerMgr() = default;
    std::vector<RenderPrim*> m_clocks;
    std::vector<RenderPrim*> m_topClocks;
    std::map<int32_t, CCooltimer> m_statusClocks;
};

inline CCooltimerMgr* InstanceCCooltimerMgr() { return CCooltimerMgr::Instance(); }
