/*
 * Runs the equipment window in two modes: mode 0 shows the player's own gear and acts on it, mode
 * 1 shows another character's gear and changes nothing. Drawing, hit tests and mouse handlers all
 * read items through GetItemAtPosition, which picks the table by mode and page, so they agree on
 * what stands where. Player actions leave as mode messages, apart from the title choice, which is
 * sent as its own packet; a later MSG_REFRESH brings controls in line with the client data.
 * SendMsg is the hub for tabs, buttons, menu replies and layout. The swap panel is a child made on
 * first use, and hiding it only moves it far off, so its x coordinate is its shown state.
 */
#include "ui/windows/uiequipwnd.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/mouse.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "ui/controls/controlservices.h"
#include "base/bytewriter.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uilistboxkeyed.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/controls/uitoggle.h"
#include "ui/windows/funcdrawwndchar.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/snapmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/uiswapequipmentwnd.h"

namespace {
// The flag lives in the client data, not in the window, so it outlasts the window and lets
// OnCreate, ChooseTab and ApplyLayout ask the same question. Without client data the answer is
// false.
bool SwapPanelRemembered() {
    const CClientData* data = InstanceCClientData();
    return data && data->m_swapPanelRemembered;
}

void RememberSwapPanel(bool open) {
    if (CClientData* data = InstanceCClientData()) data->m_swapPanelRemembered = open;
}
}  // namespace

namespace {

constexpr int32_t kEquipTitleHeight = 17;
constexpr int32_t kEquipOwnTitle = 104, kEquipViewTitle = 1361, kEquipSwapText = 2986;
constexpr int32_t kEquipTradeWnd = 31;
// The page tabs (equipment, second set, titles), the titles list and its
// "no title" row, the balloon texts of a row's item.
constexpr int32_t kEquipTabTexts[3] = {1805, 2419, 2685};
constexpr int32_t kEquipNoTitleText = 2686;
constexpr int32_t kEquipCountText = 183, kEquipOptionsText = 2600, kEquipOptionsCountText = 2551;
constexpr int32_t kEquipTitleListX = 3, kEquipTitleListY = 59, kEquipTitleListH = 105;
constexpr uint16_t kEquipTitleRequest = 0x0A2E;
// Rows are 26 high and start at y 37: row 0 covers 37 to 62, row 4 starts at 141. HitTest divides
// by these numbers, so the drawing offsets in EquipPositionPlace must move along with them.
constexpr int32_t kEquipRowHeight = 26, kEquipFirstRowY = 37;
// A worn piece's name column.
constexpr int32_t kEquipNameWidth = 70;
// The hidden coordinate doubles as a marker: IsSwapPanelShown compares the panel's x with it, so a
// shown panel must never be placed at this x.
constexpr int32_t kEquipPanelHeight = 158, kEquipHiddenX = -1000;
// The positions by row: the left column (8, then 0-3) and the right (9, then 4-7).
constexpr int32_t kEquipLeft[5] = {8, 0, 1, 2, 3};
// Both tables are indexed by the row HitTest finds: row 2 gives position 1 on the left and
// position 5 on the right.
constexpr int32_t kEquipRight[5] = {9, 4, 5, 6, 7};
// The release and cart buttons, out of the window by this much while there
// is nothing to release or no cart; the windows the cart button and the
// release need; the texts of the release.
constexpr int32_t kEquipButtonHidden = 230;
constexpr int32_t kEquipMergeWnd = 227, kEquipCartWnd = 40, kEquipMyShopWnd = 45;
constexpr int32_t kEquipCartText = 237, kEquipCartAndReleaseText = 3636, kEquipNothingText = 223;
constexpr int32_t kEquipShopOpenText = 525, kEquipOpenEquipText = 1362;
constexpr uint32_t kEquipRed = 0x0000FF;
// "카트 해제": the menu's first entry, letting the cart go.
constexpr const char* kEquipCartMenuText = "\xc4\xab\xc6\xae \xc7\xd8\xc1\xa6";
constexpr int32_t kEquipPreviewY = 149;
constexpr int32_t kEquipBackingY = 37, kEquipSpecialY = 34;
// Option-word bits of what the player can let go: a companion on the
// shoulder, a mount, and the riding beasts of later jobs.
constexpr uint32_t kEquipBitFalcon = 1u << 4, kEquipBitRiding = 1u << 5, kEquipBitDragon = 1u << 22;
// Any one of these five bits counts as the same thing to let go: ReleaseKind answers 1 and
// EquipReleaseText gives one text for all of them.
constexpr uint32_t kEquipBitsBeasts = (1u << 19) | (1u << 23) | (1u << 24) | (1u << 25) | (1u << 26);
// Mode messages of the equipment actions.
enum : int32_t {
    kEquipMsgEndDrag = 18,
    kEquipMsgEquip = 19,
    kEquipMsgUnequip = 20,
    kEquipMsgEquipAmmunition = 87,
    kEquipMsgRelease = 80,
    kEquipMsgOpenEquip = 253,
    kEquipMsgFromSwapSet = 305,
};

// Null outside a game mode, before the world exists or while it has no player; callers must test
// it.
const CPlayer* EquipPlayer() {
    CGameMode* game = itemwindows::CurrentGameMode();
    return game && game->m_world ? game->m_world->m_player : nullptr;
}

// A cart type of 0 means no cart, and so does a missing player.
bool EquipHasCart() {
    const CPlayer* player = EquipPlayer();
    return player && player->m_cartType > 0;
}

// Without client data the word is 0, which every caller reads as nothing to let go.
uint32_t EquipOptionWord() {
    const CClientData* data = InstanceCClientData();
    return data ? data->m_effectState : 0;
}

// The text naming what the release lets go (empty: nothing); the menu's
// text leaves out the shoulder companion.
std::string EquipReleaseText(bool withFalcon) {
    // The bits are tried in the same order as in ReleaseKind, so that the text shown fits the kind
    // requested; change both together. With the shoulder companion and the mount both set, true
    // names the companion and false names the mount.
    const uint32_t bits = EquipOptionWord();
    if (withFalcon && (bits & kEquipBitFalcon)) return MsgStr(441);
    if (bits & kEquipBitRiding) {
        const CClientData* data = InstanceCClientData();
        const int32_t job = data ? data->m_playerJob : 0;
        // Three jobs get a mount text of their own; any other job, and missing client data with
        // job 0, gets the common one.
        return MsgStr(job == 4082 || job == 4083 || job == 4110 ? 2096 : 442);
    }
    if (bits & kEquipBitDragon) return MsgStr(1464);
    if (bits & kEquipBitsBeasts) return MsgStr(1463);
    return {};
}

// Opens the chat first, so that the line has a window to land in. The text goes as a raw pointer
// inside the message.
void EquipChatLine(const char* text, uint32_t colour) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT);
    windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(text), colour, 0);
}

