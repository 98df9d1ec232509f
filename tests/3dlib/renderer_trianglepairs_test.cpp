// Triangles written in place a quad's two at a time, three ways: one
// BeginTriangles each, the same built into the caller, or room for a run of
// pairs taken at once. All three must leave the same list: the same
// triangles with the same looks in the same order, split between the
// stream's chunks at the same places, with the fog written where it is on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/batch_handles.h"
#include "3dlib/list_text.h"
#include "3dlib/renderer.h"
#include "3dlib/renderer_triangles_inline.h"

namespace {

using batch_test::BatchHandle;
using list_text::ListOf;

enum class Writing { OneAtATime, InLine, Pairs };

// A stretch of pairs drawn alike.
struct PairRun {
    uint32_t flags;
    int texture;  // batch handle, -1 for none
    uint32_t src, dest;
    uint32_t pairs;
};

TLVertex VertexOf(uint32_t pair, int k) {
    return TLVertex{static_cast<float>(pair), static_cast<float>(k), 0.5f, 0.25f + 0.001f * static_cast<float>(k),
                    0xFF000000u | pair, 0xFF000000u, 0.1f * static_cast<float>(k), 0.2f};
}

void WriteRun(CRenderer& renderer, const PairRun& run, uint32_t& pair, Writing writing) {
    CTexture* const texture = run.texture < 0 ? nullptr : BatchHandle(run.texture);
    const auto one = [&](TLVertex* v, bool inLine) {
        for (int k = 0; k < 6; ++k) v[k] = VertexOf(pair, k);
        ++pair;
        if (inLine)
            renderer.EndTrianglesInline();
        else
            renderer.EndTriangles();
    };
    uint32_t left = run.pairs;
    while (left > 0) {
        if (writing == Writing::OneAtATime) {
            one(renderer.BeginTriangles(run.flags, texture, run.src, run.dest, 2), false);
            --left;
        } else if (writing == Writing::InLine) {
            one(renderer.BeginTrianglesInline(run.flags, texture, run.src, run.dest, 2), true);
            --left;
        } else {
            uint32_t granted = 0;
            TLVertex* v = renderer.BeginTrianglePairs(run.flags, texture, run.src, run.dest, left, &granted);
            if (!v) {
                // Another list, or the streams off: one at a time.
                EXPECT_EQ(granted, 0u);
                one(renderer.BeginTriangles(run.flags, texture, run.src, run.dest, 2), false);
                --left;
                continue;
            }
            EXPECT_GT(granted, 0u);
            EXPECT_LE(granted, left);
            for (uint32_t p = 0; p < granted; ++p, ++pair)
                for (int k = 0; k < 6; ++k) v[6 * p + k] = VertexOf(pair, k);
            renderer.EndTrianglePairs(v, granted);
            left -= granted;
        }
    }
}

// A primitive filed from a record between the runs: a run written in place
// never goes on across it.
void FileQuad(CRenderer& renderer, uint32_t flags) {
    RenderQuadPrim* q = renderer.BorrowQuadPrimitive();
    for (TLVertex& v : q->quad) v = TLVertex{1.0f, 2.0f, 0.5f, 0.125f, 0xFF00FF00u};
    q->texture = BatchHandle(0);
    q->srcBlend = 5;
    q->destBlend = 6;
    q->primType = 5;
    renderer.AddPrimitive(q, flags);
}

struct PairCase {
    const char* name;
    bool streamed, fog;
    std::vector<PairRun> runs;  // a quad record is filed before each run
};

TEST(TrianglePairs, GoWhereOneAtATimeWouldPutThem) {
    const PairCase cases[] = {
        {"short runs that go on", true, false, {{0x5, 1, 5, 2, 3}, {0x5, 1, 5, 2, 4}, {0x5, 2, 5, 6, 2}}},
        // 3,000 pairs pass a chunk of 16,384 vertices, which holds 2,730
        // pairs and four vertices over: the pair that does not fit starts
        // the next chunk.
        {"past a chunk", true, false, {{0x5, 1, 5, 2, 3000}, {0x5, 1, 5, 2, 2800}}},
        {"both streamed lists", true, false, {{0x5, 1, 5, 2, 40}, {0xD, 1, 5, 2, 40}, {0x5, 1, 5, 2, 40}}},
        {"fog written", true, true, {{0x5, 3, 5, 2, 2900}, {0xD, -1, 2, 2, 5}}},
        {"a list not streamed", true, false, {{0x201, 1, 5, 6, 6}, {0x5, 1, 5, 6, 6}}},
        {"streams off", false, false, {{0x5, 1, 5, 2, 7}, {0x5, 1, 5, 2, 3}}},
    };
    for (const PairCase& c : cases) {
        std::vector<std::string> lists[3][3];
        for (const Writing writing : {Writing::OneAtATime, Writing::InLine, Writing::Pairs}) {
            CRenderer renderer(nullptr, 4);
            renderer.SetSize(640, 480);
            renderer.SetStreamedLists(c.streamed);
            renderer.m_vertexFogSupported = c.fog ? 1 : 0;
            uint32_t pair = 0;
            // Four vertices written in place first: the chunk's room is not
            // a whole number of pairs.
            if (TLVertex* q = renderer.BeginQuad(0x5, nullptr, 0, 5, 6, 5)) {
                for (int k = 0; k < 4; ++k) q[k] = VertexOf(9999, k);
                renderer.EndQuad();
            }
            for (const PairRun& run : c.runs) {
                WriteRun(renderer, run, pair, writing);
                WriteRun(renderer, run, pair, Writing::OneAtATime);  // one more goes on after them
                FileQuad(renderer, run.flags);
            }
            const auto w = static_cast<size_t>(writing);
            lists[w][0] = ListOf(renderer, RenderList::Blend);
            lists[w][1] = ListOf(renderer, RenderList::BlendFirst);
            lists[w][2] = ListOf(renderer, RenderList::Overlay);
        }
        list_text::ExpectListsAlike(lists, c.name);
        EXPECT_FALSE(lists[0][0].empty() && lists[0][2].empty()) << c.name;
    }
}

TEST(TrianglePairs, NoRoomWhereTheStreamTakesNone) {
    CRenderer renderer(nullptr, 4);
    renderer.SetSize(640, 480);
    uint32_t granted = 7;
    EXPECT_EQ(renderer.BeginTrianglePairs(0x201, nullptr, 5, 6, 4, &granted), nullptr) << "the overlay is not streamed";
    EXPECT_EQ(granted, 0u);
    granted = 7;
    EXPECT_EQ(renderer.BeginTrianglePairs(0x5, nullptr, 5, 6, 0, &granted), nullptr) << "no pairs";
    EXPECT_EQ(granted, 0u);
    TLVertex* v = renderer.BeginTrianglePairs(0x5, nullptr, 5, 6, 4, &granted);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(granted, 4u);
    for (int k = 0; k < 24; ++k) v[k] = VertexOf(static_cast<uint32_t>(k / 6), k % 6);
    renderer.EndTrianglePairs(v, granted);
    EXPECT_EQ(renderer.GetList(RenderList::Blend).size(), 8u);
    renderer.ResetLists();
    renderer.SetStreamedLists(false);
    granted = 7;
    EXPECT_EQ(renderer.BeginTrianglePairs(0x5, nullptr, 5, 6, 4, &granted), nullptr);
    EXPECT_EQ(granted, 0u);
}

}  // namespace
