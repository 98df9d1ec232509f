/*
 * Collects item information from a Lua script and copies it into the item table. Load runs the
 * script with the host functions below; each checks its arguments, finds the manager through the
 * Lua state and fills the entry of one id in m_table. SetItemInfo then hands pointers to those
 * texts to the item table, so the script has to run first and the manager must outlive the table's
 * use of them. Costume flags and effect numbers are not copied but asked from the manager
 * directly.
 */
#include "clientdata/iteminfomgr.h"

#include <array>

#include "base/msgformat.h"
#include "clientdata/itemtables.h"

namespace {

CItemInfoMgr* ItemInfoMgr(lua_State* L) { return static_cast<CItemInfoMgr*>(CScriptDataMgr::FromState(L)); }

// AddItem (id, unidentified name, unidentified resource name, identified
// name, identified resource name, slot count, view number). The arguments are
// tested from the last to the first; the first failing test answers.
int AddItem(lua_State* L) {
    // The id is read before any test so that the failure texts can name the item.
    const ScriptArgs args(L, 7);
    const int32_t id = args.Int(1);
    const char* failure = nullptr;
    if (!args.IsNumber(7)) return ScriptReply(L, false, "7th argment is must number");
    if (!args.IsNumber(6))
        failure = "6th argment is must number [itemID:%d]";
    else if (!args.IsString(5))
        failure = "5th argment is must string [itemID:%d]";
    else if (!args.IsString(4))
        failure = "4th argment is must string [itemID:%d]";
    else if (!args.IsString(3))
        failure = "3th argment is must string [itemID:%d]";
    else if (!args.IsString(2))
        failure = "2nd argment is must string [itemID:%d]";
    else if (!args.IsNumber(1))
        failure = "1st argment is must number [itemID:%d]";
    if (failure) return ScriptReply(L, false, FormatMsg(failure, id));

    CItemInfoMgr* mgr = ItemInfoMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    // The entry is created on first use, so the script functions may come in any order for an id.
    // A second AddItem for the same id replaces the names and numbers but leaves description
    // lines, effect and costume alone.
    CItemInfoMgr::lcData& entry = mgr->Entry(id);
    entry.unidentifiedName = args.Text(2);
    entry.unidentifiedResName = args.Text(3);
    entry.identifiedName = args.Text(4);
    entry.identifiedResName = args.Text(5);
    entry.slotCount = args.Int(6);
    entry.viewNumber = args.Int(7);
    return ScriptReplyGood(L);
}

// The id and the second argument of the two-argument functions; false with
// the answer pushed when a test fails.
bool CheckIdAnd(lua_State* L, const ScriptArgs& args, bool secondOk, const char* secondFailure, int& replies) {
    // The second argument is tested before the first, so when both are wrong the answer speaks of
    // the second. The manager is tested last; after true, callers use ItemInfoMgr(L) without
    // testing it again.
    if (!secondOk) {
        replies = ScriptReply(L, false, secondFailure);
        return false;
    }
    if (!args.IsNumber(1)) {
        replies = ScriptReply(L, false, "1st argment is must number");
        return false;
    }
    if (!ItemInfoMgr(L)) {
        replies = ScriptReply(L, false, "no manager");
        return false;
    }
    return true;
}

// One body serves both description functions; the flag selects the list. Each call appends one
// line, so the script's call order is the display order.
template <bool kIdentified>
int AddItemDesc(lua_State* L) {
    const ScriptArgs args(L, 2);
    int replies = 0;
    if (!CheckIdAnd(L, args, args.IsString(2), "2nd argment is must string", replies)) return replies;
    CItemInfoMgr::lcData& entry = ItemInfoMgr(L)->Entry(args.Int(1));
    (kIdentified ? entry.identifiedDesc : entry.unidentifiedDesc).push_back(args.Text(2));
    return ScriptReplyGood(L);
}

int AddItemEffectInfo(lua_State* L) {
    const ScriptArgs args(L, 2);
    int replies = 0;
    if (!CheckIdAnd(L, args, args.IsNumber(2), "2nd argment is must number", replies)) return replies;
    ItemInfoMgr(L)->Entry(args.Int(1)).effectNumber = args.Int(2);
    return ScriptReplyGood(L);
}

int AddItemIsCostume(lua_State* L) {
    const ScriptArgs args(L, 2);
    int replies = 0;
    if (!CheckIdAnd(L, args, args.IsBoolean(2), "2nd argment is must boolean", replies)) return replies;
    ItemInfoMgr(L)->Entry(args.Int(1)).costume = args.Bool(2) ? 1 : 0;
    return ScriptReplyGood(L);
}

constexpr std::array<ScriptHostFunction, 5> kItemInfoFunctions = {{
    {"AddItem", AddItem},
    {"AddItemUnidentifiedDesc", AddItemDesc<false>},
    {"AddItemIdentifiedDesc", AddItemDesc<true>},
    {"AddItemEffectInfo", AddItemEffectInfo},
    {"AddItemIsCostume", AddItemIsCostume},
}};

constexpr std::array<const char*, 1> kItemInfoFiles = {CItemInfoMgr::kScriptFile};

}  // namespace

CItemInfoMgr::CItemInfoMgr() { SetOk(); }

bool CItemInfoMgr::Load() {
    const ScriptDataSettings settings{kTitle, kItemInfoFiles, kItemInfoFunctions, ScriptResultCheck::FormB};
    return LoadScript(settings);
}

// Names and numbers overwrite what the table holds, but description lines are appended: a second
// run on the same table would list them twice. The pointers stay good only while the entry's
// strings are neither reassigned nor destroyed.
void CItemInfoMgr::SetItemInfo(std::map<int32_t, ITEM_DESC>& table) const {
    for (const auto& [id, entry] : m_table) {
        ITEM_DESC& desc = table[id];
        desc.identifiedName = entry.identifiedName.c_str();
        desc.identifiedResName = entry.identifiedResName.c_str();
        for (const std::string& line : entry.identifiedDesc) desc.identifiedDesc.push_back(line.c_str());
        desc.unidentifiedName = entry.unidentifiedName.c_str();
        desc.unidentifiedResName = entry.unidentifiedResName.c_str();
        for (const std::string& line : entry.unidentifiedDesc) desc.unidentifiedDesc.push_back(line.c_str());
        desc.slotCount = entry.slotCount;
        desc.viewNumber = entry.viewNumber;
    }
}

// The lookup inserts a missing id, so the method cannot be const, and GetEffectNumber afterwards
// answers 0 for that id instead of -1.
int32_t CItemInfoMgr::IsCostume(int32_t id) { return m_table[id].costume; }

int32_t CItemInfoMgr::GetEffectNumber(int32_t id) const {
    const auto it = m_table.find(id);
    return it == m_table.end() ? -1 : it->second.effectNumber;
}
