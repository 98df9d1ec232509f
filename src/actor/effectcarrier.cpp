// The effect carrier: classic effects launched on an object, the messages
// that show and remove them, and letting them go when the object goes.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/renderobject.h"
#include "base/crashinfo.h"
#include "base/drawworker.h"
#include "effect/effectmgr.h"
#include "effect/forcerender.h"
#include "effect/teveffect.h"

namespace {

std::unique_ptr<CTevEffect> MakeTevEffect(int32_t effectId) {
    if (effectId == CAbleToMakeEffect::kRollingCutterEffect) return std::make_unique<CRollingCutterTevEffect>();
    return std::make_unique<CTevEffect>();
}

// The server id of a sender that is a render object; 0 otherwise.
int32_t SenderServerId(CGameObject* sender) {
    const auto* object = dynamic_cast<const CRenderObject*>(sender);
    return object ? object->m_serverId : 0;
}

}  // namespace

CAbleToMakeEffect::~CAbleToMakeEffect() {
    // Most objects carry no effect when they go (a removal of hundreds of
    // actors passes here for each).
    if (!m_attachedEffects.empty()) DetachEffects();
}

CTevEffect* CAbleToMakeEffect::LaunchEffect(int32_t effectId, const C3dVector& offset, float angle) {
    // A launch adds to the world's list, which a drawing worker's pass walks:
    // a worker launches nothing, and its pass is drawn again on the main
    // thread.
    if (draw_worker::Refuse()) return nullptr;
    if (effectId == kMarkedEffect)
        m_markedEffectLaunched = 1;
    else if (effectId < 0 || effectId > kMaxEffectId)
        return nullptr;
    RecordEffectLaunch(static_cast<uint32_t>(effectId));
    // The permit is asked before anything is made, so a refused launch
    // leaves nothing behind.
    if (effectId == kPermitEffect && m_effect166Permit == 0) return nullptr;
    CWorld* world = CurrentWorld();
    if (!world) return nullptr;
    std::unique_ptr<CTevEffect> effect = MakeTevEffect(effectId);
    effect->m_forceRender = IsForceRenderEffect(effectId);
    const int32_t degrees = std::isfinite(angle) ? static_cast<int32_t>(std::fmod(angle, 360.0f)) : 0;
    const float c = CosDeg(degrees);
    const float s = SinDeg(degrees);
    const C3dVector turned{offset.x * c - offset.z * s, offset.y, offset.x * s + offset.z * c};
    effect->Init(this, effectId, turned);
    auto* raw = static_cast<CTevEffect*>(world->AddGameObject(std::move(effect)));
    m_attachedEffects.push_back(raw);
    return raw;
}

CTevEffect* CAbleToMakeEffect::FindEffect(int32_t effectId) const {
    for (CTevEffect* effect : m_attachedEffects)
        if (effect && effect->GetEffectId() == effectId) return effect;
    return nullptr;
}

bool CAbleToMakeEffect::IsAttached(const CGameObject* effect) const {
    return effect && std::find(m_attachedEffects.begin(), m_attachedEffects.end(), effect) != m_attachedEffects.end();
}

void CAbleToMakeEffect::DetachEffects() {
    // The list is taken first: an effect answering the message must not find
    // itself in a list that is being walked.
    std::vector<CTevEffect*> effects;
    effects.swap(m_attachedEffects);
    for (CTevEffect* effect : effects)
        if (effect) effect->SendMsg(this, TEV_MSG_RELEASE);
    m_primaryEffect = nullptr;
    m_secondaryEffect = nullptr;
}

void CAbleToMakeEffect::EraseNulls() {
    std::erase(m_attachedEffects, nullptr);
}

void CAbleToMakeEffect::ReleaseAt(size_t index) {
    CTevEffect* effect = m_attachedEffects[index];
    m_attachedEffects.erase(m_attachedEffects.begin() + static_cast<std::ptrdiff_t>(index));
    if (m_primaryEffect == effect) m_primaryEffect = nullptr;
    if (m_secondaryEffect == effect) m_secondaryEffect = nullptr;
    effect->SendMsg(this, TEV_MSG_RELEASE);
}

