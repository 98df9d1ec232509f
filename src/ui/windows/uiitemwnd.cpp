#include "ui/windows/uiitemwnd.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/itemwindowsupport.h"

namespace {

using itemwindows::kCell;
using itemwindows::kIconInset;

constexpr int32_t kInvGridX = 40, kInvGridY = 17;
constexpr int32_t kInvTitleHeight = 17;
constexpr int32_t kInvBottomMargin = 38, kInvRightMargin = 20;
constexpr int32_t kInvMinWidth = 232, kInvMaxWidth = 320, kInvMinHeight = 102, kInvMaxHeight = 240;
constexpr int32_t kInvTitleText = 106;
// Mode messages of the item actions.
enum : int32_t {
    kInvMsgEndDrag = 18,
    kInvMsgEquip = 19,
    kInvMsgUnequip = 20,
    kInvMsgUse = 27,
    kInvMsgFromStorage = 56,
    kInvMsgFromCart = 77,
    kInvMsgEquipAmmunition = 87,
    kInvMsgCard = 123,
    kInvMsgFromSwapSet = 303,
};
constexpr int32_t kInvTradeWnd = 31, kInvCountBoxWnd = 15, kInvMailComposeWnd = 264;
constexpr int32_t kInvCountBoxAsk = 13, kInvCountBoxPurpose = 6;
constexpr int32_t kInvMailTakeBackMsg = 104;
// Items that ask before they are used: a type and one item.
constexpr int32_t kInvAskedType = 18, kInvAskedItem = 12802;
constexpr int32_t kInvAskTypeText = 1226, kInvAskItemText = 2373;
constexpr int32_t kInvYesNoBox = 2;
constexpr uint32_t kInvCountGrey = 0x232323, kInvCountRed = 0x0000FF, kInvBlack = 0;
// "메시지"
constexpr const char* kInvBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";

bool InvIsAmmunitionType(int32_t type) { return type == 10 || type == 16 || type == 17 || type == 19; }

intptr_t InvModeMsg(int32_t message, intptr_t a = 0, intptr_t b = 0) {
    CGameMode* game = itemwindows::CurrentGameMode();
    return game ? game->SendMsg(message, a, b) : 0;
}

bool InvAsks(const std::string& text) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->ShowModalMessageBox(text, kInvYesNoBox, 1, 0, 0, kInvBoxTitle, 280, 120, 0) ==
                          UIWindowMgr::MODAL_OK;
}

}  // namespace

UIItemWnd::UIItemWnd() : UIFrameWnd(false) {}

int32_t UIItemWnd::Columns() const { return std::max(1, (m_w - kInvGridX) / kCell); }
int32_t UIItemWnd::VisibleRows() const { return std::max(0, (m_h - kInvBottomMargin) / kCell); }

void UIItemWnd::OnCreate(int32_t w, int32_t h) {
    MakeMiniButton("Ctrl+E", w);
    MakeCloseButton("Alt+E", w);
    m_fullHeight = h;
    Refill();
}

bool UIItemWnd::BelongsToTab(const ITEM_RECORD& item, int32_t tab) const {
    if (item.isFavorite != 0) return tab == kFavoritesTab;
    const int32_t t = item.type;
    switch (tab) {
        case 0:
            switch (m_tabFilters[0]) {
                case 0: return t == 0;
                case 2: return t == 1 || t == 2;
                case 3: return t == 0 || t == 1 || t == 2 || t == 18;
                default: return false;
            }
        case 1: {
            const bool equipment = t >= 4 && t <= 15 && t != 6 && t != 7 && t != 10;
            switch (m_tabFilters[1]) {
                case 0: return t == 5 || t == 8 || t == 9;
                case 1: return t == 4 || (t >= 11 && t <= 14);
                case 3: return equipment;
                default: return false;
            }
        }
        case 2:
            return m_tabFilters[2] == 4 &&
                   (t == 3 || t == 6 || t == 7 || t == 10 || t == 16 || t == 17 || t == 19);
        default: return false;
    }
}

void UIItemWnd::Refill() {
    m_items.clear();
    if (const CClientData* data = InstanceCClientData())
        for (const ITEM_RECORD& item : data->m_inventory)
            if (item.index != 0 && BelongsToTab(item, m_tab)) m_items.push_back(item);
    Invalidate();
}

ITEM_RECORD UIItemWnd::GetItemAt(int32_t x, int32_t y) const {
    if (x < kInvGridX || x >= m_w - kInvRightMargin || y <= kInvGridY - 1 || y >= kInvGridY + kCell * VisibleRows())
        return ITEM_RECORD{};
    const int32_t column = (x - kInvGridX) / kCell;
    const int32_t row = (y - kInvGridY) / kCell;
    if (column >= Columns()) return ITEM_RECORD{};
    const size_t at = static_cast<size_t>(row * Columns() + column);
    return at < m_items.size() ? m_items[at] : ITEM_RECORD{};
}

void UIItemWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kInvTitleText), 0);
    if (m_h == kInvTitleHeight) return;
    DrawBody(kInvTitleHeight, m_w, nullptr);
    const int32_t columns = Columns(), rows = VisibleRows();
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) DrawItemWinMid(kInvGridX + c * kCell, kInvGridY + r * kCell);
    const CClientData* data = InstanceCClientData();
    for (int32_t at = 0; at < static_cast<int32_t>(m_items.size()) && at < rows * columns; ++at) {
        const ITEM_RECORD& item = m_items[static_cast<size_t>(at)];
        const int32_t left = kInvGridX + (at % columns) * kCell, top = kInvGridY + (at / columns) * kCell;
        if (item.isNew != 0) DrawNewItemMark(left, top);
        DrawItemIconWithCount(left + kIconInset, top + kIconInset, item, item.isIdentified != 0, false);
    }
    if (!data) return;
    const int32_t carried = data->GetInventoryItemCount() + data->CountEquipItems() + data->CountEquipItems2();
    char count[16], limit[16];
    const int32_t countLength = std::snprintf(count, sizeof count, "%d", carried);
    const int32_t limitLength = std::snprintf(limit, sizeof limit, "/%d", kBaseItemLimit);
    TextOut(35, m_h - 15, count, countLength, 0, 11, carried < kBaseItemLimit ? kInvCountGrey : kInvCountRed);
    TextOut(36 + GetTextWidth(count, countLength, 0, 11, false), m_h - 15, limit, limitLength, 0, 11, kInvBlack);
}

void UIItemWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kInvTitleHeight - 1) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (controls::IsReplayPlaying()) return;
    const ITEM_RECORD shown = GetItemAt(x, y);
    CGameMode* game = itemwindows::CurrentGameMode();
    const CClientData* data = InstanceCClientData();
    // An item on its way elsewhere cannot be picked up.
    if (shown.index == 0 || shown.flag2 != 0 || !game || !data) return;
    const ITEM_RECORD item = data->GetInventoryItemByIndex(shown.index);
    game->BeginDragItem(DragState::KIND_INVENTORY, item, item.count, -1);
}

void UIItemWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (y < kInvTitleHeight) {
        ToggleMinimised();
        return;
    }
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    const int32_t type = item.type;
    if (type == 0 || type == 1 || type == 2) {
        if (item.GetItemId() == kInvAskedItem && !InvAsks(MsgStr(kInvAskItemText))) return;
        InvModeMsg(kInvMsgUse, item.index);
    } else if (type == 3 || type == 7 || type > 19) {
        return;
    } else if (type == 6) {
        InvModeMsg(kInvMsgCard, item.index);
    } else if (InvIsAmmunitionType(type)) {
        // Ammunition is worn by index: the worn one stays where it is.
        const CClientData* data = InstanceCClientData();
        if (data && item.index != data->m_ammoIndex)
            InvModeMsg(kInvMsgEquipAmmunition, item.index, static_cast<intptr_t>(item.wearLocation));
    } else if (type == kInvAskedType) {
        std::string name;
        item.MakeFullName(name);
        if (InvAsks(FormatMsg(MsgStr(kInvAskTypeText), name))) InvModeMsg(kInvMsgUse, item.index);
    } else if (item.isIdentified == 1 && item.wearLocation != 0 && item.wornLocation == 0) {
        InvModeMsg(kInvMsgEquip, item.index, static_cast<intptr_t>(item.wearLocation));
    }
}

void UIItemWnd::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!drag || (windows && windows->GetWindow(kInvTradeWnd))) {
        UIFrameWnd::DragAndDrop(x, y, drag);
        return;
    }
    switch (drag->kind) {
        case DragState::KIND_STORAGE:
        case DragState::KIND_CART:
        case DragState::KIND_MAIL_ATTACHMENT:
            if (drag->count != 1) {
                if (windows) {
                    windows->SetWindowShow(kInvCountBoxWnd, 1);
                    if (UIWindow* box = windows->GetWindow(kInvCountBoxWnd))
                        box->SendMsg(this, kInvCountBoxAsk, kInvCountBoxPurpose);
                }
                return;
            }
            TakeDraggedItem();
            return;
        case DragState::KIND_WORN:
        case DragState::KIND_SWAP_SET:
        case DragState::KIND_SWAP_SET2:
        case DragState::KIND_WORN2:
            TakeDraggedItem();
            return;
        default:
            InvModeMsg(kInvMsgEndDrag);
            return;
    }
}

