#pragma once
// An effect made by the effect manager for a registered effect id. It belongs
// to the manager, filed under its owner's server id (0: the map's own).
#include <cstdint>
#include <string>

#include "actor/renderobject.h"

// The player stands this far (world units) or farther: the effect pauses.
inline constexpr float kEffectFarDistance = 130.0f;

// The object an effect's owner id names: the player, another actor or a
// ground skill of the current world; null when none.
CRenderObject* GetEffectOwnerActor(int32_t ownerId);

class CEffect : public CRenderObject {
public:
    // An effect of the manager stays until the manager retires it.
    bool OnProcess() override { return true; }
    // Set-up once the manager has given owner, target, position and id.
    virtual void Init() {}
    // A new parameter makes the effect set itself up anew.
    void SetParam(int32_t value);
    // What the effect classes take over; the base does nothing.
    virtual void SetColor(int32_t red, int32_t green, int32_t blue) {}
    virtual void SetTextureName(std::string name) {}
    // One logic tick, with the key of the owner list that holds the effect:
    // the effect follows its owner, a far effect stands still, the rest
    // updates and counts the frame.
    void Step(int32_t ownerId);
    // What one tick of the effect class does; the base does nothing.
    virtual void Update() {}
    // Sets and answers whether the player is too far away to play the effect.
    virtual bool CheckDistance();
    // False retires the effect on the next tick; the base lives while its
    // owner is in the world (map effects, owner 0, always).
    virtual bool IsAlive() { return IsOwnerPresent(); }
    bool IsOwnerPresent() const;
    bool IsLifeOver() const { return m_frameCount >= m_life; }
    // Skips ahead by this fraction of the effect's frames.
    virtual void AdvanceFraction(float fraction) {}
    // The effect starts after this many milliseconds.
    virtual void SetStartDelay(int32_t milliseconds) {}

    void SetOwner(int32_t ownerId) { m_ownerId = ownerId; }
    void SetTarget(int32_t targetId) { m_targetId = targetId; }

    int32_t m_effectId = 0;
    int32_t m_ownerId = 0;
    int32_t m_targetId = 0;
    int32_t m_param = 0;
    // A value the game mode hands over right after creating the effect on an
    // actor (its level).
    int32_t m_launchValue = 1;
    int32_t m_frameCount = 0;  // ticks stepped so far
    int32_t m_life = 60;       // life in ticks, for classes that end in time
    bool m_isFar = false;      // the player is out of the effect's range
    bool m_unique = false;       // a second request for the owner gets this one back
    bool m_forceRender = false;  // drawn even while effects are switched off
};
