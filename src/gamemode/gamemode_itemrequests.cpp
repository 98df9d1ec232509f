// The item actions of the inventory and equipment windows: use, drop, equip,
// unequip, the end of a drag, identify, compose and refine. They share the
// common guards of the message operation: the open trade window refuses with
// a red line, one use and one drop at a time, and 2000 ms between the item
// actions and between unequips.
#include <cstring>
#include <string>
#include <string_view>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/inventoryoptions.h"
#include "clientdata/itemrecord.h"
#include "clientdata/optionbits.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamerequest.h"
#include "platform/clock.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowactionrecords.h"
#include "ui/windows/uirefiningwnd.h"

namespace {

constexpr int32_t kItemReqTradeWnd = 31;
constexpr int32_t kItemReqBarterWnd = 334, kItemReqBarterWnd2 = 341;
constexpr int32_t kItemReqCountWnd = 15;
// The bind confirmation: window 138 and its message, for items whose bind
// mark is 1.
constexpr int32_t kItemReqBindConfirmWnd = 138, kItemReqBindConfirmMsg = 91;
constexpr int16_t kItemReqBindOnEquip = 1;
constexpr uint32_t kItemReqRed = 255;
constexpr uint32_t kItemReqActionGapMs = 2000;
constexpr uint32_t kItemReqSwapGapMs = 10000;
constexpr uint32_t kItemReqSwapColour = 0x00C8FF00u;
constexpr int32_t kItemReqSwapKind = 6;
constexpr int32_t kItemReqMsgDrop = 16, kItemReqMsgEndDrag = 18;
// Drag kinds of a worn item and of an item for the refine window.
constexpr int32_t kItemReqWornKind = 2, kItemReqRefineKind = 28;
// Items the player may drink while sitting in a body state 1 or 4.
constexpr int32_t kItemReqBodyStateItem = 12725;
// Items refused while the player lies in state 6.
constexpr int32_t kItemReqLyingRefused[] = {601, 602, 611, 605, 606, 22547};

void ItemReqRedLine(int32_t msgId) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(msgId)), kItemReqRed, 0);
}

bool ItemReqWindowOpen(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->GetWindow(id) != nullptr;
}

// The open trade window refuses item actions with string 1699.
bool ItemReqTradeRefuses() {
    if (!ItemReqWindowOpen(kItemReqTradeWnd)) return false;
    ItemReqRedLine(1699);
    return true;
}

// Unsigned time since `then`: the gap keeps working when the clock wraps.
bool ItemReqGapPassed(uint32_t then) { return platform::timeGetTime() - then >= kItemReqActionGapMs; }

void ItemReqUse(CGameMode& mode, int32_t index) {
    if (ItemReqTradeRefuses()) return;
    if (mode.m_inventoryGuard != 0 || mode.m_itemGuard != 0 || index == 0 || mode.m_inputLocked != 0) return;
    CClientData* data = InstanceCClientData();
    const CGameActor* player = mode.m_world ? mode.m_world->m_player : nullptr;
    const int32_t itemId = data ? data->GetInventoryItemByIndex(index).GetItemId() : 0;
    if (player) {
        if (IsOptionBit1(static_cast<uint32_t>(player->m_optionWord))) return;
        if ((player->m_bodyState == 1 || player->m_bodyState == 4) && itemId != kItemReqBodyStateItem) return;
        if (player->m_state == 6) {
            for (int32_t refused : kItemReqLyingRefused) {
                if (itemId != refused) continue;
                ItemReqRedLine(663);
                return;
            }
        }
    }
    mode.m_inventoryGuard = 1;
    GameRequest(0x0439).U16(2, static_cast<uint16_t>(index)).U32(4, data ? data->m_accountId : 0).Send();
}

void ItemReqDrop(CGameMode& mode, int32_t index, int32_t amount) {
    if (ItemReqGapPassed(mode.m_equipRequestTime) && mode.m_inventoryGuard == 0 && mode.m_itemGuard == 0 &&
        index != 0 && mode.m_inputLocked == 0) {
        mode.m_itemGuard = 1;
        GameRequest(0x0363).U16(2, static_cast<uint16_t>(index)).U16(4, static_cast<uint16_t>(amount)).Send();
    }
    mode.SendMsg(kItemReqMsgEndDrag);
}

