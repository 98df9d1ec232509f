#pragma once
// The status window (window 11): the six base stats with their bonuses and
// raise costs, the values derived from them, the free status points and the
// guild name, and a small arrow beside each stat that spends status points
// one at a time (the game mode's message 30 sends the request). It folds up
// to its title strip.
#include <array>
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class LayoutRecord;

class UIStatusWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 11;
    static constexpr int32_t kWidth = 280;
    static constexpr int32_t kFullHeight = 120;
    static constexpr int32_t kBodyTop = 17;
    // The raise buttons' control ids: STR, AGI, VIT, INT, DEX, LUK.
    static constexpr int32_t kFirstRaiseControl = 189;
    // Messages: the saved layout, place the raise buttons.
    enum : int32_t { MSG_LAYOUT = 34, MSG_PLACE_BUTTONS = 35 };
    // The rows of the six stats (texts, buttons and tool tips).
    static constexpr std::array<int32_t, 6> kRowOffsets = {6, 22, 38, 54, 70, 86};

    UIStatusWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    bool NeedsRefresh() override { return true; }
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The texts it draws: stat i's value, the attack speed.
    std::string GetValueText(int32_t stat) const;
    std::string GetAttackSpeedText() const;
    // Whether the raise button of stat i stands inside the window.
    bool IsRaiseButtonShown(int32_t stat) const;

private:
    bool MarkedForDeletion() const;
    void PlaceButtons();
    void Raise(int32_t stat);
    void ToggleCollapse();

    std::array<UIWindow*, 6> m_raiseButtons{};
    int32_t m_fullHeight = kFullHeight;
    LayoutRecord* m_layout = nullptr;
};

void RegisterStatusWindow();
