/*
 * Runs two crafting windows: one gathers up to three additives for a chosen target and sends the
 * request, the other shows the outcome. An additive leaves the inventory as soon as it is dropped
 * into a slot, so the slots hold the item until it is dragged back, the request is sent or the
 * window goes away. Each of those ways out must settle the slots exactly once, which m_answered
 * ensures between Answer and the destructor. Targets and results arrive as window messages, and
 * replay state restores the target through that same message.
 */
#include "ui/windows/craftingwnds.h"

#include <cstring>
#include <memory>
#include <string>

#include "base/bytereader.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemtables.h"
#include "gamemode/draginfo.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/replaywindowstate.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/npcwindowsupport.h"

namespace {

constexpr int32_t kCraftOkRight = 91, kCraftCancelRight = 46, kCraftButtonBottom = 24;
constexpr int32_t kCraftInventoryWnd = 8, kCraftRefreshMsg = 23;
constexpr int32_t kCraftNameX = 16, kCraftFirstLineY = 2, kCraftSecondLineY = 22, kCraftListY = 42,
                  kCraftListStep = 20, kCraftFontHeight = 12;
// The result window's second line stands lower.
constexpr int32_t kCraftResultSecondLineY = 42;
constexpr int32_t kCraftSlotFrameDx = 4, kCraftIconAbove = 28, kCraftFrameAbove = 32;
// What the slot frames stand on; its height sets their row.
constexpr const char* kCraftButtonBarPicture = "basic_interface\\btnbar_right2.bmp";
constexpr uint32_t kCraftBlack = 0x000000, kCraftWhite = 0xFFFFFF;
// The target's two lines, and the result window's by its outcome.
constexpr int32_t kCraftTargetText = 426, kCraftMaterialsText = 427;
constexpr int32_t kCraftFailedText = 428, kCraftSucceededText = 429, kCraftFailedText2 = 430,
                  kCraftSucceededText2 = 431;
constexpr uint16_t kCraftStateBegin = 22000, kCraftStateEnd = 22001, kCraftStateTarget = 22002;

CClientData* CraftData() { return InstanceCClientData(); }

void CraftRefreshInventoryWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // With the inventory window closed there is nothing to refresh, and it is not opened for this.
    if (UIWindow* inventory = windows ? windows->GetWindow(kCraftInventoryWnd) : nullptr)
        inventory->SendMsg(nullptr, kCraftRefreshMsg);
}

void CraftCloseWindow(int32_t id) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(id);
}

// The identified name of an item id alone, then a text after it, each
// black over a white copy one pixel right and down.
void CraftDrawNameAndText(UIFrameWnd& window, int32_t y, int32_t itemId, int32_t textMsgId) {
    ITEM_RECORD item;
    item.SetItemId(itemId);
    item.isIdentified = 1;
    const int32_t width = DrawItemNameSegments(window, kCraftNameX, y, item, kCraftBlack, false);
    window.TextOutWithShadow(kCraftNameX + width, y, MsgStr(textMsgId), 0, kCraftBlack, kCraftWhite, 0,
                             kCraftFontHeight);
}

std::unique_ptr<UIBitmapButton> CraftButton(const char* stem, int32_t id, int32_t x, int32_t y) {
    auto button = npcwindows::MakeButton(stem, id);
    button->Move(x, y);
    return button;
}

}  // namespace

// Closed without OK or Cancel (the manager closing it, a map change): the
// additives in the slots go back on the inventory list, not lost with it.
UIMakeTargetProcessWnd::~UIMakeTargetProcessWnd() {
    // Answer has already settled the slots by then; giving them back here too would add the same
    // items twice.
    if (m_answered) return;
    if (CClientData* data = CraftData())
        for (const ITEM_RECORD& slot : m_slots)
            if (IsFilled(slot)) data->AddInventoryItem(slot, false);
}

void UIMakeTargetProcessWnd::OnCreate(int32_t w, int32_t h) {
    // Both buttons are placed from the bottom right corner: in a 280 x 120 window OK stands at
    // (189, 96) and Cancel at (234, 96).
    AddChild(CraftButton("btn_ok", kOkId, w - kCraftOkRight, h - kCraftButtonBottom));
    AddChild(CraftButton("btn_cancel", kCancelId, w - kCraftCancelRight, h - kCraftButtonBottom));
    m_defaultControlId = kOkId;
}

