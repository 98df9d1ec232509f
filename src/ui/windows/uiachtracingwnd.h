#pragma once
// The achievement tracing window (271): a see-through list on the game
// screen of up to three achievements the player follows, each with its
// title and either its line count or its objective lines, finished lines in
// green. A click on a title folds or unfolds it; the arrow beside it opens the
// achievement window at that achievement. The traced list lives in the
// client data; the window's place in the window manager's record.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UITextButton;

class UIAchTracingWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 271;
    static constexpr int32_t kWidth = 300, kHeight = 150;
    static constexpr int32_t kTitleButtonId = 462, kOpenButtonId = 463;
    static constexpr int32_t kPositions = 3;

    UIAchTracingWnd() = default;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    bool IsPassThrough() override { return true; }
    void StoreInfo() override;
    // 34: the window manager's record of its place; 98: a title (fold) or an
    // arrow (open the achievement window) with the achievement's id.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UITextButton* GetTitleButton(int32_t position) const { return m_titles[static_cast<size_t>(position)]; }
    UITextButton* GetOpenButton(int32_t position) const { return m_opens[static_cast<size_t>(position)]; }

private:
    LayoutRecord* m_record = nullptr;
    std::array<UITextButton*, kPositions> m_titles{};
    std::array<UITextButton*, kPositions> m_opens{};
};

void RegisterAchTracingWindow();
