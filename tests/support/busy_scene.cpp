/*
 * Sets up a repeatable crowd of effect-casting actors and the resource data and singletons they
 * run on. An actor's effects follow from its index alone, through CastOf, and Recast picks actors
 * by frame number, so what is cast depends only on the frame and on which effects are still
 * running. A BusySceneData has to be alive first, because casting and stepping go through the
 * managers it creates. A frame is then Recast, Step and View in that order: the first two change
 * the scene, the last one draws from it.
 */
#include "support/busy_scene.h"

#include <string>

#include "3dlib/texture.h"
#include "3dlib/view.h"
#include "app/modemgr.h"
#include "base/filemgr.h"
#include "effect/effectmemorymgr.h"
#include "effect/effectmgr.h"
#include "platform/path.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/sampleworld.h"
#include "support/sprite_writer.h"

namespace busyscene {
namespace {

struct MapEffectPlace {
    int32_t effectId;
    float x, z;
};
constexpr MapEffectPlace kMapEffects[] = {{974, -20.0f, 10.0f}, {1025, 15.0f, -5.0f}, {1412, 0.0f, 20.0f},
                                          {1013, 30.0f, 30.0f}, {974, 40.0f, -20.0f}, {1025, -35.0f, 25.0f}};

// The sprites the petal and smoke effects draw, in the effects' sprite folder
// ("이팩트/sakura01", "이팩트/굴뚝연기").
constexpr const char* kDriftSprites[] = {"\xC0\xCC\xC6\xD1\xC6\xAE/sakura01",
                                         "\xC0\xCC\xC6\xD1\xC6\xAE/\xB1\xBC\xB6\xD2\xBF\xAC\xB1\xE2"};

// The effect of an actor's slot (0 to 2): the first a classic row, the
// second the manager's, the third either.
struct Cast {
    bool classic;
    int32_t effectId;
};
// Dividing the actor by 2 and 3 lets neighbours share some effects without wearing the same set.
// Actor 4 gets classic row 882 (index 4), manager effect 1135 (index 2) and, being even, manager
// effect 984 (index 4 / 3 + 5 = 6).
Cast CastOf(int actor, int slot) {
    switch (slot) {
        case 0: return {true, kClassicRows[static_cast<size_t>(actor) % kClassicRows.size()]};
        case 1: return {false, kManagerEffects[static_cast<size_t>(actor / 2) % kManagerEffects.size()]};
        default: {
            const auto k = static_cast<size_t>(actor / 3 + 5);
            return actor % 2 ? Cast{true, kClassicRows[k % kClassicRows.size()]}
                             : Cast{false, kManagerEffects[k % kManagerEffects.size()]};
        }
    }
}

}  // namespace

void LinkWorldWithPlayerAndView(CWorld& world, CGameMode& mode) {
    world.m_gameMode = &mode;
    mode.m_world = &world;
    auto player = std::make_unique<CPlayer>();
    // The raw pointer is taken before the move below empties the local; the world owns the player
    // from then on.
    world.m_player = player.get();
    world.AddGameObject(std::move(player));
    mode.m_view = std::make_unique<CView>();
    mode.m_view->ResetCamera();
    mode.m_view->SetWorld(&world);
    mode.m_view->BuildViewMatrix();
}

BusyWorld::BusyWorld(int actorCount) {
    LinkWorldWithPlayerAndView(world, mode);
    for (int i = 0; i < actorCount; ++i) {
        auto actor = std::make_unique<StandingActor>();
        actor->SetAID(kFirstBusyActor + static_cast<uint32_t>(i));
        // Actor 47 stands in column 7 of row 2, at x = -15 and z = -25.
        actor->m_pos = {static_cast<float>(i % 20) * 5.0f - 50.0f, 0.0f, static_cast<float>(i / 20) * 5.0f - 35.0f};
        actors.push_back(world.AddActor(std::move(actor)));
    }
}

BusyWorld::~BusyWorld() {
    // Objects go while the player, view and mode links are still in place; the links are cut
    // afterwards.
    world.ClearObjects();
    world.m_player = nullptr;
    mode.m_view.reset();
    mode.m_world = nullptr;
}

void BusyWorld::MakeCurrent() { InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode); }

