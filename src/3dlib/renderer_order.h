#pragma once
// The order the renderer draws its lists in, worked out before the draws:
// lists sorted by texture are placed by texture, and depth-sorted lists are
// regrouped so that alike primitives with nothing drawn between them on
// their pixels follow each other and the device merges them into one draw.
// The working memory is kept from frame to frame, so a frame allocates
// nothing once the lists have reached their size. Defined in renderer.cpp.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/renderer.h"

namespace render_order {

// What makes two primitives of one list draw with the same states.
struct DrawKey {
    const CTexture* texture;
    int primitiveClass;
    uint32_t stagePreset, srcBlend, destBlend;  // only in lists with their own blend
    bool operator==(const DrawKey&) const = default;
};

// A table in kept memory from keys to small values, open-addressed: a list
// holds a few dozen keys over thousands of primitives, so a look-up is a
// probe or two in a small array; emptying it for the next list only moves a
// stamp. Mix spreads a key over 64 bits, whose top bits pick the slot (the
// bits below depend on fewer bits of the key, and textures a fixed step
// apart would crowd into runs).
template <class Key, class Value, class Mix>
class StampedTable {
public:
    // Forgets every entry.
    void Clear() {
        filled_ = 0;
        if (++stamp_ != 0) return;
        // The stamp wrapped: no slot may look filled by an old one.
        for (Slot& slot : slots_) slot.stamp = 0;
        stamp_ = 1;
    }
    // The value of a key, or null when the key has none yet. Inline: a list
    // whose keys alternate asks once per primitive.
    Value* Find(const Key& key) {
        if (slots_.empty()) return nullptr;
        for (size_t i = SlotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[i];
            if (slot.stamp != stamp_) return nullptr;
            if (slot.key == key) return &slot.value;
        }
    }
    // A key the table does not hold yet.
    void Add(const Key& key, Value value) {
        // At most half full, so every probe meets an empty slot soon.
        if ((filled_ + 1) * 2 > slots_.size()) Grow();
        Place(Slot{key, value, stamp_});
        ++filled_;
    }

private:
    struct Slot {
        Key key;
        Value value;
        uint32_t stamp;  // the slot is filled when it equals the table's stamp
    };
    size_t SlotOf(const Key& key) const { return static_cast<size_t>(Mix{}(key) >> shift_); }
    void Place(const Slot& slot) {
        size_t i = SlotOf(slot.key);
        while (slots_[i].stamp == stamp_) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = slot;
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{Key{}, Value{}, 0});
        shift_ = 64 - static_cast<unsigned>(std::countr_zero(slots_.size()));
        for (const Slot& slot : old)
            if (slot.stamp == stamp_) Place(slot);
    }
    std::vector<Slot> slots_;
    unsigned shift_ = 64;  // 64 less the bits of the slot count
    size_t filled_ = 0;
    uint32_t stamp_ = 1;
};

// Texture addresses differ only in their middle bits: all parts of a kind
// are multiplied together.
struct DrawKeyMix {
    uint64_t operator()(const DrawKey& key) const {
        const uint64_t blend = (uint64_t{key.srcBlend} << 32 | key.destBlend) * 0xC2B2AE3D27D4EB4Full;
        const uint64_t rest =
            (uint64_t{key.stagePreset} << 32 | static_cast<uint32_t>(key.primitiveClass)) * 0x165667B19E3779F9ull;
        return (reinterpret_cast<uintptr_t>(key.texture) ^ blend ^ rest) * 0x9E3779B97F4A7C15ull;
    }
};

struct TextureMix {
    uint64_t operator()(const CTexture* texture) const {
        return reinterpret_cast<uintptr_t>(texture) * 0x9E3779B97F4A7C15ull;
    }
};

// The latest group of each kind while a list is grouped.
using KindTable = StampedTable<DrawKey, size_t, DrawKeyMix>;

// The textures of a list being sorted by texture, each numbered as it first
// appears.
class TextureBuckets {
public:
    // Forgets every texture.
    void Clear() {
        table_.Clear();
        textures_.clear();
    }
    // The number of a texture; a texture not seen since Clear gets the next.
    uint32_t BucketOf(const CTexture* texture) {
        if (const uint32_t* found = table_.Find(texture)) return *found;
        const auto bucket = static_cast<uint32_t>(textures_.size());
        table_.Add(texture, bucket);
        textures_.push_back(texture);
        return bucket;
    }
    // The textures by number.
    const std::vector<const CTexture*>& Textures() const { return textures_; }

private:
    StampedTable<const CTexture*, uint32_t, TextureMix> table_;
    std::vector<const CTexture*> textures_;
};

// An entry beside the key it is sorted by.
template <class T>
struct Keyed {
    uintptr_t key;
    T value;
};

// The grid cells a screen box touches (none for an empty box).
struct CellRange {
    int x0, x1, y0, y1;
};

// What the grouping needs of a primitive: its kind and the cells it covers.
struct Placed {
    DrawKey kind;
    CellRange cells;
};

inline constexpr uint32_t kNoNext = UINT32_MAX;

