#include "effect/effectmgr.h"

#include "actor/gameactor.h"
#include "effect/effect.h"
#include "effect/forcerender.h"
#include "effect/tetraballeffect.h"

CEffectMgr* g_effectMgr = nullptr;

namespace {
// Effects that never show while their owner wears the effect they belong to.
constexpr int32_t kShieldEffect = 200;
bool IsShieldPart(int32_t effectId) { return effectId == 978 || effectId == 979; }
}  // namespace

CEffectMgr::CEffectMgr() = default;
CEffectMgr::~CEffectMgr() = default;

void CEffectMgr::RegisterAllocator(int32_t effectId, Allocator allocator) {
    m_allocators[effectId] = std::move(allocator);
}

bool CEffectMgr::IsRegistered(int32_t effectId) const { return m_allocators.count(effectId) != 0; }

CEffect* CEffectMgr::CreateEffect(int32_t ownerId, int32_t effectId, float x, float y, float z, int32_t targetId,
                                  int32_t param, bool reuse) {
    if (effectId < 0 || effectId > kMaxEffectId) return nullptr;
    if (IsShieldPart(effectId) && HasEffect(ownerId, kShieldEffect)) return nullptr;
    if (ownerId != kNoOwner) {
        CEffect* existing = FindEffect(ownerId, effectId);
        if (existing && (existing->m_unique || reuse)) return existing;
    }
    const auto it = m_allocators.find(effectId);
    if (it == m_allocators.end() || !it->second) return nullptr;
    std::unique_ptr<CEffect> effect = it->second();
    if (!effect) return nullptr;
    effect->SetOwner(ownerId);
    effect->SetTarget(targetId);
    effect->m_pos = {x, y, z};
    effect->m_effectId = effectId;
    if (param != -1) effect->m_param = param;
    effect->Init();
    effect->m_forceRender = IsForceRenderEffect(effectId);
    EffectList& list = m_ownerEffects[ownerId];
    list.push_back(std::move(effect));
    return list.back().get();
}

void CEffectMgr::CreateActorEffect(CGameActor* actor, bool show, int32_t suppress) {
    if (!actor || suppress != 0) return;
    actor->RemoveStateEffects();
    if (!show) return;
    CEffect* effect = CreateEffect(actor->GetAID(), kShieldEffect, actor->m_pos.x, actor->m_pos.y, actor->m_pos.z,
                                   0, -1, false);
    if (!effect) return;
    effect->SetTextureName("effect\\\xb9\xf8\xb0\xb3" "3.bmp");  // "effect\번개3.bmp"
    effect->SetColor(80, 80, 255);
}

CEffect* CEffectMgr::FindEffect(int32_t ownerId, int32_t effectId) const {
    const auto owner = m_ownerEffects.find(ownerId);
    if (owner == m_ownerEffects.end()) return nullptr;
    for (const auto& effect : owner->second)
        if (effect->m_effectId == effectId) return effect.get();
    return nullptr;
}

void CEffectMgr::DeleteEffect(CEffect* effect) {
    if (!effect) return;
    const auto owner = m_ownerEffects.find(effect->m_ownerId);
    if (owner == m_ownerEffects.end()) return;
    EffectList& list = owner->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != effect) continue;
        m_deleteQueue.push_back(std::move(*it));
        list.erase(it);
        return;
    }
}

void CEffectMgr::DeleteEffectById(int32_t ownerId, int32_t effectId) { DeleteEffect(FindEffect(ownerId, effectId)); }

void CEffectMgr::DeleteOwnerEffects(int32_t ownerId) {
    const auto owner = m_ownerEffects.find(ownerId);
    if (owner == m_ownerEffects.end()) return;
    for (auto& effect : owner->second) m_deleteQueue.push_back(std::move(effect));
    owner->second.clear();
}

void CEffectMgr::Clear() {
    for (auto& owner : m_ownerEffects) DeleteOwnerEffects(owner.first);
    m_ownerEffects.clear();
    FlushDeleted();
}

void CEffectMgr::UpdateAll() {
    for (auto& [ownerId, list] : m_ownerEffects) {
        for (auto it = list.begin(); it != list.end();) {
            if ((*it)->IsAlive()) {
                ++it;
                continue;
            }
            m_deleteQueue.push_back(std::move(*it));
            it = list.erase(it);
        }
        for (auto& effect : list) effect->Step(ownerId);
    }
}

void CEffectMgr::FlushDeleted() { m_deleteQueue.clear(); }

void CEffectMgr::LoadMapEffects(int32_t) { ++m_mapEffectLoads; }

size_t CEffectMgr::EffectCount() const {
    size_t count = 0;
    for (const auto& owner : m_ownerEffects) count += owner.second.size();
    return count;
}

size_t CEffectMgr::OwnerEffectCount(int32_t ownerId) const {
    const auto owner = m_ownerEffects.find(ownerId);
    return owner == m_ownerEffects.end() ? 0 : owner->second.size();
}

bool CEffectMgr::CreateInstance() {
    if (g_effectMgr) return false;
    g_effectMgr = new CEffectMgr;
    RegisterTetraBallEffects(*g_effectMgr);
    return true;
}

void CEffectMgr::DestroyInstance() {
    CEffectMgr* mgr = g_effectMgr;
    g_effectMgr = nullptr;
    delete mgr;
}
