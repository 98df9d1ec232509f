#pragma once
// The tip of the day (window 38): one tip of the tip-of-the-day list at a
// time, stepped through with back and next, with the same open-at-start-up
// box as the tip box.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UICheckBox;
class UITextViewer;

class UITipOfTheDayWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 38;
    static constexpr int32_t kWidth = 280, kHeight = 180;
    static constexpr int32_t ID_BACK = 230, ID_NEXT = 202, ID_OPEN_AT_START = 197;
    // Message 29 shows the tip of the index in wparam.
    static constexpr int32_t MSG_SHOW_TIP = 29;

    UITipOfTheDayWnd();
    ~UITipOfTheDayWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t ShownTip() const { return m_tip; }
    UITextViewer* Viewer() const { return m_viewer; }
    UICheckBox* OpenAtStartBox() const { return m_openAtStartBox; }

private:
    void ShowTip(int32_t index);

    UITextViewer* m_viewer = nullptr;
    UICheckBox* m_openAtStartBox = nullptr;
    int32_t m_tip = 0;
    int32_t m_openAtStart = 0;
};

// The open-at-start-up box of both tip windows: the client flag and the
// stored "SHOWTIPSATSTARTUP" the next start reads.
void StoreOpenTipsAtStartup(int32_t state);