void UIMakeTargetProcessWnd::OnDraw() {
    const int32_t top = DrawTitleBar(false, "", m_w);
    DrawBody(top, m_w, nullptr);
    DrawButtonBar(2, m_w, 1);
    if (!IsSpecialTarget(m_target)) {
        const CBitmapRes* bar = controls::LoadBitmap(controls::UIPath(kCraftButtonBarPicture));
        // A picture that fails to load counts as height 0, which only lowers the slot row. With
        // m_h 120 and a bar 20 high, the frames are drawn at y 68 and the icons at y 72.
        const int32_t barHeight = bar ? bar->m_height : 0;
        for (size_t i = 0; i < kSlots; ++i) {
            // The icons start at x 8, 40 and 72, each frame 4 pixels further left. GetSlotItemAt
            // derives its hit columns from the same constants, so the two must change together.
            const int32_t x = kSlotX0 + kSlotStep * static_cast<int32_t>(i);
            DrawItemWinMid(x - kCraftSlotFrameDx, m_h - barHeight - kCraftFrameAbove);
            if (IsFilled(m_slots[i])) DrawItemIcon(x, m_h - barHeight - kCraftIconAbove, m_slots[i], true);
        }
    }
    CraftDrawNameAndText(*this, kCraftFirstLineY, m_target, kCraftTargetText);
    CraftDrawNameAndText(*this, kCraftSecondLineY, m_target, kCraftMaterialsText);
    const ItemTextList& lines = GetMetalProcessList(m_target);
    for (size_t n = 0; n < lines.size(); ++n)
        TextOut(kCraftNameX, kCraftListY + kCraftListStep * static_cast<int32_t>(n), lines[n], 0, 0, kCraftFontHeight,
                kCraftBlack);
}

// Moves one unit of the dragged inventory item into the first empty slot. A full window, an
// unsuitable item or a second element stone leaves both the slots and the inventory as they were.
void UIMakeTargetProcessWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    if (IsSpecialTarget(m_target)) return;
    CClientData* data = CraftData();
    if (drag && drag->kind == DRAG_INFO::KIND_INVENTORY && data) {
        ITEM_RECORD* destination = nullptr;
        bool holdsExclusive = false;
        // The loop does not stop at the first empty slot: taking an item back can leave a gap, and
        // an element stone in a later slot must still be seen.
        for (ITEM_RECORD& slot : m_slots) {
            if (!IsFilled(slot)) {
                if (!destination) destination = &slot;
            } else if (slot.IsElementStone()) {
                holdsExclusive = true;
            }
        }
        if (destination) {
            ITEM_RECORD copy = data->GetInventoryItemByIndex(drag->index);
            // An index of 0 marks an empty record, so a drag whose item is no longer in the
            // inventory is turned down here.
            const bool accepted = copy.index != 0 && copy.IsForgeIngredient() &&
                                  !(holdsExclusive && copy.IsElementStone());
            if (accepted) {
                // The slot holds a single unit however large the stack is, matching the one unit
                // removed below. From a stack of 5, 4 stay in the inventory.
                copy.count = 1;
                *destination = copy;
                data->RemoveInventoryItem(copy.index, 1);
                CraftRefreshInventoryWindow();
                Invalidate();
            }
        }
    }
    // Sent whether or not the item was accepted, so that a refused drop ends the drag as well.
    controls::SendModeMsg(kModeEndDrag, 0, 0);
}

ITEM_RECORD UIMakeTargetProcessWnd::GetSlotItemAt(int32_t x, int32_t y) const {
    // Both limits are exclusive: with m_h 120 the band covers y 65 to 87.
    if (IsSpecialTarget(m_target) || y <= m_h - kSlotBandTop || y >= m_h - kSlotBandBottom) return {};
    for (size_t i = 0; i < kSlots; ++i) {
        // The columns run from 4 to 34, 36 to 66 and 68 to 98, so x 35 and 67 fall between slots
        // and give an empty record.
        const int32_t left = kSlotX0 - kCraftSlotFrameDx + kSlotStep * static_cast<int32_t>(i);
        if (x >= left && x <= left + 30) return m_slots[i];
    }
    return {};
}

void UIMakeTargetProcessWnd::OnLBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD slot = GetSlotItemAt(x, y);
    if (IsFilled(slot)) {
        // The drag names the item by its id text and not by slot number, the same key TakeBack
        // searches for. The press is then used up and does not reach the frame.
        controls::SendModeMsg(kModeDragMaterial, reinterpret_cast<intptr_t>(slot.itemIdText.c_str()), 0);
        return;
    }
    UIFrameWnd::OnLBtnDown(x, y);
}

// The highest slot of the item goes back first.
void UIMakeTargetProcessWnd::TakeBack(const char* itemIdText) {
    if (!itemIdText) return;
    const std::string wanted = itemIdText;
    // The test comes before the decrement, so the unsigned index visits 2, 1, 0 and stops without
    // wrapping.
    for (size_t i = kSlots; i-- > 0;) {
        ITEM_RECORD& slot = m_slots[i];
        if (!IsFilled(slot) || slot.itemIdText != wanted) continue;
        if (CClientData* data = CraftData()) data->AddInventoryItem(slot, true);
        slot.Clear();
        Invalidate();
        // Only one slot is emptied per call, even when several hold the same item.
        return;
    }
}