// Every request to the game mode passes here. With no game mode it is dropped and 0 comes back, so
// callers need no test of their own.
intptr_t EquipModeMsg(int32_t message, intptr_t a = 0, intptr_t b = 0) {
    CGameMode* game = itemwindows::CurrentGameMode();
    return game ? game->SendMsg(message, a, b) : 0;
}

bool EquipIsAmmunitionType(int32_t type) { return type == 10 || type == 16 || type == 17 || type == 19; }

// Where a position's icon and name stand.
void EquipPositionPlace(int32_t position, int32_t width, int32_t& iconX, int32_t& iconY, int32_t& nameX,
                        int32_t& nameY) {
    // The ammunition has no row: it is centred on the window's width, with its name under the icon
    // instead of beside it.
    if (position == UIEquipWnd::kAmmunitionPosition) {
        iconX = nameX = width / 2 - 25;
        iconY = 64, nameY = 88;
        return;
    }
    const bool left = position == 8 || (position >= 0 && position <= 3);
    // Positions 8 and 9 share the top row; 0-3 and 4-7 fill rows 1-4 on either side. Position 5 is
    // on the right in row 5 - 3 = 2, so its icon stands at (251, 90) and its name at (172, 97).
    const int32_t row = position >= 8 ? 0 : (left ? position + 1 : position - 3);
    iconX = left ? 6 : 251;
    nameX = left ? 33 : 172;
    // The top row has its own y, 38, because the step from it to row 1 at 64 is not taken from the
    // formula; the rows below follow at 26 each.
    iconY = row == 0 ? 38 : 64 + kEquipRowHeight * (row - 1);
    nameY = iconY + 7;
}

}  // namespace

// The mode is fixed for the window's life: 0 for the player's own equipment, 1 for the viewed
// character's. The start time never changes either and goes into each preview drawing.
UIEquipWnd::UIEquipWnd(int32_t mode) : UIFrameWnd(false), m_mode(mode), m_startTime(platform::timeGetTime()) {}

void UIEquipWnd::OnCreate(int32_t w, int32_t h) {
    // The height comes from the base height and the strip, whatever the caller asked for. This
    // goes first because the controls below are placed from m_h.
    if (h != kBaseHeight + Strip()) Resize(w, kBaseHeight + Strip());
    MakeBaseButton();
    MakeCloseButton("Alt+Q", w);
    MakeMiniButton("Ctrl+Q", w);
    if (m_mode == 0) MakeOwnControls(w);
    // Taken before the swap panel can open, so it starts as the plain height without the panel.
    // ToggleCollapsed later replaces it with the height it collapses from.
    m_fullHeight = m_h;
    auto tabs = std::make_unique<UITabControl>();
    tabs->Move(0, kEquipTitleHeight);
    tabs->Init(UITabControl::STYLE_HORIZONTAL_DOWN, kEquipTitleHeight, 20, false, false, false, 0, 0, 0, 0, 0, 0);
    // The viewed character has the first two pages only; the titles page is the own window's.
    // ChooseTab clamps to the same limits.
    for (int32_t tab = 0; tab < (m_mode == 0 ? 3 : 2); ++tab) tabs->AddTab(MsgStr(kEquipTabTexts[tab]));
    tabs->ResizeToTabs();
    // The raw pointer is kept before the move because AddChild takes the ownership. The other
    // controls here follow the same pattern; the members only observe.
    m_tabs = tabs.get();
    AddChild(std::move(tabs));
    auto titles = std::make_unique<UIListBoxTitle>();
    titles->CreateAt(kEquipTitleListX, kEquipTitleListY, w - 6, kEquipTitleListH, 0);
    titles->SetSelectionColor(0xE1E1E1);
    titles->SetId(kTitleListId);
    // Starts hidden because the window opens on another page; ChooseTab shows and fills the list
    // when the titles page is chosen.
    titles->SetShow(0);
    m_titleList = titles.get();
    AddChild(std::move(titles));
    if (m_mode != 0) return;
    auto swap = std::make_unique<UIBasicButton>();
    const char* caption = MsgStr(kEquipSwapText);
    // The button is made as wide as its caption plus 6, then placed from the right edge by that
    // width, so a longer translation grows to the left.
    const int32_t width = GetTextWidth(caption, static_cast<int32_t>(std::strlen(caption)), 0, 12, false) + 6;
    swap->SetCaption(width, caption);
    swap->Move(w - width - 15, m_h - 20);
    swap->SetId(kSwapId);
    m_swapButton = swap.get();
    AddChild(std::move(swap));
    // The panel the player left open comes back with the window.
    if (SwapPanelRemembered()) SendMsg(this, kCommandMsg, kSwapId);
}

