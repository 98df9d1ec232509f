// The roulette window and the roulette's client state it shows: the board, the
// coins, the won prize and the spin animation that the window manager runs
// right after drawing the window.
#include "ui/windows/uiroulettewnd.h"

#include <memory>
#include <string>

#include "3dlib/texture.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/roulette/roulettemgr.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uispritebutton.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kRouletteTitleMsg = 2641;
constexpr int32_t kRouletteBusyMsg = 2640;
constexpr int32_t kRouletteClaimTip = 2683, kRouletteStartTip = 2684;
constexpr int32_t kRouletteOptionsMsg = 2600;
constexpr uint32_t kRouletteBusyColour = 0x6464FF;
constexpr int32_t kRouletteSpriteMode = 2;
constexpr int32_t kRouletteArrowDrawX = 482;
constexpr int32_t kRouletteCoinX = 575, kRouletteCoinY[3] = {134, 218, 302};
constexpr int32_t kRoulettePrizeX = 189, kRoulettePrizeY = 145;
constexpr int32_t kRouletteExtraX = 60, kRouletteExtraY = 135;
constexpr const char* kRouletteFolder = "basic_interface\\roullette\\";

std::string RoulettePicture(const char* name) { return controls::UIPath((std::string(kRouletteFolder) + name).c_str()); }

// The number of bytes sent comes from the packet size table for the id, not from the array, so the
// caller's array must be at least that long.
void SendRouletteRequest(uint8_t* bytes, uint16_t id) {
    InstanceCTevConnection().SendPacket(CTevConnection::GetPacketSize(id), bytes);
}

// Creates an animated sprite parked at the hidden place; OnProcess moves it into view. The window
// owns the sprite after AddChild, so the returned pointer is only for reaching it and is taken
// before the move empties the unique_ptr.
UISpriteButton* AddOverlay(UIWindow& window, int32_t w, int32_t h, const char* stem, int32_t id) {
    auto sprite = std::make_unique<UISpriteButton>();
    sprite->Create(w, h);
    sprite->Move(UIRoulletteWnd::kHiddenPlace, UIRoulletteWnd::kHiddenPlace);
    sprite->SetSprName((std::string("roullette\\") + stem + ".spr").c_str());
    sprite->SetAction(0, 0);
    sprite->SetAnimate(1);
    sprite->SetId(static_cast<uint32_t>(id));
    UISpriteButton* raw = sprite.get();
    window.AddChild(std::move(sprite));
    return raw;
}

// Normal and hover share one picture, so the button itself shows no hover effect. OnProcess reads
// the hover state and shows the overlay or the arrow instead.
UIBitmapButton* AddBoardButton(UIWindow& window, int32_t id, const char* stem) {
    const std::string normal = RoulettePicture((std::string(stem) + "_a.bmp").c_str());
    const std::string pressed = RoulettePicture((std::string(stem) + "_b.bmp").c_str());
    UIBitmapButton* button = AddBitmapButton(window, id, normal, normal, pressed, nullptr);
    if (button) button->Move(UIRoulletteWnd::kHiddenPlace, UIRoulletteWnd::kHiddenPlace);
    return button;
}

// Accepts null because the overlay sprites exist only when the window was created in sprite mode.
void MoveTo(UIWindow* control, int32_t x, int32_t y) {
    if (control) control->Move(x, y);
}

}  // namespace

// Missing client data counts as sprite mode.
bool UIRoulletteWnd::SpriteMode() {
    CClientData* data = InstanceCClientData();
    return !data || data->m_spriteMode == kRouletteSpriteMode;
}

void UIRoulletteWnd::OnCreate(int32_t, int32_t) {
    MakeCloseButton("", 0);
    m_startButton = AddBoardButton(*this, kStartButtonId, "StartRoullette");
    // The mode is read again on later calls, while the sprites are made only here. If it was off
    // at creation, the three pointers stay null, and the code that uses them has to check.
    if (SpriteMode()) {
        m_startSprite = AddOverlay(*this, 99, 99, "Start", kStartButtonId);
        m_claimSprite = AddOverlay(*this, 99, 99, "GetWinPrize", kClaimButtonId);
        m_arrowSprite = AddOverlay(*this, 35, 40, "stageArrow", 0);
    }
    m_claimButton = AddBoardButton(*this, kClaimButtonId, "GetWinPrize");
    for (int32_t i = 0; i < 3; ++i) {
        auto text = std::make_unique<UIStaticText>();
        text->Create(25, 12);
        text->Move(kRouletteCoinX, kRouletteCoinY[i]);
        text->SetTextColor(0, 0, 0);
        m_coinTexts[i] = text.get();
        AddChild(std::move(text));
    }
}

