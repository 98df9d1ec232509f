/*
 * Runs two list windows that answer the server by one row: an NPC's menu, which answers with a
 * number, and a warp list, which answers with a name. In the menu, items arrive by message,
 * RowText decides what each one shows, and m_rowItems maps the visible rows back to item numbers.
 * In the warp list, m_places plays that part by holding the raw name for each row. Both windows
 * get their list and buttons from the same helper, pass arrow keys on to the list, and rebuild
 * their rows from a replay through the same methods that add live ones.
 */
#include "ui/windows/uichoosewnd.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uistatic.h"
#include "ui/replaywindowstate.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/textsplit.h"
#include "ui/windows/uisaydialogwnd.h"

namespace {

// Items holding this message string are counted but not shown.
constexpr int32_t kChooseHiddenMark = 666;
}  // namespace

// The marker hides an item wherever it stands in the text. An empty marker has to be ruled out
// first, since find would match it in every item and hide the whole menu.
bool UIChooseWnd::RowText(const std::string& item, std::string& row) {
    const char* hidden = MsgStr(kChooseHiddenMark);
    if (hidden && *hidden && item.find(hidden) != std::string::npos) return false;
    // An item starting with the item tag shows the name of the item whose id
    // follows; a tag without an id, or with too long a run, shows as it stands.
    int32_t tagLength = 0, id = 0;
    if (ParseItemIdTag(item.c_str(), item.c_str() + item.size(), tagLength, id)) {
        row.clear();
        // Id 0 leaves the row blank but still returns true, so the blank row is listed and can be
        // chosen like the others.
        if (id != 0) {
            ITEM_RECORD named;
            named.SetItemId(id);
            named.isIdentified = 1;
            row = named.GetItemName();
        }
        return true;
    }
    row = item;
    return true;
}

UIChooseWnd::UIChooseWnd() : UIFrameWnd(false) {}

void UIChooseWnd::OnCreate(int32_t w, int32_t h) {
    m_list = npcwindows::AddChoiceListControls(*this, w, h, kOkId, kCancelId);
    m_defaultControlId = kOkId;
}

void UIChooseWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

// Writes the current size and position back into the bound record; without a record nothing is
// kept.
void UIChooseWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->W() = m_w, m_layout->H() = m_h, m_layout->X() = m_x, m_layout->Y() = m_y;
}

// The window keeps only a bare pointer that StoreInfo later writes through, so the record must
// stay valid until then or be replaced by another LAYOUT_RECORD message.
void UIChooseWnd::BindLayout(intptr_t record) {
    m_layout = reinterpret_cast<LayoutRecord*>(record);
    npcwindows::PlaceAtLayout(*this, m_layout);
}

std::vector<uint8_t> UIChooseWnd::GetReplayState() {
    std::vector<uint8_t> state;
    MakeTlvBlock(state, kStateBegin, {});
    // Saves the display texts from the list box, not the item texts or their numbers. Without a
    // list the state is just the begin and end blocks.
    for (int32_t row = 0; m_list && row < m_list->GetItemCount(); ++row)
        MakeTlvTextBlock(state, kStateRow, std::string_view(m_list->GetItem(row)));
    MakeTlvBlock(state, kStateEnd, {});
    return state;
}

// The rows come back numbered afresh (the hidden items were never shown);
// the talk beside the menu takes no answer, as when the menu came.
void UIChooseWnd::RestoreState(intptr_t address, intptr_t count) {
    const int32_t stopped = WalkTlvBlocks(RestoreStateBytes(address, count), kStateBegin, kStateEnd,
                                          [this](uint16_t tag, const uint8_t* payload, size_t size) {
                                              if (tag != kStateRow) return;
                                              const std::string row = TlvText(payload, size);
                                              AddItem(row.c_str());
                                          });
    // A negative result leaves the talk window untouched, though rows added during the walk stay
    // in the list.
    if (stopped < 0) return;
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (UIWindow* say = windows->GetWindow(UISayDialogWnd::kWindowId))
            say->SendMsg(this, UISayDialogWnd::MSG_WITHDRAW);
}

