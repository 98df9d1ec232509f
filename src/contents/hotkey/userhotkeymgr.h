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
    // The user's file, handed to the script (it writes and empties it), and
    // the same file as the client data runs it at start.
    static constexpr const char* kUserKeyFile = "SaveData\\UserKeys_s.lua";
    static constexpr const char* kUserKeyScript = "SaveData\\UserKeys_s";
    // The calls the hot-key script writes the file as: running it, the file
    // is given these (its arguments noted, the script's function called with
    // them afterwards) and nothing else the scripts defined.
    static constexpr const char* kUserKeyFileCalls[] = {"SetUserHotKey"};

    void ClearUserKeyFile();
    // False when the script could not be asked to write the file.
    bool SaveUserKeyFile();
    // Pages count from 0 here and from 1 in the script.
    bool ChangeUserKey(int32_t page, int32_t index, int32_t key1, int32_t key2, const std::string& desc);
    // Rebuilds userKeys: every binding the user changed, page by page.
    void BuildUserKeyList();
    // The user changed a binding that also has a default.
    bool HasCustomKeys();
    // Changes this login still to upload, or local bindings the web service
    // does not hold yet.
    bool NeedsUpload();
    void Reset();

    bool initialised = false;
    int32_t changeCount = 0;
    bool serverHasKeys = false;
    std::list<UserHotkeyEntry> userKeys;
    int32_t pageCount = kPageCount;

private:
    friend class CSingleton<CUserHotkeyMgr>;
    CUserHotkeyMgr() { initialised = true; }
    virtual ~CUserHotkeyMgr() = default;
};

inline CUserHotkeyMgr* InstanceCUserHotkeyMgr() { return CUserHotkeyMgr::Instance(); }
