// The stream of a list drawn in the order its primitives came: which queued
// primitives share a run, what a run holds, and what a new frame reuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "3dlib/renderer_stream.h"

namespace in_order_stream_test {

using render_stream::InOrderStream;
using render_stream::Look;
using StreamRun = render_stream::Run;

CTexture* FakeTexture(uintptr_t n) { return reinterpret_cast<CTexture*>(n * 64); }

// Vertices numbered from `first`, every field told apart.
std::vector<TLVertex> Numbered(uint32_t count, uint32_t first) {
    std::vector<TLVertex> out(count);
    for (uint32_t i = 0; i < count; ++i) {
        const auto n = static_cast<float>(first + i);
        out[i] = TLVertex{n, n + 0.25f, n + 0.5f, 1.0f / (n + 1.0f), first + i, 0xFF000000u | i, n * 2.0f, n * 3.0f};
    }
    return out;
}

struct Queued {
    bool record;  // drawn from its record, not held
    Look look;
    uint32_t vertices;
};

struct Expected {
    bool held;
    uint32_t verticesEach, count, firstEntry;
};

TEST(InOrderStream, NeighboursThatDrawAlikeShareARun) {
    const Look quads{FakeTexture(1), 0, 5, 6, 5};
    const Look otherBlend{FakeTexture(1), 0, 2, 2, 5};
    const Look otherTexture{FakeTexture(2), 0, 5, 6, 5};
    const Look triangles{FakeTexture(1), 0, 5, 6, 4};
    struct Case {
        const char* what;
        std::vector<Queued> queued;
        std::vector<Expected> runs;
    };
    const Case cases[] = {
        {"alike quads", {{false, quads, 4}, {false, quads, 4}, {false, quads, 4}}, {{true, 4, 3, 0}}},
        {"another blend, texture or type",
         {{false, quads, 4}, {false, otherBlend, 4}, {false, otherTexture, 4}, {false, triangles, 4}},
         {{true, 4, 1, 0}, {true, 4, 1, 1}, {true, 4, 1, 2}, {true, 4, 1, 3}}},
        {"another vertex count", {{false, triangles, 3}, {false, triangles, 6}, {false, triangles, 6}},
         {{true, 3, 1, 0}, {true, 6, 2, 1}}},
        {"a record between alike ones",
         {{false, quads, 4}, {true, {}, 0}, {false, quads, 4}, {false, quads, 4}, {true, {}, 0}, {true, {}, 0}},
         {{true, 4, 1, 0}, {false, 0, 1, 1}, {true, 4, 2, 2}, {false, 0, 1, 4}, {false, 0, 1, 5}}},
        {"a record first", {{true, {}, 0}, {false, quads, 4}}, {{false, 0, 1, 0}, {true, 4, 1, 1}}},
    };
    InOrderStream stream;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case twice: a frame after Clear starts its runs afresh.
        for (int frame = 0; frame < 2; ++frame) {
            stream.Clear();
            std::vector<std::vector<TLVertex>> sources;
            std::vector<const TLVertex*> copies;
            for (uint32_t entry = 0; entry < c.queued.size(); ++entry) {
                const Queued& q = c.queued[entry];
                if (q.record) {
                    stream.AppendRecord(entry);
                    copies.push_back(nullptr);
                    continue;
                }
                sources.push_back(Numbered(q.vertices, entry * 100));
                copies.push_back(stream.Append(q.look, sources.back().data(), q.vertices, entry));
                ASSERT_EQ(std::memcmp(copies.back(), sources.back().data(), q.vertices * sizeof(TLVertex)), 0);
            }
            const std::vector<StreamRun>& runs = stream.Runs();
            ASSERT_EQ(runs.size(), c.runs.size());
            for (size_t i = 0; i < runs.size(); ++i) {
                const Expected& e = c.runs[i];
                EXPECT_EQ(runs[i].vertices != nullptr, e.held) << "run " << i;
                EXPECT_EQ(runs[i].count, e.count) << "run " << i;
                EXPECT_EQ(runs[i].firstEntry, e.firstEntry) << "run " << i;
                if (!e.held) continue;
                EXPECT_EQ(runs[i].verticesEach, e.verticesEach) << "run " << i;
                EXPECT_TRUE(runs[i].look == c.queued[e.firstEntry].look) << "run " << i;
                // A run's primitives lie one after another from its first copy.
                for (uint32_t k = 0; k < e.count; ++k)
                    EXPECT_EQ(runs[i].vertices + k * e.verticesEach, copies[e.firstEntry + k]) << "run " << i;
            }
        }
    }
}