void ItemReqEndDrag(CGameMode& mode) {
    // A replay being played may hold its drag across the end of one.
    if (ReplayPlaybackFlag && mode.m_keepDrag != 0) return;
    if (mode.m_drag) {
        mode.m_drag->kind = DRAG_INFO::KIND_NONE;
        mode.m_drag->index = 0;
        mode.m_drag->count = 0;
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (UIWindow* countBox = windows->GetWindow(kItemReqCountWnd)) countBox->SetShow(false);
}

// Windows that refuse a drop on the ground while open: trade, equipment,
// storage, mail compose and five item tool windows.
constexpr int32_t kItemReqGroundBlockers[] = {31, 10, 33, 264, 290, 302, 295, 296, 334};
constexpr int32_t kItemReqEquipWnd = 10, kItemReqMailComposeWnd = 264, kItemReqSilentBlocker = 296;
constexpr int32_t kItemReqInventoryWnd = 8;
constexpr int32_t kItemReqShortcutWnd = 36, kItemReqQuickSlotWnd = 159;
constexpr int32_t kItemReqCountBoxAsk = 13;
constexpr int32_t kItemReqLockedText = 657;

void ItemReqChatRedLine(int32_t msgId) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT, 0, 0, 0);
    ItemReqRedLine(msgId);
}

void ItemReqReleasePartyWnd() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->ReleaseDraggedPartyWnd();
}

bool ItemReqReleaseOnCountBox(UIWindowMgr* windows, int32_t x, int32_t y) {
    UIWindow* box = windows ? windows->GetWindow(kItemReqCountWnd) : nullptr;
    if (!box || box->GetShow() == 0) return false;
    const UIWindow* under = windows->GetWindowAt(x, y);
    return under && (under == box || under->IsChildOf(box));
}

