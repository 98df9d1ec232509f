#include "3dlib/pathfinder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "3dlib/pathinfo.h"
#include "resource/attr.h"

CPathFinder* g_pathFinder = nullptr;

namespace {

struct Step {
    int dx;
    int dy;
    int direction;
};
// The order in which neighbours are tried decides between equal paths.
constexpr Step kNeighbours[8] = {{1, -1, 5}, {1, 0, 6},  {1, 1, 7},   {0, 1, 0},
                                 {-1, 1, 1}, {-1, 0, 2}, {-1, -1, 3}, {0, -1, 4}};

constexpr int StepCost(int direction) { return direction % 2 ? 14 : 10; }

bool Blocks(int32_t type) { return type == 1 || type == 5; }

int64_t CellKey(int x, int y) {
    return (static_cast<int64_t>(y) << 32) | static_cast<uint32_t>(x);
}

// Milliseconds of a step, truncated. Step times come from actor speeds the
// server sends, so a negative or huge value must not overflow the cast.
uint32_t TruncateMs(double ms) {
    if (!(ms > 0.0)) return 0;
    if (ms >= 4294967295.0) return UINT32_MAX;
    return static_cast<uint32_t>(ms);
}

}  // namespace

CPathFinder::CPathFinder() { m_open.reserve(kMaxNodes + 1); }
CPathFinder::~CPathFinder() = default;

bool CPathFinder::SetMap(const std::string& mapName) {
    auto it = m_attrCache.find(mapName);
    if (it == m_attrCache.end()) {
        auto attr = std::make_unique<C3dAttr>();
        // A failed read leaves an empty grid on which every search fails.
        attr->Load((mapName + ".gat").c_str());
        it = m_attrCache.emplace(mapName, std::move(attr)).first;
    }
    m_attr = it->second.get();
    return true;
}

bool CPathFinder::IsWalkable(int x, int y) const { return m_attr && m_attr->IsWalkable(x, y); }

bool CPathFinder::CanMove(int fromX, int fromY, int toX, int toY, int walkerKind) const {
    if (!m_attr) return false;
    const CAttrCell* target = m_attr->GetCell(toX, toY);
    if (!target) return false;
    if (target->type == 1 || (target->type == 5 && walkerKind != kType5Walker)) return false;
    if (fromX == toX || fromY == toY) return true;
    // No cutting corners: both cells beside a diagonal step must be open,
    // whoever walks.
    const CAttrCell* sideA = m_attr->GetCell(fromX, toY);
    const CAttrCell* sideB = m_attr->GetCell(toX, fromY);
    return sideA && sideB && !Blocks(sideA->type) && !Blocks(sideB->type);
}

void CPathFinder::Reset() {
    // Only the cells the last search used carry an index entry.
    for (size_t i = 0; i < m_indexedNodes; ++i) {
        const PathNode& n = m_nodes[i];
        if (n.x >= 0 && n.y >= 0 && n.x < m_indexWidth && n.y < m_indexHeight)
            m_cellIndex[static_cast<size_t>(n.y) * static_cast<size_t>(m_indexWidth) + static_cast<size_t>(n.x)] = 0;
    }
    m_indexedNodes = 0;
    m_outside.clear();
    m_open.clear();
}

void CPathFinder::PrepareNodeStore() {
    m_nodes = m_pool.data();
    m_nodeLimit = kMaxNodes;
    const bool grid = m_attr && m_attr->width > 0 && m_attr->height > 0;
    // The grid's cells exist in memory already, so the index and the large
    // store are bounded by what the attribute file held.
    const int width = grid ? m_attr->width : 0;
    const int height = grid ? m_attr->height : 0;
    if (width != m_indexWidth || height != m_indexHeight) {
        m_cellIndex.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        m_indexWidth = width;
        m_indexHeight = height;
    }
    if (!m_largeNodeStore || !grid) return;
    const size_t cells = std::min<size_t>(static_cast<size_t>(width) * static_cast<size_t>(height) + 1, INT32_MAX);
    if (cells <= kMaxNodes) return;
    if (m_largePool.size() < cells) m_largePool.resize(cells);
    m_nodes = m_largePool.data();
    m_nodeLimit = cells;
}

int CPathFinder::Estimate(int x, int y) const { return 10 * (std::abs(x - m_destX) + std::abs(y - m_destY)); }

uint32_t& CPathFinder::IndexOf(int x, int y) {
    if (x >= 0 && y >= 0 && x < m_indexWidth && y < m_indexHeight)
        return m_cellIndex[static_cast<size_t>(y) * static_cast<size_t>(m_indexWidth) + static_cast<size_t>(x)];
    const int64_t key = CellKey(x, y);
    for (auto& [cell, entry] : m_outside)
        if (cell == key) return entry;
    return m_outside.emplace_back(key, 0).second;
}

PathNode* CPathFinder::GetNode(int x, int y) {
    uint32_t& entry = IndexOf(x, y);
    if (entry) return &m_nodes[entry - 1];
    if (static_cast<size_t>(m_usedNodes) >= m_nodeLimit) return nullptr;
    PathNode* node = &m_nodes[static_cast<size_t>(m_usedNodes++)];
    *node = PathNode{};
    node->x = x;
    node->y = y;
    entry = static_cast<uint32_t>(m_usedNodes);
    m_indexedNodes = static_cast<size_t>(m_usedNodes);
    return node;
}

