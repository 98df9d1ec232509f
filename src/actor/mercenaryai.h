#pragma once
// The script host of a companion: one per homunculus (kind 0, "AI.lua") or
// mercenary (kind 1, "AI_M.lua"), each with its own Lua state. The script is
// a user file that players share, so it runs with the base, table, string
// and math libraries only; it reads the world through query functions and
// acts through request functions that send one request each.
#include <cstdint>
#include <string>

#include "base/luabudget.h"

struct lua_State;
class CGameActor;

class CMercenaryAI {
public:
    enum : int32_t { KIND_HOMUNCULUS = 0, KIND_MERCENARY = 1 };
    // Results of Load.
    enum : int32_t { LOAD_OK = 0, LOAD_NO_PATH = 1, LOAD_NO_STATE = 2, LOAD_FAILED = 3 };
    // The least time between two calls of the script's "AI", in ms.
    static constexpr uint32_t kCallInterval = 140;
    // How long the homunculus eats (pending action 29), in ms.
    static constexpr uint32_t kFeedTime = 3000;

    explicit CMercenaryAI(int32_t kind);
    virtual ~CMercenaryAI();
    CMercenaryAI(const CMercenaryAI&) = delete;
    CMercenaryAI& operator=(const CMercenaryAI&) = delete;

    // Loads and runs the script file (LOAD_*); a failure shows the error box.
    int32_t Load(const char* path);
    // The per-frame step: calls the script's "AI" with the companion's id at
    // most every kCallInterval ms; 1 when the script failed (the state is
    // then closed), else 0.
    int32_t Process(uint32_t companionId);
    void RegisterFunctions();

    // What every host shares: the last attack request of each kind, the
    // last traced line, the trace switch, the two pending companion action
    // values of the hosts (any state change of an actor drops them; the
    // feeding the host waits for is the client data's), and the companions'
    // attack ranges (cells), which no packet reports. The attack delays are
    // the client data's combat values.
    struct Shared {
        uint32_t lastAttack[2] = {0, 0};
        std::string lastTrace;
        int32_t traceOn = 0;
        int32_t pendingHomunAction = 0;
        int32_t pendingMercAction = 0;
        int32_t attackRange[2] = {1, 1};
    };
    static Shared s_shared;
    // "TraceAI.txt" in the client's folder (the working folder cut before its
    // "data" folder).
    static std::string TraceFilePath();

    bool IsLoaded() const { return m_state != nullptr; }
    int32_t GetKind() const { return m_kind; }
    lua_State* GetState() const { return m_state; }

private:
    void CloseState();
    // The error on top of the stack in the "AI.lua error" box.
    void ShowScriptError();

    // A shared script is held to the same memory, step and time bounds as
    // the data scripts: an endless "AI" would otherwise stop the game each
    // time it is called. Declared before the state, which allocates through it.
    LuaMemoryBudget m_budget;
    lua_State* m_state = nullptr;
    uint32_t m_pauseStart = 0;
    uint32_t m_pauseLength = 0;
    int32_t m_kind = KIND_HOMUNCULUS;
    uint32_t m_lastCall = 0;
};

// The companion actor's per-frame step of its host: made on the first
// frame, loaded (from the user folder while the kind's user-AI switch is on)
// while it has no script, run while it has one. Nothing for an actor that is
// neither the player's homunculus nor mercenary.
void ProcessCompanionAi(CGameActor& actor);
