#pragma once
// The waiting box (window 6): a text and a Cancel button, shown while the
// login mode waits for a server and while the game mode changes to another
// map server. Enter and Esc do nothing on it; only Cancel acts.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UITextViewer;
class UIBitmapButton;

class UIWaitWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 6;
    static constexpr int32_t kCancelId = 169;
    // The current mode's message that Cancel sends.
    static constexpr int32_t kCancelModeMsg = 10021;
    // Moves the Cancel button to the bottom centre.
    static constexpr int32_t kCentreCancelMsg = 88;

    UIWaitWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // Replaces the shown text.
    void SetMsg(const std::string& text);

    const std::string& GetShownText() const { return m_text; }
    UIBitmapButton* GetCancelButton() const { return m_cancel; }

private:
    UITextViewer* m_textView = nullptr;
    UIBitmapButton* m_cancel = nullptr;
    std::string m_text;
};

void RegisterWaitWindow();
