/*
 * Draws the titles shown over chat rooms and shops and turns clicks on them into requests.
 * Contents arrive through SendMsg, are cut at the line end and masked, and go to ShowTitle, which
 * keeps the full text and hands it to a text child. That child exists only after OnCreate, so a
 * title set earlier is stored but not displayed. Clicks use the stored room id or owner, which
 * therefore must have been set before.
 */
#include "ui/controls/uititleboards.h"

#include <memory>

#include "app/modemgr.h"
#include "base/msgformat.h"
#include "clientdata/clientdata.h"
#include "gamemode/chatroominfo.h"
#include "gamemode/gamemode.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiserachstoreinfownd.h"
#include "ui/wordfilter.h"

namespace {

// The title line: placed right of the icon, one line high.
constexpr int32_t kBoardTitleX = 31, kBoardTitleY = 8, kBoardTitleH = 15, kBoardTitleRightSpare = 34;
constexpr int32_t kBoardFontHeight = 12;
// The board's frame stands this far above its bottom edge; the pointer fills the rest.
constexpr int32_t kBoardPointerRoom = 6;
constexpr int32_t kBoardPieceW = 12;
constexpr uint32_t kShopBoardFill = 0xFFFFFF;
constexpr uint32_t kShopBoardOutline = 0xC3C3C3;

// Masks the forbidden words of the text in place.
void MaskForbiddenWords(std::string& text) { g_wordFilter.MaskText(text); }

// Without a '\r' find gives npos, and substr then returns the whole text. "Potions\rCheap" becomes
// "Potions".
std::string CutAtCarriageReturn(const std::string& text) { return text.substr(0, text.find('\r')); }

CBitmapRes* BoardBitmap(const char* name) { return controls::LoadUIBitmap(controls::UIPath(name)); }

// The game mode when it is the running mode.
CGameMode* RunningGameMode() {
    // Null when there is no mode manager; callers test the result and drop their request when it
    // is null.
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

}  // namespace

// --- Shared ---------------------------------------------------------------------

void UITitleBoard::OnCreate(int32_t w, int32_t) {
    auto text = std::make_unique<UIStaticText>();
    text->Create(w - kBoardTitleRightSpare, kBoardTitleH);
    text->Move(kBoardTitleX, kBoardTitleY);
    text->SetTextEllipsis("");
    text->SetFont(0, kBoardFontHeight, 0, 0);
    // The plain pointer is taken before the move, because AddChild receives the ownership and text
    // is empty afterwards.
    m_titleText = text.get();
    AddChild(std::move(text));
}

void UITitleBoard::OnSetCursor(int32_t x, int32_t y) {
    const bool inside = x >= 0 && x < m_w && y >= 0 && y <= m_h;
    controls::SetCursor(inside ? controls::kCursorHand : controls::kCursorNormal);
}

std::string UITitleBoard::GetShownTitle() const { return m_titleText ? m_titleText->GetText() : std::string(); }

void UITitleBoard::ShowTitle(const std::string& text, int32_t style) {
    m_style = style;
    m_fullTitle = text;
    if (m_titleText) {
        m_titleText->SetFont(controls::StyleFontType(style), kBoardFontHeight, 0, 0);
        m_titleText->SetTextEllipsis(text.c_str());
    }
    Invalidate();
}

// --- Chat room board -------------------------------------------------------------

ChatRoomInfo UIChatRoomTitle::GetRoom() const {
    return {m_title, m_password, m_roomType, m_memberCount, m_memberLimit, m_roomId};
}

void UIChatRoomTitle::SetRoom(const ChatRoomInfo& room, int32_t style) {
    m_password = room.password;
    m_roomType = room.type;
    m_memberCount = room.users;
    m_memberLimit = room.limit;
    m_roomId = room.roomId;
    // Cut before the member count is appended; cutting afterwards would lose the count of a title
    // that holds a line end.
    m_title = CutAtCarriageReturn(room.title);
    // Type 3 shows the bare title. The other types add the count: "Hi" with 3 of 20 members is
    // shown as "Hi (3/20)".
    std::string shown = m_roomType == 3 ? FormatMsg("%s", m_title.c_str())
                                        : FormatMsg("%s (%d/%d)", m_title.c_str(), m_memberCount, m_memberLimit);
    // Only the displayed copy is masked: m_title keeps the words as received, and GetTitle and
    // GetRoom return them so.
    MaskForbiddenWords(shown);
    ShowTitle(shown, style);
}

intptr_t UIChatRoomTitle::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    if (message == MSG_SET_TITLE) {
        // wparam carries a pointer to the room and lparam the style. A null pointer leaves the
        // board unchanged, and the answer is still 0.
        if (const auto* room = reinterpret_cast<const ChatRoomInfo*>(wparam))
            SetRoom(*room, static_cast<int32_t>(lparam));
        return 0;
    }
    if (message == controls::kMsgCommand) return 0;
    return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
}

// Type 3 ignores the double click. Type 0 opens the password window and hands it the room id, so
// the join is not requested from here; the remaining types ask the game mode to join at once.
void UIChatRoomTitle::OnLBtnDblClk(int32_t, int32_t) {
    if (m_roomType == 3) return;
    if (m_roomType == 0) {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        if (UIWindow* password = windows ? windows->MakeWindow(kPasswordWndId) : nullptr)
            password->SendMsg(this, kMsgJoinWithPassword, m_roomId, 0, 0, 0);
        return;
    }
    if (CGameMode* game = RunningGameMode()) game->SendMsg(kModeMsgJoinRoom, m_roomId, 0, 0, 0);
}

