#pragma once
// The note window (window 333): one help text of the message table on note
// paper, wrapped to the window's width and scrolled with the wheel, with a
// close button. Its pane scrolls the text; the text grows to the height of
// its wrapped lines.
#include <cstdint>
#include <string>

#include "ui/controls/uiscrollwnd.h"
#include "ui/windows/uiframewnd.h"

// A static text as high as its lines wrapped to its width.
class UIStaticText_LF : public UIWindow {
public:
    void SetText(const char* text);
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
    int32_t m_lineGap = 0;
    int32_t m_alignKind = 0;
    int32_t m_style = 0;
    int32_t m_lineHeight = 12;
    int32_t m_fontValue1 = 0, m_fontValue2 = 0;
};

class UINoteWnd_Scroll : public UIScrollWnd {
public:
    static constexpr int32_t kWheelStep = 12;
    UINoteWnd_Scroll(int32_t w, int32_t h) : UIScrollWnd(w, h, false) {}
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    // Adds a text child at the top of the pane; both bars stay hidden.
    void AddText(const char* text);
    UIStaticText_LF* GetText() const { return m_text; }

private:
    UIStaticText_LF* m_text = nullptr;
};

class UINoteWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 333;
    static constexpr int32_t kWidth = 358, kHeight = 275;
    static constexpr int32_t kShowTextMsg = 34;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    UINoteWnd_Scroll* GetPane() const { return m_pane; }

private:
    UINoteWnd_Scroll* m_pane = nullptr;
};

void RegisterNoteWindow();
