#pragma once
// Settings kept per character on the web service: the chosen use level of
// each skill of the character and of its homunculus. Loaded on map entry,
// saved when the player leaves the game world.
#include <cstdint>
#include <string>

#include "base/singleton.h"

namespace Json {
class Value;
}

class CCharacterLinkedUserDataMgr : public CSingleton<CCharacterLinkedUserDataMgr> {
public:
    // The client data's user values that mark changed use levels.
    static constexpr int32_t kSkillLevelsChangedKey = 7;
    static constexpr int32_t kHomunSkillLevelsChangedKey = 8;

    // The login-time reset: forgets the loaded character and chooses the
    // endpoint by the server type and the launch tag.
    void Init();
    void Load(uint32_t accountId, uint32_t charId, const std::string& worldName);
    void Save();
    void OnLoaded(bool result, uint32_t accountId, uint32_t charId, const std::string& worldName,
                  const std::string& reply);
    void OnSaved() {}
    void ReadUseSkillInfo(const Json::Value& data);
    void ReadHomunSkillInfo(const Json::Value& data);

    bool IsLoaded() const { return m_loaded; }
    uint32_t GetLoadedAccountId() const { return m_loadedAccountId; }
    uint32_t GetLoadedCharId() const { return m_loadedCharId; }
    const std::string& GetLoadUrl() const { return m_loadUrl; }
    const std::string& GetSaveUrl() const { return m_saveUrl; }

private:
    friend class CSingleton<CCharacterLinkedUserDataMgr>;
    CCharacterLinkedUserDataMgr() = default;
    virtual ~CCharacterLinkedUserDataMgr() = default;

    void Forget();

    uint32_t m_loadedAccountId = 0;
    uint32_t m_loadedCharId = 0;
    std::string m_loadedWorldName = "unknown";
    bool m_loaded = false;
    std::string m_saveUrl;
    std::string m_loadUrl;
};

inline CCharacterLinkedUserDataMgr* InstanceCCharacterLinkedUserDataMgr() {
    return CCharacterLinkedUserDataMgr::Instance();
}
