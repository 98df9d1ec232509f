#pragma once
// Effect 1114: warning squares laid on the ground cells that a skill is
// about to hit, for the time the server gives. Until its creator sets the
// end time the effect stays hidden and never ends by time. The planes are
// kept as their world points; how a plane pulses and is drawn comes with
// the particle effects.
#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CWarningPlaneEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1114;
    static constexpr const char* kTexture = "warning_plane.tga";

    // Adds a plane at a world point (a cell centre, at the ground height).
    void AddPlane(float x, float y, float z);
    // False once the end time (of the game clock: the replay's while one is
    // played back) has passed; otherwise while the owner is in the world.
    bool IsAlive() override;
    const std::vector<C3dVector>& GetPlanes() const { return m_planes; }

    // Milliseconds of the game clock; 0: not armed.
    uint32_t m_endTime = 0;

private:
    std::vector<C3dVector> m_planes;
};
