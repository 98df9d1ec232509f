#pragma once
// The small modal window that books a private airship flight to the map of
// the navigation target: it says why a flight is not possible (the current
// map allows no start, the target no landing, both are the same map, the
// player is dead, or an NPC target is only a map's approximation) and offers
// one button per item that can pay; a press sends the request.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIBasicButton;

class UIPrivateAirplaneWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWidth = 208, kHeight = 110;
    static constexpr int32_t kItemButtonId = 484;
    enum : int32_t { MSG_DISABLE_ITEMS = 35, MSG_NOTICE = 154 };
    // The notice texts (message strings), in the order they are checked.
    enum : int32_t {
        NOTICE_NPC_TARGET = 3387,
        NOTICE_NO_START = 3331,
        NOTICE_NO_END = 3332,
        NOTICE_SAME_MAP = 3353,
        NOTICE_DEAD = 3354,
    };

    UIPrivateAirplaneWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override {}
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The checks of a flight from the player's map to the target's; each
    // failing one sets its notice, all but the first disable the items.
    void CheckFlight();
    // Made, placed, checked and run modally; the run's result.
    static int32_t Open();

    const std::string& GetNotice() const { return m_notice; }
    const std::vector<UIBasicButton*>& GetItemButtons() const { return m_itemButtons; }

private:
    std::string m_notice;
    std::vector<UIBasicButton*> m_itemButtons;
};
