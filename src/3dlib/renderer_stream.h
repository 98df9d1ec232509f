#pragma once
// A list drawn in the order its primitives came, kept as they come: each
// primitive's vertices are copied into the stream when it is queued (fog
// written), and runs of neighbours that draw alike (same texture, stages,
// blend, type and vertex count) share one entry. The list is drawn by
// reading the stream front to back, a run per device call, where reading
// each record and then its vertices, long after they were written, would
// chase two pointers per primitive. The memory is kept from frame to frame.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "3dlib/renderer.h"

namespace render_stream {

// What a primitive of a list with its own blend draws with.
struct Look {
    CTexture* texture;
    uint32_t stagePreset, srcBlend, destBlend, primType;
    bool operator==(const Look&) const = default;
};

inline Look LookOf(const RenderPrim& prim) {
    return Look{prim.texture, prim.stagePreset, prim.srcBlend, prim.destBlend, prim.primType};
}

// What a triangle written in place draws as. A record AddTriangle lends
// keeps the type its last borrower left (every borrower in the client
// leaves a triangle list); a triangle written in place is a triangle list
// whatever the record held before, so a record last lent to points or lines
// cannot draw it as such.
inline constexpr uint32_t kTriangleList = 4;

// A run of primitives written straight into the stream, with no record
// and no list entry.
inline constexpr uint32_t kNoEntry = 0xFFFFFFFFu;

// Primitives drawn alike, their vertices one after another; or (vertices
// null) one primitive the stream does not hold, drawn from its record.
struct Run {
    Look look;
    const TLVertex* vertices;
    uint32_t verticesEach;
    uint32_t count;
    uint32_t firstEntry;  // the list entry of the run's first primitive; kNoEntry: written in place
};

class InOrderStream {
public:
    // Vertices of a chunk. Chunks never move, so a copy's address holds for
    // the frame; a run lies in one chunk.
    static constexpr size_t kChunkVertices = 16384;
    // Larger primitives are drawn from their records.
    static constexpr int32_t kMostVertices = 1024;

    // Whether the stream holds a primitive: triangles of any kind drawn
    // without indices. The rest (indexed, points and lines, nothing to draw)
    // keep the general path, and their place in the list.
    static bool Holds(const RenderPrim& prim) {
        return prim.vertices && prim.vertexCount >= 3 && prim.vertexCount <= kMostVertices && prim.indexCount <= 0 &&
               HoldsType(prim.primType);
    }
    // Triangle lists, strips and fans.
    static bool HoldsType(uint32_t primType) { return primType >= 4 && primType <= 6; }