// The drag is let go at a screen point: a window under it takes it, a skill
// goes back to its bar, an inventory item falls on the ground.
void ItemReqRelease(CGameMode& mode, int32_t x, int32_t y) {
    DRAG_INFO* drag = mode.m_drag.get();
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!drag || drag->kind == DRAG_INFO::KIND_NONE || !data) return;
    if (drag->kind == DRAG_INFO::KIND_INVENTORY &&
        (!data->HasInventoryIndex(drag->index) || !ItemReqGapPassed(mode.m_equipRequestTime))) {
        drag->kind = DRAG_INFO::KIND_NONE;
        return;
    }
    if (drag->kind == kItemReqWornKind && !data->IsInventoryIndexEquipped(drag->index)) {
        drag->kind = DRAG_INFO::KIND_NONE;
        return;
    }
    // While the count box asks how many of the drag to move, a release over
    // the box is the player's click into its field or on its frame, not a
    // drop: handed to the box it would end the drag and close the box under
    // the player's hand, the typing then going to the chat line.
    if (ItemReqReleaseOnCountBox(windows, x, y)) return;
    if (windows && windows->DropAt(x, y, drag)) return;
    if (drag->kind == DRAG_INFO::KIND_SHORTCUT_BAR || drag->kind == DRAG_INFO::KIND_QUICK_SLOT) {
        const int32_t barId = drag->kind == DRAG_INFO::KIND_SHORTCUT_BAR ? kItemReqShortcutWnd : kItemReqQuickSlotWnd;
        UIWindow* bar = windows ? windows->GetWindow(barId) : nullptr;
        if (drag->isSkill == 1) {
            if (bar) {
                // The bar reads the point in its own coordinates: off its slots.
                int32_t left = 0, top = 0;
                bar->GetScreenPos(left, top);
                RecordItemAction(*bar, x - left, y - top, *drag, -1);
                bar->DragAndDrop(x - left, y - top, drag);
            }
        } else if (data->HasInventoryIndex(drag->index)) {
            ItemReqChatRedLine(1696);
        }
        mode.SendMsg(kItemReqMsgEndDrag);
        return;
    }
    if (drag->kind == DRAG_INFO::KIND_INVENTORY) {
        if (!ItemReqWindowOpen(kItemReqInventoryWnd)) {
            ItemReqRedLine(690);
            mode.SendMsg(kItemReqMsgEndDrag);
            return;
        }
        if (g_itemDropLock != 0) {
            drag->kind = DRAG_INFO::KIND_NONE;
            return;
        }
    } else if (drag->kind == kItemReqRefineKind) {
        // The refine window's own item let go outside it: the window gives it up.
        if (auto* refine = windows ? dynamic_cast<UIRefiningWnd*>(windows->GetWindow(UIRefiningWnd::kWindowId)) : nullptr)
            refine->ClearItem();
        mode.SendMsg(kItemReqMsgEndDrag);
    }
    bool blocked = mode.m_interactionBlock != 0;
    for (int32_t id : kItemReqGroundBlockers) blocked = blocked || ItemReqWindowOpen(id);
    if (blocked) {
        mode.SendMsg(kItemReqMsgEndDrag);
        if (ItemReqWindowOpen(kItemReqSilentBlocker)) return;
        if (ItemReqWindowOpen(kItemReqEquipWnd)) ItemReqChatRedLine(189);
        if (ItemReqWindowOpen(kItemReqMailComposeWnd)) ItemReqChatRedLine(2736);
        ItemReqReleasePartyWnd();
        return;
    }
    if (drag->kind != DRAG_INFO::KIND_INVENTORY) {
        mode.SendMsg(kItemReqMsgEndDrag);
        ItemReqReleasePartyWnd();
        return;
    }
    if (drag->index == data->m_ammoIndex && data->HasInventoryIndex(drag->index)) {
        if (ReplayPlaybackFlag) mode.m_keepDrag = 0;
        mode.SendMsg(kItemReqMsgEndDrag);
        if (windows) windows->ShowModalMessageBox(MsgStr(kItemReqLockedText), 0, 1, 1, 0, kGameBoxCaption, 280, 120, 0);
    } else if (drag->count == 1) {
        mode.SendMsg(kItemReqMsgDrop, drag->index, 1);
    } else if (windows) {
        if (UIWindow* countBox = windows->MakeWindow(kItemReqCountWnd)) {
            countBox->SetShow(true);
            countBox->SendMsg(nullptr, kItemReqCountBoxAsk);
        }
    }
    ItemReqReleasePartyWnd();
}

void ItemReqEquip(CGameMode& mode, int32_t index, uint32_t mask) {
    if (ItemReqTradeRefuses()) return;
    if (ItemReqWindowOpen(kItemReqBarterWnd) || ItemReqWindowOpen(kItemReqBarterWnd2)) {
        ItemReqRedLine(3688);
        return;
    }
    if (!ItemReqGapPassed(mode.m_equipRequestTime) || mode.m_inputLocked != 0) return;
    if (const CClientData* worn = InstanceCClientData()) {
        const int32_t position = CClientData::GetEquipPositions(mask)[2];
        if (worn->GetEquipItem(position).isDamaged != 0) {
            ItemReqRedLine(699);
            return;
        }
    }
    // An item that binds when worn asks first (window 138 sends the request
    // once the player agrees); without that window the request goes at once.
    const CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* confirm = nullptr;
    if (data && windows && data->GetInventoryItemByIndex(index).kindValue == kItemReqBindOnEquip)
        confirm = windows->MakeWindow(kItemReqBindConfirmWnd);
    if (confirm)
        confirm->SendMsg(nullptr, kItemReqBindConfirmMsg, index, static_cast<intptr_t>(mask));
    else
        GameRequest(0x0998).U16(2, static_cast<uint16_t>(index)).U32(4, mask).Send();
    mode.m_equipRequestTime = platform::timeGetTime();
}