TEST(InOrderStream, ARunEndsWithItsChunkAndChunksAreKeptForTheNextFrame) {
    const Look quads{FakeTexture(3), 0, 5, 6, 5};
    const uint32_t perChunk = InOrderStream::kChunkVertices / 4;
    const std::vector<TLVertex> quad = Numbered(4, 7);
    InOrderStream stream;
    const TLVertex* firstCopy = nullptr;
    const TLVertex* secondChunk = nullptr;
    for (int frame = 0; frame < 2; ++frame) {
        stream.Clear();
        // Alike quads filling two chunks exactly, and one more: each chunk
        // holds a run of its own.
        const uint32_t quads2 = perChunk + perChunk;
        for (uint32_t i = 0; i < quads2 + 1; ++i) {
            const TLVertex* copy = stream.Append(quads, quad.data(), 4, i);
            // The second frame writes into the chunks of the first.
            const TLVertex*& start = i == 0 ? firstCopy : secondChunk;
            if (i == 0 || i == perChunk) {
                if (frame == 0) {
                    start = copy;
                } else {
                    EXPECT_EQ(copy, start);
                }
            }
        }
        const std::vector<StreamRun>& runs = stream.Runs();
        ASSERT_EQ(runs.size(), 3u);
        EXPECT_EQ(runs[0].count, perChunk);
        EXPECT_EQ(runs[1].count, perChunk);
        EXPECT_EQ(runs[1].firstEntry, perChunk);
        EXPECT_EQ(runs[2].count, 1u);
        EXPECT_EQ(runs[2].firstEntry, quads2);
        for (const StreamRun& run : runs)
            EXPECT_EQ(std::memcmp(run.vertices + (run.count - 1) * 4, quad.data(), sizeof(TLVertex) * 4), 0);
    }
}

// Continue goes on the last run exactly where Write would have joined it,
// and answers null (writing nothing) where Write would start a run or a
// chunk: after a record or a copy, for another look or vertex count, and
// where the chunk has no room.
// What a stream holds before the primitives a case writes: a quad of
// `quads` written in place, a copy of one, a record after one, or nothing.
enum class Before { Write, Copy, Record, Nothing };
void PrepareStream(InOrderStream& stream, Before before, const Look& quads) {
    const std::vector<TLVertex> quad = Numbered(4, 1);
    stream.Clear();
    if (before == Before::Write) stream.Write(quads, 4, 1);
    if (before == Before::Copy) stream.Append(quads, quad.data(), 4, 0);
    if (before == Before::Record) {
        stream.Write(quads, 4, 1);
        stream.AppendRecord(0);
    }
}

// Two streams' runs alike: looks, sizes, entries, and (within one chunk,
// `inOneChunk`) where each run's vertices lie from the first run's.
void ExpectSameRuns(const InOrderStream& a, const InOrderStream& b, bool inOneChunk = false) {
    ASSERT_EQ(a.Runs().size(), b.Runs().size());
    for (size_t i = 0; i < a.Runs().size(); ++i) {
        const StreamRun& x = a.Runs()[i];
        const StreamRun& y = b.Runs()[i];
        EXPECT_TRUE(x.look == y.look) << i;
        EXPECT_EQ(x.verticesEach, y.verticesEach) << i;
        EXPECT_EQ(x.count, y.count) << i;
        EXPECT_EQ(x.firstEntry, y.firstEntry) << i;
        EXPECT_EQ(x.vertices == nullptr, y.vertices == nullptr) << i;
        if (inOneChunk && x.vertices && y.vertices) {
            EXPECT_EQ(x.vertices - a.Runs().front().vertices, y.vertices - b.Runs().front().vertices) << i;
        }
    }
}

