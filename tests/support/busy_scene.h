#pragma once
// A busy scene of the game's own effects: actors standing in a grid before
// the camera, each wearing three effects (skill rows of the classic effect
// object and effect classes of the manager, mixed), and a few map effects,
// on the sample world's data. An effect that ended is cast again, as a crowd
// keeps casting: each actor is looked at once every kRecastFrames frames.
// The busy-scene benchmark times its frames; the draw-list test hashes them.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "gamemode/gamemode.h"
#include "platform/messagebox.h"
#include "support/temp_dir.h"

namespace busyscene {

constexpr int kBusyActors = 300;
constexpr uint32_t kFirstBusyActor = 700000;
constexpr int kRecastFrames = 30;
// Frames after which the scene is the same again: four rounds of recasting.
constexpr int kSceneCycleFrames = 4 * kRecastFrames;

// Classic rows: the sample world's Strike (its lightning and red cut), the
// heaviest rows of the tables, a readied portal and a venom mark.
constexpr std::array<int32_t, 10> kClassicRows = {29, 122, 229, 515, 882, 343, 349, 411, 316, 788};
// Effect classes of the manager: auras, coins, light spheres, healing light,
// orbs, rotating items and lines, scatters.
constexpr std::array<int32_t, 10> kManagerEffects = {978, 200, 1135, 1197, 253, 1013, 984, 986, 228, 1002};

// An actor that only stands.
class StandingActor : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

// Joins a world and its game mode, gives the world the player and the mode a
// view of it with the camera at rest.
void LinkWorldWithPlayerAndView(CWorld& world, CGameMode& mode);

// A world with the player, standing actors in a grid (20 a row, 5 apart)
// before the camera, and the game mode that views it. Needs BusySceneData.
struct BusyWorld {
    CWorld world;
    CGameMode mode;
    std::vector<CGameActor*> actors;

    explicit BusyWorld(int actorCount = kBusyActors);
    ~BusyWorld();
    BusyWorld(const BusyWorld&) = delete;
    BusyWorld& operator=(const BusyWorld&) = delete;

    // Makes this world's mode the current one: classic effects join the
    // current mode's world.
    void MakeCurrent();
    // Casts again what has ended on frame's share of the actors.
    void Recast(int64_t frame);
    // Casts every actor's effects that are not running, as a whole cycle of
    // recasting would.
    void CastAll();
    // The map effects (no owner) of the sample field: smoke columns, magic
    // floors, a glow and cherry petals.
    static void PlaceMapEffects();
    // The game mode's frame up to the drawing: the manager's effects and the
    // world's objects stepped (all the frame's random draws).
    void Step();
    // The drawing pass of the frame: the view built and walked, queueing
    // what is seen on g_renderer (no random draws).
    void View();
};

// The sample world's data (its archive and loose files) read through the
// resource and texture managers with the actors' ground shadow and the
// sprites the map effects draw beside it, and the singletons a frame asks
// for (mode, effect and effect-memory managers), gone with it.
struct BusySceneData {
    TempDir dir;
    bool ready = false;
    std::unique_ptr<ScopedWorkingDir> cwd;
    platform::RecordingMessageBoxes boxes;

    BusySceneData();
    ~BusySceneData();
    BusySceneData(const BusySceneData&) = delete;
    BusySceneData& operator=(const BusySceneData&) = delete;
};

}  // namespace busyscene