// Finds the board cell under the mouse and leaves its row and place in m_hitRow and m_hitPosition
// for ItemUnder. Each row upward has one cell less and begins one cell further right, so place 3
// of row 2 lies in column 5. A miss returns an empty record; inside a row but between cells, the
// row is kept and the place stays 0.
ITEM_RECORD UIRoulletteWnd::GetPrizeItemAt(int32_t x, int32_t y) {
    m_hitRow = 0;
    m_hitPosition = 0;
    CRoulletteMgr* roulette = InstanceCRoulletteMgr();
    for (int32_t row = 0; row < CRoulletteMgr::kRows; ++row) {
        const int32_t top = CRoulletteMgr::kIconY - CRoulletteMgr::kRowHeight * row;
        if (y < top || y > top + 26) continue;
        m_hitRow = row;
        for (int32_t position = 0; position < CRoulletteMgr::kColumns - row; ++position) {
            const int32_t left = 158 + CRoulletteMgr::kCellWidth * (row + position);
            if (x < left || x > left + 27) continue;
            m_hitPosition = position;
            const CRoulletteMgr::PrizeEntry* prize = roulette ? roulette->FindPrize(row, position) : nullptr;
            return prize ? prize->item : ITEM_RECORD{};
        }
        // The row was found, so no other row is tried even though none of its cells was hit.
        break;
    }
    return {};
}

// Tells how many rows above the current one the arrow has to point. After a win it is the next
// row, or 0 on the top row or when the result is final. Otherwise the coins decide in a fixed
// order, third kind before second before first: with 12 first and 10 second coins and no third
// ones the result is 2, not 4.
int32_t UIRoulletteWnd::GetNextRowStep() const {
    const CRoulletteMgr* roulette = InstanceCRoulletteMgr();
    if (!roulette) return 0;
    if (roulette->m_won) return roulette->m_row + 1 < CRoulletteMgr::kRows && !roulette->m_final ? 1 : 0;
    if (roulette->m_thirdCoins > 0) return 0;
    if (roulette->m_secondCoins >= 10) return 2;
    if (roulette->m_firstCoins >= 10) return 4;
    return 0;
}

// The steps build on each other, and a later move overrides an earlier one. Coins bring the start
// button into view, a running spin takes it away again, and a win shows the claim button and,
// below the top row, the start button for another try.
void UIRoulletteWnd::PlaceButtons() {
    const CRoulletteMgr* roulette = InstanceCRoulletteMgr();
    if (!roulette) return;
    const bool topRow = roulette->m_row == CRoulletteMgr::kRows - 1;
    const bool coins = roulette->m_thirdCoins > 0 || roulette->m_secondCoins >= 10 || roulette->m_firstCoins >= 10;
    if (!topRow && coins) MoveTo(m_startButton, kStartX, kButtonY);
    if (roulette->m_spinning) {
        MoveTo(m_startButton, kHiddenPlace, kHiddenPlace);
        if (SpriteMode()) MoveTo(m_arrowSprite, kHiddenPlace, kHiddenPlace);
    }
    if (roulette->m_won) {
        MoveTo(m_claimButton, kClaimX, kButtonY);
        if (!topRow) MoveTo(m_startButton, kStartX, kButtonY);
    } else {
        MoveTo(m_claimButton, kHiddenPlace, kHiddenPlace);
        if (SpriteMode()) MoveTo(m_claimSprite, kHiddenPlace, kHiddenPlace);
    }
}

void UIRoulletteWnd::HideSprites() {
    for (UISpriteButton* sprite : {m_startSprite, m_claimSprite, m_arrowSprite})
        MoveTo(sprite, kHiddenPlace, kHiddenPlace);
}

