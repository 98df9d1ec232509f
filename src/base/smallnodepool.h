#pragma once
// A memory resource for many small nodes (list and hash-table nodes): a
// freed node goes onto a free list and is handed out again, each in
// constant time; larger requests go to the upstream resource. Removing many
// objects at once frees a few nodes each; the general allocator's frees of
// small chunks beside large ones (its merging and bin upkeep) cost more than
// the rest of such a removal. The memory of the nodes stays with the pool
// until the pool goes, so it is bounded by the most nodes ever held at once;
// its blocks come from the upstream resource.
// Not for use from more than one thread at a time.
#include <cstddef>
#include <memory_resource>
#include <vector>

class CSmallNodePool final : public std::pmr::memory_resource {
public:
    // Requests up to this size (and an alignment up to the default new
    // alignment) are served from the pool.
    static constexpr size_t kNodeBytes = 32;

    explicit CSmallNodePool(std::pmr::memory_resource* upstream = std::pmr::new_delete_resource())
        : m_upstream(upstream) {}
    ~CSmallNodePool() override;
    CSmallNodePool(const CSmallNodePool&) = delete;
    CSmallNodePool& operator=(const CSmallNodePool&) = delete;

    // Nodes handed out and not yet given back (tests).
    size_t NodesInUse() const { return m_inUse; }

private:
    // The first block holds this many nodes; each later one twice as many,
    // up to the last.
    static constexpr size_t kFirstBlockNodes = 64;
    static constexpr size_t kLargestBlockNodes = 4096;

    struct FreeNode {
        FreeNode* next;
    };

    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void* pointer, size_t bytes, size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
    static bool Fits(size_t bytes, size_t alignment) {
        return bytes <= kNodeBytes && alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    }
    void AddBlock();

    std::pmr::memory_resource* m_upstream;
    FreeNode* m_free = nullptr;
    std::byte* m_unused = nullptr;  // the newest block's nodes never handed out
    std::byte* m_unusedEnd = nullptr;
    size_t m_nextBlockNodes = kFirstBlockNodes;
    size_t m_inUse = 0;
    struct Block {
        std::byte* bytes;
        size_t size;
    };
    std::vector<Block> m_blocks;
};
