#pragma once
// What the foundation's script functions and path look-ups reach in the
// subsystems built above it: the current mode, the game mode's chat-command
// options, the player's skills, open windows, map effects, the map weather
// table, the active skin and the script functions those subsystems offer. The program installs one implementation once
// those subsystems exist; without one (or for a part it does not fill) every
// call does nothing and answers "none", as when the window, mode or effect is
// not there.
#include <cstdint>
#include <span>
#include <string>

class CPlayerSkillBundle;
struct lua_State;

// One value handed from a script to the client: a number or a text.
struct ScriptValue {
    bool isText = false;
    double number = 0;
    std::string text;
};

// The map-effect script function a value came through: each knows its own
// property codes.
enum class MapEffectSetter { Emitter, MagicFloor, EvilsPaw, Other, AnimatedEmitter, EZ2STR };

class CScriptLinks {
public:
    constexpr CScriptLinks() = default;
    virtual ~CScriptLinks() = default;

    // The mode manager: whether the game mode runs, and the current mode's
    // message operation.
    virtual bool IsGameModeRunning() { return false; }
    virtual int SendModeMsg(int message, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4) { return 0; }

    // The game mode's chat-command options: store a value in the option the
    // command switches; read it (0 to 255), or -1 when the text is no command
    // or switches no option.
    virtual void SetCmdOption(const char* command, int32_t value) {}
    virtual int FindCmdOptionValue(const char* command) { return -1; }

    // The client data's skill collections; null while there is no client data.
    virtual CPlayerSkillBundle* GetPlayerSkillBundle() { return nullptr; }

    // Open windows: the Lapine synthesis box (290), the Lapine upgrade box
    // (302) and the cash shop (318). Nothing happens while a window is closed.
    virtual void AddLapineIngredient(int32_t itemId, int32_t amount) {}
    virtual void AddLapineUpgradeIngredient(int32_t itemId) {}
    virtual void AddCashShopBanner(const std::string& imageName, const std::string& linkAddress) {}

    // Sets a property of the index-th map effect of an effect id, by the
    // script function the value came through; nothing happens when there is
    // no such effect.
    virtual void SetMapEffectInfo(MapEffectSetter setter, int32_t effectId, int32_t index, int32_t property,
                                  std::span<const ScriptValue> values) {}

    // Adds a (map, weather) pair, both lower-cased, to the map weather table.
    virtual void AddMapWeather(const std::string& mapName, const std::string& weatherName) {}

    // The active skin's folder, unpacked and ready; false when the skin
    // manager has no skin or none is selected.
    virtual bool GetActiveSkinPath(std::string& path) { return false; }

    // Registers, in a new script state, the script functions that the
    // subsystems above the foundation offer (skill trees, map effects, chat
    // sub-windows, map services, entry queues); each folder names its own.
    virtual void RegisterScriptFunctions(lua_State* L) {}
};

// Installs the program's implementation; null restores the one that does nothing.
void SetScriptLinks(CScriptLinks* links);
CScriptLinks& ScriptLinks();
