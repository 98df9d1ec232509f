/*
 * Runs three item-picking windows on one shared body, which builds a list box with OK and Cancel,
 * takes rows by message and turns the player's answer into a virtual call. The derived windows
 * keep the data behind each row and answer through OnChosen, OnNoRows or OnCancel, mostly by
 * sending a game-mode message, and then close. A list row number is also the index into the
 * derived vectors, so both must grow together, which AddRow sees to. Replay state is restored
 * through AddRow too, so restored rows are built like live ones.
 */
#include "ui/windows/itemlistwnds.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "contents/replay/replaymgr.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uilistbox.h"
#include "ui/replaywindowstate.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/npcwindowsupport.h"

namespace {

// In a window 280 wide the list is 256 wide, leaving 12 on both sides. Its height is the window's
// less 55, and it starts at 22, so 33 remain below it; the buttons start 24 above the bottom edge.
constexpr int32_t kItemListListX = 12, kItemListListY = 22, kItemListListMargin = 24, kItemListListBottom = 55;
constexpr int32_t kItemListListGrey = 240;
constexpr int32_t kItemListOkRight = 91, kItemListCancelRight = 46, kItemListButtonBottom = 24;

// The name a row shows: the identified name alone, without refine or card words.
std::string ItemListRowText(int32_t itemId) {
    ITEM_RECORD item;
    item.SetItemId(itemId);
    item.isIdentified = 1;
    std::string name;
    item.MakeFullName(name);
    return name;
}

intptr_t ItemListModeMsg(int32_t message, intptr_t a, intptr_t b = 0) { return controls::SendModeMsg(message, a, b); }

int32_t ItemListI32(std::span<const uint8_t> payload, size_t offset) {
    // There is no failure check here: the restore handler has already matched the block's size
    // against the window's payload size.
    ByteReader reader(payload);
    reader.Skip(offset);
    return reader.I32();
}

}  // namespace

std::optional<REPAIR_ITEM_ENTRY> REPAIR_ITEM_ENTRY::Read(std::span<const uint8_t> bytes) {
    ByteReader reader(bytes);
    REPAIR_ITEM_ENTRY entry;
    entry.inventoryIndex = reader.I16();
    entry.itemId = reader.I32();
    reader.Bytes(entry.rest.data(), entry.rest.size());
    // One check after the last read covers all three fields, so a short buffer gives no entry
    // instead of a partly filled one.
    if (reader.Failed()) return std::nullopt;
    return entry;
}

std::array<uint8_t, REPAIR_ITEM_ENTRY::kSize> REPAIR_ITEM_ENTRY::Write() const {
    ByteWriter writer;
    // The field order must mirror Read, and the fields must fill kSize bytes, because the copy
    // below takes exactly that many.
    writer.I16(inventoryIndex).I32(itemId).Bytes(rest.data(), rest.size());
    std::array<uint8_t, kSize> bytes = {};
    std::copy_n(writer.Data().begin(), kSize, bytes.begin());
    return bytes;
}

// ---- The shared body ----

void UIItemListWnd::OnCreate(int32_t w, int32_t h) {
    auto list = std::make_unique<UIListBox>();
    list->CreateAt(kItemListListX, kItemListListY, w - kItemListListMargin, h - kItemListListBottom, 0);
    list->SetBackground(kItemListListGrey, kItemListListGrey, kItemListListGrey);
    // The list carries OK's id: a double-click on a row is OK on that row.
    list->SetId(static_cast<uint32_t>(kOkId));
    // Taken before the move, since AddChild receives the ownership and the local pointer is empty
    // afterwards.
    m_list = list.get();
    AddChild(std::move(list));
    auto ok = npcwindows::MakeButton("btn_ok", kOkId);
    ok->Move(w - kItemListOkRight, h - kItemListButtonBottom);
    AddChild(std::move(ok));
    auto cancel = npcwindows::MakeButton("btn_cancel", kCancelId);
    cancel->Move(w - kItemListCancelRight, h - kItemListButtonBottom);
    AddChild(std::move(cancel));
    m_defaultControlId = kOkId;
}

void UIItemListWnd::OnDraw() {
    const int32_t top = DrawTitleBar(true, MsgStr(TitleMsgId()), m_w);
    DrawBody(top, m_w, nullptr);
    DrawButtonBar(2, m_w, 1);
}

int32_t UIItemListWnd::GetRowCount() const { return m_list ? m_list->GetItemCount() : 0; }

void UIItemListWnd::AddRow(intptr_t wparam, intptr_t lparam) {
    // Stores the data first because StoreRow returns the item id the row's text is made from. Each
    // StoreRow adds exactly one entry, which keeps row n of the list on entry n.
    const int32_t itemId = StoreRow(wparam, lparam);
    if (m_list) m_list->AddItem(ItemListRowText(itemId).c_str());
    Invalidate();
}

