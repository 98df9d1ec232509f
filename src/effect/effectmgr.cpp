#include "effect/effectmgr.h"

#include <algorithm>
#include <chrono>

#include "3dlib/drawworkers.h"
#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/drawworker.h"
#include "clientdata/clientdata.h"
#include "effect/effect.h"
#include "effect/forcerender.h"
#include "effect/mapeffecttool.h"
#include "effect/splitstep.h"
#include "effect/teveffect.h"

CEffectMgr* g_effectMgr = nullptr;

namespace {
// Effects that never show while their owner wears the effect they belong to.
constexpr int32_t kShieldEffect = 200;
bool IsShieldPart(int32_t effectId) { return effectId == 978 || effectId == 979; }
}  // namespace

CEffectMgr::CEffectMgr() : m_workerLaunches(draw_worker::kMostWorkers) { m_initialised = Init(); }

CEffectMgr::~CEffectMgr() {
    m_allocators.clear();
    Clear();
}

bool CEffectMgr::RegisterAllocator(int32_t effectId, std::unique_ptr<CAllocator> allocator) {
    if (!allocator || m_allocators.count(effectId) != 0) return false;
    m_allocators.emplace(effectId, std::move(allocator));
    return true;
}

std::unique_ptr<CAllocator> CEffectMgr::ReplaceAllocator(int32_t effectId, std::unique_ptr<CAllocator> allocator) {
    const auto it = m_allocators.find(effectId);
    if (it == m_allocators.end()) return nullptr;
    std::swap(it->second, allocator);
    if (!it->second) m_allocators.erase(it);
    return allocator;
}

bool CEffectMgr::IsRegistered(int32_t effectId) const { return m_allocators.count(effectId) != 0; }

const CAllocator* CEffectMgr::GetAllocator(int32_t effectId) const {
    const auto it = m_allocators.find(effectId);
    return it == m_allocators.end() ? nullptr : it->second.get();
}

bool CEffectMgr::IsMapAddressed(int32_t effectId) {
    switch (effectId) {
    case 974: case 1025: case 1039: case 1073: case 1412: return true;
    default: return false;
    }
}

CEffect* CEffectMgr::CreateEffect(int32_t ownerId, int32_t effectId, float x, float y, float z, int32_t targetId,
                                  int32_t param, bool reuse) {
    // A new effect takes particles and steps its Init with the lists as one
    // thread leaves them.
    JoinSplitSteps();
    if (effectId < 0 || effectId > kMaxEffectId) return nullptr;
    if (IsShieldPart(effectId) && HasEffect(ownerId, kShieldEffect)) return nullptr;
    if (ownerId != kNoOwner) {
        CEffect* existing = FindEffect(ownerId, effectId);
        if (existing && (existing->m_unique || reuse)) return existing;
    }
    const CAllocator* allocator = GetAllocator(effectId);
    if (!allocator) return nullptr;
    std::unique_ptr<CEffect> made = allocator->Create();
    if (!made) return nullptr;
    CEffect* effect = made.get();
    m_owned.emplace(effect, std::move(made));
    effect->m_manager = this;
    effect->SetOwner(ownerId);
    effect->SetTarget(targetId);
    effect->m_pos = {x, y, z};
    effect->m_effectId = effectId;
    if (param != -1) effect->m_param = param;
    effect->Init();
    effect->PlaySound();
    m_ownerEffects[ownerId].push_back(effect);
    if (IsMapAddressed(effectId)) m_mapEffects[effectId].push_back(effect);
    effect->m_forceRender = IsForceRenderEffect(effectId, &m_forceRenderMissingReported);
    return effect;
}

void CEffectMgr::CreateActorEffect(CGameActor* actor, bool show, int32_t suppress) {
    if (!actor || suppress != 0) return;
    JoinSplitSteps();
    actor->RemoveStateEffects();
    if (!show) return;
    CEffect* effect = CreateEffect(actor->GetAID(), kShieldEffect, actor->m_pos.x, actor->m_pos.y, actor->m_pos.z,
                                   0, -1, false);
    if (!effect) return;
    effect->SetTextureName("effect\\\xb9\xf8\xb0\xb3" "3.bmp");  // "effect\번개3.bmp"
    effect->SetColor(80, 80, 255);
}