// Answers 1 only when the request was sent.
intptr_t ItemReqUnequip(CGameMode& mode, int32_t position, intptr_t secondTable) {
    if (ItemReqTradeRefuses()) return 0;
    if (!ItemReqGapPassed(mode.m_unequipRequestTime) || mode.m_inputLocked != 0) return 0;
    const CClientData* data = InstanceCClientData();
    if (!data) return 0;
    const ITEM_RECORD worn = secondTable != 0 ? data->GetEquipItem2(position) : data->GetEquipItem(position);
    if (worn.index <= 0 || worn.count < 1) return 0;
    mode.m_unequipRequestTime = platform::timeGetTime();
    GameRequest(0x00AB).U16(2, static_cast<uint16_t>(worn.index)).Send();
    return 1;
}

// The swap set refuses changes while trading, with input locked, while a
// shop of the player's is being set up or browsed and while an NPC talks.
constexpr int32_t kItemReqShopWnds[] = {45, 44, 41};
constexpr int32_t kItemReqNpcTextWnd = 16, kItemReqNpcChoiceWnd = 17;

bool ItemReqSwapRefused(const CGameMode& mode) {
    int32_t refusal = 0;
    if (ItemReqWindowOpen(kItemReqTradeWnd))
        refusal = 3001;
    else if (mode.m_inputLocked != 0)
        refusal = 2999;
    else if (ItemReqWindowOpen(kItemReqShopWnds[0]) || ItemReqWindowOpen(kItemReqShopWnds[1]) ||
             ItemReqWindowOpen(kItemReqShopWnds[2]))
        refusal = 3002;
    else if (mode.m_world && mode.m_world->m_player && mode.m_world->m_player->m_swapLock != 0)
        refusal = 3000;
    else if (ItemReqWindowOpen(kItemReqNpcTextWnd) || ItemReqWindowOpen(kItemReqNpcChoiceWnd))
        refusal = 3003;
    if (refusal != 0) ItemReqRedLine(refusal);
    return refusal != 0;
}

bool ItemReqIsAmmunitionType(int32_t type) { return type == 10 || type == 16 || type == 17 || type == 19; }

// Message 302: an identified, undamaged item joins the swap set unless it is
// there already (ammunition: unless it is the set's ammunition).
void ItemReqAddToSwapSet(CGameMode& mode, int32_t index, uint32_t mask) {
    if (ItemReqSwapRefused(mode)) return;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    const ITEM_RECORD item = data->FindOwnedItem(index, mask);
    if (item.isIdentified == 0 || item.isDamaged != 0) return;
    if (!ItemReqIsAmmunitionType(item.type) || item.index == 0) {
        const bool second = CClientData::IsEquip2Location(mask);
        for (int32_t position : CClientData::GetEquipPositions(mask)) {
            if (position == -1) continue;
            const ITEM_RECORD held = second ? data->GetSwapEquipItem2(position) : data->GetSwapEquipItem(position);
            if (held.index == item.index) return;
        }
    } else if (index == data->m_swapAmmoIndex) {
        return;
    }
    GameRequest(0x0A97).U16(2, static_cast<uint16_t>(index)).U32(4, mask).Send();
    mode.m_equipRequestTime = platform::timeGetTime();
}

// Message 303: the item at a position of one swap table leaves the set.
void ItemReqRemoveFromSwapSet(const CGameMode& mode, int32_t position, intptr_t secondTable) {
    if (ItemReqSwapRefused(mode)) return;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    const ITEM_RECORD item = secondTable != 0 ? data->GetSwapEquipItem2(position) : data->GetSwapEquipItem(position);
    if (item.index == 0 || item.count < 1) return;
    GameRequest(0x0A99).U16(2, static_cast<uint16_t>(item.index)).Send();
}

// Message 134: a drag of an item known only by its id (the crafting windows).
void ItemReqDragById(CGameMode& mode, const char* itemIdText) {
    mode.ClearDragRecord();
    mode.m_drag->kind = DRAG_INFO::KIND_CRAFT_MATERIAL;
    mode.m_drag->name = itemIdText ? itemIdText : "";
    mode.m_drag->spriteName = CClientData::GetItemSpriteName(mode.m_drag->name, true);
}