// Turns the hover and press states of the buttons into overlays, arrows and commands. The plain
// buttons detect the mouse; in sprite mode an animated twin is then moved over them and takes the
// press.
void UIRoulletteWnd::OnProcess() {
    const CRoulletteMgr* roulette = InstanceCRoulletteMgr();
    if (!roulette || !m_startButton || !m_claimButton) return;
    // The arrow sits 7 pixels above the icon line of the current row; higher rows have smaller y,
    // so climbing subtracts row heights.
    const int32_t rowY = CRoulletteMgr::kIconY - 7 - CRoulletteMgr::kRowHeight * roulette->m_row;
    const bool climbsOnClaim = roulette->m_won && !roulette->m_final;
    if (!SpriteMode()) {
        if (m_startButton->GetState() == UIButton::STATE_OVER && m_startAllowed) {
            CBitmapRes* arrow = controls::LoadUIBitmap(RoulettePicture("stageArrow.bmp"));
            if (!roulette->m_spinning && arrow)
                DrawBitmap(kArrowX, rowY - CRoulletteMgr::kRowHeight * GetNextRowStep(), arrow, true);
            // While a won prize can still be risked, the arrow belongs exactly one row up.
            if (climbsOnClaim && arrow) DrawBitmap(kArrowX, rowY - CRoulletteMgr::kRowHeight, arrow, true);
            // Resetting the state marks this hover as handled; the block runs again only when the
            // button reports a new one.
            m_startButton->SetState(UIButton::STATE_NORMAL);
        }
        return;
    }
    // Covers a window that was created outside sprite mode and therefore has no overlays.
    if (!m_startSprite || !m_claimSprite || !m_arrowSprite) return;
    if (m_startButton->GetState() == UIButton::STATE_OVER && m_startAllowed) {
        if (!roulette->m_spinning) {
            m_startSprite->Move(kStartX, kButtonY);
            m_startSprite->SetToolTip(MsgStr(kRouletteStartTip));
            m_arrowSprite->Move(kArrowX, rowY - CRoulletteMgr::kRowHeight * GetNextRowStep());
        }
        if (climbsOnClaim) m_arrowSprite->Move(kArrowX, rowY - CRoulletteMgr::kRowHeight);
        m_startButton->SetState(UIButton::STATE_NORMAL);
    }
    // A press on the overlay is passed on as the ordinary start command, so both modes share the
    // checks in SendMsg. The sprite is hidden and loses its tool tip first.
    if (m_startSprite->GetState() == UIButton::STATE_PRESSED) {
        m_startSprite->SetState(3);
        m_startSprite->Move(kHiddenPlace, kHiddenPlace);
        m_startSprite->SetToolTip("");
        SendMsg(nullptr, kCommandMsg, kStartButtonId, 0);
        m_startButton->SetState(UIButton::STATE_PRESSED);
    }
    if (m_claimButton->GetState() == UIButton::STATE_OVER) {
        m_claimSprite->Move(kClaimX, kButtonY);
        m_claimSprite->SetToolTip(MsgStr(kRouletteClaimTip));
        m_claimButton->SetState(UIButton::STATE_NORMAL);
    }
    if (m_claimSprite->GetState() == UIButton::STATE_PRESSED) {
        m_claimSprite->SetState(3);
        m_claimSprite->Move(kHiddenPlace, kHiddenPlace);
        m_claimSprite->SetToolTip("");
        // The 0 sent as lparam ends up as the value byte of the claim request.
        SendMsg(nullptr, kCommandMsg, kClaimButtonId, 0);
        m_claimButton->SetState(UIButton::STATE_PRESSED);
    }
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    const int32_t cursor = mode ? mode->GetCursorType() : controls::kCursorNormal;
    // The overlays cover the buttons that would notice the mouse leaving, so the cursor shape is
    // used instead: anything but the hand hides them. With no current mode the cursor counts as
    // normal, which hides them too. The window is repainted to remove their last image.
    if (cursor != controls::kCursorHand || roulette->m_spinning) {
        HideSprites();
        Invalidate();
    }
    // The overlays are marked for repainting on each pass so that their animation keeps moving;
    // the ones that do not apply to the present state are left alone.
    if (roulette->m_won) m_claimSprite->Invalidate();
    if (!roulette->m_spinning) {
        m_startSprite->Invalidate();
        m_arrowSprite->Invalidate();
    }
}

void UIRoulletteWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kRouletteTitleMsg), m_w);
    DrawBody(17, m_w, RoulettePicture("roulletteBG.bmp").c_str());
    const CRoulletteMgr* roulette = InstanceCRoulletteMgr();
    if (!roulette) return;
    const int32_t coins[3] = {roulette->m_firstCoins, roulette->m_secondCoins, roulette->m_thirdCoins};
    for (int32_t i = 0; i < 3; ++i)
        if (m_coinTexts[i]) m_coinTexts[i]->SetTextEllipsis(std::to_string(coins[i]).c_str());
    if (roulette->m_spinning || (roulette->m_won && !roulette->m_final))
        if (CBitmapRes* arrow = controls::LoadUIBitmap(RoulettePicture("stageArrow.bmp")))
            DrawBitmap(kRouletteArrowDrawX, CRoulletteMgr::kIconY - CRoulletteMgr::kRowHeight * roulette->m_row, arrow,
                       true);
    // Button places are brought up to date as part of drawing, so a change of the roulette's state
    // reaches them only once the window is invalidated.
    PlaceButtons();
    // During a spin and after a win the current row is drawn with full icons and counts, and the
    // other rows tinted. Without either, the whole board is tinted.
    const bool lit = roulette->m_won || roulette->m_spinning;
    for (const CRoulletteMgr::PrizeEntry& prize : roulette->m_prizes) {
        const int32_t x = CRoulletteMgr::kIconX + CRoulletteMgr::kCellWidth * (prize.row + prize.position);
        const int32_t y = CRoulletteMgr::kIconY - CRoulletteMgr::kRowHeight * prize.row;
        if (prize.row == roulette->m_row && lit)
            DrawItemIconWithCount(x, y, prize.item, true, false);
        else
            DrawItemIconTinted(0, x, y, prize.item, true, false);
    }
    // A count of 0 stands for "no item" in both the prize and the extra slot.
    if (roulette->m_won && roulette->m_prizeItem.count != 0)
        DrawItemIconWithCount(kRoulettePrizeX, kRoulettePrizeY, roulette->m_prizeItem, true, false);
    if (roulette->m_extraItem.count != 0)
        DrawItemIconWithCount(kRouletteExtraX, kRouletteExtraY, roulette->m_extraItem, true, false);
}

// Picks the item under the mouse and the place for its balloon. GetPrizeItemAt must run first
// because the balloon place is computed from the hit fields it sets. The prize and extra boxes are
// tested afterwards and override the board. The balloon place is filled in even when nothing was
// hit, so callers must check the item's count.
ITEM_RECORD UIRoulletteWnd::ItemUnder(int32_t x, int32_t y, int32_t* balloonX, int32_t* balloonY) {
    ITEM_RECORD item = GetPrizeItemAt(x, y);
    *balloonX = 155 + CRoulletteMgr::kCellWidth * (m_hitRow + m_hitPosition);
    *balloonY = 330 - CRoulletteMgr::kRowHeight * m_hitRow;
    const CRoulletteMgr* roulette = InstanceCRoulletteMgr();
    if (x >= 186 && x <= 216 && y >= 143 && y <= 173) {
        *balloonX = 186, *balloonY = 130;
        // Before a win the prize box adds nothing, and the result of the board search stands.
        if (roulette && roulette->m_won) item = roulette->m_prizeItem;
    }
    if (x >= 60 && x <= 88 && y >= 133 && y <= 163) {
        *balloonX = 57, *balloonY = 121;
        if (roulette) item = roulette->m_extraItem;
    }
    return item;
}

