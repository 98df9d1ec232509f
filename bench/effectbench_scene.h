#pragma once
// What the effect benchmarks stand on: the game mode with its camera and a
// world holding the player, with both effect managers made as start-up
// makes them, and actors that only stand.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "effect/effectmemorymgr.h"
#include "effect/effectmgr.h"
#include "effect/effectprim.h"
#include "gamemode/gamemode.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "resource/resmgr.h"
#include "support/busy_scene.h"
#include "support/fresh_resources.h"
#include "support/image_writer.h"
#include "support/temp_dir.h"

namespace effectbench {

// The reference of the effect-frame benchmarks: the least each live image
// record needs in a frame (a move along its angles and a fade).
inline void StepImageRecords(std::vector<PrimImage>& records) {
    for (PrimImage& image : records) {
        ++image.counter;
        image.points[0].x += 0.1f * SinDeg(static_cast<int32_t>(image.values[0]));
        image.points[0].z += 0.1f * SinDeg(static_cast<int32_t>(image.values[2]));
        image.alpha = static_cast<int16_t>(image.alpha < 250 ? image.alpha + 5 : 0);
    }
}

// An actor that only stands, and the world joined to its mode with the
// player and a view.
using busyscene::LinkWorldWithPlayerAndView;
using busyscene::StandingActor;

struct EffectBenchScene {
    CWorld world;
    CGameMode mode;

    EffectBenchScene() {
        CModeMgr::CreateInstance();
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
        CEffectMgr::CreateInstance();
        CEffectMemoryMgr::CreateInstance();
        LinkWorldWithPlayerAndView(world, mode);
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

// The texture manager over a resource manager that reads the loose files of
// a temporary data folder; made before a scene and gone after it.
struct EffectBenchTextures {
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
    bool ready = false;

    EffectBenchTextures() { ready = MakeFreshResourceManager() && CTexMgr::CreateInstance(); }
    ~EffectBenchTextures() {
        // The resources first: they give their textures back to the manager.
        CResMgr::DestroyInstance();
        CTexMgr::DestroyInstance();
        platform::ClearPathCache();
    }
    EffectBenchTextures(const EffectBenchTextures&) = delete;
    EffectBenchTextures& operator=(const EffectBenchTextures&) = delete;

    // A 4 x 4 picture (TGA or BMP by its ending) under the data folder's textures ("a\\b.bmp" in folders).
    void Write(std::string_view name) {
        std::string path = "data/texture/" + std::string(name);
        std::replace(path.begin(), path.end(), '\\', '/');
        const std::vector<uint32_t> pixels(16, 0xFF808080u);
        const std::vector<uint8_t> bytes =
            path.ends_with(".tga") ? WriteTga(4, 4, pixels, 32, false) : WriteBmp24(4, 4, pixels);
        dir.Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        platform::ClearPathCache();
    }
    // A running map's worth of other textures in the manager, so that a
    // search by name is not one of a nearly empty map.
    void LoadOthers(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string name = "map\\bench_wall" + std::to_string(i) + ".bmp";
            Write(name);
            g_texMgr->GetTexture(name.c_str(), false, false);
        }
    }
};

}  // namespace effectbench