// The dragged item comes into the inventory by the request of its source.
void UIItemWnd::TakeDraggedItem() {
    const DragState* drag = itemwindows::CurrentDrag();
    if (!drag) return;
    switch (drag->kind) {
        case DragState::KIND_WORN: InvModeMsg(kInvMsgUnequip, drag->extra, 0); break;
        case DragState::KIND_WORN2: InvModeMsg(kInvMsgUnequip, drag->extra, 1); break;
        case DragState::KIND_STORAGE: InvModeMsg(kInvMsgFromStorage, drag->index, drag->count); break;
        case DragState::KIND_CART: InvModeMsg(kInvMsgFromCart, drag->index, drag->count); break;
        case DragState::KIND_SWAP_SET: InvModeMsg(kInvMsgFromSwapSet, drag->extra, 0); break;
        case DragState::KIND_SWAP_SET2: InvModeMsg(kInvMsgFromSwapSet, drag->extra, 1); break;
        case DragState::KIND_MAIL_ATTACHMENT: {
            UIWindowMgr* windows = InstanceUIWindowMgr();
            if (UIWindow* mail = windows ? windows->GetWindow(kInvMailComposeWnd) : nullptr)
                mail->SendMsg(this, kInvMailTakeBackMsg, drag->index, drag->count);
            break;
        }
        default: break;
    }
    InvModeMsg(kInvMsgEndDrag);
}

void UIItemWnd::ToggleMinimised() {
    if (m_h == kInvTitleHeight) {
        Resize(m_w, m_fullHeight);
    } else {
        m_fullHeight = m_h;
        Resize(m_w, kInvTitleHeight);
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->BringToTop(this);
    Invalidate();
}

// The grid takes whole cells: 6, 7 or 8 columns, and rows of 32 pixels
// between the title bar and the bottom strip.
void UIItemWnd::ResizeGrid(int32_t w, int32_t h) {
    const int32_t width = std::clamp(w, kInvMinWidth, kInvMaxWidth);
    const int32_t snapped = width < 264 ? 248 : (width < 296 ? 280 : 312);
    const int32_t rows = std::max(1, (std::clamp(h, kInvMinHeight, kInvMaxHeight) - kInvBottomMargin) / kCell);
    m_fullHeight = kInvBottomMargin + rows * kCell;
    Resize(snapped, m_fullHeight);
    Invalidate();
}

void UIItemWnd::ApplyLayout(LayoutRecord* record) {
    m_layout = record;
    if (!record) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    LayoutContext context;
    if (windows) context.screenWidth = windows->GetScreenWidth(), context.screenHeight = windows->GetScreenHeight();
    record->Check(context);
    const int32_t* fullHeight = record->Field("ORGHEIGHT");
    const int32_t* tab = record->Field("CURTAB");
    ResizeGrid(record->W(), fullHeight && *fullHeight > kInvTitleHeight ? *fullHeight : record->H());
    m_tab = tab ? std::clamp(*tab, 0, kTabs - 1) : 0;
    m_tabFilters[0] = 3, m_tabFilters[1] = 3, m_tabFilters[2] = 4;
    Refill();
    if (record->H() == kInvTitleHeight) ToggleMinimised();
    Move(record->X(), record->Y());
}

void UIItemWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->X() = m_x, m_layout->Y() = m_y, m_layout->W() = m_w, m_layout->H() = m_h;
    if (int32_t* fullHeight = m_layout->Field("ORGHEIGHT")) *fullHeight = m_fullHeight;
    if (int32_t* tab = m_layout->Field("CURTAB")) *tab = m_tab;
}

intptr_t UIItemWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                            intptr_t y) {
    switch (message) {
        case MSG_TAB:
            m_tab = std::clamp(static_cast<int32_t>(wparam), 0, kTabs - 1);
            Refill();
            return 0;
        case MSG_REFRESH: Refill(); return 0;
        case MSG_LAYOUT: ApplyLayout(reinterpret_cast<LayoutRecord*>(wparam)); return 0;
        case MSG_TAKE_DRAG: TakeDraggedItem(); return 0;
        case kCommandMsg:
            if (wparam == kCloseButtonId) {
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                return 0;
            }
            if (wparam == kMiniButtonId) {
                ToggleMinimised();
                return 0;
            }
            break;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterItemWindow() {
    UIWindowMgr::RegisterWindow(UIItemWnd::kWindowId, [] { return std::make_unique<UIItemWnd>(); });
}
