#pragma once
// The program's side of the links the foundation calls through: the mode
// state and messages, the game mode's command switches, the client data's
// skills, the map weather list, the map effects and the active skin's
// folder.
#include "base/scriptlinks.h"

class CProgramScriptLinks : public CScriptLinks {
public:
    bool IsGameModeRunning() override;
    int SendModeMsg(int message, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4) override;
    // The game mode's command switches (nothing and -1 without a game mode).
    void SetCmdOption(const char* command, int32_t value) override;
    int FindCmdOptionValue(const char* command) override;
    CPlayerSkillBundle* GetPlayerSkillBundle() override;
    void AddMapWeather(const std::string& mapName, const std::string& weatherName) override;
    // The Lapine boxes' script answers, to the open box.
    void AddLapineIngredient(int32_t itemId, int32_t amount) override;
    void AddLapineUpgradeIngredient(int32_t itemId) override;
    // The banner script's entries, to the open cash shop.
    void AddCashShopBanner(const std::string& imageName, const std::string& linkAddress) override;
    // A map effect script's value, for the effect manager's map effects.
    void SetMapEffectInfo(MapEffectSetter setter, int32_t effectId, int32_t index, int32_t property,
                          std::span<const ScriptValue> values) override;
    // The active skin's folder, unpacked first when it is an archive skin.
    bool GetActiveSkinPath(std::string& path) override;
    // Each subsystem's own script functions.
    void RegisterScriptFunctions(lua_State* L) override;
};

// Installs the links for its lifetime.
class ScopedProgramScriptLinks {
public:
    ScopedProgramScriptLinks() { SetScriptLinks(&links_); }
    ~ScopedProgramScriptLinks() { SetScriptLinks(nullptr); }
    ScopedProgramScriptLinks(const ScopedProgramScriptLinks&) = delete;
    ScopedProgramScriptLinks& operator=(const ScopedProgramScriptLinks&) = delete;

private:
    CProgramScriptLinks links_;
};