void UIItemListWnd::CloseSelf() {
    // Callers make this their last step, so no member is used after the window manager has been
    // told to delete the window.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(static_cast<int32_t>(GetId()));
}

void UIItemListWnd::OnCommand(intptr_t controlId, intptr_t lparam, intptr_t x, intptr_t y) {
    const int32_t selected = m_list ? m_list->GetCurSel() : -1;
    // Recorded before anything acts on it, Cancel included. The selection goes in as the last
    // value and comes back as y during playback.
    RecordCommand(static_cast<int32_t>(controlId), static_cast<int32_t>(lparam), static_cast<int32_t>(x), selected);
    if (controlId == kCancelId) return OnCancel();
    if (controlId != kOkId) return;
    int32_t row = selected;
    if (ReplayPlaybackFlag && m_list) {
        // The selection recorded with the command, not the one on screen.
        row = static_cast<int32_t>(y);
        m_list->SetCurSel(row);
        m_list->Invalidate();
    }
    // Must come before the selection test: an empty list has nothing to select, yet OK on it still
    // counts as an answer and closes the window.
    if (GetRowCount() == 0) return OnNoRows();
    // Rows exist but none is selected: OK does nothing and the window stays open.
    if (row < 0) return;
    // A replay file is read as it comes: a recorded selection past the rows
    // would index beyond the kept entries.
    if (row >= GetRowCount()) return;
    OnChosen(row);
}

intptr_t UIItemListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    switch (message) {
        case kCommandMsg: OnCommand(wparam, lparam, x, y); return 0;
        case MSG_SELECT_UP:
        case MSG_SELECT_DOWN: return m_list ? m_list->SendMsg(this, message, wparam, lparam, x, y) : 0;
        case MSG_ADD_ROW: AddRow(wparam, lparam); return 0;
        case kRestoreStateMsg: {
            const StateTags tags = Tags();
            WalkTlvBlocks(RestoreStateBytes(wparam, lparam), tags.begin, tags.end,
                          [&](uint16_t tag, const uint8_t* payload, size_t size) {
                              // Only whole value blocks of the one size the window writes.
                              if (tag == tags.value && size == tags.payloadSize) RestoreRow({payload, size});
                          });
            return 0;
        }
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

std::vector<uint8_t> UIItemListWnd::GetReplayState() {
    const StateTags tags = Tags();
    std::vector<uint8_t> state;
    // The empty begin and end blocks frame the rows for the restore message, which walks the same
    // tags. A window without rows gives just these two.
    MakeTlvBlock(state, tags.begin, {});
    WriteRows(state);
    MakeTlvBlock(state, tags.end, {});
    return state;
}

// ---- Repair ----

int32_t UIItemRepairWnd::Keep(const REPAIR_ITEM_ENTRY& entry) {
    // The three vectors are parallel, so each entry has to be added to all of them.
    m_entries.push_back(entry);
    m_itemIds.push_back(entry.itemId);
    m_indexes.push_back(entry.inventoryIndex);
    return entry.itemId;
}

int32_t UIItemRepairWnd::StoreRow(intptr_t wparam, intptr_t) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(wparam);
    std::optional<REPAIR_ITEM_ENTRY> entry;
    if (bytes) entry = REPAIR_ITEM_ENTRY::Read({bytes, REPAIR_ITEM_ENTRY::kSize});
    // A null pointer still stores a default entry, so the vectors keep pace with the list row that
    // AddRow adds next. The entry is a copy; the sender's bytes are needed only during the call.
    return Keep(entry.value_or(REPAIR_ITEM_ENTRY{}));
}

void UIItemRepairWnd::WriteRows(std::vector<uint8_t>& state) const {
    for (const REPAIR_ITEM_ENTRY& entry : m_entries) {
        const auto bytes = entry.Write();
        MakeTlvBlock(state, Tags().value, {bytes.begin(), bytes.end()});
    }
}

// The body hands over only whole entries, so message 31's reading fits.
void UIItemRepairWnd::RestoreRow(std::span<const uint8_t> payload) {
    AddRow(reinterpret_cast<intptr_t>(payload.data()), 0);
}

// The request carries the entry's bytes as they came; none: only the index
// field is set (-1), the rest zero.
void UIItemRepairWnd::SendRepair(const REPAIR_ITEM_ENTRY* entry) {
    if (!entry) {
        ItemListModeMsg(kRepairMsg, -1);
        return;
    }
    const auto bytes = entry->Write();
    // Passes the address of a local array, so the receiver must be done with the bytes when the
    // call returns.
    ItemListModeMsg(kRepairMsg, reinterpret_cast<intptr_t>(bytes.data()));
}