void BusyWorld::Recast(int64_t frame) {
    const auto count = static_cast<int>(actors.size());
    // Steps through the actors that share the frame's remainder: frame 31 with 300 actors visits
    // 1, 31, 61 and so on to 271, ten in all. The frame must not be negative, as the remainder
    // becomes an index.
    for (int i = static_cast<int>(frame % kRecastFrames); i < count; i += kRecastFrames) {
        CGameActor* actor = actors[static_cast<size_t>(i)];
        for (int slot = 0; slot < 3; ++slot) {
            const Cast cast = CastOf(i, slot);
            const auto owner = static_cast<int32_t>(actor->GetAID());
            if (cast.classic) {
                // Classic effects are asked for on the actor itself, the manager's by owner id, so
                // each kind needs its own check against casting a running effect twice.
                if (!actor->HasEffect(cast.effectId)) actor->LaunchEffect(cast.effectId, C3dVector{}, 0.0f);
            } else if (!g_effectMgr->HasEffect(owner, cast.effectId)) {
                g_effectMgr->CreateEffect(owner, cast.effectId, actor->m_pos.x, actor->m_pos.y, actor->m_pos.z);
            }
        }
    }
}

void BusyWorld::CastAll() {
    // One full round of remainders reaches every actor exactly once.
    for (int frame = 0; frame < kRecastFrames; ++frame) Recast(frame);
}

void BusyWorld::PlaceMapEffects() {
    for (const MapEffectPlace& place : kMapEffects)
        g_effectMgr->CreateEffect(CEffectMgr::kNoOwner, place.effectId, place.x, 0.0f, place.z);
}

void BusyWorld::Step() {
    // Set again at every step, since another world may have made its mode current in between.
    MakeCurrent();
    g_effectMgr->UpdateAll();
    world.ProcessActors();
    g_effectMgr->EndWorldStep();
}

void BusyWorld::View() {
    mode.m_view->BuildViewMatrix();
    mode.m_view->OnProcess();
}

BusySceneData::BusySceneData() {
    // On failure ready stays false and no manager is created here, so callers must check it before
    // building a world.
    if (!sample::WriteSampleWorld(dir.Path())) return;
    // The ground shadow every actor stands on, and the sprites of the petals
    // and the smoke column, which the game's data has: a sprite missing from
    // the data would be looked for on disk at every cast.
    const OnePictureLayer shadow = WriteOnePictureLayer(20, 8, 0);
    // Built from iterator ranges, so zero bytes inside the binary data are kept.
    dir.Write("data/sprite/shadow.act", std::string(shadow.act.begin(), shadow.act.end()));
    dir.Write("data/sprite/shadow.spr", std::string(shadow.spr.begin(), shadow.spr.end()));
    const OnePictureLayer drift = WriteOnePictureLayer(16, 16, 0, 0xF0C0D0);
    for (const char* stem : kDriftSprites) {
        dir.Write(std::string("data/sprite/") + stem + ".act", std::string(drift.act.begin(), drift.act.end()));
        dir.Write(std::string("data/sprite/") + stem + ".spr", std::string(drift.spr.begin(), drift.spr.end()));
    }
    // Has to come before the archive is added, whose name is relative to the working directory.
    cwd = std::make_unique<ScopedWorkingDir>(dir.Path());
    ready = MakeFreshResourceManager() && CFileMgr::Instance().AddPak("data.vrf") && CTexMgr::CreateInstance();
    CModeMgr::CreateInstance();
    CEffectMgr::CreateInstance();
    CEffectMemoryMgr::CreateInstance();
}

BusySceneData::~BusySceneData() {
    CEffectMgr::DestroyInstance();
    CEffectMemoryMgr::DestroyInstance();
    // Replaces the pointer to a BusyWorld's mode that MakeCurrent may have left; the manager is
    // null if the constructor returned early.
    if (InstanceCModeMgr()) InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
    CModeMgr::DestroyInstance();
    // The resources first: they give their textures back to the manager.
    CResMgr::DestroyInstance();
    CTexMgr::DestroyInstance();
    CFileMgr::Instance().RemoveAllPaks();
    platform::ClearPathCache();
}

}  // namespace busyscene