void UIMakeTargetProcessWnd::Answer(bool ok) {
    // Set before anything else, because closing the window below can run the destructor, which
    // would otherwise give the slots back.
    m_answered = true;
    // Cancel sends a target of 0, while OK sends the item id. The slots go as a pointer into this
    // window, so the message has to precede the close.
    controls::SendModeMsg(kModeMake, ok ? m_target : 0, reinterpret_cast<intptr_t>(m_slots.data()));
    // After OK the additives stay out of the inventory, from which the drops already took them;
    // only Cancel returns them.
    if (!ok) {
        bool gaveBack = false;
        if (CClientData* data = CraftData())
            for (const ITEM_RECORD& slot : m_slots)
                if (IsFilled(slot)) {
                    data->AddInventoryItem(slot, false);
                    gaveBack = true;
                }
        UIWindowMgr* windows = InstanceUIWindowMgr();
        if (gaveBack && windows) windows->RefreshItemWindows();
        CraftRefreshInventoryWindow();
    }
    // Comes last, as no member may be used once the window is deleted.
    CraftCloseWindow(kWindowId);
}

intptr_t UIMakeTargetProcessWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                         intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg:
            // Recorded before it is acted on, since Answer closes the window.
            RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                          static_cast<int32_t>(y));
            if (wparam == kOkId || wparam == kCancelId) Answer(wparam == kOkId);
            return 0;
        case MSG_SET_TARGET:
            m_target = static_cast<int32_t>(wparam);
            Invalidate();
            return 0;
        case MSG_TAKE_BACK: TakeBack(reinterpret_cast<const char*>(wparam)); return 0;
        case kRestoreStateMsg:
            WalkTlvBlocks(RestoreStateBytes(wparam, lparam), kCraftStateBegin, kCraftStateEnd,
                          [this](uint16_t tag, const uint8_t* payload, size_t size) {
                              // A block with another tag, or a payload that is not exactly 4
                              // bytes, is skipped, so the reader cannot run past the payload.
                              if (tag != kCraftStateTarget || size != sizeof(int32_t)) return;
                              ByteReader reader(std::span<const uint8_t>(payload, size));
                              SendMsg(this, MSG_SET_TARGET, reader.I32());
                          });
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Writes the layout that kRestoreStateMsg reads: an empty begin block, the target, an empty end
// block. The slots are not part of it, so a restored window shows the target but no additives.
std::vector<uint8_t> UIMakeTargetProcessWnd::GetReplayState() {
    std::vector<uint8_t> state;
    MakeTlvBlock(state, kCraftStateBegin, {});
    MakeTlvI32Block(state, kCraftStateTarget, m_target);
    MakeTlvBlock(state, kCraftStateEnd, {});
    return state;
}

// ---- The result ----

void UIMakeTargetResultWnd::OnCreate(int32_t w, int32_t h) {
    AddChild(CraftButton("btn_ok", kOkId, w - kCraftOkRight, h - kCraftButtonBottom));
    m_defaultControlId = kOkId;
}

void UIMakeTargetResultWnd::OnDraw() {
    const int32_t top = DrawTitleBar(false, "", m_w);
    DrawBody(top, m_w, nullptr);
    DrawButtonBar(2, m_w, 1);
    const bool success = m_success == 1;
    CraftDrawNameAndText(*this, kCraftFirstLineY, m_itemId, success ? kCraftSucceededText : kCraftFailedText);
    CraftDrawNameAndText(*this, kCraftResultSecondLineY, m_itemId, success ? kCraftSucceededText2 : kCraftFailedText2);
}

intptr_t UIMakeTargetResultWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                        intptr_t x, intptr_t y) {
    switch (message) {
        // Any command closes the window, whatever its id.
        case kCommandMsg: CraftCloseWindow(kWindowId); return 0;
        case MSG_SET_RESULT:
            m_itemId = static_cast<int32_t>(wparam);
            // A later failure does not undo a success already shown.
            if (lparam != 0) m_success = 1;
            Invalidate();
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Registers factories only: a window object is made when the manager calls the one for its id.
// Must run before either window is first asked for.
void RegisterCraftingWindows() {
    UIWindowMgr::RegisterWindow(UIMakeTargetProcessWnd::kWindowId,
                                [] { return std::make_unique<UIMakeTargetProcessWnd>(); });
    UIWindowMgr::RegisterWindow(UIMakeTargetResultWnd::kWindowId,
                                [] { return std::make_unique<UIMakeTargetResultWnd>(); });
}