    // Copies the vertices of list entry `entry`, which draws with `look`,
    // and returns where the copy lies.
    TLVertex* Append(const Look& look, const TLVertex* vertices, uint32_t count, uint32_t entry) {
        TLVertex* to = Take(count);
        // Most primitives are a triangle or a quad: copies of a known size
        // are done in line, without a call.
        if (count == 4)
            std::memcpy(static_cast<void*>(to), vertices, 4 * sizeof(TLVertex));
        else if (count == 3)
            std::memcpy(static_cast<void*>(to), vertices, 3 * sizeof(TLVertex));
        else
            std::memcpy(static_cast<void*>(to), vertices, count * sizeof(TLVertex));
        // The run it continues ends where this copy starts. Primitives
        // written in place have no entries: they never join a run of copies.
        if (to == runEnd_ && count == runEach_ && runs_.back().firstEntry != kNoEntry && look == runs_.back().look)
            [[likely]] {
            ++runs_.back().count;
            runEnd_ = next_;
            return to;
        }
        runs_.push_back(Run{look, to, count, 1, entry});
        runEnd_ = next_;
        runEach_ = count;
        return to;
    }
    // Room for `prims` primitives of `each` vertices that draw with `look`,
    // which the caller writes in place (fog too): they have no record and
    // no list entry. At most a chunk's vertices.
    TLVertex* Write(const Look& look, uint32_t each, uint32_t prims) {
        TLVertex* to = WriteInChunk(look, each, prims);
        if (!to) [[unlikely]] {
            // A new chunk has room: no run goes on into it.
            NextChunk();
            to = WriteInChunk(look, each, prims);
        }
        Prefetch(to);
        return to;
    }
    // As Write, where the primitives go on the last run, written in place
    // with this look and `each`, and the chunk has room for them: the
    // stream's state is checked where Write would first reserve and then
    // compare. Null where Write would start a run or a chunk. `each` and
    // `prims` are at least 1.
    TLVertex* Continue(const Look& look, uint32_t each, uint32_t prims) {
        const size_t count = size_t{each} * prims;
        // runEnd_ is null after a record, a join or a new chunk; with next_
        // null as well (nothing written yet) there is no room.
        if (runEnd_ != next_ || static_cast<size_t>(end_ - next_) < count) return nullptr;
        Run& run = runs_.back();
        if (!GoesOn(run, look, each)) return nullptr;
        TLVertex* to = next_;
        // A chunk with room for a vertex is there: the caller's test of
        // the answer needs no test of the pointer.
        if (!to) __builtin_unreachable();
        next_ += count;
        runEnd_ = next_;
        run.count += prims;
        return to;
    }
    // As Write, where the chunk being filled has room for the primitives:
    // they go on the last run as Continue puts them, or start a run of
    // their own there. Null where Write would start a chunk. `each` and
    // `prims` are at least 1.
    TLVertex* WriteInChunk(const Look& look, uint32_t each, uint32_t prims) {
        const size_t count = size_t{each} * prims;
        if (static_cast<size_t>(end_ - next_) < count) return nullptr;
        TLVertex* to = next_;
        if (!to) __builtin_unreachable();  // as in Continue
        next_ += count;
        // runEnd_ is set only with a run to end.
        if (runEnd_ == to) {
            Run& run = runs_.back();
            if (GoesOn(run, look, each)) [[likely]] {
                runEnd_ = next_;
                run.count += prims;
                return to;
            }
        }
        // The look is set here: the caller's stays in registers until then.
        StartRun(to, each, prims).look = look;
        return to;
    }
    // As Write, for at most `prims` primitives: as many as that many Writes
    // of one would place in the chunk being filled (all, or those it has
    // room for; as many as a new chunk holds where it has room for none).
    // Their number goes to `*granted`.
    TLVertex* WriteUpTo(const Look& look, uint32_t each, uint32_t prims, uint32_t* granted) {
        return WriteGroupsUpTo(look, each, 1, prims, granted);
    }
    // As WriteUpTo, where the chunk being filled has room for one at least:
    // as many as it has room for, up to `prims`, on the last run as Continue
    // puts them or starting a run of their own. Null, `*granted` untouched,
    // where it has no room (WriteUpTo starts a chunk). `prims` is at least 1.
    // Built into the caller with `Each` known, the room is a shift and the
    // look stays in registers; only a new run costs a call.
    template <uint32_t Each>
    TLVertex* WriteUpToInChunk(const Look& look, uint32_t prims, uint32_t* granted) {
        static_assert(Each > 0, "primitives have vertices");
        const size_t room = static_cast<size_t>(end_ - next_) / Each;
        if (room == 0) [[unlikely]]
            return nullptr;
        const auto n = static_cast<uint32_t>(room < prims ? room : prims);
        *granted = n;
        TLVertex* to = next_;
        if (!to) __builtin_unreachable();  // as in Continue
        if (runEnd_ == to) {
            Run& run = runs_.back();
            if (GoesOn(run, look, Each)) [[likely]] {
                next_ = to + size_t{Each} * n;
                runEnd_ = next_;
                run.count += n;
                return to;
            }
        }
        return StartRunAt(to, look.texture, look.stagePreset, look.srcBlend, look.destBlend, look.primType, Each, n);
    }
    // As WriteUpTo, for primitives written `perGroup` at a time (a quad's
    // two triangles): as many groups as that many Writes of one group would
    // place in the chunk being filled, so the chunks split where they would.
    // Their number of groups goes to `*granted`.
    TLVertex* WriteGroupsUpTo(const Look& look, uint32_t each, uint32_t perGroup, uint32_t groups,
                              uint32_t* granted) {
        const size_t group = size_t{each} * perGroup;
        const size_t room = static_cast<size_t>(end_ - next_) / group;
        if (room == 0) {
            // A new chunk, as many as it holds.
            const size_t whole = kChunkVertices / group;
            *granted = static_cast<uint32_t>(whole < groups ? whole : groups);
            return Write(look, each, *granted * perGroup);
        }
        *granted = static_cast<uint32_t>(room < groups ? room : groups);
        return WriteInChunk(look, each, *granted * perGroup);
    }
    // Gives back the last `prims` of the primitives of `each` vertices the
    // last Write (or WriteUpTo) made room for, fewer than it made room for:
    // the stream is as that Write of the rest leaves it.
    void GiveBack(uint32_t each, uint32_t prims) {
        runs_.back().count -= prims;
        next_ -= size_t{each} * prims;
        runEnd_ = next_;
    }
    // List entry `entry` is drawn from its record.
    void AppendRecord(uint32_t entry) {
        runs_.push_back(Run{Look{}, nullptr, 0, 1, entry});
        runEnd_ = nullptr;
    }