void UIItemRepairWnd::OnChosen(int32_t row) {
    // Two entries of one inventory index: the first of them is sent.
    const int32_t index = m_indexes[static_cast<size_t>(row)];
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [index](const REPAIR_ITEM_ENTRY& e) { return e.inventoryIndex == index; });
    // Sent before closing, because the pointer leads into m_entries, which belongs to this window.
    if (found != m_entries.end()) SendRepair(&*found);
    CloseSelf();
}

void UIItemRepairWnd::OnNoRows() {
    SendRepair(nullptr);
    CloseSelf();
}

void UIItemRepairWnd::OnCancel() {
    SendRepair(nullptr);
    CloseSelf();
}

// ---- Crafting targets ----

bool UIMakeTargetListWnd::MakesWithoutMaterials(int32_t job) { return job == 4054 || job == 4060 || job == 4096; }

int32_t UIMakeTargetListWnd::StoreRow(intptr_t wparam, intptr_t) {
    m_itemIds.push_back(static_cast<int32_t>(wparam));
    return m_itemIds.back();
}

void UIMakeTargetListWnd::WriteRows(std::vector<uint8_t>& state) const {
    for (int32_t itemId : m_itemIds) MakeTlvI32Block(state, Tags().value, itemId);
}

void UIMakeTargetListWnd::RestoreRow(std::span<const uint8_t> payload) { AddRow(ItemListI32(payload, 0), 0); }

void UIMakeTargetListWnd::OnChosen(int32_t row) {
    const int32_t itemId = m_itemIds[static_cast<size_t>(row)];
    const CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The three listed jobs send the make request at once, with three default records in place of
    // materials. For other jobs, or without client data, the process window opens and receives the
    // target item, and no request is sent from here.
    if (data && MakesWithoutMaterials(data->m_playerJob)) {
        const std::array<ITEM_RECORD, 3> noMaterials{};
        ItemListModeMsg(kMakeMsg, itemId, reinterpret_cast<intptr_t>(noMaterials.data()));
    } else if (UIWindow* process = windows ? windows->MakeWindow(kProcessWindowId) : nullptr) {
        process->SendMsg(this, kProcessTargetMsg, itemId);
        // Puts the process window where this one stands; the position has to be read before
        // CloseSelf.
        process->Move(m_x, m_y);
    }
    CloseSelf();
}

void UIMakeTargetListWnd::OnNoRows() { CloseSelf(); }

void UIMakeTargetListWnd::OnCancel() {
    const std::array<ITEM_RECORD, 3> noMaterials{};
    // Cancel reports item id 0 with three default records, whereas OK on an empty list closes
    // without a message.
    ItemListModeMsg(kMakeMsg, 0, reinterpret_cast<intptr_t>(noMaterials.data()));
    CloseSelf();
}

// ---- Weapon refine ----

int32_t UIWeaponRefineWnd::StoreRow(intptr_t wparam, intptr_t lparam) {
    m_itemIds.push_back(static_cast<int32_t>(wparam));
    m_indexes.push_back(static_cast<int32_t>(lparam));
    return m_itemIds.back();
}

void UIWeaponRefineWnd::WriteRows(std::vector<uint8_t>& state) const {
    for (size_t i = 0; i < m_itemIds.size(); ++i) {
        ByteWriter payload;
        // Eight bytes, the item id and then the index; RestoreRow reads them back at offsets 0 and
        // 4.
        payload.I32(m_itemIds[i]).I32(m_indexes[i]);
        MakeTlvBlock(state, Tags().value, payload.Take());
    }
}

void UIWeaponRefineWnd::RestoreRow(std::span<const uint8_t> payload) {
    AddRow(ItemListI32(payload, 0), ItemListI32(payload, 4));
}

void UIWeaponRefineWnd::OnChosen(int32_t row) {
    // Sends the stored index, not the row: with indexes 12 and 30, choosing row 1 sends 30. An
    // empty list or Cancel sends -1.
    ItemListModeMsg(kRefineMsg, m_indexes[static_cast<size_t>(row)]);
    CloseSelf();
}

void UIWeaponRefineWnd::OnNoRows() {
    ItemListModeMsg(kRefineMsg, -1);
    CloseSelf();
}

void UIWeaponRefineWnd::OnCancel() { OnNoRows(); }

void RegisterItemListWindows() {
    // Each lambda builds a new window when the factory calls it; nothing is created during
    // registration.
    UIWindowMgr::RegisterWindow(UIItemRepairWnd::kWindowId, [] { return std::make_unique<UIItemRepairWnd>(); });
    UIWindowMgr::RegisterWindow(UIMakeTargetListWnd::kWindowId, [] { return std::make_unique<UIMakeTargetListWnd>(); });
    UIWindowMgr::RegisterWindow(UIWeaponRefineWnd::kWindowId, [] { return std::make_unique<UIWeaponRefineWnd>(); });
}