CEffect* CEffectMgr::FindEffect(int32_t ownerId, int32_t effectId) const {
    // What is found is asked next: as one thread leaves it.
    JoinSplitSteps();
    const auto owner = m_ownerEffects.find(ownerId);
    if (owner == m_ownerEffects.end()) return nullptr;
    for (CEffect* effect : owner->second)
        if (effect->m_effectId == effectId) return effect;
    return nullptr;
}

void CEffectMgr::Unlink(CEffect* effect) {
    if (const auto owner = m_ownerEffects.find(effect->m_ownerId); owner != m_ownerEffects.end())
        owner->second.remove(effect);
    if (const auto map = m_mapEffects.find(effect->m_effectId); map != m_mapEffects.end())
        std::erase(map->second, effect);
}

void CEffectMgr::QueueDelete(CEffect* effect, bool unlink) {
    // Ownership first: a pointer the manager no longer owns is never read.
    JoinSplitSteps();
    if (!effect || m_owned.count(effect) == 0 || effect->m_retired) return;
    effect->m_retired = true;
    m_deleteQueue.push_back(effect);
    if (unlink) {
        Unlink(effect);
    } else if (const auto map = m_mapEffects.find(effect->m_effectId); map != m_mapEffects.end()) {
        // The caller takes it out of its owner's list; the map table never
        // names a retired effect.
        std::erase(map->second, effect);
    }
}

void CEffectMgr::DeleteEffectById(int32_t ownerId, int32_t effectId) { QueueDelete(FindEffect(ownerId, effectId), true); }

void CEffectMgr::DeleteOwnerEffects(int32_t ownerId) {
    JoinSplitSteps();
    const auto owner = m_ownerEffects.find(ownerId);
    if (owner == m_ownerEffects.end()) return;
    std::list<CEffect*> effects;
    effects.swap(owner->second);
    for (CEffect* effect : effects) QueueDelete(effect, false);
}

void CEffectMgr::DestroyQueued() {
    // No effect goes while the manager holds items of its step, nor while
    // the workers step them.
    JoinSplitSteps();
    RunSplitSteps(false);
    std::vector<CEffect*> queue;
    queue.swap(m_deleteQueue);
    for (CEffect* effect : queue) {
        // However it was retired, it is named nowhere once it is gone.
        Unlink(effect);
        effect->ReleaseParticles();
        m_owned.erase(effect);
    }
}

void CEffectMgr::FlushDeleted() { DestroyQueued(); }

void CEffectMgr::Clear() {
    JoinSplitSteps();
    for (auto& owner : m_ownerEffects) DeleteOwnerEffects(owner.first);
    m_ownerEffects.clear();
    m_mapEffects.clear();
    DestroyQueued();
}

CEffect* CEffectMgr::GetMapEffect(int32_t effectId, uint32_t index) const {
    JoinSplitSteps();
    const auto map = m_mapEffects.find(effectId);
    if (map == m_mapEffects.end() || index >= map->second.size()) return nullptr;
    return map->second[index];
}

void CEffectMgr::UpdateAll() {
    // The last tick's run ends before any effect steps again.
    JoinSplitSteps();
    // Items are deferred only where they can be split; a single worker's
    // steps stay in place. A tick inside a tick (an effect's step asking
    // for one) joins the outer one's.
    const bool outer = !m_deferSteps;
    m_deferSteps = outer ? g_renderer && g_renderer->GetDrawWorkers() > 1 && draw_worker::Current() < 0 : true;
    std::vector<CEffect*> stepping;
    for (auto& [ownerId, list] : m_ownerEffects) {
        for (auto it = list.begin(); it != list.end();) {
            CEffect* effect = *it;
            ++it;  // a retired effect takes its own element out of the list
            effect->RemoveIfDead();
        }
        // An effect may retire another while it steps: the retired one is
        // stepped no more.
        stepping.assign(list.begin(), list.end());
        for (CEffect* effect : stepping)
            if (!effect->m_retired) effect->Step(ownerId);
    }
    if (!outer) return;
    m_deferSteps = false;
    RunSplitSteps(true);
}

