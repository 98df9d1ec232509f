#pragma once
// The two small companions of the navigation window: the route list (start,
// each waypoint, target, one line each) and the road-icon window, where the
// player picks one of eight looks of the arrows guidance lays on the ground.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UIListBox_NaviSearch;
class UIStaticBitmap;

class UINavigationRuideWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 314;
    static constexpr int32_t kListId = 320;

    UINavigationRuideWnd();
    ~UINavigationRuideWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void FillRouteList();
    UIListBox_NaviSearch* GetList() const { return m_list; }

private:
    UIListBox_NaviSearch* m_list = nullptr;
};

class UINavigationroadiconWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 306;
    static constexpr int32_t kStyles = 8;

    UINavigationroadiconWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The style whose icon holds the point (window coordinates); 0 for none.
    static int32_t StyleAt(int32_t x, int32_t y);
    // Where the selection frame stands for a style (outside 1..8: its row's start).
    static void FramePlace(int32_t style, int32_t& x, int32_t& y);
    UIStaticBitmap* GetSelectionFrame() const { return m_frame; }

private:
    UIStaticBitmap* m_frame = nullptr;
};

// The route list and the road-icon window of the factory.
void RegisterNavigationSideWindows();
