/*
 * Moves one account's settings between the client's managers and the web service as JSON. Init
 * clears the state and reads the addresses, Load queues a request, and OnLoaded spreads the reply
 * over the whisper block, emotion text and hot key holders. Save gathers the parts that report a
 * change into one document and queues it, and does nothing until a reply has been accepted. The
 * loaded account id links the steps: Init sets it to 0, an accepted reply fills it in, and while
 * it is not 0 OnLoaded ignores further replies.
 */
#include "contents/webservice/accountlinkeduserdatamgr.h"

#include <json/value.h>

#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "contents/hotkey/userhotkeymgr.h"
#include "contents/webservice/asyncworkmgr.h"
#include "contents/webservice/webservicejson.h"
#include "contents/webservice/webserviceworks.h"
#include "contents/whisper/whisperblockmgr.h"

namespace {

// The tabs of the newer layout, in tab number order.
constexpr const char* kHotkeyTabNames[CUserHotkeyMgr::kPageCount] = {"SkillBar_1Tab", "SkillBar_2Tab", "InterfaceTab",
                                                                      "EmotionTab"};

// Reads one entry of the account's script table of web addresses; empty
// when the script cannot answer.
std::string AccountUrl(const char* entry) {
    CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    // Starts as null so that a call which succeeds without filling it still gives an empty
    // address.
    const char* url = nullptr;
    if (!lua || !lua->Call("GetTableStringValueForC", "ss>s", "AccountLinkedUserDataUrl", entry, &url) || !url)
        return {};
    // Copied into a string here, so callers do not depend on how long the script keeps its text.
    return url;
}

// Members with entries: an object's members or an array's elements.
bool HasEntries(const Json::Value& value) { return (value.isObject() || value.isArray()) && !value.empty(); }

}  // namespace

// Leaves m_pendingSaves alone, so a save still under way stays counted across the reset.
void CAccountLinkedUserDataMgr::Init() {
    m_loadedAccountId = 0;
    m_loadedWorldName = "unknown";
    m_loaded = false;
    if (CWhisperBlockMgr* block = InstanceCWhisperBlockMgr()) block->Reset();
    if (CClientData* data = InstanceCClientData()) data->m_savedEmotionShortcuts.clear();
    if (CUserHotkeyMgr* hotkeys = InstanceCUserHotkeyMgr()) hotkeys->Reset();
    m_saveUrl = AccountUrl("Save");
    m_loadUrl = AccountUrl("Load");
}

// Compares with the account and world of the last accepted reply, not of the last request. Two
// calls before the first reply therefore queue two requests, and OnLoaded settles which reply
// counts.
void CAccountLinkedUserDataMgr::Load(uint32_t accountId, const std::string& worldName) {
    if (accountId == m_loadedAccountId && worldName == m_loadedWorldName) return;
    if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr()) work->RequestAccountLinkedUserDataLoad(accountId, worldName, m_loadUrl);
}

void CAccountLinkedUserDataMgr::OnLoaded(bool result, uint32_t accountId, const std::string& worldName,
                                         const std::string& reply) {
    // Each early return comes before the loaded fields are set, so after a failed or unreadable
    // reply a later Load still asks again and Save stays off.
    if (!result || m_loadedAccountId != 0) return;
    Json::Value root;
    if (!webservice::ParseReply(reply, root)) return;
    const int32_t type = webservice::MemberInt(root, "Type", 0);
    if (type != 1 && type != 2) return;
    // Type 2 is accepted without reading any data: the holders keep what they have, yet the
    // account counts as loaded and Save may run.
    if (type == 1) {
        const Json::Value& data = webservice::Member(root, "data");
        ReadWhisperBlockList(data);
        ReadEmotionHotkey(data);
        ReadUserHotkey(data);
    }
    // Turned on only after the stored names are in, so that filling the list from the reply comes
    // before tracking starts.
    if (CWhisperBlockMgr* block = InstanceCWhisperBlockMgr()) block->trackChanges = true;
    m_loadedAccountId = accountId;
    m_loadedWorldName = worldName;
    m_loaded = true;
}