void CAbleToMakeEffect::ReleaseSlot(CTevEffect*& slot) {
    if (!slot) return;
    CTevEffect* effect = slot;
    slot = nullptr;
    const auto it = std::find(m_attachedEffects.begin(), m_attachedEffects.end(), effect);
    if (it != m_attachedEffects.end()) ReleaseAt(static_cast<size_t>(it - m_attachedEffects.begin()));
}

void CAbleToMakeEffect::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t, int64_t) {
    CEffectMgr* manager = InstanceCEffectMgr();
    switch (message) {
    case EFFECT_MSG_DETACHED: {
        const auto it = std::find(m_attachedEffects.begin(), m_attachedEffects.end(), sender);
        if (!sender || it == m_attachedEffects.end()) return;
        m_attachedEffects.erase(it);
        if (m_primaryEffect == sender)
            m_primaryEffect = nullptr;
        else if (m_secondaryEffect == sender)
            m_secondaryEffect = nullptr;
        return;
    }
    case EFFECT_MSG_RELEASE_ALL:
        // The two slots are emptied with the list: a slot left holding a
        // released effect would later be sent message 80 after the world has
        // deleted that effect.
        DetachEffects();
        return;
    case EFFECT_MSG_RELEASE_PRIMARY:
        ReleaseSlot(m_primaryEffect);
        return;
    case EFFECT_MSG_RELEASE_SECONDARY:
        ReleaseSlot(m_secondaryEffect);
        return;
    case EFFECT_MSG_SET_PRIMARY: {
        const int32_t id = static_cast<int32_t>(arg1);
        if (!m_primaryEffect) {
            m_primaryEffect = LaunchEffect(id, C3dVector{}, 0.0f);
            if (!m_primaryEffect) return;
        }
        if (arg1 > 0) {
            SendMsg(nullptr, EFFECT_MSG_REMOVE, arg1);
            m_primaryEffect = LaunchEffect(id, C3dVector{}, 0.0f);
        }
        if (m_primaryEffect) m_primaryEffect->SendMsg(nullptr, TEV_MSG_VALUE, arg2);
        return;
    }
    case EFFECT_MSG_SET_SECONDARY:
        if (!m_secondaryEffect) m_secondaryEffect = LaunchEffect(static_cast<int32_t>(arg1), C3dVector{}, 0.0f);
        if (m_secondaryEffect) m_secondaryEffect->SendMsg(this, TEV_MSG_VALUE, arg2);
        return;
    case EFFECT_MSG_REMOVE:
        if (manager && sender && arg1 >= INT32_MIN && arg1 <= INT32_MAX &&
            manager->IsRegistered(static_cast<int32_t>(arg1))) {
            manager->DeleteEffectById(SenderServerId(sender), static_cast<int32_t>(arg1));
            return;
        }
        EraseNulls();
        for (size_t i = 0; i < m_attachedEffects.size(); ++i) {
            if (m_attachedEffects[i]->GetEffectId() == arg1) {
                ReleaseAt(i);
                return;
            }
        }
        return;
    case EFFECT_MSG_QUERY: {
        auto* record = reinterpret_cast<int32_t*>(arg1);
        if (!record) return;
        if (manager && sender && manager->IsRegistered(*record)) {
            if (manager->HasEffect(SenderServerId(sender), *record)) *record = -1;
            return;
        }
        EraseNulls();
        if (HasEffect(*record)) *record = -1;
        return;
    }
    case EFFECT_MSG_FORWARD: {
        EraseNulls();
        // A copy: a forwarded message may make an effect end and detach.
        const std::vector<CTevEffect*> effects = m_attachedEffects;
        for (CTevEffect* effect : effects)
            if (IsAttached(effect) && effect->GetEffectId() == arg1) effect->SendMsg(this, TEV_MSG_FORWARD, arg1, arg2);
        return;
    }
    default:
        return;
    }
}
