#pragma once
// The menu button bar (window 182) under the basic information window:
// sixteen picture buttons that open or close the main game windows, ask for
// the bank or the entry queue, laid out in rows to fit the bar's width. The
// bar's own surface never reaches the screen: the window manager draws its
// buttons, half see-through, in its place.
#include <array>
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UIBitmapButton;

class UIButtonsOfBasicWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 182;
    enum : int32_t {
        ID_INFO = 179,
        ID_SKILL = 180,
        ID_ITEM = 178,
        ID_MAP = 203,
        ID_PARTY = 183,
        ID_GUILD = 357,
        ID_QUEST = 345,
        ID_OPTION = 177,
        ID_BOOKING = 363,
        ID_REC = 383,
        ID_BATTLE_FIELD = 360,
        ID_NAVIGATION = 414,
        ID_BANK = 445,
        ID_STATUS = 176,
        ID_MAIL = 460,
        ID_ACHIEVEMENT = 457,
    };
    static constexpr int32_t kButtonCount = 16;
    // Message 60 lays the buttons out again.
    static constexpr int32_t kRelayoutMsg = 60;
    // White at alpha 144.
    static constexpr uint32_t kDrawColour = 0x90FFFFFFu;

    UIButtonsOfBasicWnd();
    void OnCreate(int32_t w, int32_t h) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // Places the buttons in rows that fit the width; the bar grows to hold them.
    void LayoutButtons();
    // Puts each button's surface on the screen at the bar's place (called by
    // the window manager's frame render instead of the bar's own surface).
    void DrawButtons();
    // The button of a control id; null for another id.
    UIBitmapButton* GetButton(int32_t controlId) const;

private:
    void RunCommand(int32_t controlId);
    bool WorksDuringReplay(int32_t controlId) const;

    uint32_t m_drawColour = kDrawColour;
    // In the order of the button table (info, skill, item, map, party, guild,
    // quest, option, booking, rec, battle field, navigation, bank, status,
    // mail, achievement); owned as children.
    std::array<UIBitmapButton*, kButtonCount> m_buttons{};
};

void RegisterButtonsOfBasicWindow();
