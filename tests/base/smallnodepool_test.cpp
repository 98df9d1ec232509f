#include "base/smallnodepool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <memory_resource>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Counts what reaches the upstream resource.
class CountingResource : public std::pmr::memory_resource {
public:
    int allocations = 0;
    int deallocations = 0;

private:
    void* do_allocate(size_t bytes, size_t alignment) override {
        ++allocations;
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* p, size_t bytes, size_t alignment) override {
        ++deallocations;
        std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

}  // namespace

TEST(SmallNodePoolTest, GivenBackNodesAreHandedOutAgainAndLargeRequestsGoUpstream) {
    CountingResource upstream;
    CSmallNodePool pool(&upstream);
    void* a = pool.allocate(24, 8);
    void* b = pool.allocate(32, 16);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.NodesInUse(), 2u);
    pool.deallocate(a, 24, 8);
    // The last node given back is the next handed out, without a new block.
    EXPECT_EQ(pool.allocate(16, 8), a);
    EXPECT_EQ(pool.NodesInUse(), 2u);

    // Too large, or aligned more than the default: straight to upstream.
    const int before = upstream.allocations;
    void* big = pool.allocate(CSmallNodePool::kNodeBytes + 1, 8);
    void* aligned = pool.allocate(16, 64);
    EXPECT_EQ(upstream.allocations, before + 2);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 64, 0u);
    pool.deallocate(big, CSmallNodePool::kNodeBytes + 1, 8);
    pool.deallocate(aligned, 16, 64);
    EXPECT_EQ(upstream.deallocations, 2);
    pool.deallocate(a, 16, 8);
    pool.deallocate(b, 32, 16);
    EXPECT_EQ(pool.NodesInUse(), 0u);
}

TEST(SmallNodePoolTest, ManyNodesAcrossBlocksAreDistinctAlignedAndComeFromFewBlocks) {
    CountingResource upstream;
    {
        CSmallNodePool pool(&upstream);
        std::vector<void*> nodes;
        std::set<uintptr_t> seen;
        for (int i = 0; i < 10000; ++i) {
            void* node = pool.allocate(24, 8);
            const auto address = reinterpret_cast<uintptr_t>(node);
            EXPECT_EQ(address % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
            // No node overlaps another.
            const auto next = seen.lower_bound(address);
            if (next != seen.end()) {
                EXPECT_GE(*next, address + CSmallNodePool::kNodeBytes);
            }
            if (next != seen.begin()) {
                EXPECT_LE(*std::prev(next) + CSmallNodePool::kNodeBytes, address);
            }
            seen.insert(address);
            nodes.push_back(node);
        }
        // The blocks grow, so 10,000 nodes take a handful of them.
        EXPECT_GE(upstream.allocations, 2);
        EXPECT_LE(upstream.allocations, 8);
        for (void* node : nodes) pool.deallocate(node, 24, 8);
        EXPECT_EQ(pool.NodesInUse(), 0u);
        EXPECT_EQ(upstream.deallocations, 0);  // kept for the next nodes
    }
    // Every block goes back with the pool.
    EXPECT_EQ(upstream.deallocations, upstream.allocations);
}

TEST(SmallNodePoolTest, ServesTheNodesOfListsAndHashTables) {
    CSmallNodePool pool;
    {
        std::pmr::list<int> list(&pool);
        std::pmr::unordered_map<uint32_t, int*> map(&pool);
        for (int i = 0; i < 1000; ++i) {
            list.push_back(i);
            map.emplace(static_cast<uint32_t>(i), nullptr);
        }
        EXPECT_EQ(pool.NodesInUse(), 2000u);
        list.remove_if([](int v) { return v % 2 == 0; });
        for (uint32_t i = 0; i < 1000; i += 2) map.erase(i);
        EXPECT_EQ(pool.NodesInUse(), 1000u);
        for (int i = 0; i < 500; ++i) list.push_back(-i);
        EXPECT_EQ(pool.NodesInUse(), 1500u);
        EXPECT_EQ(list.size(), 1000u);
        EXPECT_EQ(map.size(), 500u);
    }
    EXPECT_EQ(pool.NodesInUse(), 0u);
}

TEST(SmallNodePoolTest, ItsAllocatorServesContainersAndACopyTakesTheGeneralAllocator) {
    CSmallNodePool pool;
    {
        std::list<int, SmallNodeAllocator<int>> list(&pool);
        std::unordered_map<uint32_t, int*, std::hash<uint32_t>, std::equal_to<uint32_t>,
                           SmallNodeAllocator<std::pair<const uint32_t, int*>>>
            map(&pool);
        for (int i = 0; i < 100; ++i) {
            list.push_back(i);
            map.emplace(static_cast<uint32_t>(i), nullptr);
        }
        EXPECT_EQ(pool.NodesInUse(), 200u);
        // A copy may outlive the pool's owner: its nodes are the general
        // allocator's, as a copied polymorphic container's are.
        const auto copy = list;
        EXPECT_EQ(copy.get_allocator().Pool(), nullptr);
        EXPECT_EQ(copy.size(), 100u);
        EXPECT_EQ(pool.NodesInUse(), 200u);
        // A move keeps the pool and its nodes.
        auto moved = std::move(list);
        EXPECT_EQ(moved.get_allocator().Pool(), &pool);
        for (uint32_t i = 0; i < 100; i += 2) map.erase(i);
        moved.pop_front();
        EXPECT_EQ(pool.NodesInUse(), 149u);
    }
    EXPECT_EQ(pool.NodesInUse(), 0u);
    // Rebound allocators of one pool are equal; one without a pool is not.
    EXPECT_TRUE(SmallNodeAllocator<int>(&pool) == SmallNodeAllocator<double>(&pool));
    EXPECT_FALSE(SmallNodeAllocator<int>(&pool) == SmallNodeAllocator<int>());
}
