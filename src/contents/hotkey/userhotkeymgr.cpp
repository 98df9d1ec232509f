/*
 * Forwards changes and questions about the player's hot-key bindings to functions of the client
 * data's Lua bridge and decides from the answers whether an upload is due. The script side holds
 * the bindings, while the manager keeps a flat list, a change count and a server flag. Without
 * client data or a bridge, script calls are skipped and the yes-or-no methods that need them
 * answer false.
 */
#include "contents/hotkey/userhotkeymgr.h"

#include "base/luabridge.h"
#include "clientdata/clientdata.h"

namespace {

CLuaBridge* HotkeyScript() {
    CClientData* data = InstanceCClientData();
    return data ? data->GetLuaBridge() : nullptr;
}

struct HotkeyInfo {
    int32_t key1 = 0;
    int32_t key2 = 0;
    std::string desc;
};

// One of the script's binding questions; false when it fails or names nothing.
bool AskHotkey(CLuaBridge& lua, const char* function, int32_t page, int32_t index, HotkeyInfo& info) {
    int32_t key1 = 0, key2 = 0;
    const char* unused = nullptr;
    const char* desc = nullptr;
    // The script counts pages from 1, so page 0 is asked as page 1. The signature promises four
    // results; the first text is received and ignored.
    if (!lua.Call(function, "dd>ddss", page + 1, index, &key1, &key2, &unused, &desc)) return false;
    if (desc == nullptr || desc[0] == '\0') return false;
    info = {key1, key2, desc};
    return true;
}

// Visits every listed hot key of every page until `visit` answers false.
template <class Visit>
void ForEachHotkeyIndex(int32_t pageCount, Visit&& visit) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    for (int32_t page = 0; page < pageCount; ++page) {
        const int32_t size = data->GetHotKeyListSize(page);
        for (int32_t position = 0; position < size; ++position) {
            const int32_t index = data->GetHotKeyListIndex(page, position);
            // An answer of -1 marks a position to pass over; the walk goes on.
            if (index == -1) continue;
            if (!visit(page, index)) return;
        }
    }
}

}  // namespace

void CUserHotkeyMgr::ClearUserKeyFile() {
    if (CLuaBridge* lua = HotkeyScript()) lua->Call("ClearUserHotKeys", "s", kUserKeyFile);
}

bool CUserHotkeyMgr::SaveUserKeyFile() {
    CLuaBridge* lua = HotkeyScript();
    return lua && lua->Call("SaveUserHotKeys", "s", kUserKeyFile);
}

bool CUserHotkeyMgr::ChangeUserKey(int32_t page, int32_t index, int32_t key1, int32_t key2, const std::string& desc) {
    CLuaBridge* lua = HotkeyScript();
    return lua && lua->Call("ChangeUserHotKey", "ddsdd", page + 1, index, desc.c_str(), key1, key2);
}

void CUserHotkeyMgr::BuildUserKeyList() {
    // Emptied before the bridge is checked, so a failed rebuild leaves no stale entries.
    userKeys.clear();
    CLuaBridge* lua = HotkeyScript();
    if (!lua) return;
    ForEachHotkeyIndex(pageCount, [&](int32_t page, int32_t index) {
        HotkeyInfo info;
        if (AskHotkey(*lua, "GetUserHotKeyInfo", page, index, info))
            userKeys.push_back({page, index, info.key1, info.key2, info.desc});
        return true;
    });
}

bool CUserHotkeyMgr::HasCustomKeys() {
    CLuaBridge* lua = HotkeyScript();
    if (!lua) return false;
    bool found = false;
    ForEachHotkeyIndex(pageCount, [&](int32_t page, int32_t index) {
        HotkeyInfo info;
        // Only the two answers count here; what the second call writes over info is not used.
        found = AskHotkey(*lua, "GetUserHotKeyInfo", page, index, info) &&
                AskHotkey(*lua, "GetOriginalHotKeyInfo", page, index, info);
        return !found;
    });
    return found;
}

// The script is walked only when no change is counted and the server holds no keys.
bool CUserHotkeyMgr::NeedsUpload() { return changeCount > 0 || (!serverHasKeys && HasCustomKeys()); }

void CUserHotkeyMgr::Reset() {
    userKeys.clear();
    changeCount = 0;
    serverHasKeys = false;
}
