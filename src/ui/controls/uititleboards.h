#pragma once
// The title boards over actors: a chat room's title with its member count
// and an open or closed icon (a double click asks to join), and a vending or
// buying shop's title (a click asks to browse the shop). Both take their
// contents with window message 34; the shop board learns its owner's actor
// id with message 28.
#include <cstdint>
#include <string>

#include "ui/uiwindow.h"

class UIStaticText;
struct ChatRoomInfo;

// What both boards share: the frame size, the title line and its font.
class UITitleBoard : public UIWindow {
public:
    enum : int32_t { MSG_SET_TITLE = 34 };
    // Both boards are made this size by the actors.
    static constexpr int32_t kBoardW = 140, kBoardH = 34;

    void OnCreate(int32_t w, int32_t h) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    // The shown title (shortened to the line's width).
    std::string GetShownTitle() const;
    // The title as it was given, before any shortening.
    const std::string& GetFullTitle() const { return m_fullTitle; }
    int32_t GetStyle() const { return m_style; }

protected:
    // Shows the text in the font of the style.
    void ShowTitle(const std::string& text, int32_t style);

    UIStaticText* m_titleText = nullptr;  // owned as a child
    int32_t m_style = 0;
    std::string m_fullTitle;
};

class UIChatRoomTitle : public UITitleBoard {
public:
    // The password window and the message that hands it the room id.
    static constexpr int32_t kPasswordWndId = 29;
    static constexpr int32_t kMsgJoinWithPassword = 47;
    // The game mode's join request.
    static constexpr int32_t kModeMsgJoinRoom = 45;

    void OnDraw() override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const std::string& GetTitle() const { return m_title; }
    // The room as the board keeps it (the title cut at its first line end).
    ChatRoomInfo GetRoom() const;
    int32_t GetRoomType() const { return m_roomType; }
    int32_t GetRoomId() const { return m_roomId; }
    int32_t GetMemberCount() const { return m_memberCount; }
    int32_t GetMemberLimit() const { return m_memberLimit; }

private:
    void SetRoom(const ChatRoomInfo& room, int32_t style);

    std::string m_title;
    std::string m_password;
    int32_t m_roomType = 0;
    int32_t m_memberCount = 0;
    int32_t m_memberLimit = 0;
    int32_t m_roomId = 0;
};

class UIMerchantShopTitle : public UITitleBoard {
public:
    enum : int32_t { MSG_SET_OWNER = 28 };
    static constexpr int32_t kWindowId = 189;
    // The shop windows that, while open, make clicks on boards do nothing.
    static constexpr int32_t kShopWndId = 177, kPurchaseWndId = 44;
    // Messages to the game mode: browse a vending shop, a buying shop; to
    // the current mode: leave the browsed shop.
    static constexpr int32_t kModeMsgBrowseShop = 84, kModeMsgBrowseBuyingShop = 272, kModeMsgCloseShop = 245;
    static constexpr uint32_t kPointedOutFill = 0x7DFAFF;

    // Non-zero: a buying shop; 0 a vending shop.
    explicit UIMerchantShopTitle(int32_t buying);

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetOwner() const { return m_owner; }
    bool IsBuying() const { return m_buying != 0; }

private:
    void AskToBrowse();

    int32_t m_owner = 0;
    int32_t m_buying = 0;
};