void UIChatRoomTitle::OnDraw() {
    ClearDC(controls::kColorKey);
    // Rounded up so that the 12-pixel steps leave no gap. At a width of 140, (140 - 24 + 11) / 12
    // gives 10 pieces, starting at x = 12, 24 and so on up to 120.
    const int32_t pieces = (m_w - 24 + kBoardPieceW - 1) / kBoardPieceW;
    DrawBitmap(0, 0, BoardBitmap("sysbox_lu.bmp"), false);
    if (CBitmapRes* right = BoardBitmap("sysbox_ru.bmp")) DrawBitmap(m_w - right->m_width, 0, right, false);
    CBitmapRes* top = BoardBitmap("sysbox_mu.bmp");
    for (int32_t i = 0; i < pieces; ++i) DrawBitmap(kBoardPieceW * (i + 1), 0, top, false);
    if (CBitmapRes* left = BoardBitmap("sysbox_ld.bmp"))
        DrawBitmap(0, m_h - left->m_height - kBoardPointerRoom, left, false);
    if (CBitmapRes* right = BoardBitmap("sysbox_rd.bmp"))
        DrawBitmap(m_w - right->m_width, m_h - right->m_height - kBoardPointerRoom, right, false);
    if (CBitmapRes* bottom = BoardBitmap("sysbox_md.bmp"))
        for (int32_t i = 0; i < pieces; ++i)
            DrawBitmap(kBoardPieceW * (i + 1), m_h - bottom->m_height - kBoardPointerRoom, bottom, false);
    if (CBitmapRes* pointer = BoardBitmap("sysbox_arr_l.bmp"))
        DrawBitmap(m_w / 2 - pointer->m_width / 2, m_h - pointer->m_height, pointer, false);
    // Only type 0, the type that asks for a password, gets the closed icon.
    DrawBitmap(3, 3, BoardBitmap(m_roomType != 0 ? "chat_open.bmp" : "chat_close.bmp"), true);
}

// --- Shop board -------------------------------------------------------------------

UIMerchantShopTitle::UIMerchantShopTitle(int32_t buying) : m_buying(buying) { m_id = kWindowId; }

intptr_t UIMerchantShopTitle::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    switch (message) {
        case MSG_SET_TITLE: {
            const char* given = reinterpret_cast<const char*>(wparam);
            // wparam is a C string here, not a room; null sets an empty title.
            std::string text = given ? given : "";
            MaskForbiddenWords(text);
            // Cut after masking, so the filter sees the whole text; the chat room board cuts its
            // title first.
            ShowTitle(CutAtCarriageReturn(text), static_cast<int32_t>(lparam));
            return 0;
        }
        case MSG_SET_OWNER: m_owner = static_cast<int32_t>(wparam); return 0;
        case controls::kMsgCommand: return 0;
        default: return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Only the window of the board's own kind blocks the request: an open kShopWndId window does not
// stop a buying shop's board, nor kPurchaseWndId a vending one's.
void UIMerchantShopTitle::AskToBrowse() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || windows->GetWindow(m_buying ? kPurchaseWndId : kShopWndId)) return;
    if (CGameMode* game = RunningGameMode())
        game->SendMsg(m_buying ? kModeMsgBrowseBuyingShop : kModeMsgBrowseShop, m_owner, 0, 0, 0);
}

void UIMerchantShopTitle::OnLBtnDown(int32_t, int32_t) {
    CGameMode* game = RunningGameMode();
    // A single click asks only while m_shoppingSwitch is 1; a double click asks whatever the
    // switch says.
    if (game && game->m_shoppingSwitch == 1) AskToBrowse();
}

void UIMerchantShopTitle::OnLBtnDblClk(int32_t, int32_t) { AskToBrowse(); }

void UIMerchantShopTitle::OnRBtnDown(int32_t, int32_t) {
    CGameMode* game = RunningGameMode();
    if (!game || game->m_shoppingSwitch != 1) return;
    // The mode is told to leave the shop first, then the client's copies of the shop lists are
    // emptied. The switch itself stays as it was.
    controls::SendModeMsg(kModeMsgCloseShop, 0, 0);
    if (CClientData* data = InstanceCClientData()) data->ClearMerchantShopLists();
}

void UIMerchantShopTitle::OnDraw() {
    ClearDC(controls::kColorKey);
    // Compared afresh at each draw, so a new selection shows on this board only once it is
    // redrawn.
    const bool pointedOut = UISerachStoreInfoWnd::SelectedShopAccount() == m_owner;
    FillRoundRect(0, 0, m_w, m_h - kBoardPointerRoom, pointedOut ? kPointedOutFill : kShopBoardFill);
    // The outline lies 2 pixels inside the fill: on a board 34 high the fill takes 34 - 6 = 28 and
    // the outline 34 - 10 = 24.
    DrawRoundRect(2, 2, m_w - 4, m_h - 10, kShopBoardOutline);
    DrawBitmap(3, 3, BoardBitmap(m_buying ? "buyingshop.bmp" : "shop.bmp"), true);
}
