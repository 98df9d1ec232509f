#include "effect/warningplaneeffect.h"

#include "gamemode/statuslists.h"

void CWarningPlaneEffect::AddPlane(float x, float y, float z) { m_planes.push_back({x, y, z}); }

bool CWarningPlaneEffect::IsAlive() {
    // A wrapping difference: the end may lie on the far side of a clock wrap.
    if (m_endTime != 0 && static_cast<int32_t>(GameClockNow() - m_endTime) > 0) return false;
    return IsOwnerPresent();
}