// The open-equipment box and the release and cart buttons of the own window.
void UIEquipWnd::MakeOwnControls(int32_t w) {
    auto box = std::make_unique<UICheckBox>();
    box->Create(80, 12);
    box->SetBitmapAndText(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str(),
                          MsgStr(kEquipOpenEquipText));
    box->SetId(kOpenEquipBoxId);
    box->Move(10, m_h - 15);
    const CClientData* data = InstanceCClientData();
    // Set by the call that does not notify, since a command with this box's id makes SendMsg ask
    // the game mode to change the option.
    box->SetCheckNoNotify(data && data->m_userOptions[0] ? 1 : 0);
    m_openEquipBox = box.get();
    AddChild(std::move(box));
    const std::string release = controls::UIPath("basic_interface\\btn_off.bmp");
    const std::string releaseText = EquipReleaseText(true);
    const std::string releaseTip = EquipHasCart() ? (releaseText.empty() ? std::string(MsgStr(kEquipNothingText))
                                                                          : std::string(MsgStr(kEquipCartAndReleaseText)))
                                                  : releaseText;
    m_releaseButton = AddBitmapButton(*this, kReleaseId, release, release, release, releaseTip.c_str());
    const std::string cartOn = controls::UIPath("basic_interface\\btn_items_on.bmp");
    m_cartButton = AddBitmapButton(*this, kCartId, controls::UIPath("basic_interface\\btn_items_off.bmp"), cartOn,
                                   cartOn, EquipHasCart() ? MsgStr(kEquipCartText) : "");
    m_releaseButton->Move(w / 2 - 18, 127);
    m_cartButton->Move(w / 2 - 14, 107);
    PlaceReleaseButtons();
}

// The mask holds every bit ReleaseKind knows. A new kind has to be added in both places, or its
// button would stay out of reach.
bool UIEquipWnd::IsNothingToRelease() {
    return !EquipHasCart() &&
           (EquipOptionWord() & (kEquipBitFalcon | kEquipBitRiding | kEquipBitDragon | kEquipBitsBeasts)) == 0;
}

// Turns a menu entry into the kind the game mode expects. Entry 0 means the cart when there is
// one, otherwise the first bit set; any other entry skips the cart. With a cart and a mount, entry
// 0 gives 6 and entry 1 gives 4; with the mount alone, entry 0 gives 4. 0 means nothing was found.
int32_t UIEquipWnd::ReleaseKind(int32_t entry) {
    if (entry == 0 && EquipHasCart()) return 6;
    const uint32_t bits = EquipOptionWord();
    if (bits & kEquipBitFalcon) return 5;
    if (bits & kEquipBitRiding) return 4;
    if (bits & kEquipBitDragon) return 3;
    if (bits & kEquipBitsBeasts) return 1;
    return 0;
}

// The buttons stand below the window while they have nothing to do.
void UIEquipWnd::PlaceReleaseButtons() {
    // Both places are worked out from fixed numbers and not from the present position, so calling
    // this repeatedly does not make the buttons drift.
    if (m_releaseButton) m_releaseButton->Move(m_w / 2 - 18, 127 + (IsNothingToRelease() ? kEquipButtonHidden : 0));
    if (m_cartButton) m_cartButton->Move(m_w / 2 - 14, 107 + (EquipHasCart() ? 0 : kEquipButtonHidden));
}

// Lets one thing go at once, or asks by a menu when both the cart and something else could go. The
// menu's two entries stand in the order ReleaseKind expects: the cart as 0, the rest as 1.
void UIEquipWnd::Release() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // While this window is open nothing is let go; the player gets a line in the chat instead.
    if (windows && windows->GetWindow(kEquipMyShopWnd)) {
        EquipChatLine(MsgStr(kEquipShopOpenText), kEquipRed);
        return;
    }
    const std::string text = EquipReleaseText(false);
    UIWindow* menu = nullptr;
    if (EquipHasCart() && !text.empty() && windows) {
        // A menu still open from before is deleted first, so that the entries are put into a new
        // one.
        windows->DeleteWindow(UIMenuWnd::kWindowId);
        menu = windows->MakeWindow(UIMenuWnd::kWindowId);
    }
    if (menu) {
        menu->SendMsg(this, UIMenuWnd::kClearMsg);
        menu->SendMsg(this, UIMenuWnd::kAddEntryMsg, reinterpret_cast<intptr_t>(kEquipCartMenuText));
        menu->SendMsg(this, UIMenuWnd::kAddEntryMsg, reinterpret_cast<intptr_t>(text.c_str()));
        // The target is the own window's id, not a pointer. A choice comes in as MSG_RELEASE_KIND,
        // whose wparam SendMsg hands to RequestRelease as the entry.
        menu->SendMsg(this, UIMenuWnd::kSetTargetMsg, kOwnWindowId);
        menu->SendMsg(this, UIMenuWnd::kFitMsg);
        if (auto* owned = dynamic_cast<UIMenuWnd*>(menu)) owned->m_ownerFlag = true;
        // The menu opens one pixel beside the pointer but is kept on the screen. With a screen 800
        // wide, a menu 100 wide and the pointer at 750, min(700, 751) gives 700; the outer max
        // keeps it at 1 or more. It has to follow kFitMsg, as the menu's size is used.
        const int32_t x = std::max(1, std::min(windows->GetScreenWidth() - menu->GetWidth(), g_mouse.GetXPos() + 1));
        const int32_t y = std::max(1, std::min(windows->GetScreenHeight() - menu->GetHeight(), g_mouse.GetYPos() + 1));
        menu->Move(x, y);
    } else {
        // With nothing to choose between, or no menu to ask with, entry 0 is requested directly,
        // so a cart goes before anything else.
        RequestRelease(0);
    }
    PlaceReleaseButtons();
    Invalidate();
}

