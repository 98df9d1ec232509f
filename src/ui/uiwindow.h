#pragma once
// The base of every window of the user interface: a rectangle on the screen
// with an id, children, a message handler and per-frame work.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/controls/uirpdata.h"

class UIWindow : public UIRPData {
public:
    UIWindow() = default;
    ~UIWindow() override;
    UIWindow(const UIWindow&) = delete;
    UIWindow& operator=(const UIWindow&) = delete;

    virtual bool IsFrameWnd() const { return false; }
    virtual void Create(int32_t width, int32_t height);
    virtual void Move(int32_t x, int32_t y);
    virtual void OnCreate(int32_t width, int32_t height) {}
    virtual void OnProcess() {}
    virtual void OnDraw() {}
    // Returns the handler's result (0 when nothing handled the message).
    virtual intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t value1 = 0, intptr_t value2 = 0,
                             intptr_t value3 = 0, intptr_t value4 = 0);
    void AddChild(std::unique_ptr<UIWindow> child);
    void Invalidate() { m_invalid = true; }
    bool IsInvalid() const { return m_invalid; }

    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    int32_t GetWidth() const { return m_w; }
    int32_t GetHeight() const { return m_h; }
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    UIWindow* GetParent() const { return m_parent; }
    const std::vector<std::unique_ptr<UIWindow>>& Children() const { return m_children; }

protected:
    int32_t m_id = 0;
    int32_t m_x = 0, m_y = 0, m_w = 0, m_h = 0;
    bool m_invalid = true;
    UIWindow* m_parent = nullptr;
    std::vector<std::unique_ptr<UIWindow>> m_children;
};