    // Appends another stream's runs after this one's, their list entries
    // numbered on from firstEntry; the vertices stay in the other stream's
    // chunks. No run goes on across the join: the device merges alike runs
    // that follow each other as it merges the runs of one stream.
    void Join(const InOrderStream& other, uint32_t firstEntry) {
        if (other.runs_.empty()) return;
        for (Run run : other.runs_) {
            // Runs written in place have no list entries to number on.
            if (run.firstEntry != kNoEntry) run.firstEntry += firstEntry;
            runs_.push_back(run);
        }
        runEnd_ = nullptr;
    }

    // Forgets the runs (they were joined into another stream) but not the
    // vertices: what is appended next goes after them in the chunks.
    void ForgetRuns() {
        runs_.clear();
        runEnd_ = nullptr;
    }

    // Empty for the next frame; the chunks and runs keep their memory.
    void Clear() {
        runs_.clear();
        chunk_ = 0;
        next_ = end_ = runEnd_ = nullptr;
        runEach_ = 0;
    }
    const std::vector<Run>& Runs() const { return runs_; }

private:
    // Whether primitives of `look`, `each` vertices apiece, go on `run`:
    // field by field, the cheapest first, so the caller's look stays in
    // registers.
    [[gnu::always_inline]] static bool GoesOn(const Run& run, const Look& look, uint32_t each) {
        return run.look.texture == look.texture && run.firstEntry == kNoEntry && run.verticesEach == each &&
               run.look.srcBlend == look.srcBlend && run.look.destBlend == look.destBlend &&
               run.look.stagePreset == look.stagePreset && run.look.primType == look.primType;
    }
    // A run of `prims` primitives written in place at `to`, up to next_;
    // the caller sets its look.
    [[gnu::noinline]] Run& StartRun(TLVertex* to, uint32_t each, uint32_t prims) {
        // Growing the list is left to a call of its own, so the common case
        // saves no registers for it.
        if (runs_.end() == runs_.begin() + static_cast<std::ptrdiff_t>(runs_.capacity())) [[unlikely]]
            return StartRunGrowing(to, each, prims);
        return PushRun(to, each, prims);
    }
    [[gnu::noinline]] Run& StartRunGrowing(TLVertex* to, uint32_t each, uint32_t prims) {
        return PushRun(to, each, prims);
    }
    // A run of `prims` primitives written in place at `to`, the room taken
    // here: WriteUpToInChunk's new run, with the look's fields in registers
    // and `to` handed back, so the caller calls it last and keeps nothing.
    [[gnu::noinline, gnu::returns_nonnull]] TLVertex* StartRunAt(TLVertex* to, CTexture* texture,
                                                                 uint32_t stagePreset, uint32_t srcBlend,
                                                                 uint32_t destBlend, uint32_t primType, uint32_t each,
                                                                 uint32_t prims) {
        // As in StartRun: growing the list is a call of its own.
        if (runs_.end() == runs_.begin() + static_cast<std::ptrdiff_t>(runs_.capacity())) [[unlikely]]
            return StartRunAtGrowing(to, texture, stagePreset, srcBlend, destBlend, primType, each, prims);
        return PlaceRun(to, texture, stagePreset, srcBlend, destBlend, primType, each, prims);
    }
    [[gnu::noinline, gnu::returns_nonnull]] TLVertex* StartRunAtGrowing(TLVertex* to, CTexture* texture,
                                                                        uint32_t stagePreset, uint32_t srcBlend,
                                                                        uint32_t destBlend, uint32_t primType,
                                                                        uint32_t each, uint32_t prims) {
        return PlaceRun(to, texture, stagePreset, srcBlend, destBlend, primType, each, prims);
    }
    // What StartRunAt does once the list has room, or has grown.
    [[gnu::always_inline]] TLVertex* PlaceRun(TLVertex* to, CTexture* texture, uint32_t stagePreset,
                                              uint32_t srcBlend, uint32_t destBlend, uint32_t primType,
                                              uint32_t each, uint32_t prims) {
        next_ = to + size_t{each} * prims;
        PushRun(to, each, prims).look = Look{texture, stagePreset, srcBlend, destBlend, primType};
        return to;
    }
    [[gnu::always_inline]] Run& PushRun(TLVertex* to, uint32_t each, uint32_t prims) {
        runs_.push_back(Run{Look{}, to, each, prims, kNoEntry});
        runEnd_ = next_;
        runEach_ = each;
        return runs_.back();
    }
    // Room for count vertices, in the chunk being filled or the next.
    TLVertex* Take(size_t count) {
        if (static_cast<size_t>(end_ - next_) < count) [[unlikely]]
            NextChunk();
        TLVertex* to = next_;
        next_ += count;
        Prefetch(to);
        return to;
    }
    // The stream is written a primitive at a time, with other work between;
    // the lines a kilobyte on are asked for now, so they are in the cache
    // when the writes reach them.
    static void Prefetch(const TLVertex* to) {
        __builtin_prefetch(to + 32, 1);
        __builtin_prefetch(to + 34, 1);
    }
    // Moves to the next chunk (the first after Clear), made when the stream
    // has not needed it before. No run goes on into it, even where the
    // allocator placed it right after the last.
    void NextChunk() {
        if (next_) ++chunk_;
        if (chunk_ == chunks_.size()) chunks_.push_back(std::make_unique<TLVertex[]>(kChunkVertices));
        next_ = chunks_[chunk_].get();
        end_ = next_ + kChunkVertices;
        runEnd_ = nullptr;
    }

