// A drawing pass split over workers: the pass is cut into a few shares a
// worker, each share submits into a part of its own and the parts are joined
// in share order; a worker refused something only the main thread may do
// has the whole pass drawn again there.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>
#include <cstdint>
#include <vector>

#include "3dlib/renderer.h"
#include "base/drawworker.h"
#include "base/random.h"
#include "platform/d3ddevice.h"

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
            EXPECT_EQ(runs.load(), static_cast<int>(4 * CRenderer::kSplitSharesPerWorker));
        }
    }
}

// With a cost for every item the shares are of equal costs, not counts: a
// heavy item has a share to itself, and the lists joined are the serial
// pass's all the same.
TEST(RendererSplit, SharesOfEqualCostsQueueWhatOneThreadQueues) {
    constexpr size_t kItems = 900;
    constexpr size_t kShares = 4 * CRenderer::kSplitSharesPerWorker;
    CRenderer serial(nullptr, 4);
    serial.SetDrawWorkers(1);
    Pass serialPass(kItems);
    for (size_t i = 0; i < kItems; ++i) serialPass.Draw(serial, i);
    const std::vector<std::vector<float>> expected = Queued(serial);
    struct Case {
        const char* name;
        std::vector<uint32_t> costs;
        size_t heavy;  // the item with a share of its own; kItems: none
    };
    std::vector<uint32_t> heavyFirst(kItems, 1), heavyLast(kItems, 1), heavyMiddle(kItems, 1), even(kItems, 5);
    heavyFirst[0] = 3000;
    heavyLast[kItems - 1] = 3000;
    heavyMiddle[450] = 3000;
    const Case cases[] = {
        {"heavy first", heavyFirst, 0},
        {"heavy last", heavyLast, kItems - 1},
        {"heavy in the middle", heavyMiddle, 450},
        {"even costs", even, kItems},
        {"no costs: equal counts", {}, kItems},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
        // The shares cover the pass once, in order.
        ASSERT_EQ(runs.size(), kShares);
        std::sort(runs.begin(), runs.end());
        size_t at = 0;
        for (const auto& [begin, end] : runs) {
            EXPECT_EQ(begin, at);
            EXPECT_LE(begin, end);
            at = end;
        }
        EXPECT_EQ(at, kItems);
        if (c.heavy < kItems) {
            const bool alone = std::find(runs.begin(), runs.end(), std::pair<size_t, size_t>{c.heavy, c.heavy + 1}) != runs.end();
            EXPECT_TRUE(alone) << "the heavy item shares its share";
        } else {
            // Equal costs: equal counts, give or take one.
            for (const auto& [begin, end] : runs) {
                EXPECT_GE(end - begin, kItems / kShares);
                EXPECT_LE(end - begin, kItems / kShares + 1);
            }
        }
        EXPECT_EQ(Queued(renderer), expected);
    }
}

// A renderer of a 64 x 64 screen drawing through a device to the recording
// back end, split over that many workers.
struct RecordedRenderer {
    explicit RecordedRenderer(int workers) {
        backend->CreateTargets(64, 64, 16);
        renderer.SetSize(64, 64);
        renderer.m_device = &device;
        renderer.SetDrawWorkers(workers);
    }
    std::shared_ptr<platform::RecordingRasterizer> backend = std::make_shared<platform::RecordingRasterizer>();
    platform::RenderTargetSurface target{64, 64, platform::DDSCAPS_3DDEVICE, backend};
    platform::Direct3DDevice device{backend, &target, platform::D3DDEVICEDESC7{}};
    CRenderer renderer{nullptr, 4};
};

