// Runs of quads written in place with one reservation (BeginQuads, out of
// line or built into the caller), where the quads' list and stream are
// those the last flags chose and most go on the last run, against the same
// quads one BeginQuad at a time and against BeginQuads made to choose the
// stream again before every call (the path a split pass or a new list
// takes). All must leave the same lists: the same quads with the same looks
// in the same order, split between the stream's chunks at the same places,
// the room a writer did not fill given back, the fog written where it is on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/batch_handles.h"
#include "3dlib/list_text.h"
#include "3dlib/renderer.h"
#include "3dlib/renderer_quad_inline.h"

namespace quad_runs_test {

using batch_test::BatchHandle;
using list_text::ListOf;

enum class Writing { OneAtATime, Quads, QuadsInLine, QuadsChosenAgain };
constexpr Writing kWritings[] = {Writing::OneAtATime, Writing::Quads, Writing::QuadsInLine,
                                 Writing::QuadsChosenAgain};

// A stretch of quads drawn alike, written at most `most` a reservation (the
// rest of the room given back).
struct QuadStretch {
    uint32_t flags;
    int texture;  // batch handle, -1 for none
    uint32_t preset, src, dest, type;
    uint32_t quads, most;
};

// The specular word is none the fog writes, so a quad whose fog is not
// written shows.
TLVertex VertexOf(uint32_t quad, int k) {
    return TLVertex{static_cast<float>(quad), static_cast<float>(k), 0.5f, 0.25f + 0.001f * static_cast<float>(quad % 97),
                    0xFF000000u | quad, 0x00ABCDEFu ^ quad, 0.1f * static_cast<float>(k), 0.2f};
}

// A quad whose list is not streamed, or with the streams off: its record.
void FileRecord(CRenderer& renderer, const QuadStretch& run, uint32_t quad) {
    RenderQuadPrim* q = renderer.BorrowQuadPrimitive();
    for (int k = 0; k < 4; ++k) q->quad[k] = VertexOf(quad, k);
    q->texture = run.texture < 0 ? nullptr : BatchHandle(run.texture);
    q->stagePreset = run.preset;
    q->srcBlend = run.src;
    q->destBlend = run.dest;
    q->primType = run.type;
    renderer.AddPrimitive(q, run.flags);
}

// The reservations' grants, in order, for the writings that make them.
void WriteStretch(CRenderer& renderer, bool streamed, const QuadStretch& run, uint32_t& quad, Writing writing,
                  std::vector<uint32_t>& grants) {
    CTexture* const texture = run.texture < 0 ? nullptr : BatchHandle(run.texture);
    uint32_t left = run.quads;
    while (left > 0) {
        if (writing == Writing::OneAtATime) {
            TLVertex* v = renderer.BeginQuad(run.flags, texture, run.preset, run.src, run.dest, run.type);
            if (v) {
                for (int k = 0; k < 4; ++k) v[k] = VertexOf(quad, k);
                renderer.EndQuad();
            } else {
                FileRecord(renderer, run, quad);
            }
            ++quad;
            --left;
            continue;
        }
        // The stream is chosen again: no last flags to go by.
        if (writing == Writing::QuadsChosenAgain) renderer.SetStreamedLists(streamed);
        uint32_t granted = 99999;
        const bool inLine = writing == Writing::QuadsInLine;
        TLVertex* v = inLine ? renderer.BeginQuadsInline(run.flags, texture, run.preset, run.src, run.dest, run.type,
                                                         left, &granted)
                             : renderer.BeginQuads(run.flags, texture, run.preset, run.src, run.dest, run.type, left,
                                                   &granted);
        if (!v) {
            EXPECT_EQ(granted, 0u);
            grants.push_back(0);
            FileRecord(renderer, run, quad++);
            --left;
            continue;
        }
        grants.push_back(granted);
        EXPECT_GT(granted, 0u);
        EXPECT_LE(granted, left);
        const uint32_t written = granted < run.most ? granted : run.most;
        for (uint32_t n = 0; n < written; ++n, ++quad)
            for (int k = 0; k < 4; ++k) v[4 * n + k] = VertexOf(quad, k);
        if (inLine)
            renderer.EndQuadsWrittenInline(v, granted, written);
        else
            renderer.EndQuadsWritten(v, granted, written);
        left -= written;
    }
}

struct QuadCase {
    const char* name;
    bool streamed, fog;
    std::vector<QuadStretch> stretches;
};

TEST(QuadRuns, GoWhereOneAtATimeWouldPutThem) {
    constexpr uint32_t kAll = 0xFFFFFFFFu;
    const QuadCase cases[] = {
        {"a run continued", true, false, {{0x5, 1, 0, 5, 2, 5, 6, kAll}, {0x5, 1, 0, 5, 2, 5, 9, kAll}}},
        {"a new run for another look",
         true,
         false,
         {{0x5, 1, 0, 5, 2, 5, 6, kAll},
          {0x5, 2, 0, 5, 2, 5, 3, kAll},
          {0x5, 2, 1, 5, 2, 5, 3, kAll},
          {0x5, 2, 1, 2, 2, 5, 3, kAll},
          {0x5, 2, 1, 2, 6, 5, 3, kAll},
          {0x5, 2, 1, 2, 6, 6, 3, kAll},
          {0x5, -1, 1, 2, 6, 6, 2, kAll}}},
        {"room given back", true, false, {{0x5, 1, 0, 5, 2, 5, 40, 7}, {0x5, 1, 0, 5, 2, 5, 11, 1}}},
        // 5,000 quads pass a chunk of 16,384 vertices, which after the
        // triangle written first holds 4,095 quads and one vertex over: the
        // quad that does not fit starts the next chunk.
        {"past a chunk", true, false, {{0x5, 1, 0, 5, 2, 5, 5000, kAll}, {0x5, 1, 0, 5, 2, 5, 3000, 1000}}},
        {"another streamed list",
         true,
         false,
         {{0x5, 1, 0, 5, 2, 5, 20, kAll}, {0xD, 1, 0, 5, 2, 5, 20, kAll}, {0x5, 1, 0, 5, 2, 5, 20, 3}}},
        {"a list not streamed", true, false, {{0x201, 1, 0, 5, 6, 5, 6, kAll}, {0x5, 1, 0, 5, 6, 5, 6, kAll}}},
        {"a type the stream does not hold", true, false, {{0x5, 1, 0, 5, 6, 2, 3, kAll}, {0x5, 1, 0, 5, 6, 5, 4, kAll}}},
        {"streams off", false, false, {{0x5, 1, 0, 5, 2, 5, 7, kAll}, {0x5, 1, 0, 5, 2, 5, 3, 2}}},
        {"fog on", true, true, {{0x5, 3, 0, 5, 2, 5, 4200, 900}, {0xD, -1, 0, 2, 2, 5, 5, kAll}}},
    };
    for (const QuadCase& c : cases) {
        std::vector<std::string> lists[4][3];
        std::vector<uint32_t> grants[4];
        for (const Writing writing : kWritings) {
            const auto w = static_cast<size_t>(writing);
            CRenderer renderer(nullptr, 4);
            renderer.SetSize(640, 480);
            renderer.SetStreamedLists(c.streamed);
            renderer.m_vertexFogSupported = c.fog ? 1 : 0;
            uint32_t quad = 0;
            // Three vertices written in place first: the chunk's room is not
            // a whole number of quads.
            if (TLVertex* t = renderer.BeginTriangles(0x5, nullptr, 5, 6, 1)) {
                for (int k = 0; k < 3; ++k) t[k] = VertexOf(99999, k);
                renderer.EndTriangles();
            }
            for (const QuadStretch& run : c.stretches) {
                WriteStretch(renderer, c.streamed, run, quad, writing, grants[w]);
                // One more goes on after them, one at a time.
                WriteStretch(renderer, c.streamed,
                             QuadStretch{run.flags, run.texture, run.preset, run.src, run.dest, run.type, 1, 1}, quad,
                             Writing::OneAtATime, grants[w]);
            }
            lists[w][0] = ListOf(renderer, RenderList::Blend);
            lists[w][1] = ListOf(renderer, RenderList::BlendFirst);
            lists[w][2] = ListOf(renderer, RenderList::Overlay);
        }
        list_text::ExpectListsAlike(lists, c.name);
        // The room each reservation made is the same whichever way it is taken.
        const auto q = static_cast<size_t>(Writing::Quads);
        EXPECT_EQ(grants[static_cast<size_t>(Writing::QuadsInLine)], grants[q]) << c.name;
        EXPECT_EQ(grants[static_cast<size_t>(Writing::QuadsChosenAgain)], grants[q]) << c.name;
        EXPECT_FALSE(lists[0][0].empty() && lists[0][2].empty()) << c.name;
    }
}

}  // namespace quad_runs_test