TEST(InOrderStream, ContinueGoesOnTheLastRunWrittenInPlaceOnly) {
    const Look quads{FakeTexture(4), 0, 5, 6, 5};
    const Look otherPreset{FakeTexture(4), 3, 5, 6, 5};
    const Look otherType{FakeTexture(4), 0, 5, 6, 4};
    struct Case {
        const char* what;
        Before before;
        Look look;
        uint32_t each;
        bool goesOn;
    };
    const Case cases[] = {
        {"alike, after a write", Before::Write, quads, 4, true},
        {"another preset", Before::Write, otherPreset, 4, false},
        {"another type", Before::Write, otherType, 4, false},
        {"another vertex count", Before::Write, quads, 3, false},
        {"after a copy of an alike quad", Before::Copy, quads, 4, false},
        {"after a record", Before::Record, quads, 4, false},
        {"nothing written yet", Before::Nothing, quads, 4, false},
    };
    InOrderStream stream;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrepareStream(stream, c.before, quads);
        const std::vector<StreamRun> runsBefore = stream.Runs();
        TLVertex* to = stream.Continue(c.look, c.each, 2);
        ASSERT_EQ(to != nullptr, c.goesOn);
        const std::vector<StreamRun>& runs = stream.Runs();
        ASSERT_EQ(runs.size(), runsBefore.size());
        if (!c.goesOn) {
            if (!runs.empty()) {
                EXPECT_EQ(runs.back().count, runsBefore.back().count);
            }
            continue;
        }
        EXPECT_EQ(runs.back().count, 3u);
        EXPECT_EQ(to, runs.back().vertices + 4);
        // What follows goes after the continued primitives, in the same run.
        EXPECT_EQ(stream.Write(quads, 4, 1), to + 8);
        EXPECT_EQ(stream.Runs().back().count, 4u);
    }
    // A full chunk: Continue leaves the next quad to Write, which starts a
    // run in the next chunk.
    stream.Clear();
    const uint32_t perChunk = InOrderStream::kChunkVertices / 4;
    stream.Write(quads, 4, perChunk - 1);
    ASSERT_NE(stream.Continue(quads, 4, 1), nullptr);
    EXPECT_EQ(stream.Continue(quads, 4, 1), nullptr);
    stream.Write(quads, 4, 1);
    ASSERT_EQ(stream.Runs().size(), 2u);
    EXPECT_EQ(stream.Runs()[0].count, perChunk);
    EXPECT_EQ(stream.Runs()[1].count, 1u);
}

// WriteInChunk puts primitives where Write would, on the last run or in a
// run of their own, wherever the chunk being filled has room; where it has
// none it leaves them to Write, which starts the next chunk.
TEST(InOrderStream, WriteInChunkPlacesWhereWriteDoes) {
    const Look quads{FakeTexture(4), 0, 5, 6, 5};
    const Look triangles{FakeTexture(4), 0, 5, 6, 4};
    const Look otherTexture{FakeTexture(5), 0, 5, 6, 4};
    struct Case {
        const char* what;
        Before before;
        Look look;
        uint32_t each;
    };
    const Case cases[] = {
        {"alike, after a write", Before::Write, quads, 4},
        {"another type and count", Before::Write, triangles, 3},
        {"another texture", Before::Write, otherTexture, 3},
        {"after a copy of an alike quad", Before::Copy, quads, 4},
        {"after a record", Before::Record, quads, 4},
        {"nothing written yet", Before::Nothing, quads, 4},
    };
    const auto sameRuns = [](const InOrderStream& a, const InOrderStream& b) { ExpectSameRuns(a, b); };
    InOrderStream written, inChunk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrepareStream(written, c.before, quads);
        PrepareStream(inChunk, c.before, quads);
        TLVertex* expected = written.Write(c.look, c.each, 2);
        TLVertex* to = inChunk.WriteInChunk(c.look, c.each, 2);
        if (c.before == Before::Nothing) {
            // No chunk yet: Write makes the first.
            EXPECT_EQ(to, nullptr);
            to = inChunk.Write(c.look, c.each, 2);
        }
        ASSERT_NE(to, nullptr);
        sameRuns(written, inChunk);
        EXPECT_EQ(to - inChunk.Runs().front().vertices, expected - written.Runs().front().vertices);
        // What follows goes where it would have gone.
        EXPECT_EQ(inChunk.Write(c.look, c.each, 1) - to, written.Write(c.look, c.each, 1) - expected);
        sameRuns(written, inChunk);
    }
    // A full chunk: the quad that does not fit is left to Write.
    written.Clear();
    inChunk.Clear();
    const uint32_t perChunk = InOrderStream::kChunkVertices / 4;
    written.Write(quads, 4, perChunk - 1);
    inChunk.Write(quads, 4, perChunk - 1);
    written.Write(triangles, 4, 1);
    ASSERT_NE(inChunk.WriteInChunk(triangles, 4, 1), nullptr);
    EXPECT_EQ(inChunk.WriteInChunk(triangles, 4, 1), nullptr);
    written.Write(triangles, 4, 1);
    inChunk.Write(triangles, 4, 1);
    sameRuns(written, inChunk);
    EXPECT_EQ(inChunk.Runs().size(), 3u);
}

