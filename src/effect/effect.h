#pragma once
// An effect made by the effect manager for a registered effect id. It belongs
// to the manager, filed under its owner's server id (0: the map's own).
#include <cstdint>
#include <string>

#include "actor/renderobject.h"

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
    bool m_unique = false;       // a second request for the owner gets this one back
    bool m_forceRender = false;  // drawn even while effects are switched off
};
