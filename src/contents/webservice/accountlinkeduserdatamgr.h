#pragma once
// Settings kept per account on the web service: the user hot keys, the ten
// emotion hot-key texts and the whisper block list. Loaded once the player
// has chosen a server, saved (only what changed) when the player quits.
#include <cstdint>
#include <string>

#include "base/singleton.h"

namespace Json {
class Value;
}

class CAccountLinkedUserDataMgr : public CSingleton<CAccountLinkedUserDataMgr> {
public:
    static constexpr int32_t kEmotionHotkeyCount = 10;

    // The login-time reset: forgets the loaded account, empties the settings
    // it fed and reads both URLs from the data scripts.
    void Init();
    // Asks for the settings unless this account and world are loaded.
    void Load(uint32_t accountId, const std::string& worldName);
    // Sends what changed since the load; nothing when nothing did.
    void Save();
    void OnLoaded(bool result, uint32_t accountId, const std::string& worldName, const std::string& reply);
    void OnSaved() { --m_pendingSaves; }

    // Shut-down waits while a save is under way.
    bool IsSaving() const { return m_pendingSaves > 0; }
    int32_t GetPendingSaves() const { return m_pendingSaves; }
    bool IsLoaded() const { return m_loaded; }
    uint32_t GetLoadedAccountId() const { return m_loadedAccountId; }
    const std::string& GetLoadedWorldName() const { return m_loadedWorldName; }
    const std::string& GetLoadUrl() const { return m_loadUrl; }
    const std::string& GetSaveUrl() const { return m_saveUrl; }

private:
    friend class CSingleton<CAccountLinkedUserDataMgr>;
    CAccountLinkedUserDataMgr() = default;
    virtual ~CAccountLinkedUserDataMgr() = default;

    void ReadWhisperBlockList(const Json::Value& data);
    void ReadEmotionHotkey(const Json::Value& data);
    void ReadUserHotkey(const Json::Value& data);
    void ApplyHotkeyTab(const Json::Value& tab, int32_t tabNumber);
    void WriteUserHotkeys(Json::Value& data);

    uint32_t m_loadedAccountId = 0;
    std::string m_loadedWorldName = "unknown";
    bool m_loaded = false;
    int32_t m_pendingSaves = 0;
    std::string m_saveUrl;
    std::string m_loadUrl;
};

inline CAccountLinkedUserDataMgr* InstanceCAccountLinkedUserDataMgr() { return CAccountLinkedUserDataMgr::Instance(); }