void UIEquipWnd::RequestRelease(int32_t entry) { EquipModeMsg(kEquipMsgRelease, ReleaseKind(entry)); }

// The cart's window opens and closes by the cart button, unless the item
// merge window holds the items.
void UIEquipWnd::ToggleCart() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || windows->GetWindow(kEquipMergeWnd)) return;
    // The replay test stands before both branches, so a playback that does not allow windows can
    // neither open nor close the cart.
    const CReplayMgr* replay = InstanceCReplayMgr();
    if (replay && !replay->AllowsWindowsInPlayback()) return;
    if (windows->GetWindow(kEquipCartWnd)) {
        windows->DeleteWindow(kEquipCartWnd);
        return;
    }
    // Only opening needs a cart. An open cart window can be closed after the cart is gone, because
    // that branch comes earlier.
    if (EquipHasCart()) windows->MakeWindow(kEquipCartWnd);
}

// Collects the looks into a local first and assigns m_look at the end, so without client data the
// last complete look stays.
void UIEquipWnd::UpdatePreviewLook() {
    PreviewLook look;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    if (m_mode == 0) {
        look.job = data->GetPlayerJobWithMount();
        look.sex = data->GetCharSex();
        look.hairStyle = data->m_hairStyle;
        look.hairPalette = data->m_hairPalette;
        look.bodyPalette = data->m_bodyPalette;
        if (const CPlayer* player = EquipPlayer()) look.bodyStyle = player->m_bodyStyle;
    } else {
        // The viewed character: job, hair, four views, hair and body palettes, sex.
        const auto& viewed = data->m_equipWindowValues;
        look.job = viewed[0];
        look.hairStyle = viewed[1];
        look.hairPalette = viewed[6];
        look.bodyPalette = viewed[7];
        look.sex = viewed[8];
        look.bodyStyle = data->m_viewedBodyStyle;
    }
    // Positions 8, 9 and 0 are the three headgear places. The items come from the page being
    // shown, so the second set's page previews the second set.
    const ITEM_RECORD top = GetItemAtPosition(8), middle = GetItemAtPosition(9), bottom = GetItemAtPosition(0);
    const auto viewOf = [](const ITEM_RECORD& item) {
        return item.index != 0 ? CClientData::GetItemViewNumber(item.GetItemId()) : 0;
    };
    // One piece can fill several headgear places and would be drawn once for each. An equal,
    // nonzero index marks it as the same piece, and only the first place keeps its view: a piece
    // in both 8 and 9 gives topView its number and middleView 0.
    const auto same = [](const ITEM_RECORD& a, const ITEM_RECORD& b) { return a.index != 0 && a.index == b.index; };
    look.topView = viewOf(top);
    look.middleView = same(middle, top) ? 0 : viewOf(middle);
    look.bottomView = same(bottom, top) || same(bottom, middle) ? 0 : viewOf(bottom);
    look.robeView = viewOf(GetItemAtPosition(2));
    m_look = look;
}

void UIEquipWnd::DrawPreview() {
    UpdatePreviewLook();
    const CClientData* data = InstanceCClientData();
    // The headgear views go in as bottom, top, middle, which is not the order they are computed
    // in. They share one type, so a mix-up would compile without a word.
    FuncDrawWNDChar preview(this, m_w / 2 + 1, kEquipPreviewY, static_cast<uint8_t>(m_look.sex),
                            static_cast<int16_t>(m_look.job), static_cast<int16_t>(m_look.bodyStyle),
                            static_cast<int16_t>(m_look.hairStyle), static_cast<int16_t>(m_look.bottomView),
                            static_cast<int16_t>(m_look.topView), static_cast<int16_t>(m_look.middleView),
                            m_look.robeView, 0, data ? data->m_mountFlag : 0, m_look.bodyPalette,
                            m_look.hairPalette, 0, 0, static_cast<int32_t>(m_startTime));
    preview.Draw(0);
}

ITEM_RECORD UIEquipWnd::GetItemAtPosition(int32_t position) const {
    const CClientData* data = InstanceCClientData();
    // The titles page and a missed hit (-1) both give an empty record. The mouse handlers rely on
    // this: they pass the hit test's result straight in and test the item only.
    if (position < 0 || !data || m_tab > 1) return ITEM_RECORD{};
    // Four tables stand behind two pages: the own first and second set, then the viewed
    // character's first and second set.
    if (m_mode == 0) return m_tab == 0 ? data->GetEquipItem(position) : data->GetEquipItem2(position);
    return m_tab == 0 ? data->GetSpecialEquipItem(position) : data->GetEquipItem4(position);
}

int32_t UIEquipWnd::HitTestIcon(int32_t x, int32_t y) const { return HitTest(x, y, false); }

int32_t UIEquipWnd::HitTestRow(int32_t x, int32_t y) const { return HitTest(x, y, true); }

