#include "effect/teveffect.h"

#include "effect/effectdurations.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int64_t kMsgDetached = 23;

}  // namespace

CTevEffect::~CTevEffect() {
    if (m_owner) m_owner->SendMsg(this, kMsgDetached);
    if (m_strRes) m_strRes->Release();
}

void CTevEffect::Init(CAbleToMakeEffect* owner, int32_t effectId, const C3dVector& offset) {
    m_owner = owner;
    m_effectId = effectId;
    m_targetPos = offset;
    m_frame = 0;
    // An effect shows only what its own set-up gives it to draw, never the
    // picture every world object starts with: that one would stand on its
    // owner as a second figure.
    SetSprName(nullptr);
    SetActName(nullptr);
    SetDuration(GetEffectDuration(effectId));
    if (owner) m_pos = {owner->m_pos.x + offset.x, owner->m_pos.y + offset.y, owner->m_pos.z + offset.z};
}

bool CTevEffect::OnProcess() {
    if (!m_owner) return false;
    m_pos = m_owner->m_pos;
    ++m_frame;
    return m_frame < m_duration;
}

void CTevEffect::SendMsg(CGameObject*, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3, int64_t) {
    switch (message) {
    case MSG_TARGET:
        if (const auto* point = reinterpret_cast<const float*>(arg1)) m_targetPos = {point[0], point[1], point[2]};
        if (const auto* point = reinterpret_cast<const float*>(arg2)) m_targetPos2 = {point[0], point[1], point[2]};
        break;
    case MSG_OWNER_GONE:
        m_owner = nullptr;
        break;
    case MSG_LEVEL:
        if (arg1 == kRepeatUntilRemoved || arg1 == kFixedValues) {
            m_fixedValueMode = static_cast<int32_t>(arg1);
            m_fixedValueId = static_cast<int32_t>(arg2);
            break;
        }
        m_level = static_cast<int32_t>(std::min<int64_t>(arg1, kMaxLevel));
        break;
    case MSG_PARAMS:
        // A 16-byte record of four floats.
        if (const auto* record = reinterpret_cast<const uint8_t*>(arg1)) std::memcpy(m_params, record, sizeof m_params);
        break;
    case MSG_DURATION:
        SetDuration(static_cast<int32_t>(arg1));
        break;
    case MSG_PRIM_COLOR:
        m_primColor[0] = static_cast<int32_t>(arg1);
        m_primColor[1] = static_cast<int32_t>(arg2);
        m_primColor[2] = static_cast<int32_t>(arg3);
        break;
    case MSG_FORWARD:
        m_forwardValue = static_cast<int32_t>(arg2);
        break;
    default:
        break;
    }
}