void CPathFinder::SiftUp(size_t hole, PathNode* node) {
    while (hole > 0) {
        const size_t parent = (hole - 1) / 2;
        if (!(m_open[parent]->f > node->f)) break;
        Place(hole, m_open[parent]);
        hole = parent;
    }
    Place(hole, node);
}

void CPathFinder::PushOpen(PathNode* node) {
    m_open.push_back(node);
    SiftUp(m_open.size() - 1, node);
}

PathNode* CPathFinder::PopOpen() {
    PathNode* top = m_open.front();
    PathNode* last = m_open.back();
    top->heapIndex = -1;
    m_open.pop_back();
    const size_t bottom = m_open.size();
    if (bottom == 0) return top;
    // The hole left at the top walks down to a leaf, preferring the right
    // child on equal f; the former last element then rises from there.
    size_t hole = 0;
    size_t index = 0;
    const size_t lastInner = (bottom - 1) / 2;
    while (index < lastInner) {
        index = 2 * index + 2;
        if (m_open[index]->f > m_open[index - 1]->f) --index;
        Place(hole, m_open[index]);
        hole = index;
    }
    if (index == lastInner && bottom % 2 == 0) {
        Place(hole, m_open[bottom - 1]);
        hole = bottom - 1;
    }
    SiftUp(hole, last);
    return top;
}

bool CPathFinder::Relax(PathNode* node, int cost, int x, int y, int direction) {
    const int g = node->g + cost;
    PathNode* n = GetNode(x, y);
    if (!n) return false;
    if (n->state == 0) {
        n->parent = node;
        n->state = 1;
        n->g = g;
        n->f = g + Estimate(x, y);
        n->direction = direction;
        PushOpen(n);
        return true;
    }
    if (g < n->g) {
        n->parent = node;
        n->g = g;
        n->f = g + Estimate(x, y);
        n->direction = direction;
        if (n->state == 1) {
            // A cell reopened after it was closed is open but not in the heap.
            if (n->heapIndex >= 0) SiftUp(static_cast<size_t>(n->heapIndex), n);
        } else {
            // A closed cell takes the cheaper route but is not expanded again.
            n->state = 1;
        }
    }
    return true;
}

bool CPathFinder::FindPath(uint32_t startTime, int startX, int startY, int subX, int subY, int destX, int destY,
                           int stepTime, CPathInfo& path, int walkerKind) {
    m_destX = destX;
    m_destY = destY;
    if (startX == destX && startY == destY) return false;
    path.currentStep = 0;
    Reset();
    PrepareNodeStore();
    m_usedNodes = 0;
    const PathNode* destination = Search(startX, startY, walkerKind);
    if (destination) BuildPath(destination, startTime, subX, subY, stepTime, path);
    // The index is left empty for the next search, whatever grid it uses.
    Reset();
    return destination != nullptr;
}

const PathNode* CPathFinder::Search(int startX, int startY, int walkerKind) {
    PathNode* start = GetNode(startX, startY);
    start->state = 1;
    start->parent = nullptr;
    start->g = 0;
    start->f = Estimate(startX, startY);
    PushOpen(start);
    while (!m_open.empty()) {
        PathNode* node = PopOpen();
        if (node->x == m_destX && node->y == m_destY) return node;
        for (const Step& step : kNeighbours) {
            const int nx = node->x + step.dx;
            const int ny = node->y + step.dy;
            if (!CanMove(node->x, node->y, nx, ny, walkerKind)) continue;
            if (!Relax(node, StepCost(step.direction), nx, ny, step.direction)) return nullptr;
        }
        node->state = 2;
    }
    return nullptr;
}

void CPathFinder::BuildPath(const PathNode* destination, uint32_t startTime, int subX, int subY, int stepTime,
                            CPathInfo& path) const {
    const PathNode* start = nullptr;
    for (const PathNode* n = destination; n; n = n->parent) start = n;
    // A cell's centre is its integer coordinate; a start in column or row 0
    // (or outside the grid below it) counts its sub position from 0 instead.
    const double sx = start->x <= 0 ? subX / 16.0 : start->x - 0.5 + subX / 16.0;
    const double sy = start->y <= 0 ? subY / 16.0 : start->y - 0.5 + subY / 16.0;
    path.startX = static_cast<float>(sx);
    path.startY = static_cast<float>(sy);

    size_t count = 0;
    for (const PathNode* n = destination; n; n = n->parent) ++count;
    path.cells.resize(count);
    size_t i = count;
    for (const PathNode* n = destination; n; n = n->parent) {
        PathCell& cell = path.cells[--i];
        cell.x = n->x;
        cell.y = n->y;
        cell.direction = n->direction;
    }

    path.cells[0].arrivalTime = startTime;
    const double dx = path.cells[1].x - static_cast<double>(path.startX);
    const double dy = path.cells[1].y - static_cast<double>(path.startY);
    path.cells[1].arrivalTime = startTime + TruncateMs(stepTime * std::sqrt(dx * dx + dy * dy));
    const uint32_t straight = TruncateMs(stepTime);
    const uint32_t diagonal = TruncateMs(stepTime * 1.414);
    for (size_t k = 2; k < count; ++k)
        path.cells[k].arrivalTime =
            path.cells[k - 1].arrivalTime + (path.cells[k].direction % 2 ? diagonal : straight);
}