    std::vector<std::unique_ptr<TLVertex[]>> chunks_;
    size_t chunk_ = 0;           // the chunk being filled
    TLVertex* next_ = nullptr;   // where the next copy goes in it (null: none yet)
    TLVertex* end_ = nullptr;    // its end
    TLVertex* runEnd_ = nullptr; // where the last run's vertices end (null: the last is a record)
    uint32_t runEach_ = 0;       // the last run's vertices each
    std::vector<Run> runs_;
};

// Triangles being written in place between CRenderer::BeginTriangles and
// CRenderer::EndTriangles.
struct OpenTriangles {
    TLVertex* vertices = nullptr;
    uint32_t triangles = 0;
    uint32_t flags = 0;
    bool streamed = false;  // else in the vertex arena, filed with lent records when done
    CTexture* texture = nullptr;
    uint32_t srcBlend = 0, destBlend = 0;
};

// A quad being written in place between CRenderer::BeginQuad and
// CRenderer::EndQuad.
struct OpenQuad {
    TLVertex* vertices = nullptr;
};

// The flags of the last primitives written in place and the stream they
// chose: the next ones with the same flags go to the same stream without
// the list being chosen again (a pure choice of the flags while the
// streams are on; with them off no stream is written, so a stream kept
// here has no room and the choice is made again).
struct LastStream {
    uint32_t flags = 0;
    InOrderStream* stream = nullptr;
};

// A streamed list as tests and tools read it (CRenderer::GetList): an
// entry per primitive in the order they came, the ones written in place
// with records made up for the reading. Those records keep their places
// from one reading to the next within a frame.
struct ListedStream {
    std::vector<KeyedPrim> entries;
    std::deque<RenderPrim> written;
};

// The streams of the lists drawn in the order their primitives came.
struct Streams {
    InOrderStream blend, blendFirst;
    OpenTriangles open;
    OpenQuad openQuad;
    LastStream last;
    ListedStream listedBlend, listedBlendFirst;

    // Where primitives go on the last run written in place (the last flags
    // the same, that stream's last run alike, and room in its chunk); null
    // where they do not.
    TLVertex* ContinueLastRun(uint32_t flags, const Look& look, uint32_t each, uint32_t prims) {
        if (!last.stream || last.flags != flags) return nullptr;
        return last.stream->Continue(look, each, prims);
    }
    // Where primitives go in the chunk being filled of the stream the last
    // flags chose, on its last run or starting one (the last flags the
    // same, and room in the chunk); null where they do not.
    TLVertex* WriteOnLastStream(uint32_t flags, const Look& look, uint32_t each, uint32_t prims) {
        if (!last.stream || last.flags != flags) return nullptr;
        return last.stream->WriteInChunk(look, each, prims);
    }
};

}  // namespace render_stream
