/*
 * Lets the player gather a set number of ingredients from inventory stacks and sends the choice to
 * the server in one request. An ingredient moves in two halves, keyed by its inventory index: on
 * the way in, the list deducts the pieces from a row and AddSelectedItem then stores an entry; on
 * the way back, AddRow restores the row and the box then drops the entry. OnCreate has to run
 * before SetBoxItem, which sets up the list made there. Once a request is out, m_requestSent keeps
 * OnProcess from touching the make button until SetWaitResult(false).
 */
#include "ui/windows/uilapineboxwnd.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamerequest.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uilapineupgradeboxwnd.h"

namespace {

constexpr uint16_t kSynthMakeRequest = 0x0A4F, kSynthCloseNotice = 0x0A70;
// The request takes 8 bytes plus 4 for each entry, so three entries make 20 bytes.
constexpr size_t kSynthMakeHead = 8, kSynthMakeEntry = 4;
constexpr int32_t kSynthMsgHeading = 2896, kSynthMsgTooFewPieces = 2898, kSynthMsgRefineTooLow = 2899, kSynthMsgRefineTooHigh = 3644;
constexpr int32_t kSynthSlotSize = 24, kSynthSlotStep = 34, kSynthRowOfFive = 5;
constexpr int32_t kSynthTitleBarBottom = 16;
constexpr uint32_t kSynthHeadingColour = 0xCD7A51, kSynthSourceColour = 0x844A42, kSynthCountColour = 0xFFFFFF;
constexpr uint32_t kSynthLockedNameColour = 0x969696;

CClientData* SynthData() { return InstanceCClientData(); }

}  // namespace

// ---- A row ----

UIIngredientInfoWnd::~UIIngredientInfoWnd() = default;

// Null when the row has no parent or a parent of another class, so callers test the result.
UILapineBox_IngredientListWnd* UIIngredientInfoWnd::List() const {
    return dynamic_cast<UILapineBox_IngredientListWnd*>(m_parent);
}

// A drop on a row counts as a drop on the list. The last receiver ends the drag, so a row without
// a parent has to do it itself.
void UIIngredientInfoWnd::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    if (m_parent)
        m_parent->DragAndDrop(x, y, drag);
    else
        lapinebox::EndDrag();
}

// A locked row's icon is tinted and its name grey.
void UIIngredientInfoWnd::OnDraw() {
    DrawBackground();
    const bool identified = m_item.isIdentified != 0;
    if (m_locked)
        DrawItemIconTinted(1, 4, 3, m_item, identified, false);
    else
        DrawItemIconWithCount(4, 3, m_item, identified, false);
    DrawName(m_locked ? kSynthLockedNameColour : 0);
}

// The drag carries the pieces one ingredient takes, not the stack's count, because the box stores
// that number in its entry. Index 0 marks an empty record and starts no drag.
void UIIngredientInfoWnd::OnLBtnDown(int32_t, int32_t) {
    if (!m_locked && m_item.index != 0) lapinebox::BeginDrag(lapinebox::kRowDrag, m_item, m_perIngredient);
}

// A locked row can't be selected, but a selected row can become locked later, which is why
// MoveSelected tests the lock again.
void UIIngredientInfoWnd::OnLBtnUp(int32_t, int32_t) {
    if (!m_locked) Select();
}

void UIIngredientInfoWnd::OnLBtnDblClk(int32_t, int32_t) {
    UILapineBox_IngredientListWnd* list = List();
    if (!list) return;
    if (m_locked) {
        list->ExplainRow(m_item.index);
        return;
    }
    UILapineBoxWnd* box = list->Box();
    // Room is tested before the list is asked, since a successful take has already lowered the
    // row's count.
    if (m_item.index == 0 || !box || !box->HasRoom()) return;
    const int32_t index = m_item.index, count = m_perIngredient;
    // A negative answer means the row had too few pieces and kept them, so no entry is made.
    if (list->SendMsg(this, lapinebox::MSG_TAKE_BACK, index) >= 0) box->AddSelectedItem(index, count);
}

// ---- The list ----

UILapineBox_IngredientListWnd::UILapineBox_IngredientListWnd() = default;

UILapineBox_IngredientListWnd::~UILapineBox_IngredientListWnd() = default;

void UILapineBox_IngredientListWnd::OnCreate(int32_t w, int32_t h) { UIScrollWnd::OnCreate(w, h); }