void UIRoulletteWnd::OnMouseHover(int32_t x, int32_t y) {
    int32_t bx = 0, by = 0;
    const ITEM_RECORD item = ItemUnder(x, y, &bx, &by);
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    if (item.count == 0 || !mode) return;
    std::string name;
    item.MakeFullName(name);
    // The option count is added only for an identified item that has options; otherwise the plain
    // name is shown.
    const std::string text = item.isIdentified != 0 && item.optionCount > 0
                                 ? FormatMsg(MsgStr(kRouletteOptionsMsg), name, item.optionCount)
                                 : name;
    // Converts the balloon place in its variables from window to screen coordinates.
    GetScreenPos(bx, by);
    mode->ShowBalloonText(text, bx, by, CClientData::GetItemNameColor(item), 0);
}

void UIRoulletteWnd::OnRBtnDown(int32_t x, int32_t y) {
    int32_t bx = 0, by = 0;
    const ITEM_RECORD item = ItemUnder(x, y, &bx, &by);
    if (item.count == 0) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The info window gets the address of a local record, which is valid only until SendMsg
    // returns.
    if (UIWindow* info = windows ? windows->MakeWindow(kItemInfoWndId) : nullptr)
        info->SendMsg(this, kItemInfoShowMsg, reinterpret_cast<intptr_t>(&item), 0);
}

// Writes the id low byte first, so an id of 0x1234 would go out as 0x34, 0x12. The value is cut to
// one byte.
void UIRoulletteWnd::SendClaim(intptr_t value) {
    uint8_t request[3] = {static_cast<uint8_t>(kClaimRequest), static_cast<uint8_t>(kClaimRequest >> 8),
                                static_cast<uint8_t>(value)};
    SendRouletteRequest(request, kClaimRequest);
}

intptr_t UIRoulletteWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    CRoulletteMgr* roulette = InstanceCRoulletteMgr();
    if (message == kRefreshMsg) {
        Invalidate();
        return 0;
    }
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (wparam) {
        case kCloseButtonId:
            // A spin in progress keeps the window open; the player gets a chat line instead.
            if (roulette && roulette->m_spinning) {
                if (windows)
                    windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kRouletteBusyMsg)),
                                     kRouletteBusyColour);
            } else if (windows) {
                windows->DeleteWindow(kWindowId);
            }
            break;
        case kStartButtonId:
            // The flag is dropped right after sending, so repeated clicks cannot send a second
            // request. FinishSpin raises it again through SetStartAllowed once the result is
            // shown.
            if (m_startAllowed) {
                uint8_t request[2] = {static_cast<uint8_t>(kSpinRequest), static_cast<uint8_t>(kSpinRequest >> 8)};
                SendRouletteRequest(request, kSpinRequest);
                m_startAllowed = false;
            }
            break;
        case kClaimButtonId:
            // Claims are sent only after a win, and lparam carries the value to send.
            if (roulette && roulette->m_won) SendClaim(lparam);
            break;
        default: break;
    }
    return 0;
}

// ---- The roulette's state and its spin ----

namespace {

constexpr float kHighlightZ = 0.000001f, kHighlightRhw = 0.999999f;
constexpr float kIntervalGrowth = 0.34f;

// The board is drawn 3 pixels lower on a screen of exactly 800 x 600.
bool IsEightHundredScreen() { return g_renderer && g_renderer->m_width == 800 && g_renderer->m_height == 600; }

// Null when the window is closed, so the roulette's state can change without it.
UIRoulletteWnd* OpenRouletteWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<UIRoulletteWnd*>(windows->GetWindow(UIRoulletteWnd::kWindowId)) : nullptr;
}

// Key order of the board: smaller only when both the row and the place are.
bool PrizeKeyLess(const CRoulletteMgr::PrizeEntry& a, const CRoulletteMgr::PrizeEntry& b) {
    return a.row < b.row && a.position < b.position;
}

}  // namespace

// Left edge of a 640 pixel wide area centred on the screen: a width of 1024 gives 512 - 320 = 192.
int32_t CRoulletteMgr::ScreenOffsetX() {
    return g_renderer ? static_cast<int32_t>(g_renderer->m_width * 0.5 - 320.0) : 0;
}

// The same for a height of 480: 768 gives 384 - 240 = 144.
int32_t CRoulletteMgr::ScreenOffsetY() {
    return g_renderer ? static_cast<int32_t>(g_renderer->m_height * 0.5 - 240.0) : 0;
}