bool CEffectMgr::DeferSplitStep(CSplitStep& step) {
    if (!m_deferSteps) return false;
    m_splitSteps.push_back(&step);
    return true;
}

void CPendingSplitStep::Defer(CEffectMgr* manager, size_t count) {
    m_pendingItems = count;
    if (!m_deferred) {
        m_deferred = manager && manager->DeferSplitStep(*this);
        m_manager = m_deferred ? manager : nullptr;
    }
    if (!m_deferred) Finish();
}

void CPendingSplitStep::Finish() {
    // Items in the workers' run are theirs till it is joined; the join
    // leaves none.
    if (m_deferred && m_manager) m_manager->JoinSplitSteps();
    if (m_pendingItems == 0) return;
    StepSplitItems(0, m_pendingItems);
    m_pendingItems = 0;
}

void CEffectMgr::JoinSplitSteps() const {
    if (m_splitPool) m_splitPool->JoinBackground();
}

void CEffectMgr::EndWorldStep() const {
    if (!m_splitPool) return;
    m_joinInTime = true;
    m_splitPool->JoinBackground();
    m_joinInTime = false;
}

void CEffectMgr::EndSplitSteps() const {
    // Taken out first: an effect's EndSplitStep may defer again.
    std::vector<CSplitStep*> steps;
    steps.swap(m_runningSteps);
    for (CSplitStep* step : steps) step->EndSplitStep();
}

void CEffectMgr::RunSplitSteps(bool background) {
    if (m_splitSteps.empty()) return;
    // Taken out first: an effect's EndSplitStep may defer again.
    m_runningSteps.swap(m_splitSteps);
    m_splitSteps.clear();
    const std::vector<CSplitStep*>& steps = m_runningSteps;
    std::vector<size_t>& starts = m_splitStepStarts;
    starts.clear();
    size_t total = 0;
    for (const CSplitStep* step : steps) {
        starts.push_back(total);
        total += step->SplitItems();
    }
    starts.push_back(total);
    const int workers = g_renderer && draw_worker::Current() < 0 ? g_renderer->GetDrawWorkers() : 1;
    if (workers <= 1 || total < kLeastSplitStepItems) {
        for (size_t i = 0; i < steps.size(); ++i) steps[i]->StepSplitItems(0, starts[i + 1] - starts[i]);
        ++m_splitStepCounts.serial;
        EndSplitSteps();
        return;
    }
    // Equal counts of items a share (an item is a step's smallest part,
    // of like cost), a few shares a worker so that one slowed by the
    // rest of the machine leaves its later shares to the others.
    m_splitTotal = total;
    m_splitShares = std::min({total, static_cast<size_t>(workers) * CRenderer::kSplitSharesPerWorker,
                              static_cast<size_t>(draw_worker::kMostWorkers)});
    // The task reads only what stays put till the join: the running steps
    // and their starts.
    m_splitTask = [this](int share) {
        const std::vector<CSplitStep*>& running = m_runningSteps;
        const std::vector<size_t>& from0 = m_splitStepStarts;
        const size_t begin = m_splitTotal * static_cast<size_t>(share) / m_splitShares;
        const size_t end = m_splitTotal * (static_cast<size_t>(share) + 1) / m_splitShares;
        // The first step with items at or after begin.
        size_t i = static_cast<size_t>(std::upper_bound(from0.begin(), from0.end(), begin) - from0.begin()) - 1;
        for (; i < running.size() && from0[i] < end; ++i) {
            const size_t from = std::max(begin, from0[i]) - from0[i];
            const size_t to = std::min(end, from0[i + 1]) - from0[i];
            if (from < to) running[i]->StepSplitItems(from, to);
        }
    };
    ++m_splitStepCounts.split;
    DrawWorkerPool& pool = g_renderer->WorkerPool();
    m_splitPool = &pool;
    pool.StartBackground(workers, static_cast<int>(m_splitShares), m_splitTask, [this] {
        if (!m_joinInTime) ++m_splitStepCounts.joinedEarly;
        m_splitPool = nullptr;
        EndSplitSteps();
    });
    // Out of the background, the run ends here.
    if (!background) JoinSplitSteps();
}

