// The camera's work on the world: following the player and drawing what the
// view volume holds.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <iterator>

#include "3dlib/drawworkers.h"
#include "3dlib/ground.h"
#include "3dlib/texture.h"
#include "3dlib/instance.h"
#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "effect/effectmgr.h"
#include "gamemode/cellhighlights.h"
#include "gamemode/gamemode.h"
#include "navigation/navimgr.h"

namespace {

constexpr uint32_t kHomunculusCellColor = 0xFEFF0000u;
// How far ahead of the object it draws a worker fetches the next.
constexpr size_t kDrawAhead = 4;
// The objects a worker draws between two readings of the clock.
constexpr size_t kTimedGroup = 8;

GroundCellRange CellRange(const CWorldTreeNode& leaf) {
    return {leaf.groundCells[0], leaf.groundCells[1], leaf.groundCells[2], leaf.groundCells[3]};
}

}  // namespace

void CView::BuildViewMatrix() {
    // After a failed load the world has neither player nor attribute map: the
    // camera then keeps its last target and is not held above any ground.
    const C3dVector* target = m_world && m_world->m_player ? &m_world->m_player->m_pos : nullptr;
    Follow(target, m_world ? m_world->m_attr : nullptr);
}

void CView::DrawLeafModels(const CWorldTreeNode& leaf, bool partly, int32_t frame) {
    for (C3dActor* model : leaf.models) {
        if (partly) {
            // A model in several leaves is tested and drawn by the first one.
            if (model->m_lastDrawnFrame == frame) continue;
            const FrustumSide side = m_frustum.TestOBB(model->m_obb);
            model->AnimateFrame();
            if (side != FrustumSide::Outside) model->Render(m_viewMatrix, side == FrustumSide::Crossing);
            model->m_lastDrawnFrame = frame;
        } else {
            // A model in several leaves is animated once per frame too: a
            // model advanced by every leaf it lies in would run its frame
            // clock two or three times as fast whenever the millisecond
            // tick changes between the leaves, so big models would animate
            // faster than small ones.
            if (model->m_lastDrawnFrame == frame) continue;
            model->AnimateFrame();
            model->Render(m_viewMatrix, false);
            model->m_lastDrawnFrame = frame;
        }
    }
    if (leaf.ground) leaf.ground->RenderCells(m_viewMatrix, CellRange(leaf), partly);
}

void CView::DrawWorkerRun(size_t begin, size_t end, bool timed) {
    // The objects lie apart on the heap: one a few ahead is fetched while
    // this one draws, and the one half as far ahead (fetched then) asks for
    // the lines its drawing reads.
    const auto drawAhead = [this, end](size_t i) {
        if (i + kDrawAhead < end) __builtin_prefetch(m_workerRun[i + kDrawAhead]);
        if (i + kDrawAhead / 2 < end) m_workerRun[i + kDrawAhead / 2]->PrefetchDraw();
    };
    if (!timed) {
        for (size_t i = begin; i < end; ++i) {
            drawAhead(i);
            m_workerRun[i]->Render(m_viewMatrix);
        }
        return;
    }
    // What each object's drawing took, for the next pass's split (the
    // steady clock itself, as no time the game reads). The clock is read
    // once a group of objects, not once an object: each read waits for the
    // drawing before it to finish, and read once an object it held up the
    // workers' drawing of the short ones. The group's time is shared among
    // its objects as their last costs were, so the sums the split goes by
    // stay what was measured; an object's cost is written only when it
    // moved by a quarter octave (the run's costs hold what was noted).
    using Clock = std::chrono::steady_clock;
    Clock::time_point mark = Clock::now();
    for (size_t i = begin; i < end;) {
        const size_t groupEnd = std::min(end, i + kTimedGroup);
        uint64_t weights = 0;
        for (size_t j = i; j < groupEnd; ++j) {
            drawAhead(j);
            m_workerRun[j]->Render(m_viewMatrix);
            weights += m_workerCosts[j];
        }
        const Clock::time_point now = Clock::now();
        const auto ns = static_cast<uint64_t>(
            std::max<int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now - mark).count(), 1));
        mark = now;
        for (size_t j = i; j < groupEnd; ++j) {
            const uint64_t share = weights > 0 ? ns * m_workerCosts[j] / weights : ns / (groupEnd - i);
            const auto cost = static_cast<uint32_t>(std::clamp<uint64_t>(share, 1, 100'000'000));
            if (DrawCostStep(cost) != DrawCostStep(m_workerCosts[j])) m_workerRun[j]->m_drawCost = cost;
        }
        i = groupEnd;
    }
}

