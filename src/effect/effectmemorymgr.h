#pragma once
// The four recycling pools every effect takes its particles from. A particle
// given back waits in its pool's free list and is reset and handed out again
// to the next effect that asks for its kind; particles are deleted only with
// their pool. Start-up makes the one manager, shutdown destroys it.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class CParticle;
class CSpriteParticle;
class CEZ2STRParticle;
class CMultiTexParticle;

class IEffectMemoryPool {
public:
    virtual ~IEffectMemoryPool() = default;
    // A reset particle (recycled or new), or null when memory cannot be had.
    virtual CParticle* Alloc() = 0;
    // Takes a particle of the pool's kind back (its resources are dropped).
    virtual void Free(CParticle* particle) = 0;
    virtual size_t FreeCount() const = 0;
    // Particles handed out and not given back yet.
    virtual size_t InUseCount() const = 0;
};

template <class T>
class CEffectMemoryPool final : public IEffectMemoryPool {
public:
    CParticle* Alloc() override;
    void Free(CParticle* particle) override;
    size_t FreeCount() const override { return m_freeList.size(); }
    size_t InUseCount() const override { return m_inUse; }

private:
    // Taken from the front, returned at the back: the particle returned
    // longest ago is reused first.
    std::deque<std::unique_ptr<T>> m_freeList;
    size_t m_inUse = 0;
};

class CEffectMemoryMgr {
public:
    enum : int32_t { POOL_PARTICLE = 0, POOL_SPRITE = 1, POOL_EZ2STR = 2, POOL_MULTITEX = 3, POOL_COUNT = 4 };

    // Makes the one manager with its pools (false when it exists already or
    // the pools could not be built); DestroyInstance deletes it.
    static bool CreateInstance();
    static void DestroyInstance();

    CEffectMemoryMgr();
    virtual ~CEffectMemoryMgr();
    CEffectMemoryMgr(const CEffectMemoryMgr&) = delete;
    CEffectMemoryMgr& operator=(const CEffectMemoryMgr&) = delete;

    // A particle of the pool; null for an index without a pool.
    CParticle* Alloc(int32_t poolIndex);
    // Back into the pool; a particle of no pool is deleted.
    void Free(int32_t poolIndex, CParticle* particle);
    // Particles waiting in the pool's free list.
    size_t FreeCount(int32_t poolIndex) const;
    // Particles of the pool handed out and not given back yet.
    size_t InUseCount(int32_t poolIndex) const;

private:
    bool CreatePools();

    bool m_ok = false;
    std::vector<std::unique_ptr<IEffectMemoryPool>> m_pools;
};

// The one pool manager; null while there is none.
extern CEffectMemoryMgr* g_effectMemoryMgr;

inline CEffectMemoryMgr* InstanceCEffectMemoryMgr() { return g_effectMemoryMgr; }

// A particle of each kind at (x, y, z) queued with the render flags; null
// when none can be had.
CParticle* AllocParticle(float x, float y, float z, int32_t renderFlags);
CSpriteParticle* AllocSpriteParticle(float x, float y, float z, int32_t renderFlags);
CEZ2STRParticle* AllocEZ2STRParticle(float x, float y, float z, int32_t renderFlags);
CMultiTexParticle* AllocMultiTexParticle(float x, float y, float z, int32_t renderFlags);
// Gives a particle back to the pool it came from; null does nothing. Without
// a pool manager (after shutdown) the particle is deleted.
void FreeParticle(CParticle* particle);
