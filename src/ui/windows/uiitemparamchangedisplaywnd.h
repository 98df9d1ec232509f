#pragma once
// The parameter strip (window 50): the player's two summed equipment values
// beside what they would become if a candidate item replaced the worn piece
// of its place, each as current value, an arrow (up, level or down) and the
// new value. The item information window names the candidate; the client
// data asks for a new comparison after the worn equipment changed.
#include <array>
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class LayoutRecord;

class UIItemParamChangeDisplayWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 50;
    // Messages: compare with an item (id text, flag), compare again, the saved layout.
    enum : int32_t { MSG_COMPARE = 64, MSG_REFRESH = 60, MSG_LAYOUT = 34 };
    // The worn positions that count.
    static constexpr int32_t kCountedPositions = 8;

    UIItemParamChangeDisplayWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The current sums and the new values of the two parameters.
    const std::array<int32_t, 2>& GetCurrent() const { return m_current; }
    const std::array<int32_t, 2>& GetNew() const { return m_new; }

private:
    void Compare();
    // The arrow between a current and a new value, x its left edge.
    void DrawArrow(int32_t x, int32_t current, int32_t next);

    std::array<int32_t, 2> m_current{};
    std::array<int32_t, 2> m_new{};
    std::array<int32_t, 2> m_candidate{};
    std::array<int32_t, 2> m_replaced{};
    std::string m_itemIdText = "512";
    int32_t m_flag = 0;
    LayoutRecord* m_layout = nullptr;
};

void RegisterItemParamChangeDisplayWindow();