// A split handed over share by share (the view's walk handing over what it
// has gathered, then the effects after it): shares of two drawings, of any
// sizes, queue what one thread drawing both in order queues; a refusal in
// either has every share drawn again here, in order, each drawing's run of
// shares in one call, and the random sequence moves on by the serial
// pass's draws only. With one worker nothing opens.
TEST(RendererSplit, SharesHandedOverOneByOneQueueWhatOneThreadQueuesInTheirOrder) {
    constexpr size_t kFirst = 500, kItems = 900;
    CRenderer serial(nullptr, 4);
    serial.SetDrawWorkers(1);
    EXPECT_FALSE(serial.OpenSplit());
    EXPECT_FALSE(serial.SplitIsOpen());
    Pass serialPass(kItems);
    ClientSrand(7);
    for (size_t i = 0; i < kItems; ++i) serialPass.Draw(serial, i);
    const std::vector<std::vector<float>> expected = Queued(serial);
    struct Case {
        int workers;
        size_t refusingItem;  // kItems: none
    };
    const Case cases[] = {{2, kItems}, {4, kItems}, {8, kItems}, {4, 60}, {4, 880}, {8, 0}};
    // The shares of the first drawing (items [0, kFirst)) and of the second
    // (its own items [0, kItems - kFirst), the pass's from kFirst on).
    const size_t firstEnds[] = {1, 64, 65, 200, 333, kFirst};
    const size_t secondEnds[] = {7, 150, 151, kItems - kFirst};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.workers << " workers, refusing item " << c.refusingItem);
        CRenderer renderer(nullptr, 4);
        renderer.SetDrawWorkers(c.workers);
        Pass pass(kItems);
        std::mutex lock;
        std::vector<std::pair<size_t, size_t>> calls;
        const auto drawItems = [&](size_t begin, size_t end) {
            {
                std::lock_guard<std::mutex> hold(lock);
                calls.emplace_back(begin, end);
            }
            for (size_t i = begin; i < end; ++i) {
                // A random draw is only the main thread's: on a worker it is
                // refused, and the pass is drawn again.
                if (i == c.refusingItem) static_cast<void>(ClientRand());
                pass.Draw(renderer, i);
            }
        };
        const CRenderer::SplitDraw first = drawItems;
        const CRenderer::SplitDraw second = [&](size_t begin, size_t end) { drawItems(kFirst + begin, kFirst + end); };
        for (int frame = 0; frame < 2; ++frame) {
            ClientSrand(7);
            calls.clear();
            ASSERT_TRUE(renderer.OpenSplit());
            EXPECT_TRUE(renderer.SplitIsOpen());
            EXPECT_FALSE(renderer.OpenSplit()) << "one split at a time";
            size_t at = 0;
            for (const size_t end : firstEnds) {
                EXPECT_TRUE(renderer.HandOverShare(first, at, end, end - at));
                at = end;
            }
            at = 0;
            for (const size_t end : secondEnds) {
                EXPECT_TRUE(renderer.HandOverShare(second, at, end, end - at));
                at = end;
            }
            EXPECT_EQ(renderer.SplitSharesLeft(), draw_worker::kMostWorkers - std::size(firstEnds) - std::size(secondEnds));
            const bool refused = c.refusingItem < kItems;
            EXPECT_EQ(renderer.CloseSplit(), !refused);
            EXPECT_FALSE(renderer.SplitIsOpen());
            EXPECT_EQ(Queued(renderer), expected) << "frame " << frame;
            const int next = ClientRand();
            ClientSrand(7);
            if (refused) ClientRand();
            EXPECT_EQ(next, ClientRand());
            if (refused) {
                // The shares' calls, then the two drawings' again here.
                ASSERT_GE(calls.size(), 2u);
                const std::vector<std::pair<size_t, size_t>> again(calls.end() - 2, calls.end());
                EXPECT_EQ(again, (std::vector<std::pair<size_t, size_t>>{{0, kFirst}, {kFirst, kItems}}));
            }
            renderer.ResetLists();
        }
        const CRenderer::SplitCounts splits = renderer.GetSplitCounts();
        EXPECT_EQ(splits.joined + splits.redrawn, 2u);
        EXPECT_EQ(splits.redrawn, c.refusingItem < kItems ? 2u : 0u);
    }
}