struct Scratch {
    // A list written in its new order, which then trades places with it;
    // one for each kind of sort, so each keeps the size of the lists it
    // sorts and growing it rarely fills new entries.
    std::vector<KeyedPrim> byTexture, byDepth;
    // Sorting by texture: each entry's texture number, the entries per
    // number, and where each number's entries start.
    TextureBuckets textures;
    std::vector<uint32_t> bucketOf, bucketCounts, bucketStarts, bucketsByAddress;
    // Sorting by depth: each entry's key and the place it came at.
    std::vector<uint64_t> depth, depthSpare;
    std::vector<Placed> places;  // by the index an entry came at
    std::vector<Keyed<RenderMultiTexPrim*>> multi, multiSpare;
    std::vector<uint32_t> digitCounts;  // the sorts' counts of every digit
    // Grouping, by the places in depth order (a list's entries are counted
    // in 32 bits, as the sort's places are).
    struct Group {
        uint32_t head, tail;
    };
    std::vector<Group> groups;
    std::vector<uint32_t> next;  // the next place in the same group; kNoNext ends it
    std::vector<uint32_t> latestInCell;
    KindTable latestOfKind;
};

// Ascending by the texture's identity (its address). Entries of one texture
// keep the order they came in.
void SortByTexture(std::vector<KeyedPrim>& entries, Scratch& scratch);
// Ascending by texture 0, then texture 1, both by identity; entries of one
// pair keep the order they came in.
void SortByTexturePair(std::vector<RenderMultiTexPrim*>& list, Scratch& scratch);

// Sorts a depth-sorted list ascending by key, equal keys in the order they
// were submitted, then reorders it so that primitives drawing alike follow each
// other, without changing what any pixel shows. The grid the overlap test
// uses spans the screen (width x height).
void SortByDepthAndGroup(std::vector<KeyedPrim>& entries, bool ownBlend, int width, int height, Scratch& scratch);

// The depth sorts of lists drawn late in the frame, handed to the draw
// workers while the renderer's thread draws the lists before them. Each is
// done once, by the first thread to claim it: a worker's share, or the
// renderer's thread when it reaches the list before any worker took it.
// Each list keeps working memory of its own, so sorts run side by side.
class AheadSorts {
public:
    // Forgets what was queued: every list is sorted where it is drawn. Only
    // while no sort runs.
    void Clear();
    // The list's sort is to be done ahead of its draw.
    void Queue(RenderList list);
    size_t Count() const { return count_; }
    RenderList At(size_t i) const { return queued_[i]; }
    // Whether the list's sort was queued and its draw has not taken it yet.
    bool Queued(RenderList list) const { return StateOf(list).load(std::memory_order_relaxed) != kIdle; }
    // Claims the sort: true for the one thread that is to do it.
    bool Claim(RenderList list) {
        uint8_t waiting = kWaiting;
        return StateOf(list).compare_exchange_strong(waiting, kSorting, std::memory_order_acq_rel);
    }
    // The sort is done (by the thread that claimed it): by a worker's share
    // ahead of the draw, or where the list is drawn.
    void Done(RenderList list, bool ahead) {
        if (ahead) sortedAhead_.fetch_add(1, std::memory_order_relaxed);
        else ++sortedHere_;
        StateOf(list).store(kSorted, std::memory_order_release);
    }
    // The queued sorts done by the workers' shares, and by the renderer's
    // thread at the draw, since the renderer was made.
    uint64_t SortedAhead() const { return sortedAhead_.load(std::memory_order_relaxed); }
    uint64_t SortedHere() const { return sortedHere_; }
    // Waits until the list is sorted, by whichever thread claimed it, and
    // hands it to its draw: a second draw of the list sorts it again where
    // it is drawn, as every draw of a list does.
    void Await(RenderList list);
    Scratch& ScratchOf(RenderList list) { return *scratch_[static_cast<size_t>(list)]; }

private:
    static constexpr uint8_t kIdle = 0, kWaiting = 1, kSorting = 2, kSorted = 3;
    std::atomic<uint8_t>& StateOf(RenderList list) { return states_[static_cast<size_t>(list)]; }
    const std::atomic<uint8_t>& StateOf(RenderList list) const { return states_[static_cast<size_t>(list)]; }
    std::array<std::atomic<uint8_t>, kPrimListCount> states_{};
    std::array<RenderList, kPrimListCount> queued_{};
    size_t count_ = 0;
    std::array<std::unique_ptr<Scratch>, kPrimListCount> scratch_;  // made when a list is first queued
    std::atomic<uint64_t> sortedAhead_{0};
    uint64_t sortedHere_ = 0;
};

// The entries lie in no order in memory once sorted: the records a few
// steps ahead of `i`, and the vertices of those a little nearer, are asked
// for before they are read.
inline const RenderPrim* RecordOf(const KeyedPrim& entry) { return entry.prim; }
inline const RenderMultiTexPrim* RecordOf(const RenderMultiTexPrim* prim) { return prim; }

template <class Entry>
void PrefetchAhead(const std::vector<Entry>& entries, size_t i) {
    constexpr size_t kRecordsAhead = 12, kVerticesAhead = 6;
    constexpr uintptr_t kLine = 64, kMostBytes = 192;  // a quad's vertices span up to three lines
    const size_t n = entries.size();
    if (i + kRecordsAhead < n) __builtin_prefetch(RecordOf(entries[i + kRecordsAhead]));
    if (i + kVerticesAhead < n) {
        const auto* record = RecordOf(entries[i + kVerticesAhead]);
        if (!record->vertices || record->vertexCount <= 0) return;
        const uintptr_t first = reinterpret_cast<uintptr_t>(record->vertices);
        const uintptr_t bytes = static_cast<uintptr_t>(record->vertexCount) * sizeof(*record->vertices);
        const uintptr_t last = first + std::min(bytes, kMostBytes) - 1;
        for (uintptr_t line = first & ~(kLine - 1); line <= last; line += kLine)
            __builtin_prefetch(reinterpret_cast<const void*>(line));
    }
}

}  // namespace render_order