// Clears the spin and the row only. The board, the coins, the won flag and the prize items are not
// touched.
void CRoulletteMgr::Reset() {
    m_quad = {};
    m_lapStartQuad = {};
    m_lapEndQuad = {};
    m_steps = 0;
    m_laps = 0;
    m_row = 0;
    m_lastStepTime = 0;
    m_stepInterval = 0;
    m_spinning = false;
}

// The record's count is narrowed to 16 bits, while the entry keeps the full number. The item is
// marked identified.
void CRoulletteMgr::AddPrizeItem(int16_t row, int16_t position, uint32_t itemId, int32_t count) {
    PrizeEntry entry;
    entry.row = row;
    entry.position = position;
    entry.itemId = itemId;
    entry.count = count;
    entry.item.SetItemId(static_cast<int32_t>(itemId));
    entry.item.count = static_cast<int16_t>(count);
    entry.item.isIdentified = 1;
    // A new entry goes after every entry it is not smaller than, so a board
    // that arrives row by row keeps its arrival order and twins stay.
    auto at = m_prizes.end();
    while (at != m_prizes.begin() && PrizeKeyLess(entry, *(at - 1))) --at;
    // With (1,1) as the last entry, a new (0,0) is placed before it, but a new (0,1) goes after it
    // because its place is not smaller.
    m_prizes.insert(at, std::move(entry));
}

// An id of -1 empties the extra slot. Any other id is resolved by copying the record from the
// board, so the prizes must have been added before; an id not on the board changes only
// m_extraItemId.
void CRoulletteMgr::SetExtraItem(int32_t itemId) {
    if (itemId == -1) {
        m_extraItem.Clear();
        return;
    }
    m_extraItemId = itemId;
    for (const PrizeEntry& entry : m_prizes)
        if (entry.itemId == static_cast<uint32_t>(itemId)) {
            m_extraItem = entry.item;
            return;
        }
}

// The prize is looked up in m_row, so the row must be set before this call. If several entries
// share the cell, the last one is taken, whereas FindPrize returns the first.
void CRoulletteMgr::SetPrize(int32_t position, bool won, bool final) {
    m_prizePosition = position;
    m_won = won;
    m_final = final;
    for (const PrizeEntry& entry : m_prizes)
        if (entry.row == m_row && entry.position == position) m_prizeItem = entry.item;
}

const CRoulletteMgr::PrizeEntry* CRoulletteMgr::FindPrize(int32_t row, int32_t position) const {
    for (const PrizeEntry& entry : m_prizes)
        if (entry.row == row && entry.position == position) return &entry;
    return nullptr;
}

void CRoulletteMgr::PlaceHighlight(int32_t x, int32_t y, int32_t ox, int32_t oy) {
    if (IsEightHundredScreen()) {
        y += 3;
        oy += 3;
    }
    // The square is 36 by 36 pixels. With x = 200 and ox = 192 it spans 374 to 410. As y grows
    // downward, "top" holds the lower edge on the screen: y = 300 and oy = 144 give 479 and 443.
    const auto left = static_cast<float>(x + ox - 18), right = static_cast<float>(x + ox + 18);
    const auto top = static_cast<float>(y + oy + 35), bottom = static_cast<float>(y + oy - 1);
    // Six corners make two triangles that share the diagonal from (left, top) to (right, bottom).
    const float xs[6] = {left, right, right, left, right, left};
    const float ys[6] = {top, top, bottom, top, bottom, bottom};
    for (size_t i = 0; i < m_quad.size(); ++i) {
        TLVertex& v = m_quad[i];
        v.x = xs[i];
        v.y = ys[i];
        v.z = kHighlightZ;
        v.rhw = kHighlightRhw;
        v.diffuse = kHighlightColour;
        v.specular = 0;
        v.u = 0.0f;
        v.v = 0.0f;
    }
}

