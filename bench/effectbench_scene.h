#pragma once
// What the effect benchmarks stand on: the game mode with its camera and a
// world holding the player, with both effect managers made as start-up
// makes them, and actors that only stand.
#include <memory>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "effect/effectmemorymgr.h"
#include "effect/effectmgr.h"
#include "gamemode/gamemode.h"

namespace effectbench {

// An actor that only stands.
class StandingActor : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

struct EffectBenchScene {
    CWorld world;
    CGameMode mode;

    EffectBenchScene() {
        CModeMgr::CreateInstance();
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
        CEffectMgr::CreateInstance();
        CEffectMemoryMgr::CreateInstance();
        world.m_gameMode = &mode;
        mode.m_world = &world;
        auto player = std::make_unique<CPlayer>();
        world.m_player = player.get();
        world.AddGameObject(std::move(player));
        mode.m_view = std::make_unique<CView>();
        mode.m_view->ResetCamera();
        mode.m_view->SetWorld(&world);
        mode.m_view->BuildViewMatrix();
    }
    ~EffectBenchScene() {
        CEffectMgr::DestroyInstance();
        CEffectMemoryMgr::DestroyInstance();
        world.ClearObjects();
        world.m_player = nullptr;
        mode.m_view.reset();
        mode.m_world = nullptr;
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
        CModeMgr::DestroyInstance();
    }
    EffectBenchScene(const EffectBenchScene&) = delete;
    EffectBenchScene& operator=(const EffectBenchScene&) = delete;

    CGameActor* AddStandingActor(int32_t id, const C3dVector& at) {
        auto actor = std::make_unique<StandingActor>();
        actor->SetAID(id);
        actor->m_pos = at;
        return world.AddActor(std::move(actor));
    }
    const C3dMatrix& ViewMatrix() const { return mode.m_view->m_viewMatrix; }
};

}  // namespace effectbench
