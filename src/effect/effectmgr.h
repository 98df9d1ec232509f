#pragma once
// The effect manager: effects are made by the allocator registered for their
// effect id and kept in a list per owner (the owner's server id; owner 0 holds
// the map's effects) until they are retired; retired effects are destroyed
// only after the frame's primitives were drawn. Start-up makes the one
// manager (which fills its registry at once) and shutdown destroys it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "3dlib/matrix.h"
#include "effect/effectallocator.h"

class CEffect;
class CGameActor;
class DrawWorkerPool;
class CSplitStep;
class CTevEffect;

class CEffectMgr {
public:
    static constexpr int32_t kNoOwner = 0;
    static constexpr int32_t kMaxEffectId = 60000;

    // Makes the one manager (false when it exists, or when its registry
    // could not be filled); DestroyInstance deletes it.
    static bool CreateInstance();
    static void DestroyInstance();

    // Fills the registry (Init); IsInitialised tells whether that worked.
    CEffectMgr();
    virtual ~CEffectMgr();
    CEffectMgr(const CEffectMgr&) = delete;
    CEffectMgr& operator=(const CEffectMgr&) = delete;

    // Registers every effect class by its ids, the hat effects the scripts'
    // table names and the spare effect-file ids; false when an id was taken.
    bool Init();
    bool IsInitialised() const { return m_initialised; }
    // Adds the id's allocator; false (nothing changes) when the id has one.
    bool RegisterAllocator(int32_t effectId, std::unique_ptr<CAllocator> allocator);
    template <class T>
    bool RegisterClass(int32_t effectId) {
        return RegisterAllocator(effectId, std::make_unique<CEffectAllocator<T>>());
    }
    // Puts another allocator under a registered id and hands back the one
    // it held (tests place their own effect classes so); a null allocator
    // takes the id out of the registry, as if it had no class.
    std::unique_ptr<CAllocator> ReplaceAllocator(int32_t effectId, std::unique_ptr<CAllocator> allocator);
    bool IsRegistered(int32_t effectId) const;
    const CAllocator* GetAllocator(int32_t effectId) const;
    size_t RegisteredCount() const { return m_allocators.size(); }

    // A new effect of the id at the position in the owner's list; null when
    // the id is out of range or not registered, or for 978/979 while the
    // owner wears 200. An owner other than 0 that has the id already gets that
    // effect back when it is unique or reuse is asked.
    CEffect* CreateEffect(int32_t ownerId, int32_t effectId, float x, float y, float z, int32_t targetId = 0,
                          int32_t param = -1, bool reuse = false);
    // The lightning look of status 571: the actor's state effects go, then
    // (when shown) effect 200 at the actor; nothing without an actor or
    // while suppressed.
    void CreateActorEffect(CGameActor* actor, bool show, int32_t suppress);
    // The owner's first listed effect of the id in creation order, or null.
    CEffect* FindEffect(int32_t ownerId, int32_t effectId) const;
    bool HasEffect(int32_t ownerId, int32_t effectId) const { return FindEffect(ownerId, effectId) != nullptr; }
    // Retires the effect: it is destroyed at the next FlushDeleted; with
    // unlink it leaves its owner's list at once. Null, an effect queued
    // already and one that is not the manager's are left alone.
    void QueueDelete(CEffect* effect, bool unlink);
    void DeleteEffect(CEffect* effect, bool unlink = true) { QueueDelete(effect, unlink); }
    void DeleteEffectById(int32_t ownerId, int32_t effectId);
    // Retires every effect of the owner; the owner's (empty) entry stays.
    void DeleteOwnerEffects(int32_t ownerId);
    // Gives the retired effects' particles back and destroys them.
    void FlushDeleted();
    // Retires and destroys every effect; the registry stays.
    void Clear();
    // The index-th effect of a map-addressed id (974, 1025, 1039, 1073,
    // 1412) made since the last Clear and still alive, or null.
    CEffect* GetMapEffect(int32_t effectId, uint32_t index) const;
    // The current map's effect script (loaded once per map) tunes the map's
    // placed effects; counted in MapEffectLoads.
    void LoadMapEffects(int32_t mode);