void UIChooseWnd::AddItem(const char* text) {
    if (!text) return;
    // Counted before RowText can refuse the item, so a hidden one still uses up a number. With
    // items A, hidden, C the counter runs 0, 1, 2 and m_rowItems becomes {0, 2}; choosing the
    // second row then answers 2 + 1 = 3.
    ++m_lastItem;
    std::string row;
    if (!RowText(text, row)) return;
    if (m_list) m_list->AddItem(row.c_str());
    m_rowItems.push_back(m_lastItem);
    Invalidate();
}

// The answer is the chosen item's place among all the menu's items, from 1.
void UIChooseWnd::OnControl(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y) {
    RecordCommand(controlId, static_cast<int32_t>(lparam), static_cast<int32_t>(x), static_cast<int32_t>(y));
    if (controlId == kOkId) {
        // When the press is not granted, nothing is sent and the menu stays open.
        if (!UISayDialogWnd::TakePress()) return;
        // With no visible rows, because no items came or all were hidden, there is nothing to
        // choose, so OK is turned into Cancel.
        if (m_rowItems.empty()) {
            SendMsg(this, kCommandMsg, kCancelId);
            return;
        }
        const int32_t row = m_list ? m_list->GetCurSel() : -1;
        // The list reports -1 when nothing is selected; the bounds test keeps the index into
        // m_rowItems valid.
        if (row < 0 || row >= static_cast<int32_t>(m_rowItems.size())) return;
        controls::SendModeMsg(kAnswerRequest, m_rowItems[static_cast<size_t>(row)] + 1,
                              static_cast<intptr_t>(m_npcId));
        // Comes after the answer because m_rowItems and m_npcId belong to this window; nothing may
        // touch members once it is deleted.
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return;
    }
    if (controlId == kCancelId) {
        // Answers start at 1, so -1 cannot be taken for an item. The answer goes out before the
        // request that ends the talk, and unlike OK this branch does not delete the window itself.
        controls::SendModeMsg(kAnswerRequest, -1, static_cast<intptr_t>(m_npcId));
        controls::SendModeMsg(kEndTalkRequest, 0, 0);
    }
}

