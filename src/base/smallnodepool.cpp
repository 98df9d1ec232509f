#include "base/smallnodepool.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A node in the free list stays poisoned but for its link, so that the
// address sanitizer still reports a use of a node after it was given back.
#define SMALL_NODE_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define SMALL_NODE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define SMALL_NODE_POISON(p, n) ((void)(p), (void)(n))
#define SMALL_NODE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

CSmallNodePool::~CSmallNodePool() {
    // The blocks go back as they were handed out.
    for (const Block& block : m_blocks) {
        SMALL_NODE_UNPOISON(block.bytes, block.size);
        m_upstream->deallocate(block.bytes, block.size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    }
}

void* CSmallNodePool::do_allocate(size_t bytes, size_t alignment) {
    if (!Fits(bytes, alignment)) return m_upstream->allocate(bytes, alignment);
    void* node = nullptr;
    if (m_free) {
        SMALL_NODE_UNPOISON(m_free, kNodeBytes);
        node = m_free;
        m_free = m_free->next;
    } else {
        if (m_unused == m_unusedEnd) AddBlock();
        node = m_unused;
        m_unused += kNodeBytes;
        SMALL_NODE_UNPOISON(node, kNodeBytes);
    }
    ++m_inUse;
    return node;
}

void CSmallNodePool::do_deallocate(void* pointer, size_t bytes, size_t alignment) {
    if (!Fits(bytes, alignment)) {
        m_upstream->deallocate(pointer, bytes, alignment);
        return;
    }
    if (!pointer) return;
    auto* node = ::new (pointer) FreeNode{m_free};
    m_free = node;
    --m_inUse;
    SMALL_NODE_POISON(reinterpret_cast<std::byte*>(node) + sizeof(FreeNode), kNodeBytes - sizeof(FreeNode));
}

void CSmallNodePool::AddBlock() {
    const size_t nodes = m_nextBlockNodes;
    const size_t size = nodes * kNodeBytes;
    // The list has room before the block is taken, so that a failure to
    // grow it cannot lose the block.
    if (m_blocks.size() == m_blocks.capacity()) m_blocks.reserve(m_blocks.size() * 2 + 8);
    m_blocks.push_back({static_cast<std::byte*>(m_upstream->allocate(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__)), size});
    m_unused = m_blocks.back().bytes;
    m_unusedEnd = m_unused + size;
    m_nextBlockNodes = std::min(nodes * 2, kLargestBlockNodes);
    SMALL_NODE_POISON(m_unused, size);
}
