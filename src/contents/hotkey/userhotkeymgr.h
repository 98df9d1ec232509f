#pragma once
// The player's own hot-key bindings as the account-linked settings keep
// them: a thin layer over the hot-key script of the client data, with how
// many changes still have to be uploaded, whether the web service held
// bindings, and the list built for an upload. Made by the client data
// object's constructor, destroyed by its destructor.
#include <cstdint>
#include <list>
#include <string>

#include "base/singleton.h"

struct UserHotkeyEntry {
    int32_t page = 0;   // 0 to 3
    int32_t index = 0;  // in the hot-key list of its page
    int32_t key1 = 0;
    int32_t key2 = 0;
    std::string desc;
};

class CUserHotkeyMgr : public CSingleton<CUserHotkeyMgr> {
public:
    static constexpr int32_t kPageCount = 4;
    // The user's file, handed to the script (it reads and writes it).
    static constexpr const char* kUserKeyFile = "SaveData\\UserKeys_s.lua";

    void ClearUserKeyFile();
    void SaveUserKeyFile();
    // Pages count from 0 here and from 1 in the script.
    bool ChangeUserKey(int32_t page, int32_t index, int32_t key1, int32_t key2, const std::string& desc);
    // Rebuilds m_userKeys: every binding the user changed, page by page.
    void BuildUserKeyList();
    // Some binding differs from the defaults.
    bool HasCustomKeys();
    bool NeedsUpload();
    void Reset();

    bool m_initialised = false;
    int32_t m_changeCount = 0;
    bool m_serverHasKeys = false;
    std::list<UserHotkeyEntry> m_userKeys;
    int32_t m_pageCount = kPageCount;

private:
    friend class CSingleton<CUserHotkeyMgr>;
    CUserHotkeyMgr() { m_initialised = true; }
    virtual ~CUserHotkeyMgr() = default;
};

inline CUserHotkeyMgr* InstanceCUserHotkeyMgr() { return CUserHotkeyMgr::Instance(); }