// A split has a share for every worker of a pass: one more is not handed
// over, and what was handed over is drawn.
TEST(RendererSplit, AnOpenSplitTakesNoMoreSharesThanItHas) {
    CRenderer renderer(nullptr, 4);
    renderer.SetDrawWorkers(4);
    std::atomic<size_t> drawn{0};
    const CRenderer::SplitDraw draw = [&](size_t begin, size_t end) { drawn += end - begin; };
    ASSERT_TRUE(renderer.OpenSplit());
    for (size_t share = 0; share < static_cast<size_t>(draw_worker::kMostWorkers); ++share)
        EXPECT_TRUE(renderer.HandOverShare(draw, share * 3, share * 3 + 3, 3));
    EXPECT_EQ(renderer.SplitSharesLeft(), 0u);
    EXPECT_FALSE(renderer.HandOverShare(draw, 500, 503, 3));
    EXPECT_TRUE(renderer.CloseSplit());
    EXPECT_EQ(drawn.load(), 3u * draw_worker::kMostWorkers);
    EXPECT_FALSE(renderer.HandOverShare(draw, 0, 3, 3)) << "no split is open";
    // The next split's shares are made of what this one's were.
    EXPECT_EQ(renderer.SplitShareCost(), 3u * draw_worker::kMostWorkers / (4 * CRenderer::kSplitSharesPerWorker));
}

// The last shares of a split (the effects after the view's run) handed over
// tapered: after a first share of another drawing, the rest of the split's
// shares cover the items once, in order, and queue what one thread queues;
// of items of equal costs each share costs no more than the one before (give
// or take an item), the last about half the first, and a heavy item still has
// a share of its own.
TEST(RendererSplit, TaperedSharesCoverTheItemsInOrderAndEndSmaller) {
    constexpr size_t kFirst = 100, kItems = 700;
    CRenderer serial(nullptr, 4);
    serial.SetDrawWorkers(1);
    Pass serialPass(kItems);
    for (size_t i = 0; i < kItems; ++i) serialPass.Draw(serial, i);
    const std::vector<std::vector<float>> expected = Queued(serial);
    constexpr size_t kRest = kItems - kFirst;
    std::vector<uint32_t> even(kRest, 40), heavyLast(kRest, 3), mixed(kRest), few(kRest, 0);
    heavyLast[kRest - 1] = 50'000;
    for (size_t i = 0; i < kRest; ++i) mixed[i] = static_cast<uint32_t>(1 + (i * 37) % 11);
    few[3] = few[200] = few[401] = 9;
    struct Case {
        const char* name;
        int workers;
        const std::vector<uint32_t>& costs;
        size_t shares;
        bool evenCosts;
    };
    const Case cases[] = {
        {"equal costs, 4 workers", 4, even, draw_worker::kMostWorkers - 1, true},
        {"equal costs, 2 workers, a few shares", 2, even, 6, true},
        {"mixed costs, 8 workers", 8, mixed, draw_worker::kMostWorkers - 1, false},
        {"a heavy last item", 4, heavyLast, 12, false},
        {"three costly items among free ones", 4, few, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRenderer renderer(nullptr, 4);
        renderer.SetDrawWorkers(c.workers);
        Pass pass(kItems);
        std::mutex lock;
        std::vector<std::pair<size_t, size_t>> rest;
        const CRenderer::SplitDraw first = [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i) pass.Draw(renderer, i);
        };
        const CRenderer::SplitDraw second = [&](size_t begin, size_t end) {
            {
                std::lock_guard<std::mutex> hold(lock);
                rest.emplace_back(begin, end);
            }
            for (size_t i = begin; i < end; ++i) pass.Draw(renderer, kFirst + i);
        };
        ASSERT_TRUE(renderer.OpenSplit());
        ASSERT_TRUE(renderer.HandOverShare(first, 0, kFirst, kFirst));
        renderer.HandOverSharesByCost(second, 0, kRest, c.costs.data(), c.shares, CRenderer::ShareSizes::Tapered);
        EXPECT_TRUE(renderer.CloseSplit());
        EXPECT_EQ(Queued(renderer), expected);
        std::sort(rest.begin(), rest.end());
        ASSERT_FALSE(rest.empty());
        EXPECT_LE(rest.size(), c.shares);
        size_t at = 0;
        for (const auto& [begin, end] : rest) {
            EXPECT_EQ(begin, at) << "a share lost or drawn twice";
            EXPECT_LT(begin, end);
            at = end;
        }
        EXPECT_EQ(at, kRest);
        if (c.evenCosts) {
            ASSERT_EQ(rest.size(), c.shares);
            // (Give or take the item where a share's end was rounded.)
            for (size_t s = 1; s < rest.size(); ++s)
                EXPECT_LE(rest[s].second - rest[s].first, rest[s - 1].second - rest[s - 1].first + 1) << "share " << s;
            const size_t firstSize = rest.front().second - rest.front().first;
            const size_t lastSize = rest.back().second - rest.back().first;
            EXPECT_LE(lastSize * 100, firstSize * 65);
            EXPECT_GE(lastSize * 100, firstSize * 45);
        }
        if (&c.costs == &heavyLast) {
            EXPECT_EQ(rest.back(), (std::pair<size_t, size_t>{kRest - 1, kRest})) << "the heavy item shares its share";
        }
        renderer.ResetLists();
    }
}