UILapineBoxWnd* UILapineBox_IngredientListWnd::Box() const { return dynamic_cast<UILapineBoxWnd*>(m_parent); }

// The row gets its pieces back first, and the entry goes only if that worked: a stack that has
// left the inventory stays in the box. The drag ends even when the drop is refused.
void UILapineBox_IngredientListWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    if (drag && drag->kind == lapinebox::kBoxItemDrag && AddRow(drag->index)) {
        if (UILapineBoxWnd* box = Box()) box->SendMsg(this, lapinebox::MSG_TAKE_BACK, drag->index);
    }
    lapinebox::EndDrag();
}

// A type record holds the item id as text and, in its count, the pieces one ingredient takes. The
// pointer leads into m_types and is good only until that vector changes.
const ITEM_RECORD* UILapineBox_IngredientListWnd::FindType(int32_t itemId) const {
    for (const ITEM_RECORD& type : m_types)
        if (std::atoi(type.itemIdText.c_str()) == itemId) return &type;
    return nullptr;
}

// For the list, MSG_TAKE_BACK takes one ingredient out of a row; the box reads the same message as
// the removal of an entry.
intptr_t UILapineBox_IngredientListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                                intptr_t x, intptr_t y) {
    if (message == lapinebox::MSG_TAKE_BACK) return TakeOne(static_cast<int32_t>(wparam));
    return UILapineRowList::SendMsg(sender, message, wparam, lparam, x, y);
}

// Makes a row for a stack, or gives one ingredient's pieces back to the row it already has. True
// tells the caller that the box entry may go; false means nothing was changed.
bool UILapineBox_IngredientListWnd::AddRow(int32_t inventoryIndex) {
    const ITEM_RECORD item = lapinebox::InventoryItem(inventoryIndex);
    if (item.index == 0 || lapinebox::IsBarredItem(item)) return false;
    const ITEM_RECORD* type = FindType(item.GetItemId());
    if (!type) return false;
    // TakeOne hides an emptied row instead of removing it, so it can be shown again here. At 3
    // pieces per ingredient, a stack of 7 went down to 4 and was locked; the return makes it 7 and
    // free.
    if (UIIngredientInfoWnd* row = FindRow(inventoryIndex)) {
        row->m_item.count += type->count;
        row->m_locked = false;
        row->SetShow(1);
        row->Invalidate();
        Invalidate();
        return true;
    }
    std::unique_ptr<UIIngredientInfoWnd> made = NewRow(item);
    made->m_perIngredient = type->count;
    // Unfit stacks are listed but locked, so that a double click can tell why. With limits 5 and
    // 8, an item refined to 4 or 9 is locked, one at 5 or 8 is free.
    made->m_locked = item.count < type->count || item.refiningLevel < m_minRefine || item.refiningLevel > m_maxRefine;
    AppendRow(std::move(made));
    return true;
}

// Reports the first failing test only. A row locked by its one take can pass them all: 7 pieces
// less 3 leave 4, which is still enough, so just WarnOfLoss runs and the result is true.
bool UILapineBox_IngredientListWnd::ExplainRow(int32_t inventoryIndex) {
    UIIngredientInfoWnd* row = FindRow(inventoryIndex);
    const ITEM_RECORD* type = row ? FindType(row->m_item.GetItemId()) : nullptr;
    UILapineBoxWnd* box = Box();
    if (!type || !box) return false;
    const ITEM_RECORD& item = row->m_item;
    if (item.count < type->count) {
        lapinebox::SendNotice(box, FormatMsg(MsgStr(kSynthMsgTooFewPieces), type->count));
        return false;
    }
    if (item.refiningLevel < m_minRefine) {
        lapinebox::SendNotice(box, MsgStr(kSynthMsgRefineTooLow));
        return false;
    }
    if (item.refiningLevel > m_maxRefine) {
        lapinebox::SendNotice(box, MsgStr(kSynthMsgRefineTooHigh));
        return false;
    }
    lapinebox::WarnOfLoss(*box, item, m_minRefine);
    return true;
}

