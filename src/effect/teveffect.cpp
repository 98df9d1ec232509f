#include "effect/teveffect.h"

#include "effect/effectdurations.h"

#include <algorithm>
#include <array>

namespace {

constexpr int64_t kMsgDetached = 23;

}  // namespace

CTevEffect::~CTevEffect() {
    if (m_owner) m_owner->SendMsg(this, kMsgDetached);
}

void CTevEffect::Init(CAbleToMakeEffect* owner, int32_t effectId, const C3dVector& offset) {
    m_owner = owner;
    m_effectId = effectId;
    m_offset = offset;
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
    m_pos = {m_owner->m_pos.x + m_offset.x, m_owner->m_pos.y + m_offset.y, m_owner->m_pos.z + m_offset.z};
    ++m_frame;
    return m_frame < m_endFrame;
}

void CTevEffect::SendMsg(CGameObject*, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3, int64_t) {
    switch (message) {
    case MSG_TARGET:
        if (const auto* point = reinterpret_cast<const float*>(arg1)) m_target = {point[0], point[1], point[2]};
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
    case MSG_RECT:
        if (const auto* values = reinterpret_cast<const int32_t*>(arg1))
            for (int i = 0; i < 4; ++i) m_msgRect[i] = static_cast<uint32_t>(values[i]);
        break;
    case MSG_VALUE:
        m_value = static_cast<int32_t>(arg1);
        break;
    case MSG_PARAMS:
        m_msgParams[0] = static_cast<int32_t>(arg1);
        m_msgParams[1] = static_cast<int32_t>(arg2);
        m_msgParams[2] = static_cast<int32_t>(arg3);
        break;
    case MSG_FORWARD:
        m_forwardValue = static_cast<int32_t>(arg2);
        break;
    default:
        break;
    }
}
