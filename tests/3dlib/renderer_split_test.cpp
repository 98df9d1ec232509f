// A drawing pass split over workers: each worker submits into a part of its
// own and the parts are joined in worker order; a worker refused something
// only the main thread may do has the whole pass drawn again there.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <cstdint>
#include <vector>

#include "3dlib/renderer.h"
#include "base/random.h"

namespace {

// Item i of a pass: a quad whose depth and texture name it, in a depth-sorted
// list (keys 0, 1, 2 repeat, so equal keys meet across the workers' runs), a
// blended one (streamed) every third, and a triangle every fifth.
struct Pass {
    std::vector<TLVertex> quads;  // four a quad, owned by the test
    explicit Pass(size_t items) : quads(items * 4) {}

    void Draw(CRenderer& renderer, size_t i) {
        const float key = static_cast<float>(i % 3);
        CTexture* texture = reinterpret_cast<CTexture*>(uintptr_t{0x1000} + 16 * (i % 7));
        if (i % 5 == 0) {
            RenderTriangle triangle;
            for (TLVertex& v : triangle.vertices) v.rhw = key, v.x = static_cast<float>(i);
            triangle.texture = texture;
            renderer.AddTriangle(&triangle, i % 2 ? 0x5u : 0x101u);
            return;
        }
        RenderQuadPrim* q = renderer.BorrowQuadPrimitive();
        for (TLVertex& v : q->quad) v.rhw = key, v.x = static_cast<float>(i);
        q->texture = texture;
        renderer.AddPrimitive(q, i % 3 == 0 ? 0x5u : 0x101u);
    }
};

// The lists as the x of their entries' first vertex (the item that queued them).
std::vector<std::vector<float>> Queued(const CRenderer& renderer) {
    std::vector<std::vector<float>> out;
    for (RenderList list : {RenderList::Alpha, RenderList::Blend}) {
        out.emplace_back();
        for (const KeyedPrim& entry : renderer.GetList(list)) out.back().push_back(entry.prim->vertices[0].x);
    }
    return out;
}

TEST(RendererSplit, WorkersQueueWhatOneThreadQueuesAndARefusalDrawsThePassAgainHere) {
    constexpr size_t kItems = 900;
    struct Case {
        int workers;
        size_t refusingItem;  // kItems: none
        bool joined;
    };
    const Case cases[] = {{1, kItems, false}, {2, kItems, true}, {4, kItems, true}, {8, kItems, true},
                          {4, 700, false}, {8, 0, false}};
    CRenderer serial(nullptr, 4);
    serial.SetDrawWorkers(1);
    Pass serialPass(kItems);
    ClientSrand(7);
    for (size_t i = 0; i < kItems; ++i) serialPass.Draw(serial, i);
    const std::vector<std::vector<float>> expected = Queued(serial);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.workers << " workers, refusing item " << c.refusingItem);
        CRenderer renderer(nullptr, 4);
        renderer.SetDrawWorkers(c.workers);
        Pass pass(kItems);
        for (int frame = 0; frame < 2; ++frame) {
            ClientSrand(7);
            const bool joined = renderer.DrawSplit(kItems, [&](size_t begin, size_t end) {
                for (size_t i = begin; i < end; ++i) {
                    // A random draw is only the main thread's: on a worker
                    // it is refused, and the pass is drawn again.
                    if (i == c.refusingItem) static_cast<void>(ClientRand());
                    pass.Draw(renderer, i);
                }
            });
            EXPECT_EQ(joined, c.joined);
            EXPECT_EQ(Queued(renderer), expected) << "frame " << frame;
            // The sequence moved on by the draws the serial pass makes, no more.
            const int next = ClientRand();
            ClientSrand(7);
            if (c.refusingItem < kItems) ClientRand();
            EXPECT_EQ(next, ClientRand());
            renderer.ResetLists();
        }
        const CRenderer::SplitCounts splits = renderer.GetSplitCounts();
        EXPECT_EQ(splits.joined, c.joined ? 2u : 0u);
        EXPECT_EQ(splits.redrawn, c.workers > 1 && !c.joined ? 2u : 0u);
    }
}

// A short pass is drawn on the calling thread: waking the workers would
// cost more than the few items take. Each count is drawn once, in order,
// and only a pass of at least the least split count is joined from parts.
TEST(RendererSplit, APassOfFewerItemsThanTheLeastSplitIsDrawnHereInOrder) {
    constexpr size_t kLeast = CRenderer::kLeastSplitItems;
    const size_t counts[] = {1, 2, kLeast - 1, kLeast, 3 * kLeast};
    for (const size_t count : counts) {
        SCOPED_TRACE(count);
        CRenderer renderer(nullptr, 4);
        renderer.SetDrawWorkers(4);
        std::vector<size_t> drawn;
        std::atomic<int> runs{0};
        const bool joined = renderer.DrawSplit(count, [&](size_t begin, size_t end) {
            ++runs;
            if (count >= kLeast) return;  // the workers' runs: only counted
            for (size_t i = begin; i < end; ++i) drawn.push_back(i);
        });
        EXPECT_EQ(joined, count >= kLeast);
        EXPECT_EQ(renderer.GetSplitCounts().joined, count >= kLeast ? 1u : 0u);
        if (count < kLeast) {
            EXPECT_EQ(runs.load(), 1);
            ASSERT_EQ(drawn.size(), count);
            for (size_t i = 0; i < count; ++i) EXPECT_EQ(drawn[i], i);
        } else {
            EXPECT_EQ(runs.load(), 4);
        }
    }
}

// With a cost for every item the runs are of equal costs, not counts: a
// heavy item at the front has a run to itself, and the lists joined are the
// serial pass's all the same.
TEST(RendererSplit, RunsOfEqualCostsQueueWhatOneThreadQueues) {
    constexpr size_t kItems = 900;
    CRenderer serial(nullptr, 4);
    serial.SetDrawWorkers(1);
    Pass serialPass(kItems);
    for (size_t i = 0; i < kItems; ++i) serialPass.Draw(serial, i);
    const std::vector<std::vector<float>> expected = Queued(serial);
    struct Case {
        std::vector<uint32_t> costs;
        std::vector<std::pair<size_t, size_t>> runs;
    };
    std::vector<uint32_t> heavyFirst(kItems, 1), heavyLast(kItems, 1), even(kItems, 5);
    heavyFirst[0] = 3000;
    heavyLast[kItems - 1] = 3000;
    const Case cases[] = {
        {heavyFirst, {{0, 0}, {0, 1}, {1, 1}, {1, kItems}}},
        {heavyLast, {{0, 899}, {899, 899}, {899, kItems}, {kItems, kItems}}},
        {even, {{0, 225}, {225, 450}, {450, 675}, {675, kItems}}},
        {{}, {{0, 225}, {225, 450}, {450, 675}, {675, kItems}}},  // no costs: equal counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.costs.empty() ? 0u : c.costs.front());
        CRenderer renderer(nullptr, 4);
        renderer.SetDrawWorkers(4);
        Pass pass(kItems);
        std::mutex lock;
        std::vector<std::pair<size_t, size_t>> runs;
        const bool joined = renderer.DrawSplit(
            kItems,
            [&](size_t begin, size_t end) {
                {
                    std::lock_guard<std::mutex> hold(lock);
                    runs.emplace_back(begin, end);
                }
                for (size_t i = begin; i < end; ++i) pass.Draw(renderer, i);
            },
            c.costs);
        EXPECT_TRUE(joined);
        std::sort(runs.begin(), runs.end());
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(Queued(renderer), expected);
    }
}

}  // namespace