// Takes one ingredient's pieces off the row; -1 means there were too few and the row is unchanged.
// The lock is not tested here, because the callers let only free rows get this far.
intptr_t UILapineBox_IngredientListWnd::TakeOne(int32_t inventoryIndex) {
    UIIngredientInfoWnd* row = FindRow(inventoryIndex);
    const ITEM_RECORD* type = row ? FindType(row->m_item.GetItemId()) : nullptr;
    if (!type) return 0;
    if (row->m_item.count < type->count) {
        lapinebox::SendNotice(Box(), FormatMsg(MsgStr(kSynthMsgTooFewPieces), type->count));
        return -1;
    }
    // Whatever is left locks the row, so a stack can't give a second ingredient. At 3 pieces each,
    // a stack of 7 stays visible with 4, while a stack of 3 drops to 0 and is hidden.
    row->m_item.count -= type->count;
    if (row->m_item.count > 0) {
        row->m_locked = true;
        row->Invalidate();
    } else {
        row->SetShow(0);
    }
    Layout();
    return 0;
}

// ---- The box ----

UILapineBoxWnd::UILapineBoxWnd() = default;

// The notice is sent from the destructor, so cancel and every other way of destroying the box
// report the closing.
UILapineBoxWnd::~UILapineBoxWnd() {
    m_entries.clear();
    lapinebox::SendIdOnly(kSynthCloseNotice);
}

void UILapineBoxWnd::OnCreate(int32_t, int32_t) {
    lapinebox::MakeButtons(*this, lapinebox::kMakeId, &m_make, &m_move);
    auto list = std::make_unique<UILapineBox_IngredientListWnd>();
    list->Move(lapinebox::kListX, lapinebox::kListY);
    // The child tree owns the list. m_list is a plain pointer and is taken before the move empties
    // the unique_ptr.
    m_list = list.get();
    AddChild(std::move(list));
}

void UILapineBoxWnd::SetBoxItem(int32_t boxItemId) {
    m_boxItemId = boxItemId;
    const CClientData* data = SynthData();
    // The title depends on the box item being in the inventory. Without it the record has index 0,
    // the title stays empty and OnDraw leaves the title bar out.
    const ITEM_RECORD box = data ? data->FindInventoryItemByItemId(boxItemId, false) : ITEM_RECORD();
    m_title = box.index != 0 ? lapinebox::NameOf(*this, box) : std::string();
    lapinebox::ScriptCall(kScriptTable, "set_resource_item_list", boxItemId);
    if (m_list) {
        // AddRow decides the lock from these limits, so they are stored before the list is told to
        // fill.
        m_list->m_minRefine = lapinebox::ScriptNumber(kScriptTable, "get_min_need_refine", boxItemId);
        m_list->m_maxRefine = lapinebox::ScriptNumber(kScriptTable, "get_max_need_refine", boxItemId);
        m_list->SendMsg(this, lapinebox::MSG_FILL);
    }
    m_neededCount = lapinebox::ScriptNumber(kScriptTable, "get_need_item_count", boxItemId);
    m_sourceText = lapinebox::ScriptText(kScriptTable, "get_need_source_string", boxItemId);
    Invalidate();
}

// A type named twice keeps its first count. Before OnCreate there is no list and the call does
// nothing.
void UILapineBoxWnd::AddIngredientType(int32_t itemId, int32_t count) {
    if (!m_list || m_list->FindType(itemId)) return;
    ITEM_RECORD type;
    type.SetItemId(itemId);
    type.count = count;
    m_list->m_types.push_back(type);
}

// The test is for equality because MoveSelected can add more entries than needed: 4 entries where
// 3 are needed are not complete.
bool UILapineBoxWnd::IsComplete() const { return static_cast<int32_t>(m_entries.size()) == m_neededCount; }

// The bound here is the box's slots, not the needed count; callers that must respect the latter
// ask HasRoom first. A stack may have only one entry, since the inventory index is the key for
// removal.
bool UILapineBoxWnd::AddSelectedItem(int32_t inventoryIndex, int32_t count) {
    if (static_cast<int32_t>(m_entries.size()) >= lapinebox::kMostEntries) return false;
    for (const ITEM_RECORD& entry : m_entries)
        if (entry.index == inventoryIndex) return false;
    ITEM_RECORD entry = lapinebox::InventoryItem(inventoryIndex);
    // A stack that left the inventory would go into the request as index 0.
    if (entry.index == 0) return false;
    // The copy starts with the whole stack's count. The entry must hold just the pieces taken, as
    // SendMake sends this number.
    entry.count = count;
    entry.SetDisplayText(lapinebox::ShownText(*this, entry).c_str());
    m_entries.push_back(entry);
    Invalidate();
    return true;
}

