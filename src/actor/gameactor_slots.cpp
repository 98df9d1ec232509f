// The default bodies of the actor's look operations that do something.
#include <algorithm>

#include "actor/gameactor.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"

namespace {
// Attack motion times at or above this play at the normal speed.
constexpr int32_t kNormalAttackMotionMs = 432;
}  // namespace

void CGameActor::SetAttackMotionSpeed(int32_t attackMotionTime) {
    const float factor = static_cast<float>(std::min(attackMotionTime, kNormalAttackMotionMs)) /
                         static_cast<float>(kNormalAttackMotionMs);
    m_speedMultiplier = factor;
    m_attackSpeedFactor = factor;
}

int32_t CGameActor::GetNpcLocationRadius() {
    const CClientData* data = InstanceCClientData();
    CLuaBridge* bridge = data ? data->GetLuaBridge() : nullptr;
    if (!bridge || !bridge->IsOpen()) return 0;
    int32_t radius = 0;
    if (!bridge->Call("GetNpcLocationRadius", "d>d", GetDisplayJob(), &radius)) return 0;
    return radius;
}
