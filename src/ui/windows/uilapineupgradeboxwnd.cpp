/*
 * Lets the player pick one inventory item as the target of an upgrade box and sends its index to
 * the server. SetBoxItem loads the limits, and the list then admits only stacks that meet them. A
 * pick passes from the row through the list to the box, where TakeTarget has the list's TakeRow
 * approve the row before it copies the item into m_target; GiveBack empties m_target again. The
 * box holds one target at a time, and the move and make buttons follow from whether it is there.
 * After a request, m_requestSent keeps the make button as it is until SetWaitResult(false).
 */
#include "ui/windows/uilapineupgradeboxwnd.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamerequest.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint16_t kUpgradeRequest = 0x0AB6, kUpgradeCloseNotice = 0x0AB5;
constexpr int32_t kUpgradeMsgHeading = 2896;
// The target's place in the box, both ends included.
constexpr int32_t kTargetX = 101, kTargetY = 165, kTargetSize = 24, kTargetBalloonY = 145;
constexpr int32_t kUpgradeTitleBarBottom = 16;
constexpr uint32_t kUpgradeHeadingColour = 0xCD7A51, kUpgradeSourceColour = 0x844A42;

}  // namespace

// ---- A candidate ----

UILapineUpgradeBox_IngredientInfoWnd::~UILapineUpgradeBox_IngredientInfoWnd() = default;

// Adding the row's own position turns its coordinates into the list's. Without a parent nobody
// else would end the drag, so the row does it.
void UILapineUpgradeBox_IngredientInfoWnd::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    if (m_parent)
        m_parent->DragAndDrop(x + m_x, y + m_y, drag);
    else
        lapinebox::EndDrag();
}

void UILapineUpgradeBox_IngredientInfoWnd::OnDraw() {
    DrawBackground();
    DrawItemIcon(4, 3, m_item, m_item.isIdentified != 0);
    DrawName(0);
}

// Index 0 marks an empty record and starts no drag. The count carried is the 1 that AddRow sets,
// because the box takes a single item.
void UILapineUpgradeBox_IngredientInfoWnd::OnLBtnDown(int32_t, int32_t) {
    if (m_item.index != 0) lapinebox::BeginDrag(lapinebox::kRowDrag, m_item, m_count);
}

// No lock is tested, as AddRow turns unfit stacks away instead of listing them locked.
void UILapineUpgradeBox_IngredientInfoWnd::OnLBtnUp(int32_t, int32_t) { Select(); }

// The row doesn't touch the box itself: the list passes this on as MSG_TAKE_TARGET, which ends in
// TakeTarget.
void UILapineUpgradeBox_IngredientInfoWnd::OnLBtnDblClk(int32_t, int32_t) {
    if (m_item.index != 0 && m_parent) m_parent->SendMsg(this, lapinebox::MSG_TAKE_BACK, m_item.index);
}

// ---- The candidate list ----

UILapineUpgradeBox_IngredientListWnd::UILapineUpgradeBox_IngredientListWnd() = default;

UILapineUpgradeBox_IngredientListWnd::~UILapineUpgradeBox_IngredientListWnd() = default;

// Only an item dragged out of the box means anything here. The message reaches the box as
// MSG_TAKE_BACK and so runs GiveBack; a row dropped on its own list just ends the drag.
void UILapineUpgradeBox_IngredientListWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    if (drag && drag->kind == lapinebox::kBoxItemDrag) SendMsg(this, lapinebox::MSG_TAKE_TARGET, drag->index);
    lapinebox::EndDrag();
}

// The ids are stored as text, so each is converted before the comparison. A type's count plays no
// part in this box.
bool UILapineUpgradeBox_IngredientListWnd::HasType(int32_t itemId) const {
    return std::any_of(m_types.begin(), m_types.end(),
                       [itemId](const ITEM_RECORD& type) { return std::atoi(type.itemIdText.c_str()) == itemId; });
}