// The blended layers drawn late (the Blend stream) go to the device's upload
// before the scene is drawn, copied by the workers where there are enough of
// them: every run of theirs is then drawn from the upload, which holds what
// the stream holds, at every count of workers and frame after frame (the
// workers' chunks and the renderer's own, written before and after the
// split). With the streams off nothing is uploaded.
TEST(RendererSplit, TheStreamsVerticesAreDrawnFromTheScenesUpload) {
    // A third of the items quads of the Blend stream: more bytes than the
    // least upload that is split.
    constexpr size_t kItems = 30000;
    static_assert(kItems / 3 * 4 * sizeof(TLVertex) > CRenderer::kLeastSplitUploadBytes);
    for (const int workers : {1, 2, 4, 8}) {
        for (const bool streamed : {true, false}) {
            SCOPED_TRACE(testing::Message() << workers << " workers, streams " << (streamed ? "on" : "off"));
            RecordedRenderer recorded(workers);
            CRenderer& renderer = recorded.renderer;
            const auto& backend = recorded.backend;
            renderer.SetStreamedLists(streamed);
            Pass pass(kItems);
            for (int frame = 0; frame < 2; ++frame) {
                SCOPED_TRACE(frame);
                for (size_t i = 0; i < 30; ++i) pass.Draw(renderer, i);
                renderer.DrawSplit(kItems, [&](size_t begin, size_t end) {
                    for (size_t i = begin; i < end; ++i) pass.Draw(renderer, i);
                });
                for (size_t i = 0; i < 30; ++i) pass.Draw(renderer, i);
                size_t listed = 0;
                for (const KeyedPrim& entry : renderer.GetList(RenderList::Blend))
                    listed += static_cast<size_t>(entry.prim->vertexCount);
                EXPECT_GE(listed, kItems / 3 * 4);
                const size_t before = backend->Draws().size();
                ASSERT_TRUE(renderer.DrawScene());
                size_t uploaded = 0, wrong = 0;
                for (size_t i = before; i < backend->Draws().size(); ++i) {
                    uploaded += backend->Draws()[i].uploadedVertices;
                    wrong += backend->Draws()[i].uploadedWrong;
                }
                EXPECT_EQ(uploaded, streamed ? listed : 0u);
                EXPECT_EQ(wrong, 0u);
            }
        }
    }
}

