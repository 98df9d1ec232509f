/*
 * Keeps a graph of docked windows and moves them together. Each SnapObject wraps one registered
 * window and lists its neighbours by edge; Relink derives these links from exactly touching
 * positions and stores them on both sides. Dragging the root carries the windows linked to it,
 * directly or through others: BeginDrag saves their origins, GetGroupSnapOffset and MoveGroup work
 * with offsets from those, and EndDrag rebuilds the links. Searches and chain moves share the
 * m_visited marks, so these must be cleared before each run.
 */
#include "ui/snapmgr.h"

#include <algorithm>

#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {
// Edges are 0 left, 1 top, 2 right and 3 bottom, so edge 2 of one window meets edge 0 of its
// neighbour.
constexpr int32_t kOppositeEdge[4] = {2, 3, 0, 1};
constexpr int32_t kTopEdge = 1, kBottomEdge = 3;

// The ends count: 0..100 and 100..150 overlap, so windows meeting only at a corner link too.
bool Overlap(int64_t a1, int64_t a2, int64_t b1, int64_t b2) { return a1 <= b2 && b1 <= a2; }

void MoveBy(UIWindow* window, int32_t dx, int32_t dy) {
    window->Move(window->GetX() + dx, window->GetY() + dy);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(window);
}
}  // namespace

CSnapMgr& InstanceSnapMgr() {
    // Windows tell the manager when they go, also late in shutdown: it is
    // never destroyed so that no window outlives it.
    static CSnapMgr* const instance = new CSnapMgr;
    return *instance;
}

int32_t SnapObject::GetTouchingEdge(const SnapObject& other) const {
    const int64_t x1 = m_window->GetX(), y1 = m_window->GetY(), w1 = m_window->GetWidth(), h1 = m_window->GetHeight();
    const UIWindow* b = other.m_window;
    const int64_t x2 = b->GetX(), y2 = b->GetY(), w2 = b->GetWidth(), h2 = b->GetHeight();
    const bool vertical = Overlap(y1, y1 + h1, y2, y2 + h2);
    const bool horizontal = Overlap(x1, x1 + w1, x2, x2 + w2);
    // The side tests come first, so a shared corner counts as a side: a 100 by 50 window at (0, 0)
    // and one at (100, 50) give edge 2.
    if (x1 == x2 + w2 && vertical) return 0;
    if (x2 == x1 + w1 && vertical) return 2;
    if (y1 == y2 + h2 && horizontal) return 1;
    if (y2 == y1 + h1 && horizontal) return 3;
    return -1;
}

// Depth-first search through the links. The marks stop it from circling, as two-way links form
// cycles; a stale mark would hide a path.
bool SnapObject::IsConnectedTo(const SnapObject* target) {
    if (m_visited) return false;
    if (this == target) return true;
    m_visited = 1;
    for (auto& list : m_links)
        for (SnapObject* next : list)
            if (next->IsConnectedTo(target)) return true;
    return false;
}

// Sums the heights of this window and those docked along the edge. Where several share an edge,
// only the last linked one with positive height is followed.
int32_t SnapObject::GetChainHeight(int32_t edge) const {
    int32_t height = 0;
    const SnapObject* current = this;
    // Docked windows of positive height lie strictly further along the edge,
    // so the walk ends; the bound keeps it finite whatever the links say.
    for (size_t steps = 0; current && steps < 4096; ++steps) {
        height += current->m_window->GetHeight();
        const SnapObject* next = nullptr;
        for (const SnapObject* n : current->m_links[edge])
            if (n->m_window->GetHeight() > 0) next = n;
        current = next;
    }
    return height;
}

void SnapObject::MoveChain(int32_t dx, int32_t dy, int32_t edge) {
    if (edge < 0 || edge > 3 || m_visited) return;
    m_visited = 1;
    MoveBy(m_window, dx, dy);
    const std::vector<SnapObject*> next = m_links[edge];
    for (SnapObject* n : next) n->MoveChain(dx, dy, edge);
}