// Up to five entries share one centred row; from the sixth on, the first row moves up and left and
// a second one opens. Slot 2 of 4 entries is at (101, 162), slot 2 of 8 at (93, 152), slot 7 of 8
// at (110, 183). An index equal to the entry count is accepted and gives the place after the last
// entry; others out of range give (0, 0).
void UILapineBoxWnd::GetSlotPos(int32_t index, int32_t& x, int32_t& y) const {
    const auto n = static_cast<int32_t>(m_entries.size());
    x = y = 0;
    if (index < 0 || index > n) return;
    const int32_t column = index % kSynthRowOfFive;
    if (index >= kSynthRowOfFive) {
        x = 42 + column * kSynthSlotStep, y = 183;
    } else if (n <= kSynthRowOfFive) {
        x = 33 + column * kSynthSlotStep, y = 162;
    } else {
        x = 25 + column * kSynthSlotStep, y = 152;
    }
}

// Uses the positions OnDraw uses, so hits follow the entries when the rows shift. Both edges
// count: a slot at x 33 answers from 33 to 57.
int32_t UILapineBoxWnd::EntryAt(int32_t x, int32_t y) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        int32_t sx = 0, sy = 0;
        GetSlotPos(static_cast<int32_t>(i), sx, sy);
        if (sx <= x && x <= sx + kSynthSlotSize && sy <= y && y <= sy + kSynthSlotSize) return static_cast<int32_t>(i);
    }
    return -1;
}

ITEM_RECORD UILapineBoxWnd::GetSelectedItemAt(int32_t x, int32_t y) const {
    const int32_t i = EntryAt(x, y);
    return i >= 0 ? m_entries[static_cast<size_t>(i)] : ITEM_RECORD();
}

// While waiting, OnProcess leaves the make button alone, so the flag set here lasts. After a call
// with false, the next OnProcess derives the button's state from the entry count again.
void UILapineBoxWnd::SetWaitResult(bool waiting) {
    m_requestSent = waiting;
    if (m_make) m_make->SetDisabledFlag(waiting);
    Invalidate();
}

intptr_t UILapineBoxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    switch (message) {
        case lapinebox::MSG_COMMAND:
            if (wparam == lapinebox::kCancelId) {
                // The delete can destroy this object, so the code returns at once and uses no
                // member afterwards.
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                return 0;
            }
            if (wparam == lapinebox::kMakeId) {
                SendMake();
                return 0;
            }
            if (wparam == lapinebox::kMoveId) {
                MoveSelected();
                return 0;
            }
            break;
        case lapinebox::MSG_TAKE_BACK: RemoveEntry(static_cast<int32_t>(wparam)); return 0;
        case lapinebox::MSG_NOTICE:
            // The text travels as a pointer in wparam. The time comes from the same clock that
            // OnProcess passes to Expire.
            m_notice.Set(reinterpret_cast<const char*>(wparam), platform::timeGetTime());
            Invalidate();
            return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// The box item id sits at offset 4 and the entries follow from 8, each a 16-bit index and a 16-bit
// count. The third entry therefore has its index at 16 and its count at 18.
void UILapineBoxWnd::SendMake() {
    GameRequest request = GameRequest::Variable(kSynthMakeRequest, kSynthMakeHead + kSynthMakeEntry * m_entries.size());
    request.U32(4, static_cast<uint32_t>(m_boxItemId));
    for (size_t i = 0; i < m_entries.size(); ++i) {
        request.U16(kSynthMakeHead + kSynthMakeEntry * i, static_cast<uint16_t>(m_entries[i].index & 0xFFFF));
        request.U16(kSynthMakeHead + kSynthMakeEntry * i + 2, static_cast<uint16_t>(m_entries[i].count & 0xFFFF));
    }
    request.Send();
    SetWaitResult(true);
}

void UILapineBoxWnd::MoveSelected() {
    UIIngredientInfoWnd* row = m_list ? m_list->GetSelectedRow() : nullptr;
    // Unlike a drag or a double click, the button moves a selected row in
    // whatever the box holds (up to its slots); the make button then waits
    // for the needed count again.
    if (!row || row->m_locked) return;
    const int32_t index = row->m_item.index, count = row->m_perIngredient;
    if (m_list->SendMsg(this, lapinebox::MSG_TAKE_BACK, index) >= 0) AddSelectedItem(index, count);
}

void UILapineBoxWnd::RemoveEntry(int32_t inventoryIndex) {
    // Indexes are unique among the entries, so at most one goes, and an unknown index removes
    // nothing.
    std::erase_if(m_entries, [inventoryIndex](const ITEM_RECORD& entry) { return entry.index == inventoryIndex; });
    Invalidate();
}

void UILapineBoxWnd::OnProcess() {
    const bool selected = m_list && m_list->GetSelectedRow();
    lapinebox::UpdateMoveButton(m_move, *this, selected, HasRoom());
    if (!m_requestSent) lapinebox::SetDisabled(m_make, *this, !IsComplete());
    if (m_notice.Expire(platform::timeGetTime())) Invalidate();
}

void UILapineBoxWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(lapinebox::Picture("bg_lapine.bmp")), false);
    if (!m_title.empty()) DrawTitleBar(false, m_title.c_str(), 0);
    TextOutCentered(33, 47, MsgStr(kSynthMsgHeading), 160, 0, 11, kSynthHeadingColour);
    TextOutCentered(33, 63, m_sourceText.c_str(), 160, 0, 11, kSynthSourceColour);
    const std::string held = std::to_string(m_entries.size()), needed = std::to_string(m_neededCount);
    TextOutCentered(98, 76, held.c_str(), 14, 0, 11, kSynthCountColour);
    TextOutCentered(115, 76, needed.c_str(), 14, 0, 11, kSynthCountColour);
    CBitmapRes* shadow = controls::LoadUIBitmap(lapinebox::Picture("shadow_item_off.bmp"));
    for (size_t i = 0; i < m_entries.size(); ++i) {
        int32_t sx = 0, sy = 0;
        GetSlotPos(static_cast<int32_t>(i), sx, sy);
        // The shadow is drawn before its icon, so that the icon lies over it.
        DrawBitmap(sx - 4, sy + 11, shadow, false);
        DrawItemIconWithCount(sx, sy, m_entries[i], m_entries[i].isIdentified != 0, false);
    }
    lapinebox::DrawNotice(*this, m_notice);
}

