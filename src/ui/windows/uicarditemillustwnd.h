#pragma once
// The card illustration window (window 47): the full picture of a card item,
// opened from the item information window's illustration button. The same
// card again, or an item that is no card, closes it; another card swaps
// the picture.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UICardItemIllustWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 47;
    static constexpr int32_t MSG_SHOW_CARD = 62;

    UICardItemIllustWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const std::string& GetIllustrationPath() const { return m_path; }
    const std::string& GetCardIdText() const { return m_cardIdText; }

private:
    void ShowCard(const char* itemIdText, bool identified);

    std::string m_path;
    std::string m_cardIdText;
    int32_t m_identified = 0;
};

void RegisterCardIllustWindow();
