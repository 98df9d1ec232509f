#pragma once
// Windows docked edge to edge into one group around a root window: the
// group moves with the root, and windows docked under a window that grows
// or shrinks follow it.
#include <cstdint>
#include <memory>
#include <vector>

class UIWindow;

// One registered window and the windows docked on each of its edges
// (0 left, 1 top, 2 right, 3 bottom).
class SnapObject {
public:
    explicit SnapObject(UIWindow* window) : m_window(window) {}
    virtual ~SnapObject() = default;

    // The edge of this window on which `other` lies in exact contact, -1 for none.
    int32_t GetTouchingEdge(const SnapObject& other) const;
    // Depth-first over the links; the caller clears the marks first.
    bool IsConnectedTo(const SnapObject* target);
    // Heights of the windows stacked from this one along the edge.
    int32_t GetChainHeight(int32_t edge) const;
    // Moves this window and, along the edge, the windows docked on it.
    void MoveChain(int32_t dx, int32_t dy, int32_t edge);
    void Unlink(const SnapObject* other);

    UIWindow* m_window;
    std::vector<SnapObject*> m_links[4];
    int32_t m_visited = 0;
};

class CSnapMgr {
public:
    CSnapMgr() = default;
    virtual ~CSnapMgr() = default;
    CSnapMgr(const CSnapMgr&) = delete;
    CSnapMgr& operator=(const CSnapMgr&) = delete;

    void AddRootWindow(UIWindow* window);
    void AddWindow(UIWindow* window);
    void RemoveWindow(UIWindow* window);
    void Clear();

    void BeginDrag(UIWindow* window);
    void GetGroupSnapOffset(UIWindow* window, int32_t* dx, int32_t* dy);
    void MoveGroup(UIWindow* window, int32_t dx, int32_t dy);
    void EndDrag(UIWindow* window);
    void MoveAttachedWindows(UIWindow* window, int32_t dx, int32_t dy, int32_t edge);

    bool IsRootWindow(const UIWindow* window) const;
    bool IsInGroup(const UIWindow* window) const;
    bool IsAttachedToRoot(const UIWindow* window);
    bool AreConnected(const UIWindow* a, const UIWindow* b);

private:
    SnapObject* Find(const UIWindow* window) const;
    void Relink(SnapObject* object);
    void RelinkAll();
    void ClearMarks();
    // A chain of links leads from start (not itself) to target.
    bool Reaches(SnapObject* start, const SnapObject* target);
    bool IsStackedAboveRoot(const SnapObject* object) const;
    // The objects joined to the root, root excluded, in registration order.
    std::vector<SnapObject*> JoinedToRoot();

    SnapObject* m_root = nullptr;
    std::vector<std::unique_ptr<SnapObject>> m_objects;
};

// The one snap manager.
CSnapMgr& InstanceSnapMgr();
