/*
 * Recycles effect particles through one free list per particle class, so that a particle given
 * back is reset and reused instead of allocated anew. The Alloc functions take a particle from the
 * global manager's pool and stamp it with that pool's index; FreeParticle reads the index to
 * return it to the same list. A particle in use belongs to its holder, a waiting one to the pool.
 * Without a manager, allocation gives null and freeing deletes.
 */
#include "effect/effectmemorymgr.h"

#include <new>

#include "effect/ez2strparticle.h"
#include "effect/multitexparticle.h"
#include "effect/particle.h"
#include "effect/spriteparticle.h"
#include "platform/messagebox.h"

CEffectMemoryMgr* g_effectMemoryMgr = nullptr;

// Takes the particle that has waited longest, since Free appends at the back. A new one is made
// only when none waits, and null is returned if that fails, with the in-use count unchanged.
template <class T>
CParticle* CEffectMemoryPool<T>::Alloc() {
    if (m_freeList.empty()) {
        CParticle* made = new (std::nothrow) T(0.0f, 0.0f, 0.0f, -1);
        if (made) ++m_inUse;
        return made;
    }
    std::unique_ptr<T> particle = std::move(m_freeList.front());
    m_freeList.pop_front();
    // A recycled particle still carries the state of its last use, so it is reset before it goes
    // out.
    particle->Reset();
    ++m_inUse;
    return particle.release();
}

template <class T>
void CEffectMemoryPool<T>::Free(CParticle* particle) {
    // Owns the particle during the class check, so the early return below deletes it; release then
    // gives up that ownership before the list takes the particle over.
    std::unique_ptr<CParticle> held(particle);
    // A particle of another class in this list would later be handed out as
    // the wrong type: it is deleted instead.
    T* own = dynamic_cast<T*>(particle);
    if (!own) return;
    held.release();
    if (m_inUse > 0) --m_inUse;
    // A waiting particle drops its resource references now rather than when
    // it is handed out again: shutdown empties the resource cache before the
    // pools go, and a reference held in a free list would then be released
    // on a resource that is already freed.
    own->ReleaseResources();
    m_freeList.emplace_back(own);
}

CEffectMemoryMgr::CEffectMemoryMgr() { m_ok = CreatePools(); }

CEffectMemoryMgr::~CEffectMemoryMgr() = default;

bool CEffectMemoryMgr::CreatePools() {
    for (int32_t index = 0; index < POOL_COUNT; ++index) {
        // Alloc and Free find a pool by its position in m_pools, so each pool has to land at its
        // own number. A vector that is already partly filled would shift them all.
        if (m_pools.size() != static_cast<size_t>(index)) {
            platform::MessageBoxA(nullptr, "Input sequence is incorrect.", "CEffectMemoryMgr error", platform::MB_OK);
            return false;
        }
        switch (index) {
        case POOL_PARTICLE: m_pools.push_back(std::make_unique<CEffectMemoryPool<CParticle>>()); break;
        case POOL_SPRITE: m_pools.push_back(std::make_unique<CEffectMemoryPool<CSpriteParticle>>()); break;
        case POOL_EZ2STR: m_pools.push_back(std::make_unique<CEffectMemoryPool<CEZ2STRParticle>>()); break;
        default: m_pools.push_back(std::make_unique<CEffectMemoryPool<CMultiTexParticle>>()); break;
        }
    }
    return true;
}

CParticle* CEffectMemoryMgr::Alloc(int32_t poolIndex) {
    if (poolIndex < 0 || static_cast<size_t>(poolIndex) >= m_pools.size()) return nullptr;
    return m_pools[static_cast<size_t>(poolIndex)]->Alloc();
}

void CEffectMemoryMgr::Free(int32_t poolIndex, CParticle* particle) {
    if (!particle) return;
    // With no pool to take it back, the particle is deleted here so that the caller's ownership
    // still ends.
    if (poolIndex < 0 || static_cast<size_t>(poolIndex) >= m_pools.size()) {
        delete particle;
        return;
    }
    m_pools[static_cast<size_t>(poolIndex)]->Free(particle);
}

size_t CEffectMemoryMgr::FreeCount(int32_t poolIndex) const {
    if (poolIndex < 0 || static_cast<size_t>(poolIndex) >= m_pools.size()) return 0;
    return m_pools[static_cast<size_t>(poolIndex)]->FreeCount();
}

size_t CEffectMemoryMgr::InUseCount(int32_t poolIndex) const {
    if (poolIndex < 0 || static_cast<size_t>(poolIndex) >= m_pools.size()) return 0;
    return m_pools[static_cast<size_t>(poolIndex)]->InUseCount();
}

bool CEffectMemoryMgr::CreateInstance() {
    if (g_effectMemoryMgr) return false;
    auto manager = std::unique_ptr<CEffectMemoryMgr>(new (std::nothrow) CEffectMemoryMgr);
    // The constructor reports failure through m_ok. The global is set only after this test, and a
    // manager that failed is destroyed on return.
    if (!manager || !manager->m_ok) return false;
    g_effectMemoryMgr = manager.release();
    return true;
}

void CEffectMemoryMgr::DestroyInstance() {
    CEffectMemoryMgr* manager = g_effectMemoryMgr;
    // Cleared before the delete, so a FreeParticle call during or after the teardown deletes its
    // particle directly instead of reaching into pools that are going away.
    g_effectMemoryMgr = nullptr;
    delete manager;
}

namespace {

template <class T>
T* AllocFromPool(int32_t poolIndex, float x, float y, float z, int32_t renderFlags) {
    CParticle* taken = g_effectMemoryMgr ? g_effectMemoryMgr->Alloc(poolIndex) : nullptr;
    if (!taken) return nullptr;
    // The cast is unchecked: it holds because each caller below pairs the class with the index of
    // the pool that CreatePools made for it.
    auto* particle = static_cast<T*>(taken);
    // FreeParticle depends on this index to find the pool again. It is written on each allocation,
    // for new and recycled particles alike.
    particle->m_poolIndex = poolIndex;
    particle->m_pos = {x, y, z};
    particle->m_renderFlags = renderFlags;
    return particle;
}

}  // namespace

CParticle* AllocParticle(float x, float y, float z, int32_t renderFlags) {
    return AllocFromPool<CParticle>(CEffectMemoryMgr::POOL_PARTICLE, x, y, z, renderFlags);
}

CSpriteParticle* AllocSpriteParticle(float x, float y, float z, int32_t renderFlags) {
    return AllocFromPool<CSpriteParticle>(CEffectMemoryMgr::POOL_SPRITE, x, y, z, renderFlags);
}

CEZ2STRParticle* AllocEZ2STRParticle(float x, float y, float z, int32_t renderFlags) {
    return AllocFromPool<CEZ2STRParticle>(CEffectMemoryMgr::POOL_EZ2STR, x, y, z, renderFlags);
}

CMultiTexParticle* AllocMultiTexParticle(float x, float y, float z, int32_t renderFlags) {
    return AllocFromPool<CMultiTexParticle>(CEffectMemoryMgr::POOL_MULTITEX, x, y, z, renderFlags);
}

void FreeParticle(CParticle* particle) {
    if (!particle) return;
    // Particles can outlive the manager, and their holders still give them back through this
    // function.
    if (!g_effectMemoryMgr) {
        particle->ReleaseResources();
        delete particle;
        return;
    }
    g_effectMemoryMgr->Free(particle->m_poolIndex, particle);
}