void SnapObject::Unlink(const SnapObject* other) {
    for (auto& list : m_links) std::erase(list, other);
}

SnapObject* CSnapMgr::Find(const UIWindow* window) const {
    if (!window) return nullptr;
    for (const auto& o : m_objects)
        if (o->m_window == window) return o.get();
    return nullptr;
}

// Makes no links itself; the root gets them when AddWindow or RelinkAll runs. A window already
// registered is not promoted to root.
void CSnapMgr::AddRootWindow(UIWindow* window) {
    if (!window || m_root || Find(window)) return;
    m_objects.push_back(std::make_unique<SnapObject>(window));
    m_root = m_objects.back().get();
}

void CSnapMgr::AddWindow(UIWindow* window) {
    if (!window || (m_root && m_root->m_window == window) || Find(window)) return;
    auto object = std::make_unique<SnapObject>(window);
    SnapObject* raw = object.get();
    // Linking looks at the registered objects with the new one among them.
    m_objects.push_back(std::move(object));
    Relink(raw);
}

void CSnapMgr::RemoveWindow(UIWindow* window) {
    SnapObject* object = Find(window);
    if (m_root && m_root->m_window == window) m_root = nullptr;
    if (!object) return;
    // Neighbours hold raw pointers to the object, so they drop them before it is freed.
    for (auto& o : m_objects) o->Unlink(object);
    std::erase_if(m_objects, [object](const std::unique_ptr<SnapObject>& o) { return o.get() == object; });
}

void CSnapMgr::Clear() {
    m_objects.clear();
    m_root = nullptr;
}

void CSnapMgr::Relink(SnapObject* object) {
    for (auto& r : m_objects) {
        const int32_t edge = object->GetTouchingEdge(*r);
        // Unlinking both sides first keeps one link per pair, though RelinkAll visits each pair
        // from both ends.
        object->Unlink(r.get());
        r->Unlink(object);
        if (edge < 0) continue;
        object->m_links[edge].push_back(r.get());
        r->m_links[kOppositeEdge[edge]].push_back(object);
    }
}

void CSnapMgr::RelinkAll() {
    for (auto& o : m_objects) Relink(o.get());
}

void CSnapMgr::ClearMarks() {
    for (auto& o : m_objects) o->m_visited = 0;
}

bool CSnapMgr::Reaches(SnapObject* start, const SnapObject* target) {
    ClearMarks();
    if (!start || !target || start == target) return false;
    start->m_visited = 1;
    for (auto& list : start->m_links)
        for (SnapObject* next : list)
            if (next->IsConnectedTo(target)) return true;
    return false;
}

std::vector<SnapObject*> CSnapMgr::JoinedToRoot() {
    std::vector<SnapObject*> joined;
    if (!m_root) return joined;
    for (auto& o : m_objects)
        if (o.get() != m_root && Reaches(o.get(), m_root)) joined.push_back(o.get());
    return joined;
}

bool CSnapMgr::IsRootWindow(const UIWindow* window) const { return m_root && window && m_root->m_window == window; }

bool CSnapMgr::IsInGroup(const UIWindow* window) const { return Find(window) != nullptr; }

bool CSnapMgr::IsAttachedToRoot(const UIWindow* window) {
    SnapObject* object = Find(window);
    return m_root && object && object != m_root && Reaches(object, m_root);
}

bool CSnapMgr::AreConnected(const UIWindow* a, const UIWindow* b) {
    SnapObject* from = Find(a);
    SnapObject* to = Find(b);
    return from && to && from != to && Reaches(from, to);
}

void CSnapMgr::BeginDrag(UIWindow* window) {
    if (!IsRootWindow(window)) return;
    for (SnapObject* o : JoinedToRoot()) o->m_window->SaveOrigin();
}

