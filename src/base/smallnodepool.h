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
#include <limits>
#include <memory>
#include <memory_resource>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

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

    // What allocate and deallocate do, without the memory resource's virtual
    // step: containers reach these through SmallNodeAllocator, whose node size
    // is known where it is compiled, so a node freed costs a few instructions.
    void* Allocate(size_t bytes, size_t alignment) {
        if (!Fits(bytes, alignment)) return m_upstream->allocate(bytes, alignment);
        void* node = nullptr;
        if (m_free) {
            Unpoison(m_free, kNodeBytes);
            node = m_free;
            m_free = m_free->next;
        } else {
            if (m_unused == m_unusedEnd) AddBlock();
            node = m_unused;
            m_unused += kNodeBytes;
            Unpoison(node, kNodeBytes);
        }
        ++m_inUse;
        return node;
    }
    void Deallocate(void* pointer, size_t bytes, size_t alignment) {
        if (!Fits(bytes, alignment)) {
            m_upstream->deallocate(pointer, bytes, alignment);
            return;
        }
        if (!pointer) return;
        auto* node = ::new (pointer) FreeNode{m_free};
        m_free = node;
        --m_inUse;
        // A node on the free list stays poisoned but for its link, so that
        // the address sanitizer still reports a use after it was given back.
        Poison(reinterpret_cast<std::byte*>(node) + sizeof(FreeNode), kNodeBytes - sizeof(FreeNode));
    }

private:
    // The first block holds this many nodes; each later one twice as many,
    // up to the last.
    static constexpr size_t kFirstBlockNodes = 64;
    static constexpr size_t kLargestBlockNodes = 4096;

    struct FreeNode {
        FreeNode* next;
    };

    void* do_allocate(size_t bytes, size_t alignment) override { return Allocate(bytes, alignment); }
    void do_deallocate(void* pointer, size_t bytes, size_t alignment) override {
        Deallocate(pointer, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
    static bool Fits(size_t bytes, size_t alignment) {
        return bytes <= kNodeBytes && alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    }
    void AddBlock();
    static void Poison(void* pointer, size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_POISON_MEMORY_REGION(pointer, bytes);
#else
        (void)pointer, (void)bytes;
#endif
    }
    static void Unpoison(void* pointer, size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_UNPOISON_MEMORY_REGION(pointer, bytes);
#else
        (void)pointer, (void)bytes;
#endif
    }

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

// The pool as a standard allocator for the containers of its owner. Unlike
// std::pmr::polymorphic_allocator it calls the pool directly, not through the
// memory resource's virtual functions. Without a pool (a default one, or a
// copy made of a container) it uses the general allocator, as a copied
// polymorphic container does: a copy may outlive the pool's owner.
template <class T>
class SmallNodeAllocator {
public:
    using value_type = T;

    SmallNodeAllocator() noexcept = default;
    // Not explicit: the owner hands its pool to each container.
    SmallNodeAllocator(CSmallNodePool* pool) noexcept : m_pool(pool) {}
    template <class U>
    SmallNodeAllocator(const SmallNodeAllocator<U>& other) noexcept : m_pool(other.Pool()) {}

    T* allocate(size_t count) {
        if (!m_pool) return std::allocator<T>().allocate(count);
        if (count > std::numeric_limits<size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(m_pool->Allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* pointer, size_t count) {
        if (!m_pool) {
            std::allocator<T>().deallocate(pointer, count);
            return;
        }
        m_pool->Deallocate(pointer, count * sizeof(T), alignof(T));
    }
    SmallNodeAllocator select_on_container_copy_construction() const { return {}; }

    CSmallNodePool* Pool() const noexcept { return m_pool; }

private:
    CSmallNodePool* m_pool = nullptr;
};

template <class T, class U>
bool operator==(const SmallNodeAllocator<T>& a, const SmallNodeAllocator<U>& b) noexcept {
    return a.Pool() == b.Pool();
}
