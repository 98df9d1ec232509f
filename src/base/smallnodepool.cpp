#include "base/smallnodepool.h"

#include <algorithm>
#include <new>

CSmallNodePool::~CSmallNodePool() {
    // The blocks go back as they were handed out.
    for (const Block& block : m_blocks) {
        Unpoison(block.bytes, block.size);
        m_upstream->deallocate(block.bytes, block.size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    }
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
    Poison(m_unused, size);
}
