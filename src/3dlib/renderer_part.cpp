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
    // Where each share begins: equal counts, or equal costs when there is
    // a cost for every item.
    std::array<size_t, draw_worker::kMostWorkers + 1> bounds{};
    SplitBounds(count, costs.size() == count ? costs.data() : nullptr, shares, bounds.data());
    std::array<bool, draw_worker::kMostWorkers> refused{};
    m_splitting = true;
    m_workers->Run(static_cast<int>(workers), static_cast<int>(shares), [&](int share) {
        // The first shares are taken first: the join puts them back in order.
        const auto s = static_cast<size_t>(share);
        draw(bounds[s], bounds[s + 1]);
        refused[s] = draw_worker::Refused();
    });
    m_splitting = false;
    const bool anyRefused =
        std::any_of(refused.begin(), refused.begin() + static_cast<std::ptrdiff_t>(shares), [](bool r) { return r; });
    return EndSplit(shares, anyRefused, [&] { draw(0, count); });
}

bool CRenderer::EndSplit(size_t shares, bool refused, const std::function<void()>& redraw) {
    if (refused) {
        // A worker met what only this thread may do: its share drew without
        // it. The shares' entries go (their records and vertices stay lent
        // till the frame ends: entries of an earlier split this frame may
        // point at them), and the whole pass is drawn here, in order.
        for (size_t s = 0; s < shares; ++s) m_workerParts[s]->ForgetEntries();
        redraw();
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

bool CRenderer::OpenSplit() {
    if (m_drawWorkers <= 1 || m_splitting || m_openSplit || draw_worker::Current() >= 0) return false;
    const auto most = static_cast<size_t>(draw_worker::kMostWorkers);
    while (m_workerParts.size() < most) m_workerParts.push_back(std::make_unique<RenderPart>(RenderPart::Reserve{}));
    if (!m_workers) m_workers = std::make_unique<DrawWorkerPool>();
    if (m_openShareList.empty()) {
        m_openShareList.resize(most);
        m_openRefused.resize(most);
        // Each share is what its entry says, written before it is published.
        m_openTask = [this](int share) {
            const OpenShare& open = m_openShareList[static_cast<size_t>(share)];
            (*open.draw)(open.begin, open.end);
            m_openRefused[static_cast<size_t>(share)] = draw_worker::Refused() ? 1 : 0;
        };
    }
    m_openSplit = true;
    m_openShares = 0;
    m_openCost = 0;
    m_splitting = true;
    m_workers->Open(m_drawWorkers, m_openTask);
    return true;
}

bool CRenderer::HandOverShare(const SplitDraw& draw, size_t begin, size_t end, uint64_t cost) {
    if (!m_openSplit || m_openShares == m_openShareList.size()) return false;
    if (begin >= end) return true;
    m_openShareList[m_openShares] = {&draw, begin, end};
    m_openRefused[m_openShares] = 0;
    ++m_openShares;
    m_openCost += cost;
    m_workers->Publish(static_cast<int>(m_openShares));
    return true;
}

void CRenderer::HandOverSharesByCost(const SplitDraw& draw, size_t begin, size_t count, const uint32_t* costs,
                                     size_t shares, ShareSizes sizes) {
    if (count == 0) return;
    shares = std::clamp<size_t>(shares, 1, std::min<size_t>(count, draw_worker::kMostWorkers));
    std::array<size_t, draw_worker::kMostWorkers + 1> bounds{};
    if (sizes == ShareSizes::Tapered)
        TaperedSplitBounds(count, costs, shares, bounds.data());
    else
        SplitBounds(count, costs, shares, bounds.data());
    for (size_t s = 0; s < shares; ++s) {
        uint64_t cost = 0;
        for (size_t i = bounds[s]; i < bounds[s + 1]; ++i) cost += costs[i];
        HandOverShare(draw, begin + bounds[s], begin + bounds[s + 1], cost);
    }
}

size_t CRenderer::SplitSharesLeft() const { return m_openSplit ? m_openShareList.size() - m_openShares : 0; }

uint64_t CRenderer::SplitShareCost() const {
    return m_lastOpenCost / (static_cast<uint64_t>(std::max(m_drawWorkers, 1)) * kSplitSharesPerWorker);
}

bool CRenderer::CloseSplit() {
    if (!m_openSplit) return false;
    m_workers->Finish();
    m_splitting = false;
    m_openSplit = false;
    m_lastOpenCost = m_openCost;
    const size_t shares = m_openShares;
    const bool refused = std::any_of(m_openRefused.begin(), m_openRefused.begin() + static_cast<std::ptrdiff_t>(shares),
                                     [](uint8_t r) { return r != 0; });
    return EndSplit(shares, refused, [&] {
        // Every share in order, the shares of one drawing that follow each
        // other in one call.
        for (size_t s = 0; s < shares;) {
            const OpenShare& first = m_openShareList[s];
            size_t end = first.end;
            for (++s; s < shares && m_openShareList[s].draw == first.draw && m_openShareList[s].begin == end; ++s)
                end = m_openShareList[s].end;
            (*first.draw)(first.begin, end);
        }
    });
}