void CAccountLinkedUserDataMgr::ReadWhisperBlockList(const Json::Value& data) {
    CWhisperBlockMgr* block = InstanceCWhisperBlockMgr();
    const Json::Value& list = webservice::Member(data, "WhisperBlockList");
    if (!block || !list.isArray()) return;
    for (const Json::Value& name : list) {
        if (name.isString()) block->Add(name.asString());
    }
}

void CAccountLinkedUserDataMgr::ReadEmotionHotkey(const Json::Value& data) {
    CClientData* client = InstanceCClientData();
    if (!client) return;
    // Done before the list is checked: a reply without the list still leaves ten empty saved
    // texts, while the live table keeps its own.
    client->m_savedEmotionShortcuts.assign(kEmotionHotkeyCount, std::string());
    const Json::Value& texts = webservice::Member(data, "EmotionHotkey");
    if (!texts.isArray()) return;
    // More texts than slots: the slots keep the first ten.
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(texts.size(), kEmotionHotkeyCount);
    // With 12 texts count is 10. With 3 texts only slots 0 to 2 are written, and slots 3 to 9 keep
    // their live text beside an empty saved one.
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const std::string text = webservice::ElementText(texts[i]);
        client->Tables().emotionShortcuts[i] = text;
        client->m_savedEmotionShortcuts[i] = text;
    }
}

// Picks one of two layouts. The older one wins whenever it has entries, and the newer one is
// looked at only without it. Both paths clear the key file first, apply the entries and then save
// the file, so keys from before the load do not mix with the loaded ones.
void CAccountLinkedUserDataMgr::ReadUserHotkey(const Json::Value& data) {
    CUserHotkeyMgr* hotkeys = InstanceCUserHotkeyMgr();
    if (!hotkeys) return;
    const Json::Value& older = webservice::Member(data, "UserHotkey");
    // The older layout is an object or an array whose members are entries;
    // anything without members (missing, null, another kind) is not there.
    const bool olderLayout = (older.isArray() || older.isObject()) && !older.empty();
    if (!olderLayout) {
        const Json::Value& newer = webservice::Member(data, "UserHotkey_V2");
        if (!HasEntries(newer)) {
            // Returns before ClearUserKeyFile, so a reply without any hot keys does not wipe the
            // key file.
            hotkeys->serverHasKeys = false;
            return;
        }
        hotkeys->serverHasKeys = true;
        hotkeys->ClearUserKeyFile();
        for (int32_t tab = 0; tab < CUserHotkeyMgr::kPageCount; ++tab)
            ApplyHotkeyTab(webservice::Member(newer, kHotkeyTabNames[tab]), tab);
        hotkeys->SaveUserKeyFile();
        return;
    }
    // The older layout: taken over once, then written again in the newer one.
    hotkeys->serverHasKeys = true;
    // Raised by hand on this path only: keys taken from the older layout count as a change even if
    // the player touches none.
    ++hotkeys->changeCount;
    hotkeys->ClearUserKeyFile();
    for (const Json::Value& entry : older) {
        if (!entry.isObject()) continue;
        int32_t tab = webservice::MemberInt(entry, "tab", -1);
        const int32_t index = webservice::MemberInt(entry, "index", -1);
        // Older tab 1 becomes 2 and older tab 2 becomes 3; other numbers pass unchanged. The else
        // matters: with two separate tests an older tab 1 would become 2 and then 3.
        if (tab == 1) {
            tab = 2;
        } else if (tab == 2) {
            tab = 3;
        }
        // Here -1 means that the member was not there, and without both numbers the entry names no
        // key slot.
        if (tab == -1 || index == -1) continue;
        hotkeys->ChangeUserKey(tab, index, webservice::MemberInt(entry, "key1", -1),
                               webservice::MemberInt(entry, "key2", -1), webservice::MemberText(entry, "desc"));
    }
    hotkeys->SaveUserKeyFile();
}