void UILapineBoxWnd::OnLBtnDown(int32_t x, int32_t y) {
    // A press in the title strip goes to the frame. The highest slot starts at y 152, so the same
    // press can't also start an item drag.
    if (y <= kSynthTitleBarBottom) UIFrameWnd::OnLBtnDown(x, y);
    const int32_t i = EntryAt(x, y);
    if (i >= 0) lapinebox::BeginDrag(lapinebox::kBoxItemDrag, m_entries[static_cast<size_t>(i)], m_entries[static_cast<size_t>(i)].count);
}

void UILapineBoxWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    const int32_t i = EntryAt(x, y);
    if (i < 0 || !m_list) return;
    const int32_t index = m_entries[static_cast<size_t>(i)].index;
    if (m_list->AddRow(index)) SendMsg(this, lapinebox::MSG_TAKE_BACK, index);
}

void UILapineBoxWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseMove(x, y);
    const int32_t i = EntryAt(x, y);
    if (i < 0) return;
    int32_t sx = 0, sy = 0;
    GetSlotPos(i, sx, sy);
    lapinebox::ShowBalloon(*this, m_entries[static_cast<size_t>(i)].displayText, sx, sy - 20);
}

void UILapineBoxWnd::OnRBtnDown(int32_t x, int32_t y) {
    const int32_t i = EntryAt(x, y);
    if (i >= 0) lapinebox::ShowItemInfo(m_entries[static_cast<size_t>(i)]);
}

void UILapineBoxWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    // Row drags start only from free rows, so the lock needs no test here. An entry dropped on the
    // box itself just ends the drag and stays where it was.
    if (drag && drag->kind == lapinebox::kRowDrag && HasRoom() && m_list) {
        const int32_t index = drag->index, count = drag->count;
        if (m_list->SendMsg(this, lapinebox::MSG_TAKE_BACK, index) >= 0) AddSelectedItem(index, count);
    }
    lapinebox::EndDrag();
}

void RegisterLapineBoxWindows() {
    UIWindowMgr::RegisterWindow(UILapineBoxWnd::kWindowId, [] { return std::make_unique<UILapineBoxWnd>(); });
    UIWindowMgr::RegisterWindow(UILapineUpgradeBoxWnd::kWindowId,
                                [] { return std::make_unique<UILapineUpgradeBoxWnd>(); });
}