void CView::GrowWorkerRun() {
    m_runPendingCost += m_workerCosts.back();
    const size_t size = m_workerRun.size();
    if (!g_renderer->SplitIsOpen()) {
        // A run too short to split is drawn at its end, here.
        if (size < g_renderer->GetLeastSplitItems() || !g_renderer->OpenSplit()) return;
    }
    // A share is handed over when it holds what a share of the last such
    // pass held; half the split's shares are kept for the run's rest and
    // what follows it. The first shares, one a worker besides this thread,
    // are a quarter, a half, three quarters of that (with four workers):
    // each worker starts drawing as soon as the walk has found something
    // for it, not once the walk has found a whole share for each before it.
    const auto workers = static_cast<size_t>(g_renderer->GetDrawWorkers());
    const size_t handed = m_runSharesHanded;
    const auto part = [handed, workers](uint64_t full) {
        return handed + 1 < workers ? full * (handed + 1) / workers : full;
    };
    const bool whole = m_runShareCost > 0 ? m_runPendingCost >= part(m_runShareCost)
                                          : size - m_runHandedOver >= part(m_runShareItems);
    if (!whole || g_renderer->SplitSharesLeft() <= static_cast<size_t>(draw_worker::kMostWorkers) / 2) return;
    g_renderer->HandOverShare(m_drawRunShare, m_runHandedOver, size, m_runPendingCost);
    m_runHandedOver = size;
    ++m_runSharesHanded;
    m_runPendingCost = 0;
}

void CView::HandOverRestOfRun(size_t keep) {
    const size_t size = m_workerRun.size();
    if (m_runHandedOver == size) return;
    // The rest in as many shares as it makes (at least one), by costs.
    const size_t left = g_renderer->SplitSharesLeft();
    const size_t room = left > keep ? left - keep : 1;
    const uint64_t wanted = m_runShareCost > 0 ? m_runPendingCost / m_runShareCost
                                               : (size - m_runHandedOver) / std::max<size_t>(m_runShareItems, 1);
    const size_t shares = std::clamp<size_t>(static_cast<size_t>(wanted), 1, std::min(room, size - m_runHandedOver));
    g_renderer->HandOverSharesByCost(m_drawRunShare, m_runHandedOver, size - m_runHandedOver,
                                     m_workerCosts.data() + m_runHandedOver, shares);
    m_runHandedOver = size;
    m_runPendingCost = 0;
}

void CView::FlushWorkerRun(bool keepOpen) {
    if (g_renderer && g_renderer->SplitIsOpen()) {
        // Some shares for what follows: as many as a worker takes.
        HandOverRestOfRun(keepOpen ? static_cast<size_t>(draw_worker::kMostWorkers) / 4 : 0);
        if (keepOpen) return;
        const bool joined = g_renderer->CloseSplit();
        if (CEffectMgr* effects = InstanceCEffectMgr()) effects->JoinWorkerLaunches(joined);
    } else if (!m_workerRun.empty()) {
        const size_t count = m_workerRun.size();
        // A run long enough to be split is split by what each object's last
        // drawing took; a shorter one is drawn here as the split would draw
        // it unsplit, untimed, without the hand-over's call and its empty
        // joins (a map of short runs between actors pays those once a run).
        if (count < g_renderer->GetLeastSplitItems()) {
            DrawWorkerRun(0, count, false);
        } else {
            const bool joined = g_renderer->DrawSplit(
                count, [this](size_t begin, size_t end) { DrawWorkerRun(begin, end, true); }, m_workerCosts);
            if (CEffectMgr* effects = InstanceCEffectMgr()) effects->JoinWorkerLaunches(joined);
        }
    }
    m_workerRun.clear();
    m_workerCosts.clear();
    m_runHandedOver = 0;
    m_runSharesHanded = 0;
    m_runPendingCost = 0;
}