// WriteUpToInChunk grants what WriteUpTo grants and leaves the runs as it
// does (the last run gone on, or one of their own), wherever the chunk being
// filled has room for one; where it has none it grants nothing and leaves
// the quads to WriteUpTo, which starts the next chunk.
TEST(InOrderStream, WriteUpToInChunkGrantsAndPlacesAsWriteUpToDoes) {
    const Look quads{FakeTexture(4), 0, 5, 6, 5};
    struct Case {
        const char* what;
        Before before;
        Look look;
        uint32_t prims;
    };
    const Case cases[] = {
        {"alike, after a write", Before::Write, quads, 6},
        {"another texture", Before::Write, {FakeTexture(5), 0, 5, 6, 5}, 6},
        {"another preset", Before::Write, {FakeTexture(4), 2, 5, 6, 5}, 6},
        {"another source blend", Before::Write, {FakeTexture(4), 0, 2, 6, 5}, 6},
        {"another destination blend", Before::Write, {FakeTexture(4), 0, 5, 2, 5}, 6},
        {"another type", Before::Write, {FakeTexture(4), 0, 5, 6, 6}, 6},
        {"after a copy of an alike quad", Before::Copy, quads, 4},
        {"after a record", Before::Record, quads, 3},
    };
    InOrderStream upTo, inChunk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrepareStream(upTo, c.before, quads);
        PrepareStream(inChunk, c.before, quads);
        uint32_t expectedGrant = 0, granted = 0;
        TLVertex* expected = upTo.WriteUpTo(c.look, 4, c.prims, &expectedGrant);
        TLVertex* to = inChunk.WriteUpToInChunk<4>(c.look, c.prims, &granted);
        ASSERT_NE(to, nullptr);
        EXPECT_EQ(granted, expectedGrant);
        EXPECT_EQ(to - inChunk.Runs().front().vertices, expected - upTo.Runs().front().vertices);
        ExpectSameRuns(upTo, inChunk, true);
        // The room of the last two given back, then more: they go where
        // they would have gone, on the same run.
        upTo.GiveBack(4, 2);
        inChunk.GiveBack(4, 2);
        EXPECT_EQ(inChunk.WriteUpToInChunk<4>(c.look, 3, &granted) - to, upTo.WriteUpTo(c.look, 4, 3, &expectedGrant) - expected);
        EXPECT_EQ(granted, expectedGrant);
        EXPECT_EQ(inChunk.Continue(c.look, 4, 1) - to, upTo.Continue(c.look, 4, 1) - expected);
        ExpectSameRuns(upTo, inChunk, true);
    }
    // Runs past the list's first memory: looks that take turns.
    upTo.Clear();
    inChunk.Clear();
    PrepareStream(upTo, Before::Write, quads);
    PrepareStream(inChunk, Before::Write, quads);
    for (uint32_t i = 0; i < 300; ++i) {
        const Look look{FakeTexture(10 + i % 3), 0, 5, 6, 5};
        uint32_t expectedGrant = 0, granted = 0;
        upTo.WriteUpTo(look, 4, 1 + i % 4, &expectedGrant);
        ASSERT_NE(inChunk.WriteUpToInChunk<4>(look, 1 + i % 4, &granted), nullptr);
        ASSERT_EQ(granted, expectedGrant) << i;
    }
    ExpectSameRuns(upTo, inChunk, true);
    // Nothing written yet, and a chunk with room for less than a quad:
    // nothing granted (the grant left as it was), the quads left to
    // WriteUpTo. A chunk with room for fewer than asked grants what it has.
    uint32_t granted = 77;
    inChunk.Clear();
    EXPECT_EQ(inChunk.WriteUpToInChunk<4>(quads, 2, &granted), nullptr);
    EXPECT_EQ(granted, 77u);
    upTo.Clear();
    const uint32_t perChunk = InOrderStream::kChunkVertices / 4;
    const Look triangle{FakeTexture(4), 0, 5, 6, 4};
    for (InOrderStream* s : {&upTo, &inChunk}) {
        s->Write(triangle, 3, 1);
        s->Write(quads, 4, perChunk - 2);
    }
    uint32_t expectedGrant = 0;
    upTo.WriteUpTo(quads, 4, 5, &expectedGrant);
    ASSERT_NE(inChunk.WriteUpToInChunk<4>(quads, 5, &granted), nullptr);
    EXPECT_EQ(granted, expectedGrant);
    EXPECT_EQ(granted, 1u);
    EXPECT_EQ(inChunk.WriteUpToInChunk<4>(quads, 5, &granted), nullptr);
    EXPECT_EQ(granted, 1u);
    upTo.WriteUpTo(quads, 4, 5, &expectedGrant);
    inChunk.WriteUpTo(quads, 4, 5, &granted);
    EXPECT_EQ(granted, expectedGrant);
    ExpectSameRuns(upTo, inChunk);
    EXPECT_EQ(inChunk.Runs().size(), 3u);
}

}  // namespace in_order_stream_test