intptr_t UIChooseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                              intptr_t y) {
    // Stands ahead of the switch, so while it holds, every message is dropped, including new
    // items, the NPC id and the layout record, not just button presses.
    if (UISayDialogWnd::RefusedForMail()) return 0;
    switch (message) {
        case kCommandMsg: OnControl(static_cast<int32_t>(wparam), lparam, x, y); return 0;
        case windowmsg::ARROW_UP:
        case windowmsg::ARROW_DOWN:
            if (m_list) m_list->SendMsg(this, message);
            return 0;
        case MSG_ADD_ITEM: AddItem(reinterpret_cast<const char*>(wparam)); return 0;
        case MSG_NPC_ID: m_npcId = static_cast<uint32_t>(wparam); return 0;
        case windowmsg::LAYOUT_RECORD: BindLayout(wparam); return 0;
        case kRestoreStateMsg: RestoreState(wparam, lparam); return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterChooseWindow() {
    UIWindowMgr::RegisterWindow(UIChooseWnd::kWindowId, [] { return std::make_unique<UIChooseWnd>(); });
}

// --- The warp list ---------------------------------------------------------------

namespace {

constexpr int32_t kWarpTitleX = 12, kWarpTitleY = 9, kWarpTitleMargin = 30, kWarpTitleH = 15;
constexpr int32_t kWarpTitleText = 213, kWarpRandomText = 212, kWarpCancelText = 218;
// Room for the four places and "cancel", with one to spare.
constexpr size_t kWarpPlacesReserved = 6;
constexpr char kWarpRandom[] = "Random";
constexpr char kWarpCancel[] = "cancel";

}  // namespace

// The two special names are compared exactly, case included; any other spelling is treated as a
// map name. Without client data the name is shown as it came.
std::string UIChooseWarpWnd::RowText(const std::string& place) {
    if (place == kWarpRandom) return MsgStr(kWarpRandomText);
    if (place == kWarpCancel) return MsgStr(kWarpCancelText);
    const CClientData* data = InstanceCClientData();
    return data ? data->GetMapDisplayName(CClientData::GetRswName(place)) : place;
}

// The reserve only spares reallocation; more than six places still fit.
UIChooseWarpWnd::UIChooseWarpWnd() : UIFrameWnd(false) { m_places.reserve(kWarpPlacesReserved); }

void UIChooseWarpWnd::OnCreate(int32_t w, int32_t h) {
    auto title = std::make_unique<UIStaticText>();
    title->Create(w - kWarpTitleMargin, kWarpTitleH);
    title->Move(kWarpTitleX, kWarpTitleY);
    title->SetFont(0, 12, 0, 0);
    title->SetText(MsgStr(kWarpTitleText), 0);
    AddChild(std::move(title));
    m_list = npcwindows::AddChoiceListControls(*this, w, h, kOkId, kCancelId);
    m_defaultControlId = kOkId;
}

void UIChooseWarpWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

std::vector<uint8_t> UIChooseWarpWnd::GetReplayState() {
    std::vector<uint8_t> state;
    MakeTlvBlock(state, kStateBegin, {});
    for (const std::string& place : m_places) MakeTlvTextBlock(state, kStatePlace, std::string_view(place));
    MakeTlvBlock(state, kStateEnd, {});
    return state;
}

// A null name is ignored. Otherwise the name and its row are added as a pair, which is what lets
// OnControl use the selected row directly as an index into m_places.
void UIChooseWarpWnd::AddPlace(const char* place) {
    if (!place) return;
    m_places.emplace_back(place);
    if (m_list) m_list->AddItem(RowText(m_places.back()).c_str());
    Invalidate();
}

// Callers must pass a string that does not belong to m_places, since the window and its members
// may be gone before this returns.
void UIChooseWarpWnd::Answer(const std::string& place) {
    controls::SendModeMsg(kAnswerRequest, reinterpret_cast<intptr_t>(place.c_str()), m_requestCode);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
}

void UIChooseWarpWnd::OnControl(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y) {
    RecordCommand(controlId, static_cast<int32_t>(lparam), static_cast<int32_t>(x), static_cast<int32_t>(y));
    if (controlId == kOkId) {
        const int32_t row = m_list ? m_list->GetCurSel() : -1;
        if (row < 0 || row >= static_cast<int32_t>(m_places.size())) return;
        // A copy: the answer deletes the window and its names with it.
        const std::string place = m_places[static_cast<size_t>(row)];
        Answer(place);
    } else if (controlId == kCancelId) {
        // The constant becomes a temporary string that lives until Answer returns, so the address
        // sent stays valid throughout the call.
        Answer(kWarpCancel);
    }
}

intptr_t UIChooseWarpWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    switch (message) {
        case kCommandMsg: OnControl(static_cast<int32_t>(wparam), lparam, x, y); return 0;
        case windowmsg::ARROW_UP:
        case windowmsg::ARROW_DOWN:
            if (m_list) m_list->SendMsg(this, message);
            return 0;
        case MSG_ADD_PLACE: AddPlace(reinterpret_cast<const char*>(wparam)); return 0;
        // Only the low 16 bits are kept, so 65537 would be stored as 1.
        case MSG_REQUEST_CODE: m_requestCode = static_cast<uint16_t>(wparam); return 0;
        case kRestoreStateMsg:
            WalkTlvBlocks(RestoreStateBytes(wparam, lparam), kStateBegin, kStateEnd,
                          [this](uint16_t tag, const uint8_t* payload, size_t size) {
                              if (tag != kStatePlace) return;
                              // Held in a local so that the pointer given to AddPlace stays valid
                              // while the name is copied into m_places.
                              const std::string place = TlvText(payload, size);
                              AddPlace(place.c_str());
                          });
            return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterChooseWarpWindow() {
    UIWindowMgr::RegisterWindow(UIChooseWarpWnd::kWindowId, [] { return std::make_unique<UIChooseWarpWnd>(); });
}
