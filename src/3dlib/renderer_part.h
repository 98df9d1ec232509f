#pragma once
// What one thread submits to the renderer in a frame: the entries of the
// lists, the in-order streams, the lent records and the vertex arena. The
// renderer keeps one part of its own, which the frame is drawn from, and one
// per worker of a drawing pass split over workers; after the pass the
// workers' parts are joined into the renderer's own in worker order, so its
// lists and streams hold what a pass on one thread would have submitted,
// entry for entry. The records and vertices stay where the worker wrote
// them until the lists are reset; every part keeps its memory from frame to
// frame.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/renderer_stream.h"

// Records lent for one frame: the cursor counts them, the iterator is the
// next one (finding a record by its number would cost a division a borrow).
template <class Record>
class RecordPool {
public:
    explicit RecordPool(size_t records = 0) : records_(records) { Rewind(); }
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    // The next record, made when all are lent. A lent record keeps what its
    // last borrower left.
    Record* Borrow() {
        ++lent_;
        if (next_ != records_.end()) return &*next_++;
        records_.emplace_back();
        next_ = records_.end();  // growing moved the iterators, not the records
        return &records_.back();
    }
    // Every record is free to lend again.
    void Rewind() {
        lent_ = 0;
        next_ = records_.begin();
    }
    // The records lent since the last Rewind, in the order they were lent.
    template <class Visit>
    void ForEachLent(Visit visit) {
        auto it = records_.begin();
        for (size_t i = 0; i < lent_ && it != records_.end(); ++i, ++it) visit(*it);
    }

private:
    std::deque<Record> records_;
    size_t lent_ = 0;
    typename std::deque<Record>::iterator next_;
};

struct RenderPart {
    // Records made up front: the renderer's own part lends these many from
    // its first frame; a worker's part grows to what its share needs.
    struct Reserve {
        size_t prims = 0, quads = 0, multiQuads = 0, listEntries = 0, vertices = 0;
    };
    explicit RenderPart(const Reserve& reserve);
    RenderPart(const RenderPart&) = delete;
    RenderPart& operator=(const RenderPart&) = delete;

    std::vector<KeyedPrim> lists[kPrimListCount];
    std::vector<RenderMultiTexPrim*> lightmapped, multiTex;
    RecordPool<RenderPrim> prims;
    RecordPool<RenderQuadPrim> quads;
    RecordPool<RenderMultiTexQuadPrim> multiQuads;
    std::vector<TLVertex> arena;
    render_stream::Streams streams;

    // Empty for the next frame; the memory is kept.
    void Clear();
    // Forgets the entries and stream runs (joined elsewhere, or dropped) but
    // keeps the records lent and the vertices written: the entries joined
    // into another part still point at them until the frame is drawn.
    void ForgetEntries();
    // Appends another part's entries and stream runs after this one's (the
    // other part keeps the records, vertices and stream chunks they point
    // at, and must not be cleared before this one).
    void Join(const RenderPart& other);
};
