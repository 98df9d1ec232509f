#pragma once
// The collection slot window (window 196): a slot-machine animation. A click
// sends the item to the server (once); the server's answer names the frame on
// which the reels stop, and the window closes itself two seconds after
// reaching it.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class CUICollectionSystemWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 196;
    // Message 80: (0, item) the item to send; (other, frame) the frame to stop on.
    static constexpr int32_t kMsgSet = 80;
    static constexpr int32_t kSpinDelay = 15, kResultDelay = 200;
    static constexpr uint32_t kCloseAfter = 2000;

    CUICollectionSystemWnd();
    void OnDraw() override;
    void OnProcess() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetFrame() const { return m_frame; }
    int32_t GetTargetFrame() const { return m_targetFrame; }
    bool IsStopping() const { return m_stopping; }

private:
    int32_t m_frameDelay = kSpinDelay;
    int32_t m_item = -1;
    bool m_started = false;
    int32_t m_frame = 0;
    int32_t m_targetFrame = -1;
    bool m_stopping = false;
    uint32_t m_time = 0;  // the last frame step, then when the target frame was reached
};

void RegisterCollectionSystemWindow();