// The ammunition box wins over the rows; the rows are the icons' columns,
// or the icon and name columns for the whole row.
int32_t UIEquipWnd::HitTest(int32_t x, int32_t y, bool wholeRow) const {
    // The box exists only on the own window's first page. With m_w at 280 it takes x 116 to 138
    // and y 65 to 87. It is tested first because its y range overlaps the rows'.
    if (m_mode == 0 && m_tab == 0 && x > m_w / 2 - 25 && x < m_w / 2 - 1 && y > 64 && y < 88)
        return kAmmunitionPosition;
    if (y < kEquipFirstRowY || y > 165) return -1;
    const int32_t row = (y - kEquipFirstRowY) / kEquipRowHeight;
    if (row > 4) return -1;
    // For an icon the left column takes x 6 to 29, for the whole row 6 to 105; on the right it is
    // 251 to 274, or 170 to m_w - 7. Whatever lies between the columns, where the preview stands,
    // gives -1.
    if (wholeRow ? x > 5 && x < 106 : x > 5 && x < 30) return kEquipLeft[row];
    if (wholeRow ? x >= 170 && x < m_w - 6 : x > 250 && x <= 274) return kEquipRight[row];
    return -1;
}

// Works in both modes. An item with index 0 still counts when it has an id text.
void UIEquipWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAtPosition(HitTestRow(x, y));
    if (item.index != 0 || !item.itemIdText.empty()) ShowLinkedItem(&item);
}

void UIEquipWnd::OnDraw() {
    const CClientData* data = InstanceCClientData();
    const std::string title = m_mode == 1 && data ? FormatMsg(MsgStr(kEquipViewTitle), data->m_equipWindowText)
                                                   : std::string(MsgStr(kEquipOwnTitle));
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath("basic_interface\\titlebar_fix.bmp")), false);
    const int32_t titleLength = static_cast<int32_t>(title.size());
    // The title is drawn twice, white and then black one pixel up and left, so the white remains
    // as an edge. The order matters: the later text covers the earlier.
    TextOut(17, 4, title.c_str(), titleLength, 0, 12, 0xFFFFFFu);
    TextOut(16, 3, title.c_str(), titleLength, 0, 12, 0x000000u);
    // A collapsed window has no body to fill.
    if (m_h == kEquipTitleHeight) return;
    DrawBody(kEquipTitleHeight, m_w, nullptr);
    if (m_tabs) FillBox(m_tabs->GetWidth(), 34, m_w - m_tabs->GetWidth(), 1, 0xC3C3C3u);
    // The page's backing: the own window's with the ammunition box, or the viewed one's.
    if (CBitmapRes* backing = controls::LoadUIBitmap(
            controls::UIPath(m_mode == 0 ? "basic_interface\\equipwin_bg2.bmp" : "basic_interface\\equipwin_bg.bmp")))
        DrawBitmap(0, kEquipBackingY, backing, false);
    // The titles page replaces the whole body, so it returns before items and preview. The buttons
    // are enabled here because the line that does it for the other pages is not reached.
    if (m_tab == kTitleTab) {
        DrawTitlePage();
        if (m_releaseButton) m_releaseButton->Enable(true);
        if (m_cartButton) m_cartButton->Enable(true);
        return;
    }
    for (const int32_t position : m_dropHighlight) {
        // m_dropHighlight always has three entries and fills the unused ones with -1, which are
        // skipped here. Position 5 gives row 5 % 4 + 1 = 2 on the right, at (248, 97). The marks
        // are drawn before the icons so that they lie beneath them.
        if (position < 0 || position > 9) continue;
        const int32_t row = position >= 8 ? 0 : position % 4 + 1;
        const bool left = position == 8 || position < 4;
        if (CBitmapRes* invert = controls::LoadUIBitmap(controls::UIPath("basic_interface\\item_invert.bmp")))
            DrawBitmap(left ? 4 : 248, row == 0 ? 45 : 71 + kEquipRowHeight * (row - 1), invert, false);
    }
    if (m_tab == 1)
        if (CBitmapRes* special = controls::LoadUIBitmap(controls::UIPath("basic_interface\\equipwin_special.bmp")))
            DrawBitmap(0, kEquipSpecialY, special, false);
    auto drawPosition = [&](int32_t position) {
        const ITEM_RECORD item = GetItemAtPosition(position);
        if (item.index == 0 || item.count < 1) return;
        int32_t iconX = 0, iconY = 0, nameX = 0, nameY = 0;
        EquipPositionPlace(position, m_w, iconX, iconY, nameX, nameY);
        DrawItemIcon(iconX, iconY, item, item.isIdentified != 0);
        // The ammunition sits alone in the middle with room for one row; the
        // worn pieces share a narrow column and wrap.
        if (position == kAmmunitionPosition)
            DrawItemNameSegments(*this, nameX, nameY, item, 0, false);
        else
            DrawItemName(*this, nameX, nameY, kEquipNameWidth, item, 12);
    };
    // Pieces, preview and ammunition are drawn in this order, so the ammunition in the middle ends
    // up over the preview figure.
    for (int32_t position = 0; position < CClientData::kEquipTableSize; ++position) drawPosition(position);
    DrawPreview();
    if (m_mode == 0 && m_tab == 0) drawPosition(kAmmunitionPosition);
    // The second set's page lets nothing go.
    if (m_releaseButton) m_releaseButton->Enable(m_tab == 0);
    if (m_cartButton) m_cartButton->Enable(m_tab == 0);
    if (m_swapPanel) m_swapPanel->SendMsg(this, UISwapEquipmentWnd::MSG_REFRESH);
}

void UIEquipWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Clicks on the title bar, in the viewed window or beside an item all end as an empty record
    // and go to the base class, as does a click with no game mode.
    const int32_t position = m_mode == 0 && y > kEquipTitleHeight - 1 ? HitTestIcon(x, y) : -1;
    const ITEM_RECORD item = GetItemAtPosition(position);
    CGameMode* game = itemwindows::CurrentGameMode();
    if (item.count <= 0 || !game) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int32_t kind = m_tab == 0 ? DragState::KIND_WORN : DragState::KIND_WORN2;
    // A piece that fills several positions is dragged under a single one, whichever of its icons
    // was pressed: the third entry of GetEquipPositions. When that is -1, the pressed position is
    // used.
    const int32_t lowest = CClientData::GetEquipPositions(item.wornLocation)[2];
    game->BeginDragItem(kind, item, item.count, lowest != -1 ? lowest : position);
    itemwindows::LinkItemOnShift(item);
}

void UIEquipWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (y < kEquipTitleHeight) {
        ToggleCollapsed();
        return;
    }
    if (m_mode != 0) return;
    const int32_t position = HitTestIcon(x, y);
    const ITEM_RECORD item = GetItemAtPosition(position);
    if (item.index <= 0 || item.count <= 0) return;
    // The ammunition is taken off by its own position.
    const int32_t lowest = position == kAmmunitionPosition ? position
                                                           : CClientData::GetEquipPositions(item.wornLocation)[2];
    // The last argument tells the game mode which set the piece comes from: 1 for the second set's
    // page, 0 otherwise.
    EquipModeMsg(kEquipMsgUnequip, lowest != -1 ? lowest : position, m_tab == 1 ? 1 : 0);
}

void UIEquipWnd::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const CClientData* data = InstanceCClientData();
    // The viewed character's equipment (mode 1) takes nothing, but the drop
    // still ends the drag as a drop on any window does: left alone, the item
    // would stay on the pointer with nowhere to go.
    if (m_mode != 0 || !drag || !data || (windows && windows->GetWindow(kEquipTradeWnd))) {
        UIFrameWnd::DragAndDrop(x, y, drag);
        return;
    }
    // Stays empty for any other kind of drag, so nothing is equipped but the drag is still ended
    // below. An inventory item is found by its index, a swap set's piece by the position in extra.
    ITEM_RECORD item;
    const bool fromSwapSet = drag->kind == DragState::KIND_SWAP_SET || drag->kind == DragState::KIND_SWAP_SET2;
    if (drag->kind == DragState::KIND_INVENTORY)
        item = data->GetInventoryItemByIndex(drag->index);
    else if (drag->kind == DragState::KIND_SWAP_SET)
        item = data->GetSwapEquipItem(drag->extra);
    else if (drag->kind == DragState::KIND_SWAP_SET2)
        item = data->GetSwapEquipItem2(drag->extra);
    if (item.index != 0) {
        // The kind of item is asked before where it came from, so ammunition takes its own message
        // even out of a swap set. An inventory piece must be identified, wearable and not yet
        // worn, or no request is sent.
        if (EquipIsAmmunitionType(item.type))
            EquipModeMsg(kEquipMsgEquipAmmunition, drag->index, static_cast<intptr_t>(item.wearLocation));
        else if (fromSwapSet)
            EquipModeMsg(kEquipMsgFromSwapSet, reinterpret_cast<intptr_t>(&item));
        else if (item.isIdentified != 0 && item.wearLocation != 0 && item.wornLocation == 0)
            EquipModeMsg(kEquipMsgEquip, drag->index, static_cast<intptr_t>(item.wearLocation));
    }
    // Sent whether or not something was equipped; otherwise the item would stay on the pointer
    // after a refused drop.
    EquipModeMsg(kEquipMsgEndDrag);
}

bool UIEquipWnd::IsSwapPanelShown() const { return m_swapPanel && m_swapPanel->GetX() != kEquipHiddenX; }

// Opens or hides the panel and fits the window's height to it. byButton is true for the player's
// press and false when the page changes or the panel closes itself; only a press that opens the
// panel sets the remembered flag.
void UIEquipWnd::ToggleSwapPanel(bool byButton) {
    if (m_mode != 0) return;
    // Fault mend: the panel is a frame window, whose own move snaps it to the
    // edges of the screen's windows as if it stood among them; as a child its
    // place is in this window's own terms, and a snapped panel stood off its
    // place with its bottom row cut by this window's edge. It is placed
    // without the snap.
    const auto place = [this](int32_t x, int32_t y) { m_swapPanel->UIWindow::Move(x, y); };
    // Made on the first opening and kept afterwards. It starts at the hidden place, so the code
    // below sees it as not shown and opens it.
    if (!m_swapPanel) {
        auto panel = std::make_unique<UISwapEquipmentWnd>();
        panel->Create(UISwapEquipmentWnd::kWidth, UISwapEquipmentWnd::kHeight);
        panel->UIWindow::Move(kEquipHiddenX, kEquipHiddenX);
        m_swapPanel = panel.get();
        AddChild(std::move(panel));
    }
    // The panel counts its tables from 1 while the pages count from 0.
    m_swapPanel->SetTable(m_tab + 1);
    // Hiding leaves the flag alone: only the panel's own close forgets it.
    if (byButton && !IsSwapPanelShown()) RememberSwapPanel(true);
    // The old height is needed after the resize: the difference tells how far the docked windows
    // move, 158 down on opening a plain window and 158 up on hiding.
    const int32_t old = m_h;
    if (IsSwapPanelShown()) {
        place(kEquipHiddenX, kEquipHiddenX);
        Resize(m_w, Strip() + kBaseHeight);
    } else {
        Resize(m_w, Strip() + kBaseHeight + kEquipPanelHeight);
        place(0, kBaseHeight);
    }
    // Windows docked under the equipment window follow its new height.
    if (m_h != old) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
        InstanceSnapMgr().MoveAttachedWindows(this, 0, m_h - old, 3);
    }
    Invalidate();
}