void CAccountLinkedUserDataMgr::ApplyHotkeyTab(const Json::Value& tab, int32_t tabNumber) {
    CUserHotkeyMgr* hotkeys = InstanceCUserHotkeyMgr();
    // A tab missing from the reply is not an array and is passed over, so the remaining tabs are
    // still applied.
    if (!hotkeys || !tab.isArray()) return;
    for (const Json::Value& entry : tab) {
        if (!entry.isObject()) continue;
        const int32_t index = webservice::MemberInt(entry, "index", -1);
        const std::string desc = webservice::MemberText(entry, "desc");
        if (index == -1 && !desc.empty()) continue;
        hotkeys->ChangeUserKey(tabNumber, index, webservice::MemberInt(entry, "key1", -1),
                               webservice::MemberInt(entry, "key2", -1), desc);
    }
}

void CAccountLinkedUserDataMgr::Save() {
    if (!m_loaded) return;
    Json::Value data;
    // A change sends the whole list, not the difference, so the stored list can be replaced as
    // one.
    if (CWhisperBlockMgr* block = InstanceCWhisperBlockMgr(); block && block->changeCount > 0) {
        Json::Value names(Json::arrayValue);
        for (const std::string& name : block->blockedNames) names.append(name);
        data["WhisperBlockList"] = names;
    }
    CClientData* client = InstanceCClientData();
    if (client && client->IsEmotionHotkeyChanged()) {
        Json::Value texts(Json::arrayValue);
        for (int32_t i = 0; i < kEmotionHotkeyCount; ++i) texts.append(client->Tables().emotionShortcuts[i]);
        data["EmotionHotkey"] = texts;
    }
    if (CUserHotkeyMgr* hotkeys = InstanceCUserHotkeyMgr(); hotkeys && hotkeys->NeedsUpload()) WriteUserHotkeys(data);
    // Json::Value starts as null and becomes an object with its first member, so null here means
    // that no part had a change.
    if (data.isNull()) return;
    Json::Value root;
    // Wrapped under the same member name that OnLoaded reads the settings from.
    root["data"] = data;
    CAsyncWorkMgr* work = InstanceCAsyncWorkMgr();
    if (!work) return;
    // A save dropped for want of a work is counted all the same: the
    // shut-down then waits its full time for it.
    work->RequestAccountLinkedUserDataSave(m_loadedAccountId, m_loadedWorldName, m_saveUrl,
                                           webservice::WebAuthToken(client), webservice::WriteStyled(root));
    // OnSaved takes this back; until then IsSaving answers true.
    ++m_pendingSaves;
}

// The caller must have checked that the hot key manager exists, since it is used here without a
// test. Entries are sorted by page into one array per tab, then stored under the tab names that
// ReadUserHotkey looks up.
void CAccountLinkedUserDataMgr::WriteUserHotkeys(Json::Value& data) {
    CUserHotkeyMgr* hotkeys = InstanceCUserHotkeyMgr();
    hotkeys->BuildUserKeyList();
    Json::Value tabs[CUserHotkeyMgr::kPageCount];
    for (const UserHotkeyEntry& entry : hotkeys->userKeys) {
        // The page is used as an index into tabs, so a page of -1 or of kPageCount has to be
        // dropped before the append.
        if (entry.page < 0 || entry.page >= CUserHotkeyMgr::kPageCount) continue;
        Json::Value item;
        item["index"] = entry.index;
        item["key1"] = entry.key1;
        item["key2"] = entry.key2;
        item["desc"] = entry.desc;
        tabs[entry.page].append(item);
    }
    Json::Value newer;
    // A tab that received no entry is still null, as append is what makes it an array.
    // ApplyHotkeyTab skips such a tab on loading.
    for (int32_t tab = 0; tab < CUserHotkeyMgr::kPageCount; ++tab) newer[kHotkeyTabNames[tab]] = tabs[tab];
    data["UserHotkey_V2"] = newer;
    // A null older member has no entries, so a reply holding this document leads ReadUserHotkey to
    // the newer layout.
    data["UserHotkey"] = Json::Value();
    hotkeys->ClearUserKeyFile();
}
