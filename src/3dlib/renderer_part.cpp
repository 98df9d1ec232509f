#include "3dlib/renderer_part.h"

#include <algorithm>
#include <array>

#include "3dlib/displayoptions.h"
#include "3dlib/drawworkers.h"
#include "base/drawworker.h"

RenderPart::RenderPart(const Reserve& reserve)
    : prims(reserve.prims), quads(reserve.quads), multiQuads(reserve.multiQuads) {
    for (auto& list : lists) list.reserve(reserve.listEntries);
    lightmapped.reserve(reserve.listEntries);
    multiTex.reserve(reserve.listEntries);
    arena.reserve(reserve.vertices);
}

void RenderPart::Clear() {
    for (auto& list : lists) list.clear();
    lightmapped.clear();
    multiTex.clear();
    streams.blend.Clear();
    streams.blendFirst.Clear();
    arena.clear();
    prims.Rewind();
    quads.Rewind();
    multiQuads.Rewind();
}

void RenderPart::ForgetEntries() {
    for (auto& list : lists) list.clear();
    lightmapped.clear();
    multiTex.clear();
    streams.blend.ForgetRuns();
    streams.blendFirst.ForgetRuns();
}

void RenderPart::Join(const RenderPart& other) {
    // The streams' runs name their list entries by number: the other part's
    // come after this part's entries of the same list.
    const auto entries = [this](RenderList list) {
        return static_cast<uint32_t>(lists[static_cast<size_t>(list)].size());
    };
    streams.blend.Join(other.streams.blend, entries(RenderList::Blend));
    streams.blendFirst.Join(other.streams.blendFirst, entries(RenderList::BlendFirst));
    for (size_t i = 0; i < kPrimListCount; ++i) lists[i].insert(lists[i].end(), other.lists[i].begin(), other.lists[i].end());
    lightmapped.insert(lightmapped.end(), other.lightmapped.begin(), other.lightmapped.end());
    multiTex.insert(multiTex.end(), other.multiTex.begin(), other.multiTex.end());
}

// ---------------------------------------------------------------------------
// The renderer's parts

const std::vector<RenderMultiTexPrim*>& CRenderer::GetMultiTexList(RenderList list) const {
    return list == RenderList::GroundLightmapped ? m_own->lightmapped : m_own->multiTex;
}

size_t CRenderer::VertexArenaSize() const { return m_own->arena.size(); }
size_t CRenderer::VertexArenaCapacity() const { return m_own->arena.capacity(); }

void CRenderer::SetDrawWorkers(int workers) {
    m_drawWorkers = workers <= 0 ? DefaultDrawWorkers() : std::min(workers, kMostDrawWorkers);
}

void CRenderer::ClearWorkerParts() {
    for (const auto& part : m_workerParts) part->Clear();
}

DrawWorkerPool& CRenderer::WorkerPool() {
    if (!m_workers) m_workers = std::make_unique<DrawWorkerPool>();
    return *m_workers;
}

bool CRenderer::DrawSplit(size_t count, const std::function<void(size_t begin, size_t end)>& draw,
                          const std::vector<uint32_t>& costs) {
    const size_t workers = std::min(static_cast<size_t>(m_drawWorkers), count);
    // A pass split inside a split pass draws on the worker it came from.
    if (workers <= 1 || count < m_leastSplitItems || m_splitting || draw_worker::Current() >= 0) {
        draw(0, count);
        return false;
    }
    // A few shares a worker: the costs are the last pass's, and a worker
    // slowed by the rest of the machine leaves its later shares to the
    // others.
    const size_t shares =
        std::min({count, workers * kSplitSharesPerWorker, static_cast<size_t>(draw_worker::kMostWorkers)});
    while (m_workerParts.size() < shares) m_workerParts.push_back(std::make_unique<RenderPart>(RenderPart::Reserve{}));
    if (!m_workers) m_workers = std::make_unique<DrawWorkerPool>();
    // Where each share begins: equal counts, or equal costs when there is a
    // cost for every item.
    std::array<size_t, draw_worker::kMostWorkers + 1> bounds{};
    for (size_t s = 0; s <= shares; ++s) bounds[s] = count * s / shares;
    if (costs.size() == count) {
        uint64_t total = 0;
        for (const uint32_t cost : costs) total += cost;
        uint64_t sum = 0;
        size_t s = 1;
        for (size_t i = 0; i < count && s < shares; ++i) {
            const uint64_t before = sum;
            sum += costs[i];
            // Share s - 1 ends before item i or after it, whichever leaves
            // its sum nearer its part of the total (in units of 1 / shares).
            while (s < shares && sum * shares >= total * s) {
                const uint64_t target = total * s;
                bounds[s++] = target - before * shares < sum * shares - target ? i : i + 1;
            }
        }
        for (; s < shares; ++s) bounds[s] = count;
    }
    std::array<bool, draw_worker::kMostWorkers> refused{};
    m_splitting = true;
    m_workers->Run(static_cast<int>(workers), static_cast<int>(shares), [&](int share) {
        // The first shares are taken first: the join puts them back in order.
        const auto s = static_cast<size_t>(share);
        draw(bounds[s], bounds[s + 1]);
        refused[s] = draw_worker::Refused();
    });
    m_splitting = false;
    if (std::any_of(refused.begin(), refused.begin() + static_cast<std::ptrdiff_t>(shares), [](bool r) { return r; })) {
        // A worker met what only this thread may do: its share drew without
        // it. The shares' entries go (their records and vertices stay lent
        // till the frame ends: entries of an earlier split this frame may
        // point at them), and the whole pass is drawn here, in order.
        for (size_t s = 0; s < shares; ++s) m_workerParts[s]->ForgetEntries();
        draw(0, count);
        ++m_splitCounts.redrawn;
        return false;
    }
    for (size_t s = 0; s < shares; ++s) {
        m_own->Join(*m_workerParts[s]);
        m_workerParts[s]->ForgetEntries();
    }
    ++m_splitCounts.joined;
    return true;
}