// Message 174: the repair request carries the first 23 bytes of the repair
// list's record as they stand (-1: no record, the index 0xFFFF).
constexpr size_t kItemReqRepairRecordBytes = 23;

void ItemReqRepair(intptr_t record) {
    GameRequest request(0x01FD);
    // No record at all is read as "none" rather than followed.
    if (record == -1 || record == 0) {
        request.U16(2, 0xFFFF);
    } else {
        const auto* bytes = reinterpret_cast<const uint8_t*>(record);
        request.Text(2, std::string_view(reinterpret_cast<const char*>(bytes), kItemReqRepairRecordBytes),
                     kItemReqRepairRecordBytes);
    }
    request.Send();
}

// The equipment swap window's two requests share one wait of 10000 ms, kept
// in the client data so that it outlasts the map; only 304 restarts it.
void ItemReqSwapWindow(int32_t message, intptr_t record) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const uint32_t elapsed = platform::timeGetTime() - data->m_swapRequestTime;
    if (data->m_swapRequestSent && elapsed < kItemReqSwapGapMs) {
        const std::string line = std::to_string(10 - static_cast<int32_t>(elapsed / 1000)) + MsgStr(3230);
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(line.c_str()), kItemReqSwapColour,
                             kItemReqSwapKind);
        return;
    }
    if (message == 304) {
        GameRequest(0x0A9C).Send();
        data->m_swapRequestTime = platform::timeGetTime();
        data->m_swapRequestSent = true;
        return;
    }
    // The record's second int32 holds the value (16 bits of it go out).
    int32_t value = 0;
    if (record) std::memcpy(&value, reinterpret_cast<const uint8_t*>(record) + sizeof(int32_t), sizeof value);
    GameRequest(0x0ACE).U16(2, static_cast<uint16_t>(value)).Send();
}

}  // namespace

bool HandleItemRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t, intptr_t,
                          intptr_t& result) {
    result = 0;
    switch (message) {
        case 17: ItemReqRelease(mode, static_cast<int32_t>(v1), static_cast<int32_t>(v2)); return true;
        case 16: ItemReqDrop(mode, static_cast<int32_t>(v1), static_cast<int32_t>(v2)); return true;
        case 18: ItemReqEndDrag(mode); return true;
        case 19: ItemReqEquip(mode, static_cast<int32_t>(v1), static_cast<uint32_t>(v2)); return true;
        case 20: result = ItemReqUnequip(mode, static_cast<int32_t>(v1), v2); return true;
        case 21:
            mode.SendMsg(kItemReqMsgDrop, mode.m_drag ? mode.m_drag->index : 0, v1);
            return true;
        case 27: ItemReqUse(mode, static_cast<int32_t>(v1)); return true;
        case 87:
            if (ItemReqGapPassed(mode.m_equipRequestTime) && mode.m_inputLocked == 0) {
                GameRequest(0x0998).U16(2, static_cast<uint16_t>(v1)).U32(4, static_cast<uint32_t>(v2)).Send();
                mode.m_equipRequestTime = platform::timeGetTime();
            }
            return true;
        case 121: GameRequest(0x0178).U16(2, static_cast<uint16_t>(v1)).Send(); return true;
        case 124:
            GameRequest(0x017C).U16(2, static_cast<uint16_t>(v2)).U16(4, static_cast<uint16_t>(v1)).Send();
            return true;
        case 134: ItemReqDragById(mode, reinterpret_cast<const char*>(v1)); return true;
        case 174: ItemReqRepair(v1); return true;
        case 182: GameRequest(0x0222).U32(2, static_cast<uint32_t>(v1)).Send(); return true;
        case 302: ItemReqAddToSwapSet(mode, static_cast<int32_t>(v1), static_cast<uint32_t>(v2)); return true;
        case 303: ItemReqRemoveFromSwapSet(mode, static_cast<int32_t>(v1), v2); return true;
        case 304:
        case 305: ItemReqSwapWindow(message, v1); return true;
        default: return false;
    }
}