void CEffectMgr::RenderAll(const DrawnFirst& first) {
    JoinSplitSteps();
    m_drawing.clear();
    for (auto& [ownerId, list] : m_ownerEffects) m_drawing.insert(m_drawing.end(), list.begin(), list.end());
    const size_t before = first.draw ? first.count : 0;
    if (!g_renderer) {
        if (before > 0) (*first.draw)(0, before, false);
        for (CEffect* effect : m_drawing) effect->Draw();
        return;
    }
    // Each effect's drawing is timed for the next pass's split; the time
    // moves only where the shares end, never what they queue (the shares
    // are joined in order). A cost estimate, no time the game reads: the
    // steady clock itself (the clock layer's counter takes a lock a call,
    // which the workers would contend for).
    // A pass too short to be split, or with no worker to split it over, is
    // drawn untimed.
    const size_t count = before + m_drawing.size();
    const bool timed = g_renderer->SplitIsOpen() ||
                       (g_renderer->GetDrawWorkers() > 1 && count >= g_renderer->GetLeastSplitItems());
    const auto drawEffects = [this, timed](size_t begin, size_t end) {
        if (!timed) {
            for (size_t i = begin; i < end; ++i) m_drawing[i]->Draw();
            return;
        }
        using Clock = std::chrono::steady_clock;
        Clock::time_point mark = Clock::now();
        for (size_t i = begin; i < end; ++i) {
            m_drawing[i]->Draw();
            const Clock::time_point now = Clock::now();
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - mark).count();
            NoteDrawCost(m_drawing[i]->m_drawCost, static_cast<uint32_t>(std::clamp<int64_t>(ns, 1, 100'000'000)));
            mark = now;
        }
    };
    // The caller's items come first: a share that spans both draws its
    // items, then its effects.
    const auto drawRun = [&](size_t begin, size_t end) {
        const size_t split = std::clamp(before, begin, end);
        if (begin < split) (*first.draw)(begin, split, timed);
        if (split < end) drawEffects(split - before, end - before);
    };
    if (g_renderer->SplitIsOpen()) {
        // The caller's items handed over already come first: the effects
        // follow them into the same split, in shares by their costs, and the
        // split is closed.
        NoteDrawPassMapName();
        const CRenderer::SplitDraw drawFirst = [&first](size_t begin, size_t end) { (*first.draw)(begin, end, true); };
        if (before > 0) g_renderer->HandOverShare(drawFirst, 0, before, 0);
        m_drawCosts.clear();
        for (const CEffect* effect : m_drawing) m_drawCosts.push_back(effect->m_drawCost);
        // The split's last shares: all it has left, smaller towards the end.
        const size_t shares = std::min(g_renderer->SplitSharesLeft(), m_drawing.size());
        const CRenderer::SplitDraw drawShare = [&drawEffects](size_t begin, size_t end) { drawEffects(begin, end); };
        g_renderer->HandOverSharesByCost(drawShare, 0, m_drawing.size(), m_drawCosts.data(), shares,
                                         CRenderer::ShareSizes::Tapered);
        JoinWorkerLaunches(g_renderer->CloseSplit());
        return;
    }
    m_drawCosts.clear();
    // Costs for all or for none: a split by costs needs one an item.
    if (timed && (before == 0 || (first.costs && first.costs->size() == before))) {
        if (before > 0) m_drawCosts.assign(first.costs->begin(), first.costs->end());
        for (const CEffect* effect : m_drawing) m_drawCosts.push_back(effect->m_drawCost);
    }
    NoteDrawPassMapName();
    JoinWorkerLaunches(g_renderer->DrawSplit(count, drawRun, m_drawCosts));
}

void CEffectMgr::JoinWorkerLaunches(bool joined) {
    // Joined: the workers' launches follow each other as the serial walk
    // queues them. Drawn again here: those were the dropped attempt's.
    for (std::vector<QueuedLaunch>& queue : m_workerLaunches) {
        for (const QueuedLaunch& launch : queue) {
            if (!joined || m_queuedLaunches.size() >= kMostQueuedLaunches) break;
            m_queuedLaunches.push_back(launch);
        }
        queue.clear();
    }
}

