#include "ui/windows/uiswapequipmentwnd.h"

#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "ui/controls/uibutton.h"
#include "ui/windows/itemwindowsupport.h"

namespace {

constexpr int32_t kSwapRowHeight = 26, kSwapFirstRow = 22, kSwapRows = 5;
constexpr int32_t kSwapLeftIconX = 6, kSwapLeftNameX = 34, kSwapRightIconX = 250, kSwapRightNameX = 173;
constexpr int32_t kSwapLeftColumn[kSwapRows] = {8, 0, 1, 2, 3};
constexpr int32_t kSwapRightColumn[kSwapRows] = {9, 4, 5, 6, 7};
constexpr int32_t kSwapButtonX = 81, kSwapCloseX = 224, kSwapButtonsY = 155, kSwapCloseWidth = 50;
constexpr int32_t kSwapButtonText = 3111, kSwapCloseText = 218, kSwapTitleText = 3110;
constexpr uint32_t kSwapTitleColour = 0x14234B;  // (75, 35, 20)
// Mode messages of the swap set.
enum : int32_t { kSwapMsgEndDrag = 18, kSwapMsgAdd = 302, kSwapMsgRemove = 303, kSwapMsgExchange = 304 };

intptr_t SwapModeMsg(int32_t message, intptr_t a = 0, intptr_t b = 0) {
    CGameMode* game = itemwindows::CurrentGameMode();
    return game ? game->SendMsg(message, a, b) : 0;
}

}  // namespace

UISwapEquipmentWnd::UISwapEquipmentWnd() : UIFrameWnd(false) {}

void UISwapEquipmentWnd::OnCreate(int32_t, int32_t) {
    auto swap = std::make_unique<UIBasicButton>();
    const char* caption = MsgStr(kSwapButtonText);
    swap->SetCaption(GetTextWidth(caption, static_cast<int32_t>(std::strlen(caption)), 0, 12, false) + 12, caption);
    swap->Move(kSwapButtonX, kSwapButtonsY);
    swap->SetId(kSwapId);
    AddChild(std::move(swap));
    auto close = std::make_unique<UIBasicButton>();
    close->SetCaption(kSwapCloseWidth, MsgStr(kSwapCloseText));
    close->Move(kSwapCloseX, kSwapButtonsY);
    close->SetId(kCloseId);
    AddChild(std::move(close));
}

int32_t UISwapEquipmentWnd::GetSlotAt(int32_t x, int32_t y) const {
    if (y < kSwapFirstRow || y > 151 || y > m_h) return -1;
    const int32_t row = (y - kSwapFirstRow) / kSwapRowHeight;
    if (row < kSwapRows && x > 5 && x < 106) return kSwapLeftColumn[row];
    if (row < kSwapRows && x >= 170 && x < m_w - 6) return kSwapRightColumn[row];
    if (x > 112 && x < 170 && y >= 28 && y <= 52) return kAmmunitionSlot;
    return -1;
}

ITEM_RECORD UISwapEquipmentWnd::GetSlotItem(int32_t slot) const {
    const CClientData* data = InstanceCClientData();
    if (slot < 0 || !data) return ITEM_RECORD{};
    if (m_table == 2) return slot == kAmmunitionSlot ? ITEM_RECORD{} : data->GetSwapEquipItem2(slot);
    return data->GetSwapEquipItem(slot);
}

void UISwapEquipmentWnd::OnDraw() {
    DrawBody(0, m_w, nullptr);
    const char* title = MsgStr(kSwapTitleText);
    TextOutCentered(0, 4, title, m_w, 0, 12, kSwapTitleColour);
    for (int32_t row = 0; row < kSwapRows; ++row) {
        const int32_t iconY = kSwapFirstRow + row * kSwapRowHeight;
        for (const auto& [slot, iconX, nameX] : {std::tuple{kSwapLeftColumn[row], kSwapLeftIconX, kSwapLeftNameX},
                                                 std::tuple{kSwapRightColumn[row], kSwapRightIconX, kSwapRightNameX}}) {
            const ITEM_RECORD item = GetSlotItem(slot);
            if (item.index == 0) continue;
            DrawItemIcon(iconX, iconY, item, item.isIdentified != 0);
            std::string name;
            item.MakeFullName(name);
            TextOut(nameX, iconY + 8, name.c_str(), static_cast<int32_t>(name.size()), 0, 12, 0);
        }
    }
    const ITEM_RECORD ammunition = GetSlotItem(kAmmunitionSlot);
    if (ammunition.index != 0) DrawItemIcon(m_w / 2 - 24, 27, ammunition, ammunition.isIdentified != 0);
}

void UISwapEquipmentWnd::OnLBtnDown(int32_t x, int32_t y) {
    const int32_t slot = GetSlotAt(x, y);
    const ITEM_RECORD item = GetSlotItem(slot);
    CGameMode* game = itemwindows::CurrentGameMode();
    if (item.index == 0 || !game) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    game->BeginDragItem(m_table == 2 ? DragState::KIND_SWAP_SET2 : DragState::KIND_SWAP_SET, item, item.count, slot);
    itemwindows::LinkItemOnShift(item);
}

void UISwapEquipmentWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    const int32_t slot = GetSlotAt(x, y);
    if (GetSlotItem(slot).index != 0) SwapModeMsg(kSwapMsgRemove, slot, m_table == 2 ? 1 : 0);
}

// An inventory item dropped on the panel joins the swap set.
void UISwapEquipmentWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    const CClientData* data = InstanceCClientData();
    if (drag && data && drag->kind == DragState::KIND_INVENTORY) {
        const ITEM_RECORD item = data->GetInventoryItemByIndex(drag->index);
        if (item.index != 0) SwapModeMsg(kSwapMsgAdd, item.index, static_cast<intptr_t>(item.wearLocation));
    }
    SwapModeMsg(kSwapMsgEndDrag);
}

intptr_t UISwapEquipmentWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    switch (message) {
        case MSG_REFRESH: Invalidate(); break;
        case kCommandMsg:
            if (wparam == kSwapId) SwapModeMsg(kSwapMsgExchange);
            if (wparam == kCloseId && m_parent) m_parent->SendMsg(this, kCommandMsg, kSwapId);
            break;
        default: break;
    }
    return 1;
}
