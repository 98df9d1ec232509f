#pragma once
// The entry queue of the battle grounds: for now its life cycle and the state
// the replay start state carries (the selected entry, a flag, the two names,
// the queue windows' values).
#include <cstdint>
#include <set>
#include <string>

#include "base/singleton.h"

class CEntryQueueMgr : public CSingleton<CEntryQueueMgr> {
public:
    // The entries by id (the queue list's ids).
    void AddEntry(int32_t id) { m_entryIds.insert(id); }
    // Selects the entry with the id; false (selection unchanged) when there is none.
    bool SelectEntry(int32_t id) {
        if (m_entryIds.count(id) == 0) return false;
        m_selectedId = id;
        m_hasSelection = true;
        return true;
    }
    bool HasSelection() const { return m_hasSelection; }
    int32_t GetSelectedId() const { return m_selectedId; }

    uint8_t m_flag = 0;
    std::string m_firstName;
    std::string m_secondName;
    // What the queue window (157) and the stand-by window (209) show.
    int32_t m_queueWindowValue = 0;
    int32_t m_standbyValue1 = 0;
    int32_t m_standbyValue2 = 0;
    std::string m_standbyText;

private:
    friend class CSingleton<CEntryQueueMgr>;
    CEntryQueueMgr() = default;

    std::set<int32_t> m_entryIds;
    int32_t m_selectedId = 0;
    bool m_hasSelection = false;
};

inline CEntryQueueMgr* InstanceCEntryQueueMgr() { return CEntryQueueMgr::Instance(); }
