#pragma once
// The effect manager: effects are made by the allocator registered for their
// effect id and kept in a list per owner (the owner's server id; owner 0 holds
// the map's effects) until they are retired; retired effects are destroyed
// only after the frame's primitives were drawn; start-up makes the one
// manager and shutdown destroys it.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

class CEffect;
class CGameActor;

class CEffectMgr {
public:
    // Makes an effect object of one effect id.
    using Allocator = std::function<std::unique_ptr<CEffect>()>;
    static constexpr int32_t kNoOwner = 0;
    static constexpr int32_t kMaxEffectId = 60000;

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
    // A new effect of the id at the position in the owner's list; null when
    // the id is out of range or not registered, or for 978/979 while the
    // owner wears 200. An owner other than 0 that has the id already gets that
    // effect back when it is unique or reuse is asked.
    CEffect* CreateEffect(int32_t ownerId, int32_t effectId, float x, float y, float z, int32_t targetId = 0,
                          int32_t param = -1, bool reuse = false);
    // The owner's first effect of the id in creation order, or null.
    CEffect* FindEffect(int32_t ownerId, int32_t effectId) const;
    bool HasEffect(int32_t ownerId, int32_t effectId) const { return FindEffect(ownerId, effectId) != nullptr; }
    // Retires the effect: it leaves its owner's list and is destroyed at the
    // next FlushDeleted. An effect that is in no list (retired already, or
    // not the manager's) is left alone.
    void DeleteEffect(CEffect* effect);
    void DeleteEffectById(int32_t ownerId, int32_t effectId);
    // The lightning look of status 571: the actor's state effects go, then
    // (when shown) effect 200 at the actor; nothing without an actor or
    // while suppressed.
    void CreateActorEffect(CGameActor* actor, bool show, int32_t suppress);
    // Retires every effect of the owner; the owner's (empty) entry stays.
    void DeleteOwnerEffects(int32_t ownerId);
    // Retires and destroys every effect.
    void Clear();
    // Creates the current map's effects from its effect table. The maps have
    // no such table here yet, so this only counts the requests.
    void LoadMapEffects(int32_t mode);
    // Effects alive in the owner lists.
    size_t EffectCount() const;
    size_t OwnerEffectCount(int32_t ownerId) const;
    int32_t MapEffectLoads() const { return m_mapEffectLoads; }

    // Once per logic tick, owner by owner in ascending id: the effects that no
    // longer live are retired (before any effect of the owner steps), then
    // the rest step in creation order.
    void UpdateAll();
    // Destroys the effects queued for deletion and empties the queue.
    void FlushDeleted();
    size_t PendingDeletes() const { return m_deleteQueue.size(); }
    // Once per drawn frame, after the world's objects: every effect queues its
    // primitives. The effects draw nothing here yet.
    void RenderAll() {}

private:
    using EffectList = std::list<std::unique_ptr<CEffect>>;

    std::map<int32_t, Allocator> m_allocators;
    std::map<int32_t, EffectList> m_ownerEffects;
    std::vector<std::unique_ptr<CEffect>> m_deleteQueue;
    int32_t m_mapEffectLoads = 0;
};

// The one effect manager; null until it is created.
extern CEffectMgr* g_effectMgr;

inline CEffectMgr* InstanceCEffectMgr() { return g_effectMgr; }