    // Once per logic tick, owner by owner in ascending id: the effects that no
    // longer live are retired (before any effect of the owner steps), then
    // the rest step in creation order. Work the steps left to the manager
    // (DeferSplitStep) is stepped before it returns, or, split over the
    // workers, goes on in the background while the caller steps the world:
    // see JoinSplitSteps.
    void UpdateAll();
    // The tick's split steps left running on the workers end here: this
    // thread steps the shares no worker took yet, waits for the rest, and
    // ends each step (EndSplitStep, in the order they were deferred). Every
    // entry point here that reaches the lists, an effect or its particles
    // calls it first, so does an effect's pending step that is asked for
    // its items (CPendingSplitStep::Finish), and so does any other round
    // of the renderer's workers (their pool's rule). Nothing when none runs.
    void JoinSplitSteps() const;
    // The world has stepped: the run is joined here at the latest, before
    // the view (the game mode's frame calls it).
    void EndWorldStep() const;
    bool SplitStepsRunning() const { return m_splitPool != nullptr; }
    // During UpdateAll, while the renderer has workers to split over: the
    // step's items are stepped by the manager, with every other effect's of
    // the tick, split over the workers, by the time JoinSplitSteps returns
    // and before any effect is destroyed; whatever of the effect reads them
    // before then asks the step first (CPendingSplitStep::Finish, which
    // joins the run, or steps the items itself before the run starts).
    // Each step is named once until its EndSplitStep. False (nothing is
    // kept): the effect steps them itself, now.
    bool DeferSplitStep(CSplitStep& step);
    // Fewer items than this in a tick are stepped on this thread: waking the
    // workers costs tens of microseconds, what a few thousand items take.
    static constexpr size_t kLeastSplitStepItems = 2048;
    // Ticks whose deferred items were split over the workers, and stepped
    // here (too few, or no workers by then).
    // Of the split ticks, joinedEarly counts those joined before
    // EndWorldStep: by something the world's step asked of the manager or
    // an effect, or by another round of the workers.
    struct SplitStepCounts {
        uint64_t split = 0, serial = 0;
        uint64_t joinedEarly = 0;
    };
    SplitStepCounts GetSplitStepCounts() const { return m_splitStepCounts; }
    // Once per drawn frame, after the world's objects: every listed effect
    // passes its draw gate and queues its quads. The effects are drawn in
    // contiguous runs over the renderer's workers (CRenderer::DrawSplit),
    // which queue what the serial walk queues.
    void RenderAll() { RenderAll(DrawnFirst{}); }
    // Work the caller's drawing pass left to be drawn before the effects, in
    // order: items [0, count) drawn by draw(begin, end, timed) (timed: each
    // item's drawing is timed for the next split), with the last costs of
    // the items beside them (costs->size() == count, or no costs). The items
    // and the effects are then split over the workers as one pass: one
    // hand-over and one join, and a worker done with the items goes on
    // with the effects. An item's drawing may not write what an effect's
    // drawing reads. When the renderer's split is open (the caller handed
    // its items over as it found them), the effects join it, and it is
    // closed.
    struct DrawnFirst {
        size_t count = 0;
        const std::function<void(size_t begin, size_t end, bool timed)>* draw = nullptr;
        const std::vector<uint32_t>* costs = nullptr;
    };
    void RenderAll(const DrawnFirst& first);

    // Effects alive in the owner lists.
    size_t EffectCount() const;
    size_t OwnerEffectCount(int32_t ownerId) const;
    size_t PendingDeletes() const { return m_deleteQueue.size(); }
    int32_t MapEffectLoads() const { return m_mapEffectLoads; }

    // Classic effects asked for while the frame is drawn, on the actor of an
    // account id (the player for his own) and aimed at a world point: the
    // drawing pass may not change the world's list, so they are made by
    // RunQueuedLaunches once the pass is over (an actor gone by then gets
    // none). The queue holds at most kMostQueuedLaunches.
    static constexpr size_t kMostQueuedLaunches = 256;
    void QueueActorLaunch(uint32_t actorId, int32_t effectId, float x, float y, float z);
    // The same with a second point, handed on with the target as message 14's second argument.
    void QueueActorLaunch(uint32_t actorId, int32_t effectId, const C3dVector& target, const C3dVector& second);
    void RunQueuedLaunches();
    // After a drawing pass split over workers (CRenderer::DrawSplit): the
    // launches the workers queued follow the queue in worker order when
    // their parts were joined, and are dropped when the pass was drawn again
    // on the main thread (which queued its own).
    void JoinWorkerLaunches(bool joined);
    // Before a drawing pass is split over workers, on the main thread: the
    // map's name, which some classic primitives draw by, is asked of the game
    // mode here once, so that no worker sends the game mode a message (its
    // handlers belong to the main thread). CurrentEffectMapName on a worker
    // reads it; a name noted in an earlier pass is not read.
    void NoteDrawPassMapName();
    // The noted name, or null when it was not noted in this drawing pass.
    const std::string* DrawPassMapName() const;
    size_t QueuedLaunchCount() const { return m_queuedLaunches.size(); }
    // The same launch at once, for the world's update pass (which may add to
    // the world's list); null when the actor is not there.
    CTevEffect* LaunchOnActor(uint32_t actorId, int32_t effectId, const C3dVector& target);