intptr_t UILapineUpgradeBox_IngredientListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam,
                                                       intptr_t lparam, intptr_t x, intptr_t y) {
    switch (message) {
        // The list and the box name their two moves from either side.
        case lapinebox::MSG_TAKE_TARGET:
            if (m_parent) m_parent->SendMsg(this, lapinebox::MSG_TAKE_BACK, wparam);
            return 0;
        case lapinebox::MSG_TAKE_BACK:
            if (m_parent) m_parent->SendMsg(this, lapinebox::MSG_TAKE_TARGET, wparam);
            return 0;
        default: return UILapineRowList::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// A stack gets a row only if it passes every test: both refine limits, which are inclusive, the
// least number of options, the barred items and the known types. With limits 7 and 9 and one
// option needed, an item refined to 7 with one option passes; at 10, or with no option, it is
// refused.
bool UILapineUpgradeBox_IngredientListWnd::AddRow(int32_t inventoryIndex) {
    const ITEM_RECORD item = lapinebox::InventoryItem(inventoryIndex);
    if (item.index == 0) return false;
    if (item.refiningLevel < m_minRefine || item.refiningLevel > m_maxRefine || item.optionCount < m_minOptions)
        return false;
    if (lapinebox::IsBarredItem(item) || !HasType(item.GetItemId())) return false;
    // One row per stack: a second call for the same index makes nothing new and still reports
    // success.
    if (FindRow(inventoryIndex)) return true;
    std::unique_ptr<UILapineUpgradeBox_IngredientInfoWnd> made = NewRow(item);
    made->m_count = 1;
    AppendRow(std::move(made));
    return true;
}

// True means that the box may take the item. The limits are tested again because SetBoxItem can
// have changed them since the row was made.
bool UILapineUpgradeBox_IngredientListWnd::TakeRow(int32_t inventoryIndex) {
    UILapineUpgradeBox_IngredientInfoWnd* row = FindRow(inventoryIndex);
    if (!row || !HasType(row->m_item.GetItemId())) return false;
    const ITEM_RECORD& item = row->m_item;
    if (item.refiningLevel < m_minRefine || item.refiningLevel > m_maxRefine) return false;
    if (m_parent) lapinebox::WarnOfLoss(*m_parent, item, m_minRefine);
    if (item.optionCount < m_minOptions) return false;
    // The row is hidden rather than deleted, so the code that sent the message from this row can
    // still return through it.
    row->SetShow(0);
    Layout();
    return true;
}

// ---- The box ----

UILapineUpgradeBoxWnd::UILapineUpgradeBoxWnd() = default;

// Cancel and every other way of destroying the box pass through here, so the closing notice needs
// no other sender.
UILapineUpgradeBoxWnd::~UILapineUpgradeBoxWnd() {
    m_target = ITEM_RECORD();
    lapinebox::SendIdOnly(kUpgradeCloseNotice);
}

void UILapineUpgradeBoxWnd::OnCreate(int32_t, int32_t) {
    lapinebox::MakeButtons(*this, lapinebox::kUpgradeMakeId, &m_make, &m_move);
    auto list = std::make_unique<UILapineUpgradeBox_IngredientListWnd>();
    list->Move(lapinebox::kListX, lapinebox::kListY);
    // The child tree owns the list; the plain pointer is taken before the unique_ptr is moved
    // away.
    m_list = list.get();
    AddChild(std::move(list));
}

void UILapineUpgradeBoxWnd::SetBoxItem(int32_t boxItemId) {
    m_boxItemId = boxItemId;
    // A bare record with just the id is enough for the name, so the title doesn't depend on the
    // box item being in the inventory.
    ITEM_RECORD box;
    box.SetItemId(boxItemId);
    m_title = lapinebox::NameOf(*this, box);
    const int32_t minRefine = lapinebox::ScriptNumber(kScriptTable, "get_min_need_refine", boxItemId);
    const int32_t maxRefine = lapinebox::ScriptNumber(kScriptTable, "get_max_need_refine", boxItemId);
    m_minOptions = lapinebox::ScriptNumber(kScriptTable, "get_min_need_option_num", boxItemId);
    // AddRow tests stacks against these three limits, so they must be in the list before MSG_FILL
    // is sent below.
    if (m_list) {
        m_list->m_minRefine = minRefine;
        m_list->m_maxRefine = maxRefine;
        m_list->m_minOptions = m_minOptions;
    }
    lapinebox::ScriptCall(kScriptTable, "set_resource_item_list", boxItemId);
    if (m_list) m_list->SendMsg(this, lapinebox::MSG_FILL);
    m_sourceText = lapinebox::ScriptText(kScriptTable, "get_need_source_string", boxItemId);
    Invalidate();
}

// A type named twice is kept once, and without a list the call does nothing.
void UILapineUpgradeBoxWnd::AddIngredientType(int32_t itemId) {
    if (!m_list || m_list->HasType(itemId)) return;
    ITEM_RECORD type;
    type.SetItemId(itemId);
    m_list->m_types.push_back(type);
}

// OnProcess skips the make button while m_requestSent is set, so the flag given here lasts until a
// call with false.
void UILapineUpgradeBoxWnd::SetWaitResult(bool waiting) {
    m_requestSent = waiting;
    if (m_make) m_make->SetDisabledFlag(waiting);
    Invalidate();
}

// Both edges count, so the target answers for x from 101 to 125 and y from 165 to 189. An empty
// box has no target area at all.
bool UILapineUpgradeBoxWnd::InTarget(int32_t x, int32_t y) const {
    return HasTarget() && kTargetX <= x && x <= kTargetX + kTargetSize && kTargetY <= y &&
           y <= kTargetY + kTargetSize;
}

intptr_t UILapineUpgradeBoxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                        intptr_t x, intptr_t y) {
    switch (message) {
        case lapinebox::MSG_COMMAND:
            if (wparam == lapinebox::kCancelId) {
                // This object may be gone after the delete, so nothing of it is used before the
                // return.
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                return 0;
            }
            if (wparam == lapinebox::kMoveId) {
                if (const auto* row = m_list ? m_list->GetSelectedRow() : nullptr)
                    TakeTarget(row->m_item.index);
                return 0;
            }
            if (wparam == lapinebox::kUpgradeMakeId) {
                SendMake();
                return 0;
            }
            break;
        // Sent to the box, MSG_FILL carries a box item id and runs the whole set-up; sent to the
        // list, it asks only for the filling.
        case lapinebox::MSG_FILL: SetBoxItem(static_cast<int32_t>(wparam)); return 0;
        case lapinebox::MSG_TAKE_TARGET: TakeTarget(static_cast<int32_t>(wparam)); return 0;
        case lapinebox::MSG_TAKE_BACK: GiveBack(static_cast<int32_t>(wparam)); return 0;
        case lapinebox::MSG_NOTICE:
            m_notice.Set(reinterpret_cast<const char*>(wparam), platform::timeGetTime());
            Invalidate();
            return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// The order of the tests matters: TakeRow hides the row when it succeeds, so it must not run while
// a target is already held. The item is then read from the inventory afresh instead of from the
// row's copy.
void UILapineUpgradeBoxWnd::TakeTarget(int32_t inventoryIndex) {
    if (HasTarget() || !m_list || !m_list->TakeRow(inventoryIndex)) return;
    ITEM_RECORD item = lapinebox::InventoryItem(inventoryIndex);
    if (item.index == 0) return;
    item.SetDisplayText(lapinebox::ShownText(*this, item).c_str());
    m_target = item;
    Invalidate();
}

// The index has to match the held target, so a message about another item leaves the box as it is.
void UILapineUpgradeBoxWnd::GiveBack(int32_t inventoryIndex) {
    if (!HasTarget() || m_target.index != inventoryIndex) return;
    m_target = ITEM_RECORD();
    Invalidate();
    if (m_list) m_list->AddRow(inventoryIndex);
}

// The box item id fills offsets 2 to 5 and the target's inventory index 6 to 7. No count is sent,
// since the target is one item.
void UILapineUpgradeBoxWnd::SendMake() {
    if (!HasTarget()) return;
    GameRequest(kUpgradeRequest)
        .U32(2, static_cast<uint32_t>(m_boxItemId))
        .U16(6, static_cast<uint16_t>(m_target.index & 0xFFFF))
        .Send();
    SetWaitResult(true);
}

// The two buttons are opposites: move needs a selected row and an empty box, make needs a target
// and no request under way.
void UILapineUpgradeBoxWnd::OnProcess() {
    const bool selected = m_list && m_list->GetSelectedRow();
    lapinebox::UpdateMoveButton(m_move, *this, selected, !HasTarget());
    if (!m_requestSent) lapinebox::SetDisabled(m_make, *this, !HasTarget());
    if (m_notice.Expire(platform::timeGetTime())) Invalidate();
}

void UILapineUpgradeBoxWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(lapinebox::Picture("bg_lapineUpgrade.bmp")), false);
    if (!m_title.empty()) DrawTitleBar(false, m_title.c_str(), 0);
    TextOutCentered(35, 47, MsgStr(kUpgradeMsgHeading), 156, 0, 11, kUpgradeHeadingColour);
    TextOutCentered(35, 63, m_sourceText.c_str(), 156, 0, 11, kUpgradeSourceColour);
    if (HasTarget()) DrawItemIcon(kTargetX, kTargetY, m_target, m_target.isIdentified != 0);
    lapinebox::DrawNotice(*this, m_notice);
}

void UILapineUpgradeBoxWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The title strip ends at y 16 and the target starts at 165, so one press can't both reach the
    // frame and start an item drag.
    if (y <= kUpgradeTitleBarBottom) UIFrameWnd::OnLBtnDown(x, y);
    if (InTarget(x, y)) lapinebox::BeginDrag(lapinebox::kBoxItemDrag, m_target, 1);
}

void UILapineUpgradeBoxWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (InTarget(x, y)) SendMsg(this, lapinebox::MSG_TAKE_BACK, m_target.index);
}

void UILapineUpgradeBoxWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseMove(x, y);
    if (InTarget(x, y)) lapinebox::ShowBalloon(*this, m_target.displayText, kTargetX, kTargetBalloonY);
}

void UILapineUpgradeBoxWnd::OnRBtnDown(int32_t x, int32_t y) {
    if (InTarget(x, y)) lapinebox::ShowItemInfo(m_target);
}

// A row dropped while a target is held is refused, not exchanged. The drag ends in every case,
// also when the target is dropped back on its own box.
void UILapineUpgradeBoxWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    if (drag && !HasTarget() && drag->kind == lapinebox::kRowDrag)
        SendMsg(this, lapinebox::MSG_TAKE_TARGET, drag->index);
    lapinebox::EndDrag();
}
