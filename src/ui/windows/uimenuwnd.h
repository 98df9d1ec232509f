#pragma once
// The pop-up menu (window 18) that opens at the pointer: its owner fills it
// with entries and separators, names the window that hears the choice and
// fits it; one click on an entry reports the entry's index (separators not
// counted) and closes the menu. Without a target the current mode hears it.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIMenuWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 18;
    // Messages of the owner.
    static constexpr int32_t kClearMsg = 75, kAddEntryMsg = 31, kAddSeparatorMsg = 72, kSetTargetMsg = 83,
                             kFitMsg = 30;
    // The answer a target window gets, and the mode's message without one.
    static constexpr int32_t kChosenMsg = 48, kModeChosenMsg = 24;
    // No target window; a party member's mini window found by the key.
    static constexpr int32_t kNoTarget = 346, kMiniPartyTarget = 301;
    static constexpr int32_t kHalfRow = 7;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // Near the right or bottom edge the menu opens to the left of or above the point.
    void Move(int32_t x, int32_t y) override;
    void OnCreate(int32_t, int32_t) override {}
    void OnDraw() override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override { OnMouseMove(x, y); }

    // The half-row under a point (-1 outside the window).
    int32_t HitTestRow(int32_t x, int32_t y) const;
    // The entry of a half-row (-1 for a separator or none).
    int32_t EntryOfRow(int32_t row) const;
    const std::vector<std::string>& GetRows() const { return m_rows; }
    // The entries' texts in order, each once.
    std::vector<std::string> GetEntries() const;
    int32_t GetTarget() const { return m_target; }
    // The key the target is found by (a mini window's slot).
    int32_t GetKey() const { return m_key; }

    bool m_ownerFlag = false;

private:
    int32_t m_target = kNoTarget;
    int32_t m_hovered = -1;
    std::vector<std::string> m_rows;  // an entry twice, a separator once as "-"
    int32_t m_key = 0;
};

void RegisterMenuWindow();
