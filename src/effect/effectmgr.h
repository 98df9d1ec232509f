#pragma once
// The effect manager, as far as the renderer, start-up and the world need it:
// effects are made by the allocator registered for their effect id and live
// until the map clears them; effects deleted during a frame are destroyed only
// after the frame's primitives were drawn; start-up makes the one manager and
// shutdown destroys it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CRenderObject;

class CEffectMgr {
public:
    // Makes an effect object of one effect id.
    using Allocator = std::function<std::unique_ptr<CRenderObject>()>;
    static constexpr uint64_t kNoOwner = 0;

    // Makes the one manager (false when it exists); DestroyInstance deletes it.
    static bool CreateInstance();
    static void DestroyInstance();

    CEffectMgr();
    ~CEffectMgr();
    CEffectMgr(const CEffectMgr&) = delete;
    CEffectMgr& operator=(const CEffectMgr&) = delete;

    // Start-up registers the effect classes by effect id.
    void RegisterAllocator(int32_t effectId, Allocator allocator);
    bool IsRegistered(int32_t effectId) const;
    // A new effect of the id at the position, held by the manager; null when
    // the id is not registered. The owner is a game object id (kNoOwner: none).
    CRenderObject* CreateEffect(uint64_t ownerId, int32_t effectId, float x, float y, float z, int32_t arg0 = 0,
                                int32_t arg1 = -1, int32_t arg2 = 0);
    // Deletes every effect.
    void Clear();
    // Creates the current map's effects from its effect table. The maps have
    // no such table here yet, so this only counts the requests.
    void LoadMapEffects(int32_t mode);
    size_t EffectCount() const { return m_effects.size(); }
    int32_t MapEffectLoads() const { return m_mapEffectLoads; }

    // Destroys the effects queued for deletion and empties the queue.
    void FlushDeleted();
    // Once per drawn frame, after the world's objects: every effect queues its
    // primitives. The effects draw nothing here yet.
    void RenderAll() {}

private:
    std::map<int32_t, Allocator> m_allocators;
    std::vector<std::unique_ptr<CRenderObject>> m_effects;
    int32_t m_mapEffectLoads = 0;
};

// The one effect manager; null until it is created.
extern CEffectMgr* g_effectMgr;

inline CEffectMgr* InstanceCEffectMgr() { return g_effectMgr; }
