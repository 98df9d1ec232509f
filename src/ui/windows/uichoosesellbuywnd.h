#pragma once
// The NPC shop's buy-or-sell box (window 25): the question, and Buy, Sell or
// Cancel. Buy and Sell ask the NPC for its wares or its prices and hide the
// box (the end of the talk deletes it with the other shop windows); Cancel
// ends the talk.
#include <cstdint>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UITextViewer;

class UIChooseSellBuyWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 25;
    static constexpr int32_t kBuyId = 208, kSellId = 207, kCancelId = 169;
    enum : int32_t { MSG_NPC_ID = 28 };

    UIChooseSellBuyWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // The recorded state: an empty begin and end block; a replay's start
    // brings the box back as the one the NPC asked with.
    std::vector<uint8_t> GetReplayState() override;

    uint32_t GetNpcId() const { return m_npcId; }
    UITextViewer* GetTextView() const { return m_text; }

protected:
    // The subject: the NPC here, the requester in the request boxes.
    uint32_t m_npcId = 0;
    UITextViewer* m_text = nullptr;

private:
    void OnControl(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y);
    void RestoreState(intptr_t address, intptr_t count);
};