// The height alone tells whether the window is collapsed. From 188 it stores 188 and shrinks to
// 17, moving docked windows by -171; the next call brings back 188 and moves them by 171.
void UIEquipWnd::ToggleCollapsed() {
    const int32_t old = m_h;
    int32_t height = kEquipTitleHeight;
    if (old == kEquipTitleHeight) {
        height = m_fullHeight;
    } else {
        m_fullHeight = old;
    }
    Resize(m_w, height);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->UpdateSnapRect(this);
        windows->BringToTop(this);
    }
    if (height != old) InstanceSnapMgr().MoveAttachedWindows(this, 0, height - old, 3);
    Invalidate();
}

void UIEquipWnd::ApplyLayout(LayoutRecord* record) {
    m_layout = record;
    if (!record) return;
    LayoutContext context = ScreenLayoutContext();
    // The record is checked against the present screen and whether the panel is remembered, so the
    // context has to be complete before Check.
    context.equipSwapPanel = SwapPanelRemembered();
    record->Check(context);
    const int32_t* fullHeight = record->Field("ORGHEIGHT");
    if (fullHeight && *fullHeight > kEquipTitleHeight) m_fullHeight = *fullHeight;
    // A stored height other than the full one is read as a window left collapsed. With a
    // remembered panel the heights differ for another reason, so that case is left out, and a
    // window already collapsed is not toggled open again.
    if (record->H() != m_fullHeight && !context.equipSwapPanel && m_h != kEquipTitleHeight) ToggleCollapsed();
    Move(record->X(), record->Y());
}

void UIEquipWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->X() = m_x, m_layout->Y() = m_y, m_layout->W() = m_w, m_layout->H() = m_h;
    // The full height is stored beside the present one, since a collapsed window's own height
    // would not tell what to open it to.
    if (int32_t* fullHeight = m_layout->Field("ORGHEIGHT")) *fullHeight = m_fullHeight;
}

// Can be called without a window at hand: it looks up the own window and does nothing if that is
// closed or its panel was never made.
void UIEquipWnd::RefreshSwapEquipment() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* equip = dynamic_cast<UIEquipWnd*>(windows ? windows->GetWindow(kOwnWindowId) : nullptr);
    if (equip && equip->m_swapPanel) equip->m_swapPanel->SendMsg(equip, UISwapEquipmentWnd::MSG_REFRESH);
}

