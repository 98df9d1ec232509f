#include "effect/effectmgr.h"

#include "actor/renderobject.h"

CEffectMgr* g_effectMgr = nullptr;

CEffectMgr::CEffectMgr() = default;
CEffectMgr::~CEffectMgr() = default;

void CEffectMgr::RegisterAllocator(int32_t effectId, Allocator allocator) {
    m_allocators[effectId] = std::move(allocator);
}

bool CEffectMgr::IsRegistered(int32_t effectId) const { return m_allocators.count(effectId) != 0; }

CRenderObject* CEffectMgr::CreateEffect(uint64_t, int32_t effectId, float x, float y, float z, int32_t, int32_t,
                                        int32_t) {
    const auto it = m_allocators.find(effectId);
    if (it == m_allocators.end() || !it->second) return nullptr;
    std::unique_ptr<CRenderObject> effect = it->second();
    if (!effect) return nullptr;
    effect->m_pos = {x, y, z};
    m_effects.push_back(std::move(effect));
    return m_effects.back().get();
}

void CEffectMgr::Clear() { m_effects.clear(); }

void CEffectMgr::LoadMapEffects(int32_t) { ++m_mapEffectLoads; }

void CEffectMgr::FlushDeleted() {
    // No effect is queued for deletion yet.
}

bool CEffectMgr::CreateInstance() {
    if (g_effectMgr) return false;
    g_effectMgr = new CEffectMgr;
    return true;
}

void CEffectMgr::DestroyInstance() {
    CEffectMgr* mgr = g_effectMgr;
    g_effectMgr = nullptr;
    delete mgr;
}
