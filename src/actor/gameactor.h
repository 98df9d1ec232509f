#pragma once
// A living actor of the map (players, monsters, NPCs, companions, ground
// skills). The world indexes every actor but the local player in its actor
// list. Each concrete actor class supplies its own per-frame operation.
#include <cstdint>

#include "actor/renderobject.h"

class CGameActor : public CAbleToMakeEffect {
public:
    // Object kinds of the appearance data that picking tells apart.
    enum : uint8_t { OBJECT_KIND_PET = 7 };

    CGameActor();

    int32_t GetAID() const { return m_serverId; }
    void SetAID(int32_t id) { m_serverId = id; }

    bool OnProcess() override = 0;
    // Slot 5: the pick record of the drawn layers, then the screen anchor.
    void UpdatePickRect(const PickBox& box, float screenX, float screenY) override;
    // Slot 7: pets ignore actions their action file does not have.
    void UpdateMotionSpeed(int32_t action, int32_t unused, int32_t playMode) override;
    // Slot 35: the walking frame follows the distance walked.
    virtual void UpdateWalkFrame();
    // Slot 36: the frame of the current action that carries the "atk" event.
    virtual int32_t FindAttackFrame();

    // Scripted poses (the override block of the render object).
    void SetActionSequence(int32_t action0, int32_t motion0, int32_t action1, int32_t motion1, int32_t action2,
                           int32_t motion2, int32_t action3, int32_t motion3, int32_t action4, int32_t motion4,
                           int32_t running, uint32_t durationMs, int32_t loop);
    void SetActionOverride(int32_t action, int32_t startMotion, int32_t lastMotion, int32_t finalAction,
                           int32_t finalMotion, int32_t running, uint32_t durationMs, int32_t loop);
    void SetFramesPerStep(int32_t count) { m_override.framesPerStep = static_cast<uint8_t>(count); }
    void SetOverrideEndTime(uint32_t ms);

    // The job sprites are drawn for.
    int32_t GetDisplayJob() const { return m_job; }
    void SetPickGroup(int32_t group) { m_pickGroup = group; }
    int32_t GetGuildId() const { return m_guildId; }

    // Drawing helpers shared with the composing renderers of the subclasses.
    void ApplyPulseScale(float& scale) const;
    void ApplyScalePulses(float& scale) const;
    void SpinOffset(int32_t mode, float x, float y, float& outX, float& outY) const;
    uint16_t GetFloatOffset();

    uint8_t m_objectType = 0;  // 0 player characters
    int32_t m_gid = 0;         // character id of a player character
    int32_t m_job = 0;
    int32_t m_guildId = 0;
    int32_t m_pickGroup = 0;
    uint8_t m_pickDisabled = 0;  // 1: no pick record
    uint8_t m_slideFlag = 0;     // walking keeps the facing and the walking frame
    float m_distanceWalked = 0.0f;
    float m_attackFrame = -1.0f;
};

// A player character. Until the character's own per-frame operation exists it
// simply stays in the world.
class CPc : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

// The local player.
class CPlayer : public CPc {};