void CEffectMgr::NoteDrawPassMapName() {
    const uint32_t pass = g_renderer ? g_renderer->GetDrawPass() : 0;
    if (pass == 0 || pass == m_mapNamePass || draw_worker::Current() >= 0) return;
    m_drawPassMapName = CurrentEffectMapName();
    m_mapNamePass = pass;
}

const std::string* CEffectMgr::DrawPassMapName() const {
    const uint32_t pass = g_renderer ? g_renderer->GetDrawPass() : 0;
    return pass != 0 && pass == m_mapNamePass ? &m_drawPassMapName : nullptr;
}

std::vector<CEffectMgr::QueuedLaunch>& CEffectMgr::LaunchQueue() {
    const int worker = draw_worker::Current();
    if (worker < 0 || static_cast<size_t>(worker) >= m_workerLaunches.size()) return m_queuedLaunches;
    return m_workerLaunches[static_cast<size_t>(worker)];
}

size_t CEffectMgr::EffectCount() const {
    JoinSplitSteps();
    size_t count = 0;
    for (const auto& owner : m_ownerEffects) count += owner.second.size();
    return count;
}

size_t CEffectMgr::OwnerEffectCount(int32_t ownerId) const {
    JoinSplitSteps();
    const auto owner = m_ownerEffects.find(ownerId);
    return owner == m_ownerEffects.end() ? 0 : owner->second.size();
}

bool CEffectMgr::CreateInstance() {
    if (g_effectMgr) return false;
    auto manager = std::make_unique<CEffectMgr>();
    if (!manager->IsInitialised()) return false;
    g_effectMgr = manager.release();
    return true;
}

void CEffectMgr::DestroyInstance() {
    CEffectMgr* manager = g_effectMgr;
    g_effectMgr = nullptr;
    delete manager;
}

void CEffectMgr::QueueActorLaunch(uint32_t actorId, int32_t effectId, float x, float y, float z) {
    std::vector<QueuedLaunch>& queue = LaunchQueue();
    if (queue.size() >= kMostQueuedLaunches) return;
    queue.push_back({actorId, effectId, {x, y, z}});
}

void CEffectMgr::QueueActorLaunch(uint32_t actorId, int32_t effectId, const C3dVector& target,
                                  const C3dVector& second) {
    std::vector<QueuedLaunch>& queue = LaunchQueue();
    if (queue.size() >= kMostQueuedLaunches) return;
    queue.push_back({actorId, effectId, {target.x, target.y, target.z}, true, {second.x, second.y, second.z}});
}

namespace {

// The actor of an account id: the player for his own.
CGameActor* ActorOfAccount(CWorld& world, uint32_t actorId) {
    const CClientData* data = InstanceCClientData();
    if (data && world.m_player && actorId == data->m_accountId) return world.m_player;
    return world.GetGameActorByAID(actorId);
}

}  // namespace

void CEffectMgr::RunQueuedLaunches() {
    std::vector<QueuedLaunch> launches;
    launches.swap(m_queuedLaunches);
    CWorld* world = CurrentWorld();
    if (!world) return;
    for (const QueuedLaunch& launch : launches) {
        CGameActor* actor = ActorOfAccount(*world, launch.actorId);
        if (!actor) continue;
        if (CTevEffect* effect = actor->LaunchEffect(launch.effectId, C3dVector{}, 0.0f))
            effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<intptr_t>(launch.target),
                            launch.hasSecond ? reinterpret_cast<intptr_t>(launch.second) : 0);
    }
}

CTevEffect* CEffectMgr::LaunchOnActor(uint32_t actorId, int32_t effectId, const C3dVector& target) {
    CWorld* world = CurrentWorld();
    CGameActor* actor = world ? ActorOfAccount(*world, actorId) : nullptr;
    CTevEffect* effect = actor ? actor->LaunchEffect(effectId, C3dVector{}, 0.0f) : nullptr;
    if (effect) {
        float xyz[3] = {target.x, target.y, target.z};
        effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<intptr_t>(xyz));
    }
    return effect;
}