intptr_t UIEquipWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                             intptr_t y) {
    switch (message) {
        case MSG_TAB: ChooseTab(static_cast<int32_t>(wparam)); return 0;
        case MSG_LAYOUT: ApplyLayout(reinterpret_cast<LayoutRecord*>(wparam)); return 0;
        case MSG_RELEASE_KIND: RequestRelease(static_cast<int32_t>(wparam)); return 0;
        case MSG_REFRESH:
            // Box and buttons follow the client data only on the own window's item pages; on the
            // titles page the list is filled again instead.
            if (m_mode == 0 && m_tab != kTitleTab) {
                const CClientData* data = InstanceCClientData();
                if (m_openEquipBox && data) m_openEquipBox->SetCheckNoNotify(data->m_userOptions[0] ? 1 : 0);
                PlaceReleaseButtons();
            }
            if (m_tab == kTitleTab) FillTitleList();
            Invalidate();
            if (m_swapPanel) m_swapPanel->SendMsg(this, UISwapEquipmentWnd::MSG_REFRESH);
            return 0;
        case kCommandMsg:
            if (wparam == kCloseButtonId) {
                // The window may be gone after this call, so the case returns without touching a
                // member.
                if (UIWindowMgr* windows = InstanceUIWindowMgr())
                    windows->DeleteWindow(m_mode == 1 ? kViewWindowId : kOwnWindowId);
                return 0;
            }
            if (wparam == kMiniButtonId) {
                ToggleCollapsed();
                return 0;
            }
            if (wparam == kSwapId) {
                // The panel's own close forgets that the player left it open.
                if (sender && sender == m_swapPanel) {
                    RememberSwapPanel(false);
                    ToggleSwapPanel(false);
                } else {
                    ToggleSwapPanel(true);
                }
                return 0;
            }
            if (m_mode == 0 && wparam == kOpenEquipBoxId) {
                EquipModeMsg(kEquipMsgOpenEquip, lparam);
                return 0;
            }
            if (m_mode == 0 && wparam == kReleaseId) {
                Release();
                return 0;
            }
            if (m_mode == 0 && wparam == kCartId) {
                ToggleCart();
                return 0;
            }
            if (wparam == kTitleListId) {
                // The list passes the chosen row's key in lparam, which is the title id
                // FillTitleList stored there.
                SendTitle(static_cast<int32_t>(lparam));
                return 0;
            }
            break;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIEquipWnd::ChooseTab(int32_t tab) {
    tab = std::clamp(tab, 0, m_mode == 0 ? kTitleTab : 1);
    // A page chosen by a hot key moves the strip, which tells the window again.
    if (m_tabs && m_tabs->GetCurrentTab() != tab) {
        // SelectTab sends MSG_TAB back into this method. That inner call finds the strip already
        // on the page, skips this block and does the whole change, so the outer call has nothing
        // left to do.
        m_tabs->SelectTab(tab);
        if (m_tab == tab) return;
    }
    m_tab = tab;
    m_state = m_tab;  // the hot keys read the page as the window's state
    if (m_titleList) {
        m_titleList->SetShow(m_tab == kTitleTab ? 1 : 0);
        if (m_tab == kTitleTab) FillTitleList();
    }
    // The titles page has no swap panel; it comes back with the other pages.
    if (m_tab == kTitleTab && IsSwapPanelShown()) ToggleSwapPanel(false);
    if (m_tab != kTitleTab && SwapPanelRemembered() && m_swapPanel && !IsSwapPanelShown()) ToggleSwapPanel(false);
    if (m_swapPanel) m_swapPanel->SetTable(m_tab == kTitleTab ? 1 : m_tab + 1);
    if (m_swapButton && m_tab == kTitleTab) m_swapButton->SetState(0);
    // The height is taken from strip and base, not from m_h, because m_h includes the panel while
    // it is open. This gives the same place as in OnCreate.
    if (m_swapButton) m_swapButton->Move(m_tab == kTitleTab ? kEquipHiddenX : m_w - m_swapButton->GetWidth() - 15,
                                         m_tab == kTitleTab ? kEquipHiddenX : Strip() + kBaseHeight - 20);
    Invalidate();
}

void UIEquipWnd::FillTitleList() {
    if (!m_titleList) return;
    m_titleList->ClearItems();
    // Id 0 is the row for wearing no title. It is added before the client data is asked for, so
    // the list is never left empty.
    m_titleList->AddItem(MsgStr(kEquipNoTitleText), 0);
    CClientData* data = InstanceCClientData();
    if (!data) return;
    for (const int32_t id : data->m_ownedTitles) m_titleList->AddItem(data->GetTitleString(id).c_str(), id);
}

// The title choice goes to the server as a request of its own.
void UIEquipWnd::SendTitle(int32_t titleId) {
    if (m_mode != 0) return;
    ByteWriter packet;
    packet.U16(kEquipTitleRequest).I32(titleId);
    std::vector<uint8_t> bytes = packet.Take();
    // The packet is 2 + 4 = 6 bytes. If the connection's size table has another length for this
    // request, it is dropped without a word instead of being sent malformed.
    if (static_cast<int>(bytes.size()) != CTevConnection::GetPacketSize(kEquipTitleRequest)) return;
    InstanceCTevConnection().SendPacket(static_cast<int>(bytes.size()), bytes.data());
}

void UIEquipWnd::DrawTitlePage() {
    FillBox(1, 35, m_w - 2, 131, 0xFFFFFF);
    DrawRect(2, 58, m_w - 4, 107, 0x646464);
    CGameMode* game = itemwindows::CurrentGameMode();
    CClientData* data = InstanceCClientData();
    // Without a game mode or client data the title is empty, and the page still draws its frame.
    const std::string title = game && data ? data->GetTitleString(game->m_playerTitleId) : std::string();
    TextOutCentered(1, 40, title.c_str(), m_w - 2, 0, 13, 0);
}

void UIEquipWnd::OnMouseMove(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseMove(x, y);
    OnMouseHover(x, y);
}

void UIEquipWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAtPosition(HitTestRow(x, y));
    if (item.index != 0 && item.count > 0) {
        std::string name;
        item.MakeFullName(name);
        // Options are told only for an identified item. An item with 2 options and a count of 3
        // takes the text with both numbers; with a count of 1 it takes the text with the options
        // alone, and a plain single item shows just its name.
        const bool options = item.isIdentified != 0 && item.optionCount > 0;
        std::string text = name;
        if (item.count > 1)
            text = options ? FormatMsg(MsgStr(kEquipOptionsCountText), name, item.optionCount, item.count)
                           : FormatMsg(MsgStr(kEquipCountText), name, item.count);
        else if (options)
            text = FormatMsg(MsgStr(kEquipOptionsText), name, item.optionCount);
        // The balloon starts at the hovered column and not at the pointer, so it stays still while
        // the pointer moves along the name.
        const int32_t balloonX = x <= 105 ? 6 : (x <= 169 ? m_w / 2 - 20 : 175);
        controls::ShowBalloonAt(*this, text, balloonX, (y - kEquipFirstRowY) / 24 * kEquipRowHeight + 17,
                                CClientData::GetItemNameColor(item));
    }
    // The positions a dragged inventory item would take, while it is over the window.
    const std::array<int32_t, 3> before = m_dropHighlight;
    m_dropHighlight = {-1, -1, -1};
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    const CClientData* data = InstanceCClientData();
    if (m_mode == 0 && drag && data && drag->kind == DragState::KIND_INVENTORY && x >= 0 && y >= 0 && x < m_w &&
        y < m_h)
        m_dropHighlight = CClientData::GetEquipPositions(data->GetInventoryItemByIndex(drag->index).wearLocation);
    if (before != m_dropHighlight) Invalidate();
}

// One class serves both window ids, and the constructor's mode tells them apart. SendMsg closes by
// the same pairing, mode 1 with kViewWindowId.
void RegisterEquipWindows() {
    UIWindowMgr::RegisterWindow(UIEquipWnd::kOwnWindowId, [] { return std::make_unique<UIEquipWnd>(0); });
    UIWindowMgr::RegisterWindow(UIEquipWnd::kViewWindowId, [] { return std::make_unique<UIEquipWnd>(1); });
}