// Prepares a run from the given place to the left. Render counts its steps from the rightmost cell
// of m_row, so the given place has to be that cell and m_row must already be set.
void CRoulletteMgr::StartSpin(int32_t x, int32_t y, int32_t ox, int32_t oy) {
    PlaceHighlight(x, y, ox, oy);
    m_lapStartQuad = m_quad;
    m_lapEndQuad = m_quad;
    // A row has kColumns - m_row cells, so its last cell is one less than that away: in a row of 6
    // the end lies 5 cells to the left.
    const auto back = static_cast<float>((kColumns - 1 - m_row) * kCellWidth);
    for (TLVertex& v : m_lapEndQuad) v.x -= back;
    m_lastStepTime = platform::timeGetTime();
    m_stepInterval = kFirstStepInterval;
    m_steps = 0;
    m_laps = 0;
    m_spinning = true;
    // A win recorded earlier is cleared here and set again by FinishSpin, so the prize and the
    // claim button stay hidden while the light runs.
    m_won = false;
    if (UIRoulletteWnd* window = OpenRouletteWindow()) {
        window->SetStartAllowed(false);
        window->SendMsg(nullptr, UIRoulletteWnd::kRefreshMsg);
    }
}

void CRoulletteMgr::Step(uint32_t now) {
    // Each corner is compared with its own end position, so the light cannot run past the leftmost
    // cell.
    for (size_t i = 0; i < m_quad.size(); ++i)
        if (m_quad[i].x > m_lapEndQuad[i].x) m_quad[i].x -= static_cast<float>(kCellWidth);
    m_lastStepTime = now;
    ++m_steps;
}

void CRoulletteMgr::FinishSpin() {
    m_won = true;
    // The light is placed anew from the prize's cell instead of relying on the sum of the steps,
    // so it ends exactly on the prize.
    PlaceHighlight(HighlightX(m_row + m_prizePosition), HighlightY(m_row), ScreenOffsetX(), ScreenOffsetY());
    if (UIRoulletteWnd* window = OpenRouletteWindow()) {
        window->SetStartAllowed(true);
        window->Invalidate();
    }
    m_spinning = false;
}

// Draws the light on every call, also when no spin runs, which keeps the won cell marked. During a
// spin it then advances by at most one step or one lap change per call, so a slow frame delays the
// light but never makes it skip a cell.
void CRoulletteMgr::Render() {
    if (g_renderer) {
        RenderPrim* prim = g_renderer->BorrowPrimitive();
        prim->vertices = m_quad.data();
        prim->vertexCount = static_cast<int32_t>(m_quad.size());
        prim->indices = nullptr;
        prim->indexCount = 0;
        prim->primType = 4;  // two triangles
        prim->kind = 1;
        prim->texture = g_defaultTexture;
        g_renderer->AddPrimitive(prim, kHighlightFlags);
    }
    if (!m_spinning) return;
    const uint32_t now = platform::timeGetTime();
    const int32_t lapSteps = kColumns - 1 - m_row;
    if (m_laps < kFullLaps) {
        // The unsigned difference stays right when the clock wraps: from 0xFFFFFFFB to 5 it gives
        // 10.
        if (now - m_lastStepTime < m_stepInterval) return;
        if (m_steps < lapSteps) {
            Step(now);
            return;
        }
        // The lap is over: the light returns to the right end and the interval grows by 34
        // percent, cut to whole milliseconds, for instance 100, 134, 179. m_lastStepTime is left
        // alone, so the new interval counts from the last step of the old lap, not from this jump.
        m_quad = m_lapStartQuad;
        const auto interval = static_cast<float>(m_stepInterval);
        m_stepInterval = static_cast<uint32_t>(interval + interval * kIntervalGrowth);
        ++m_laps;
        m_steps = 0;
        return;
    }
    // The last lap stops at the prize. Places count from the left while the light comes from the
    // right: in a row of 6 cells, place 2 needs 5 - 2 = 3 steps, and place 5 none. SetPrize must
    // have supplied the place by now.
    if (m_steps >= lapSteps - m_prizePosition) {
        FinishSpin();
        return;
    }
    if (now - m_lastStepTime >= m_stepInterval) Step(now);
}

void RegisterRouletteWindow() {
    UIWindowMgr::RegisterWindow(UIRoulletteWnd::kWindowId, [] { return std::make_unique<UIRoulletteWnd>(); });
}