// Takes a trial offset in dx and dy and replaces it with the snap correction found there, or zero
// when the window is not the root. Each axis keeps its largest correction: (3, 0) and (-5, 2) give
// (-5, 2).
void CSnapMgr::GetGroupSnapOffset(UIWindow* window, int32_t* dx, int32_t* dy) {
    const int32_t offsetX = *dx, offsetY = *dy;
    *dx = 0;
    *dy = 0;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!IsRootWindow(window) || !windows) return;
    int32_t bestX = 0, bestY = 0;
    for (SnapObject* o : JoinedToRoot()) {
        o->m_window->MoveFromOrigin(offsetX, offsetY);
        int32_t cx = 0, cy = 0;
        windows->GetSnapOffset(o->m_window, &cx, &cy, 1);
        if (std::abs(bestX) < std::abs(cx)) bestX = cx;
        if (std::abs(bestY) < std::abs(cy)) bestY = cy;
    }
    *dx = bestX;
    *dy = bestY;
}

void CSnapMgr::MoveGroup(UIWindow* window, int32_t dx, int32_t dy) {
    if (!IsRootWindow(window)) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    for (SnapObject* o : JoinedToRoot()) {
        o->m_window->MoveFromOrigin(dx, dy);
        if (windows) windows->UpdateSnapRect(o->m_window);
    }
}

void CSnapMgr::EndDrag(UIWindow* window) {
    if (Find(window)) RelinkAll();
}

bool CSnapMgr::IsStackedAboveRoot(const SnapObject* object) const {
    if (!m_root || object == m_root) return false;
    std::vector<const SnapObject*> seen{m_root};
    // The list doubles as the queue; indexing stays valid when push_back reallocates it.
    for (size_t i = 0; i < seen.size(); ++i)
        for (const SnapObject* up : seen[i]->m_links[kTopEdge]) {
            if (std::find(seen.begin(), seen.end(), up) != seen.end()) continue;
            if (up == object) return true;
            seen.push_back(up);
        }
    return false;
}

// Shifts the chain docked at the given edge by (dx, dy). A bottom-edge shift may be turned upward:
// the window and the chain above it then move by -dy, and what is docked below stays.
void CSnapMgr::MoveAttachedWindows(UIWindow* window, int32_t dx, int32_t dy, int32_t edge) {
    ClearMarks();
    SnapObject* object = Find(window);
    if (!object) return;
    if (edge >= 0 && edge <= 3 && !object->m_visited) {
        object->m_visited = 1;
        const int32_t up = object->GetChainHeight(kTopEdge);
        const int32_t down = object->GetChainHeight(kBottomEdge);
        const int32_t y = window->GetY();
        UIWindowMgr* windows = InstanceUIWindowMgr();
        const int32_t screenHeight = windows ? windows->GetScreenHeight() : 0;
        // Both chain heights include the window's own. With y 500, dy 40, down 140 and screen
        // height 600 this holds, so a bottom-edge call with room above moves the window up to 460,
        // where its chain ends at 600.
        const bool reachedBottom = static_cast<int64_t>(y) - dy + down == screenHeight;
        // Equality means the chain above starts at y 0: with y 100, height 50 and 100 docked
        // above, both sides are 150. The window then stays and the shift keeps its direction.
        if (static_cast<int64_t>(y) + window->GetHeight() != up) {
            bool moveSelf = true;
            if (object == m_root && !reachedBottom) moveSelf = false;
            else if (edge == kBottomEdge) {
                // A window stacked above the root moves up instead, so the root below it keeps its
                // place.
                if ((object != m_root && IsStackedAboveRoot(object)) || reachedBottom) {
                    dy = -dy;
                    edge = kTopEdge;
                } else {
                    moveSelf = false;
                }
            }
            if (moveSelf && edge == kTopEdge) MoveBy(window, dx, dy);
        }
        const std::vector<SnapObject*> docked = object->m_links[edge];
        for (SnapObject* n : docked) n->MoveChain(dx, dy, edge);
    }
    // Links follow positions, so docks that the shift broke or made are settled here.
    RelinkAll();
}
