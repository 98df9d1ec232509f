#pragma once
// The game mode: a map with its world, camera and game windows. For now it
// loads the map's world, lets its objects and the camera work every frame and
// draws the scene with the windows over it, until the program quits or
// switches mode; it keeps what the world asks of it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/mode.h"

class CActorNameCard;
class CActorNameCardHolder;
class CGameActor;
class CGameObject;
class CMousePointer;
class CMsgEffect;
struct C3dVector;
class CView;
class CWorld;

// One icon of the status icon list: its id and four values.
struct GameStatusIcon {
    int32_t id = 0;
    int32_t values[4] = {};
};

class CGameMode : public CMode {
public:
    CGameMode();
    ~CGameMode() override;

    // Message 9 answers a pointer to the current world file name (std::string).
    enum : int32_t { MSG_GET_WORLD_NAME = 9 };
    // Message 11 whispers the last chat text to the named player (value 1:
    // the name); message 30 raises a stat (kind, amount).
    enum : int32_t { MSG_WHISPER = 11, MSG_RAISE_STAT = 30 };
    // Messages 12 and 13: an actor's cell (actor id, cell x, cell y) is
    // stored in the position table, or the actor leaves it.
    enum : int32_t { MSG_PLACE_ACTOR = 12, MSG_REMOVE_ACTOR = 13 };
    // Message 33: an emotion id of 93 or above, the game mode's own.
    enum : int32_t { MSG_OWN_EMOTION = 33 };

    int Run() override { return RunLoop(); }
    void OnInit(const char* worldName) override;
    void OnExit() override;
    void OnUpdate() override;
    intptr_t SendMsg(int32_t message, intptr_t value1 = 0, intptr_t value2 = 0, intptr_t value3 = 0,
                     intptr_t value4 = 0) override;
    const std::string& GetWorldName() const { return m_worldName; }
    void SetWorldName(const std::string& name) { m_worldName = name; }

    // The centre of an attribute cell of the current world's attribute map in
    // world x and z (0, 0 without one).
    void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) const;
    // The attribute cell under world x and z (0, 0 without an attribute map).
    void WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const;
    // The attribute cell under world x and z and the place inside it in
    // sixteenths (0..15, 8 the centre); all 0 without an attribute map.
    void WorldToSubCell(float x, float z, int32_t& cellX, int32_t& cellY, int32_t& subX, int32_t& subY) const;
    // The attribute cell of the player's position (0, 0 without a player).
    void GetPlayerCell(int32_t& cellX, int32_t& cellY) const;
    // The camera's rotation around the vertical axis in degrees (0 without a view).
    float GetCameraRotation() const;

    // The projectiles of monsters that attack from afar: an arrow from a
    // point at an actor, and the plant attack played at its target. They
    // wait here for the projectile objects that fly them.
    struct RangedShot {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        int32_t targetId = 0;
        float speed = 0.0f;  // arrows
        int32_t job = 0;     // the plant attack's source job
        float delay = 0.0f;  // the plant attack's delay
    };
    void ShootArrow(const C3dVector& from, int32_t targetId, float speed);
    void ShootMandraAttack(int32_t targetId, int32_t job, float delay);
    const std::vector<RangedShot>& GetArrowShots() const { return m_arrowShots; }
    const std::vector<RangedShot>& GetPlantAttacks() const { return m_plantAttacks; }

    // The actor of an NPC class: one drawn like a player character for a
    // player job, otherwise a sprite NPC. The caller adds it to the world.
    std::unique_ptr<CGameActor> NewNpcActor(int32_t classId);

    // The cells of the actors as the actors report them (messages 12 and 13).
    bool GetActorCell(int32_t actorId, int32_t& cellX, int32_t& cellY) const;

    // Makes the one walking-destination marker, keeps it and puts it into
    // the world's object list.
    void CreateMousePointer();

    // The name the name cards keep for an actor id (empty when none).
    void GetActorName(int32_t actorId, std::string& name);
    void SetActorName(int32_t actorId, const std::string& name);
    // The name card of an id (the shared empty card until the server's reply
    // arrives; the id is then asked for at a later frame).
    const CActorNameCard& GetActorNameCard(int32_t actorId);
    CActorNameCardHolder& GetNameCards() { return *m_nameCards; }

    // The display objects over actors, each added to the world (null
    // without a world).
    virtual CMsgEffect* MakeMsgEffect(int32_t kind, const C3dVector& pos, int32_t ownerId, int32_t displayFlag);
    virtual CMsgEffect* MakeEmotionEffect(int32_t emotion, const C3dVector& pos, int32_t ownerId);
    virtual CMsgEffect* MakeMissEffect(const C3dVector& pos, uint32_t colour, int32_t ownerId);
    // Puts an object into the world's object list (the world owns it); null
    // without a world.
    CGameObject* AddToWorld(std::unique_ptr<CGameObject> object);

    // The per-map reset of a map entry: the path finder and the navigation
    // take the world's attribute map and ground.
    void LoadMap();

    CWorld* m_world = nullptr;  // the current world (OnInit makes its own)
    std::unique_ptr<CView> m_view;  // the camera, made with the world
    // The map's bounds from its world file.
    int32_t m_mapBounds[4] = {0, 0, 0, 0};
    // Set while the player has a homunculus: the world keeps its target ids.
    int32_t m_homunculusFlag = 0;
    // The cell under the mouse, marked on the ground in its colour unless
    // hidden, and the cell the homunculus walks to (none while 0, 0).
    int32_t m_mouseCellX = 0;
    int32_t m_mouseCellY = 0;
    uint32_t m_mouseCellColor = 0;
    int32_t m_hideMouseCell = 1;
    int32_t m_homunculusDestX = 0;
    int32_t m_homunculusDestY = 0;
    // Picking: whether SHIFT was held at the last mouse update, and the switch
    // that swaps the pick priorities of the two key states.
    int32_t m_shiftHeld = 0;
    int32_t m_pickToggle = 0;
    // The marker of the walking destination (owned by the world's list).
    CMousePointer* m_mousePointer = nullptr;
    // Set while the player's action requests are held back.
    int32_t m_requestHold = 0;
    // Whisper results still to come without an echo line (a greeting to all
    // friends raises it per whisper).
    uint8_t m_silentWhisperCount = 0;
    // The status icons shown beside the basic information window (icon 695
    // marks equipped ammunition).
    std::vector<GameStatusIcon> m_statusIcons;
    // Set from the start until a map has been loaded.
    int32_t m_startupFlag = 1;
    // Whether the hit-point gauges over actors are shown.
    int32_t m_showHpGauges = 1;
    // The "/aura" switch: 1 shows the first effect of the level aura too.
    int32_t m_fullAura = 1;
    // Ids that wait for their name display.
    std::vector<int32_t> m_nameDisplayWaitIds;

private:
    // How often the sprite cache lets its idle pages go, in milliseconds.
    static constexpr uint32_t kSpriteSweepInterval = 15000;

    void SweepSpriteCache();
    // The logic step of the world and the camera; several after a slow frame.
    void ProcessWorld();
    void DrawFrame();

    std::string m_worldName;
    std::unique_ptr<CWorld> m_ownWorld;
    std::unique_ptr<CActorNameCardHolder> m_nameCards;
    std::map<int32_t, std::pair<int32_t, int32_t>> m_actorCells;
    std::vector<RangedShot> m_arrowShots;
    std::vector<RangedShot> m_plantAttacks;
    uint32_t m_spriteSweepTime = 0;
};
