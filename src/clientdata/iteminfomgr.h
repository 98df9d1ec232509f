#pragma once
// The item information script: names, resource names, description lines,
// slot counts and look numbers of items, reported per item id by
// "System/iteminfo_Plm.lub" and merged into the item table. It also answers
// whether an item is a costume and which effect a dropped item shows.
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "clientdata/scriptdatamgr.h"

struct ITEM_DESC;

class CItemInfoMgr : public CScriptDataMgr, public ScriptDataMgrInstance<CItemInfoMgr> {
public:
    // One item's entry. The item table points into its texts, so entries are
    // never moved or freed while the manager lives (the lines are kept in a
    // deque, whose appends leave the earlier lines in place).
    struct lcData {
        virtual ~lcData() = default;
        std::string unidentifiedName;
        std::string unidentifiedResName;
        std::deque<std::string> unidentifiedDesc;
        std::string identifiedName;
        std::string identifiedResName;
        std::deque<std::string> identifiedDesc;
        int32_t slotCount = 0;
        int32_t viewNumber = 0;
        int32_t costume = 0;
        int32_t effectNumber = 0;
    };

    static constexpr bool kLoadAtCreation = false;
    static constexpr const char* kScriptFile = "System/iteminfo_Plm.lub";
    static constexpr const char* kTitle = "CItemInfoMgr";

    CItemInfoMgr();

    bool Load();

    // Merges every entry into the item table, in ascending id order.
    void SetItemInfo(std::map<int32_t, ITEM_DESC>& table) const;
    // The costume flag; an id without an entry gets an empty one (so 0).
    int32_t IsCostume(int32_t id);
    // The effect number; -1 when the id has no entry.
    int32_t GetEffectNumber(int32_t id) const;

    const std::map<int32_t, lcData>& GetTable() const { return m_table; }
    lcData& Entry(int32_t id) { return m_table[id]; }

private:
    std::map<int32_t, lcData> m_table;
};