void CView::DrawGameObjects(bool leaveLastRun) {
    // The billboards' turn is made here: the objects and effects drawn on
    // workers then only read it.
    BillboardTurn();
    if (CEffectMgr* effects = InstanceCEffectMgr()) effects->NoteDrawPassMapName();
    m_workerRun.clear();
    m_workerCosts.clear();
    m_runHandedOver = 0;
    m_runSharesHanded = 0;
    m_runPendingCost = 0;
    // Runs of objects that may be drawn on workers are split over them; the
    // others are drawn here, between the runs, in their place. With no
    // worker to share with, every object is drawn here in its place, which
    // is what a run drawn unsplit comes to, without gathering and preparing
    // the run first (its objects would be fetched twice).
    const bool shared = g_renderer && g_renderer->GetDrawWorkers() > 1;
    const auto& objects = m_world->m_gameObjectList;
    if (shared) {
        m_workerRun.reserve(objects.size());
        m_workerCosts.reserve(objects.size());
        if (!m_drawRunShare) m_drawRunShare = [this](size_t begin, size_t end) { DrawWorkerRun(begin, end, true); };
        // Shares as the last split's were, or a few a worker of the world's objects.
        m_runShareCost = g_renderer->SplitShareCost();
        const size_t workers = static_cast<size_t>(g_renderer->GetDrawWorkers());
        m_runShareItems = std::max(g_renderer->GetLeastSplitItems(),
                                   objects.size() / (workers * CRenderer::kSplitSharesPerWorker));
    }
    const auto end = objects.end();
    for (auto it = objects.begin(); it != end; ++it) {
        const auto& object = *it;
        // As the world's step walk: the object kDrawAhead on is fetched, the
        // one half as far on asks for the lines its drawing reads when it is
        // drawn here. While a run's split is open, an object that goes to a
        // worker has only the lines this walk reads asked for (its cost with
        // its first line, what preparing it reads), twice as far ahead: the
        // walk does little else, and the objects lie far apart on the heap;
        // the lines of its drawing brought here would only be fetched back.
        auto ahead = it;
        if (shared && g_renderer->SplitIsOpen()) {
            for (size_t on = 1; on <= 2 * kDrawAhead && ++ahead != end; ++on) {
                if (on == kDrawAhead / 2 && !(*ahead)->DrawsOnWorker()) (*ahead)->PrefetchDraw();
                if (on == kDrawAhead && (*ahead)->DrawsOnWorker()) (*ahead)->PrefetchWorkerPrepare();
                if (on == 2 * kDrawAhead) {
                    __builtin_prefetch(ahead->get());
                    __builtin_prefetch(&(*ahead)->m_drawCost);
                }
            }
        } else {
            for (size_t on = 1; on <= kDrawAhead && ++ahead != end; ++on) {
                if (on == kDrawAhead / 2) (*ahead)->PrefetchDraw();
                if (on == kDrawAhead) __builtin_prefetch(ahead->get());
            }
        }
        if (shared && object->DrawsOnWorker()) {
            object->PrepareWorkerDraw();
            // Its cost is read while its line is here, not in a second walk.
            m_workerRun.push_back(object.get());
            m_workerCosts.push_back(object->m_drawCost);
            GrowWorkerRun();
            continue;
        }
        // (With no worker to share with, no run is ever gathered.)
        if (!m_workerRun.empty()) FlushWorkerRun();
        object->Render(m_viewMatrix);
    }
    // A run left to be drawn with what follows: handed over whole when its
    // split is open, else as it stands.
    if (!leaveLastRun)
        FlushWorkerRun();
    else if (g_renderer && g_renderer->SplitIsOpen())
        FlushWorkerRun(true);
}

void CView::OnProcess() {
    m_shakeStepPending = true;
    CEffectMgr* effects = InstanceCEffectMgr();
    const int32_t frame = g_renderer ? g_renderer->m_frameCounter : 0;
    if (g_renderer) {
        g_renderer->BeginDrawPass();
        m_frustum.Build(g_renderer->m_cotAspect, g_renderer->m_cot, m_viewMatrix,
                        m_world ? &m_world->m_rootNode : nullptr);
    }
    for (CWorldTreeNode* leaf : m_frustum.partlyVisible) DrawLeafModels(*leaf, true, frame);
    for (CWorldTreeNode* leaf : m_frustum.fullyVisible) DrawLeafModels(*leaf, false, frame);

    // The route guidance lies on the ground, under the cell markers.
    InstanceCNaviMgr().RenderPathMarkers(m_viewMatrix);

    if (m_world) {
        CGameMode* mode = m_world->m_gameMode;
        C3dGround15* ground = m_world->m_ground.get();
        if (mode && ground) {
            if (!mode->m_hideMouseCell)
                ground->DrawGridCell(m_viewMatrix, mode->m_mouseCellX, mode->m_mouseCellY, mode->m_mouseCellColor);
            for (const CellHighlight& cell : g_cellHighlights)
                ground->DrawGridCell(m_viewMatrix, cell.x, cell.y, cell.colour);
            if (mode->m_homunculusFlag && mode->m_homunculusDestX != 0 && mode->m_homunculusDestY != 0)
                ground->DrawGridCell(m_viewMatrix, mode->m_homunculusDestX, mode->m_homunculusDestY,
                                     kHomunculusCellColor);
        }
        // The last run of objects is split with the effects after it, in
        // one round.
        DrawGameObjects(effects != nullptr);
    }
    if (effects) {
        const std::function<void(size_t, size_t, bool)> drawRun = [this](size_t begin, size_t end, bool timed) {
            DrawWorkerRun(begin, end, timed);
        };
        // A split left open holds the whole run already.
        const size_t first = g_renderer && g_renderer->SplitIsOpen() ? 0 : m_workerRun.size();
        effects->RenderAll({first, &drawRun, &m_workerCosts});
        // The manager closes the split it was handed (its draws joined).
        if (g_renderer && g_renderer->SplitIsOpen()) effects->JoinWorkerLaunches(g_renderer->CloseSplit());
        m_workerRun.clear();
        m_workerCosts.clear();
        // What the drawings asked to launch, now that the pass is over.
        effects->RunQueuedLaunches();
    }

    if (g_renderer) {
        C3dVector direction;
        GetViewDirection(direction);
        g_renderer->m_viewVector[0] = direction.x;
        g_renderer->m_viewVector[1] = direction.y;
        g_renderer->m_viewVector[2] = direction.z;
        g_renderer->EndDrawPass();
    }
    m_frustum.ClearLeaves();
}