// The depth sorts of the lists drawn late go to the workers with the
// upload's copy, and each list is drawn in the order it sorts to where it is
// drawn: at every count of workers the device gets the very draws one
// worker gives it, in order, frame after frame, with the sprites of a map
// drawn in two passes sorted again for the second (as every draw of a list
// sorts it). Every sort queued is done once, by a worker or at the draw.
TEST(RendererSplit, TheLateListsSortedByTheWorkersDrawAsSortedAtTheirDraw) {
    // Lists of more entries than a sort ahead needs, and a Blend stream of
    // more bytes than the least upload that is split.
    constexpr size_t kEach = CRenderer::kLeastAheadSortEntries + 150;
    constexpr uint32_t kLateFlags[] = {0x209u /* NoDepth */,    0x101u /* Alpha */,     0x103u /* AdditiveFirst */,
                                       0x1u /* Sprite */,       0x21u /* SpriteWrap */, 0x11u /* AlphaTest */,
                                       0x3u /* Additive */,     0x203u /* AdditiveNoDepth */};
    constexpr size_t kBlended = CRenderer::kLeastSplitUploadBytes / (4 * sizeof(TLVertex)) + 500;
    // The draws of two frames in order, each as the u of its first vertex
    // (the quad's number).
    const auto draws = [&](int workers, bool twoPass) {
        RecordedRenderer recorded(workers);
        CRenderer& renderer = recorded.renderer;
        platform::Direct3DDevice& device = recorded.device;
        renderer.m_twoPassSprites = twoPass ? 1 : 0;
        std::vector<platform::DeviceCall> log;
        std::vector<float> seen;
        uint32_t x = 7;
        const auto next = [&x](uint32_t n) {
            x = x * 1664525u + 1013904223u;
            return (x >> 8) % n;
        };
        float number = 0.0f;
        const auto quad = [&](uint32_t flags, uint8_t kind) {
            RenderQuadPrim* q = renderer.BorrowQuadPrimitive();
            q->kind = kind;
            // Few depths and textures over a small screen: equal keys meet,
            // and the grouping finds both overlaps and room.
            const float left = static_cast<float>(next(56)), top = static_cast<float>(next(56));
            const float rhw = 0.25f * static_cast<float>(1 + next(4));
            for (int c = 0; c < 4; ++c) {
                q->quad[c].x = left + static_cast<float>(c % 2) * 6.0f;
                q->quad[c].y = top + static_cast<float>(c / 2) * 6.0f;
                q->quad[c].rhw = rhw;
            }
            q->quad[0].u = number++;
            q->texture = reinterpret_cast<CTexture*>(uintptr_t{0x1000} + 16 * next(5));
            q->srcBlend = platform::D3DBLEND_SRCALPHA;
            q->destBlend = platform::D3DBLEND_INVSRCALPHA;
            renderer.AddPrimitive(q, flags);
        };
        for (int frame = 0; frame < 2; ++frame) {
            for (size_t i = 0; i < kEach; ++i) {
                for (const uint32_t flags : kLateFlags) quad(flags, 1);
                quad(0x1u, 2);  // the second sprite layer
            }
            for (size_t i = 0; i < kBlended; ++i) quad(0x5u, 1);
            device.SetCallLog(&log);
            EXPECT_TRUE(renderer.DrawScene());
            device.SetCallLog(nullptr);
            // The records and stream keep their vertices until the next frame is queued.
            for (const platform::DeviceCall& call : log)
                if (call.kind == platform::DeviceCall::Kind::Draw)
                    seen.push_back(static_cast<const TLVertex*>(call.vertices)->u);
            log.clear();
        }
        const CRenderer::AheadSortCounts counts = renderer.GetAheadSortCounts();
        const size_t late = std::size(kLateFlags) + (twoPass ? 1 : 0);
        EXPECT_EQ(counts.ahead + counts.atDraw, workers > 1 ? 2 * late : 0u);
        return seen;
    };
    for (const bool twoPass : {false, true}) {
        SCOPED_TRACE(twoPass ? "two sprite passes" : "one sprite pass");
        const std::vector<float> one = draws(1, twoPass);
        EXPECT_GE(one.size(), 2 * (std::size(kLateFlags) * kEach + kBlended));
        for (const int workers : {2, 4, 8}) {
            SCOPED_TRACE(testing::Message() << workers << " workers");
            EXPECT_EQ(draws(workers, twoPass), one);
        }
    }
}

}  // namespace
