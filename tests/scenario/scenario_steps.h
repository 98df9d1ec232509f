#pragma once
// Pieces the scenario roads share: a step's input given again while its
// state does not come, the login window's token server, and where an object
// was drawn last.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>

#include "3dlib/actorpicktree.h"
#include "app/shellglobals.h"
#include "base/clientinfo.h"
#include "scenario/scenario_driver.h"

// A step that waits for a state a player brings about by an input: the input
// is given again only when 30 frames went by without the state, so a press
// the program took late is never given twice in a row, and no wait depends
// on the clock.
struct ScenarioUntil {
    std::function<bool()> reached;
    std::function<void()> input;
    int frames = 0;
    bool operator()() {
        if (reached()) return true;
        if (frames++ % 30 == 0) input();
        return false;
    }
};

// A press a moment after the one before: an NPC's talk and its menu take one
// press in 300 ms, and a player is no quicker.
struct ScenarioTalkPace {
    std::chrono::steady_clock::time_point last{};
    bool Over() const { return std::chrono::steady_clock::now() - last > std::chrono::milliseconds(400); }
    void Enter() {
        last = std::chrono::steady_clock::now();
        ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    }
};

// The login window's token server is where the client's own setting says.
struct ScenarioTokenPort {
    explicit ScenarioTokenPort(uint16_t port) : saved(g_secondPort) { g_secondPort = port; }
    ~ScenarioTokenPort() {
        g_secondPort = saved;
        std::memset(LauncherToken, 0, sizeof LauncherToken);
    }
    ScenarioTokenPort(const ScenarioTokenPort&) = delete;
    ScenarioTokenPort& operator=(const ScenarioTokenPort&) = delete;
    int32_t saved;
};

// The screen rectangle the object was drawn in last, or null when it was not.
inline const ActorPickEntry* ScenarioPickOf(const CActorPickNode& node, uint32_t id) {
    for (const auto& entry : node.entries)
        if (entry && entry->objectId == id) return entry.get();
    for (const auto& child : node.children)
        if (const ActorPickEntry* found = child ? ScenarioPickOf(*child, id) : nullptr) return found;
    return nullptr;
}