    // Script functions the effects ask that were missing or failed: each is
    // reported once (when it failed, by the bridge) and then not called again
    // while the manager lives; the effects take their defaults instead.
    bool IsScriptFunctionDisabled(const std::string& name) const { return m_disabledScripts.contains(name); }
    void DisableScriptFunction(const std::string& name) { m_disabledScripts.insert(name); }

private:
    static bool IsMapAddressed(int32_t effectId);
    // Takes the effect out of its owner's list and the map-effect table.
    void Unlink(CEffect* effect);
    void DestroyQueued();
    // Steps every deferred item (split over the workers when it pays) and
    // ends their steps; in the background, a split run goes on after it
    // returns, till JoinSplitSteps.
    void RunSplitSteps(bool background);
    // Ends the steps of the run just joined.
    void EndSplitSteps() const;

    bool m_initialised = false;
    bool m_forceRenderMissingReported = false;
    std::map<int32_t, std::unique_ptr<CAllocator>> m_allocators;
    std::map<int32_t, std::list<CEffect*>> m_ownerEffects;
    std::vector<CEffect*> m_deleteQueue;
    std::map<int32_t, std::vector<CEffect*>> m_mapEffects;
    // Every effect the manager made, listed or queued, until FlushDeleted.
    std::unordered_map<const CEffect*, std::unique_ptr<CEffect>> m_owned;
    int32_t m_mapEffectLoads = 0;
    std::set<std::string, std::less<>> m_disabledScripts;
    struct QueuedLaunch {
        uint32_t actorId;
        int32_t effectId;
        float target[3];
        bool hasSecond = false;
        float second[3] = {};
    };
    std::vector<QueuedLaunch> m_queuedLaunches;
    // The launches each worker of a split drawing pass queued, joined into
    // m_queuedLaunches in worker order after the pass.
    std::vector<std::vector<QueuedLaunch>> m_workerLaunches;
    // The queue a launch asked for on this thread goes to.
    std::vector<QueuedLaunch>& LaunchQueue();
    // The map's name noted for the drawing pass numbered m_mapNamePass (0:
    // none noted).
    std::string m_drawPassMapName;
    uint32_t m_mapNamePass = 0;
    // The effects of the pass being drawn, in the order of the owner lists.
    std::vector<CEffect*> m_drawing;
    std::vector<uint32_t> m_drawCosts;  // beside it: each one's last draw cost
    // The steps deferred in this UpdateAll (while m_deferSteps), in the
    // order they were deferred, and where each one's items begin in the
    // tick's items (one more entry: the total).
    bool m_deferSteps = false;
    std::vector<CSplitStep*> m_splitSteps;
    std::vector<size_t> m_splitStepStarts;
    mutable SplitStepCounts m_splitStepCounts;
    mutable bool m_joinInTime = false;  // EndWorldStep is joining
    // The run in the background: the pool it runs on (null: none runs),
    // its steps and their items' shares. A look-up that only reads (const)
    // waits for it all the same: it is the manager's own work, and what the
    // look-up hands back must be as one thread leaves it.
    mutable DrawWorkerPool* m_splitPool = nullptr;
    mutable std::vector<CSplitStep*> m_runningSteps;
    std::function<void(int share)> m_splitTask;
    size_t m_splitTotal = 0, m_splitShares = 0;
};

// The one effect manager; null until it is created.
extern CEffectMgr* g_effectMgr;

inline CEffectMgr* InstanceCEffectMgr() { return g_effectMgr; }
