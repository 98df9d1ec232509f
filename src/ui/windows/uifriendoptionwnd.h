#pragma once
// The friends tab's options (window 68), glued to the right of the party and
// friends window: three check boxes deciding whether a whisper window opens
// by itself for strangers and for friends, and whether it rings when it does.
// The settings live in the client data and go to the options file with the
// other options.
#include <array>
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class LayoutRecord;

class UIFriendOptionWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 68, kWidth = 213, kHeight = 90;
    static constexpr int32_t kLayoutRecordMsg = 34;
    enum Box : int32_t { kOthers = 0, kFriends = 1, kSound = 2 };

    UIFriendOptionWnd() : UIFrameWnd(false) {}
    void StoreInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UICheckBox* GetBox(Box box) const { return m_boxes[static_cast<size_t>(box)]; }

private:
    LayoutRecord* m_record = nullptr;
    std::array<UICheckBox*, 3> m_boxes = {};
};

void RegisterFriendOptionWindow();
