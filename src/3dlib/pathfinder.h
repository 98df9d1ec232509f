#pragma once
// A* over the attribute grid of a map. Costs are 10 for a straight and 14 for
// a diagonal step, the estimate is 10 times the Manhattan distance, and a
// search reaches at most kMaxNodes distinct cells: together with the fixed
// neighbour order and heap discipline these decide which of several equal
// paths is found and how far a click-to-walk reaches. A finder switched to
// its large node store instead reaches every cell of the grid (the
// navigation's walks cross whole maps).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class C3dAttr;
class CPathInfo;

struct PathNode {
    int32_t x = 0;
    int32_t y = 0;
    PathNode* parent = nullptr;
    int32_t g = 0;  // cost from the start
    int32_t f = 0;  // g plus the estimate
    int32_t state = 0;  // 0 new, 1 open, 2 closed
    int32_t direction = 0;  // of the step from the parent into this cell
    int32_t heapIndex = -1;  // place in the open heap; -1 when not in it
};

class CPathFinder {
public:
    static constexpr int kMaxNodes = 149;
    // The walker kind that may step onto cells of type 5.
    static constexpr int kType5Walker = 12;

    CPathFinder();
    ~CPathFinder();
    CPathFinder(const CPathFinder&) = delete;
    CPathFinder& operator=(const CPathFinder&) = delete;

    // Searches this grid from now on; not owned.
    void SetAttr(C3dAttr* attr) { m_attr = attr; }
    // Off at construction: a search then reaches at most kMaxNodes cells.
    // On: nodes come from a store of one per grid cell plus one (a start
    // outside the grid), sized at the start of each search.
    void SetLargeNodeStore(bool on) { m_largeNodeStore = on; }
    bool HasLargeNodeStore() const { return m_largeNodeStore; }
    // Searches the grid of the named map (without extension), loading
    // "<name>.gat" once and keeping it for later calls. True also when the
    // file could not be read: the grid is then empty and every search fails.
    bool SetMap(const std::string& mapName);
    C3dAttr* GetAttr() const { return m_attr; }

    bool IsWalkable(int x, int y) const;
    bool CanMove(int fromX, int fromY, int toX, int toY, int walkerKind) const;

    // Finds a path from the start cell to the destination and times it: the
    // walker stands at (subX, subY) sixteenths inside the start cell, a
    // straight step takes stepTime ms, and startTime is on the caller's clock.
    // False (no message) when start and destination coincide (the path is
    // untouched), when no path exists and when the search would need more than
    // kMaxNodes cells (then only the path's current step is reset).
    bool FindPath(uint32_t startTime, int startX, int startY, int subX, int subY, int destX, int destY,
                  int stepTime, CPathInfo& path, int walkerKind);
    void Reset();

    int UsedNodes() const { return m_usedNodes; }

private:
    // Chooses the node store and its limit, and sizes the cell index, for the
    // next search.
    void PrepareNodeStore();
    // The destination's node when a path is found.
    const PathNode* Search(int startX, int startY, int walkerKind);
    // The index entry of a cell: node number plus one, 0 for none.
    uint32_t& IndexOf(int x, int y);
    PathNode* GetNode(int x, int y);
    bool Relax(PathNode* node, int cost, int x, int y, int direction);
    int Estimate(int x, int y) const;
    void PushOpen(PathNode* node);
    PathNode* PopOpen();
    void SiftUp(size_t hole, PathNode* node);
    void Place(size_t hole, PathNode* node) {
        m_open[hole] = node;
        node->heapIndex = static_cast<int32_t>(hole);
    }
    void BuildPath(const PathNode* destination, uint32_t startTime, int subX, int subY, int stepTime,
                   CPathInfo& path) const;

    C3dAttr* m_attr = nullptr;
    int m_destX = 0;
    int m_destY = 0;
    int m_usedNodes = 0;
    std::array<PathNode, kMaxNodes + 1> m_pool{};
    bool m_largeNodeStore = false;
    std::vector<PathNode> m_largePool;
    PathNode* m_nodes = m_pool.data();  // the store of the running search
    size_t m_nodeLimit = kMaxNodes;
    std::map<std::string, std::unique_ptr<C3dAttr>> m_attrCache;
    // Cell index of the current search: one entry per grid cell, emptied after
    // each search by visiting only the nodes it used. A cell outside the grid
    // (only a start can be) is kept apart.
    std::vector<uint32_t> m_cellIndex;
    int m_indexWidth = 0;
    int m_indexHeight = 0;
    std::vector<std::pair<int64_t, uint32_t>> m_outside;
    size_t m_indexedNodes = 0;
    std::vector<PathNode*> m_open;  // binary heap on f, smallest on top
};

// The game's path finder (the player's click-to-walk and the actors' moves);
// made by the game's start-up, null before and after.
extern CPathFinder* g_pathFinder;
