/*
 * Shows one of two swap tables, turns mouse actions on it into game mode messages and asks for the
 * exchange. Presses, double-clicks, right-clicks and hovering all go from a point through
 * GetSlotAt to a slot and through GetSlotItem to a record, where index 0 means nothing is there.
 * The item data is read afresh from the client data each time, so the panel keeps no copy to
 * update. Drawing has a fixed order: DrawSlots collects the view numbers that DrawPreview then
 * dresses the character in. The button's cool-down also comes from the client data, by way of a
 * request flag and time.
 */
#include "ui/windows/uiswapequipmentwnd.h"

#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/funcdrawwndchar.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/itemwindowsupport.h"

namespace {

constexpr int32_t kSwapRowHeight = 26, kSwapFirstRow = 22, kSwapRows = 5;
constexpr int32_t kSwapLeftIconX = 6, kSwapLeftNameX = 34, kSwapRightIconX = 250, kSwapRightNameX = 173;
constexpr int32_t kSwapNameWidth = 70;
// The name's line in each row: the first row's name sits 8 below its icon,
// the others' 6.
constexpr int32_t kSwapNameY[kSwapRows] = {30, 54, 80, 106, 132};
// Indexed by row, the two columns give the position shown there: row 0 holds 8 and 9, row 1 holds
// 0 and 4. Together they name positions 0 to 9 once each. DrawSlot and GetSlotAt both read them,
// so drawing and hit testing stay in step.
constexpr int32_t kSwapLeftColumn[kSwapRows] = {8, 0, 1, 2, 3};
constexpr int32_t kSwapRightColumn[kSwapRows] = {9, 4, 5, 6, 7};
constexpr int32_t kSwapButtonX = 81, kSwapCloseX = 224, kSwapButtonsY = 155, kSwapCloseWidth = 50;
constexpr int32_t kSwapButtonText = 3111, kSwapCloseText = 218, kSwapTitleText = 3110;
constexpr int32_t kSwapPreviewRise = 53;
// Colours are packed with red in the lowest byte: 0x4B is 75 red, 0x23 is 35 green and 0x14 is 20
// blue.
constexpr uint32_t kSwapTitleColour = 0x14234B;     // (75, 35, 20)
constexpr uint32_t kSwapCaptionColour = 0x172842;   // (66, 40, 23)
constexpr uint32_t kSwapCaptionGrey = 0x969696;     // (150, 150, 150)
constexpr uint32_t kSwapRefusalColour = 0xFF;        // red
constexpr int32_t kSwapMsgOptions = 2600, kSwapMsgStackOptions = 2551, kSwapMsgStack = 183;
// Mode messages of the swap set.
enum : int32_t {
    kSwapMsgEndDrag = 18,
    kSwapMsgAdd = 302,
    kSwapMsgRemove = 303,
    kSwapMsgExchange = 304,
    kSwapMsgExchangeOne = 305,
};
// The windows that stop a swap: the trade, the player's own shop, its set-up
// and another player's shop, the NPC's talk and its choices.
constexpr int32_t kSwapTradeWnd = 31, kSwapNpcTalkWnd = 16, kSwapNpcChoiceWnd = 17;
constexpr int32_t kSwapShopWnds[] = {45, 44, 41};
constexpr int32_t kSwapItemInfoWnd = 12, kSwapItemInfoMsg = 24;

std::string SwapPicture(const char* name) { return controls::UIPath((std::string("swap_equipment\\") + name).c_str()); }

// Without a game mode the message is dropped and the answer is 0. What the two arguments mean
// depends on the message: an index, a position or a pointer to a record.
intptr_t SwapModeMsg(int32_t message, intptr_t a = 0, intptr_t b = 0) {
    CGameMode* game = itemwindows::CurrentGameMode();
    return game ? game->SendMsg(message, a, b) : 0;
}

bool SwapWindowOpen(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->GetWindow(id) != nullptr;
}

// The high bit of the key state tells whether the key is down; the low bits are masked off.
bool SwapKeyHeld(int32_t key) { return (platform::GetKeyState(key) & 0x8000) != 0; }

// The main position of an item's location mask (-1 for none).
int32_t SwapMainPosition(uint32_t mask) { return CClientData::GetEquipPositions(mask)[2]; }

// Where an item of the set mainly sits: by the place it holds in the set,
// or the slot it was found at when its mask names none.
int32_t SwapSetPosition(const ITEM_RECORD& item, int32_t slot) {
    // An item found at slot 5 whose mask has 4 as its main position answers 4; with no main
    // position it answers 5.
    const int32_t main = SwapMainPosition(item.wornLocation);
    return main >= 0 ? main : slot;
}

}  // namespace

// ---- The swap button ----

UISwapBitmapButton::~UISwapBitmapButton() = default;

bool UISwapBitmapButton::IsCoolingDown() {
    const CClientData* data = InstanceCClientData();
    // The flag is tested first, so the time counts only once a request was sent. A request at 5000
    // still cools at 14999 and is over at 15000.
    return data && data->m_swapRequestSent && platform::timeGetTime() - data->m_swapRequestTime < kCoolDownMs;
}

void UISwapBitmapButton::OnDraw() {
    UIBitmapButton::OnDraw();
    const bool cooling = IsCoolingDown();
    if (cooling) {
        const std::string grey = SwapPicture("btn_change2_disable.bmp");
        // All three states get the same grey picture, so hovering or pressing does not change the
        // look during the cool-down.
        for (int32_t state : {BITMAP_NORMAL, BITMAP_OVER, BITMAP_PRESSED}) SetBitmapName(grey.c_str(), state);
    } else {
        SetBitmapName(SwapPicture("btn_change2_normal.bmp").c_str(), BITMAP_NORMAL);
        SetBitmapName(SwapPicture("btn_change2_over.bmp").c_str(), BITMAP_OVER);
        SetBitmapName(SwapPicture("btn_change2_press.bmp").c_str(), BITMAP_PRESSED);
    }
    TextOutCentered(m_w / 2, m_h / 2 - 5, m_caption.c_str(), static_cast<int32_t>(m_caption.size()), 0, 12,
                    cooling ? kSwapCaptionGrey : kSwapCaptionColour);
}

// ---- The panel ----

UISwapEquipmentWnd::UISwapEquipmentWnd() : UIFrameWnd(false), m_createdAt(platform::timeGetTime()) {}

UISwapEquipmentWnd::~UISwapEquipmentWnd() = default;

void UISwapEquipmentWnd::OnCreate(int32_t, int32_t) {
    auto swap = std::make_unique<UISwapBitmapButton>();
    swap->SetBitmapName(SwapPicture("btn_change2_normal.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
    swap->SetBitmapName(SwapPicture("btn_change2_over.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
    swap->SetBitmapName(SwapPicture("btn_change2_press.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
    const char* caption = MsgStr(kSwapButtonText);
    // The caption's measured width plus 12 is the fallback width, so a 60 wide caption gives a
    // button of 72.
    const int32_t captionWidth = GetTextWidth(caption, static_cast<int32_t>(std::strlen(caption)), 0, 12, false) + 12;
    // Without its pictures the button is as wide as its caption.
    swap->Create(swap->GetLargestWidth() > 0 ? swap->GetLargestWidth() : captionWidth,
                 swap->GetLargestHeight() > 0 ? swap->GetLargestHeight() : UIBasicButton::kHeight);
    swap->SetCaptionText(caption);
    swap->Move(kSwapButtonX, kSwapButtonsY);
    swap->SetId(kSwapId);
    // The plain pointer is taken before the move empties the unique_ptr. The child list owns the
    // button; this pointer only lets RequestSwap and GetSwapButton reach it.
    m_swapButton = swap.get();
    AddChild(std::move(swap));
    auto close = std::make_unique<UIBasicButton>();
    close->SetCaption(kSwapCloseWidth, MsgStr(kSwapCloseText));
    close->Move(kSwapCloseX, kSwapButtonsY);
    close->SetId(kCloseId);
    AddChild(std::move(close));
}

int32_t UISwapEquipmentWnd::GetSlotAt(int32_t x, int32_t y) const {
    // The limit of 151 ends the fifth row: (151 - 22) / 26 is 4, while 152 would give 5, past the
    // column tables. A change of row height or count must change it too.
    if (y < kSwapFirstRow || y > 151 || y > m_h) return -1;
    const int32_t row = (y - kSwapFirstRow) / kSwapRowHeight;
    // The point (50, 80) lies in row (80 - 22) / 26 = 2 of the left column, which is position 1.
    if (row < kSwapRows && x > 5 && x < 106) return kSwapLeftColumn[row];
    if (row < kSwapRows && x >= 170 && x < m_w - 6) return kSwapRightColumn[row];
    // Ammunition has its own area between the columns, outside the row grid, so it is tested by
    // its own bounds.
    if (x > 112 && x < 170 && y >= 28 && y <= 52) return kAmmunitionSlot;
    return -1;
}

ITEM_RECORD UISwapEquipmentWnd::GetSlotItem(int32_t slot) const {
    const CClientData* data = InstanceCClientData();
    // The -1 of GetSlotAt gives an empty record, so callers can pass its result straight in and
    // test only the index.
    if (slot < 0 || !data) return ITEM_RECORD{};
    // Slot 15 is empty for the second table, so a press or hover there finds an item only while
    // the first table is shown.
    if (m_table == 2) return slot == kAmmunitionSlot ? ITEM_RECORD{} : data->GetSwapEquipItem2(slot);
    return data->GetSwapEquipItem(slot);
}

void UISwapEquipmentWnd::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    const char* background = m_table == 2 ? "equipwin_special_change.bmp" : "equipwin_bg2_change.bmp";
    if (CBitmapRes* picture = controls::LoadUIBitmap(SwapPicture(background))) DrawBitmap(0, 0, picture, false);
    const char* title = MsgStr(kSwapTitleText);
    TextOutCentered(kWidth / 2, 4, title, static_cast<int32_t>(std::strlen(title)), 0, 12, kSwapTitleColour);
    // The slots come before the preview, because DrawSlots sets the four view numbers that
    // DrawPreview reads.
    DrawSlots();
    DrawPreview();
    // The set's ammunition is one inventory item, whichever table is shown.
    const CClientData* data = InstanceCClientData();
    // Read from the client data directly, because GetSlotItem would answer empty for this slot
    // when the second table is shown.
    const ITEM_RECORD ammunition = data ? data->GetSwapEquipItem(kAmmunitionSlot) : ITEM_RECORD{};
    if (ammunition.index != 0) {
        DrawItemIcon(m_w / 2 - 24, 27, ammunition, ammunition.isIdentified != 0);
        DrawItemNameSegments(*this, m_w / 2 - 24, 51, ammunition, 0, false);
    }
}

// Finds the place by searching both columns for the position. Position 5 is row 2 on the right, so
// its icon goes to (250, 74) and its name to (173, 80). A position in neither column, such as 15,
// draws nothing.
void UISwapEquipmentWnd::DrawSlot(int32_t position, const ITEM_RECORD& item, bool greyed) {
    for (int32_t row = 0; row < kSwapRows; ++row) {
        const int32_t iconY = kSwapFirstRow + row * kSwapRowHeight;
        for (const auto& [slot, iconX, nameX] : {std::tuple{kSwapLeftColumn[row], kSwapLeftIconX, kSwapLeftNameX},
                                                 std::tuple{kSwapRightColumn[row], kSwapRightIconX, kSwapRightNameX}}) {
            if (slot != position) continue;
            if (greyed) {
                // The item's picture path comes whole, folder and ending included.
                const std::string path = CClientData::GetItemBmpName(item.itemIdText, true);
                if (CBitmapRes* icon = controls::LoadUIBitmap(path)) DrawTintedBitmap(0, iconX, iconY, icon, false, false);
            } else {
                DrawItemIcon(iconX, iconY, item, item.isIdentified != 0);
            }
            DrawItemName(*this, nameX, kSwapNameY[row], kSwapNameWidth, item, 12);
        }
    }
}

void UISwapEquipmentWnd::DrawSlots() {
    // Views are cleared on each drawing; otherwise an item taken out of the set would stay on the
    // preview character.
    m_bottomView = m_topView = m_middleView = m_robeView = 0;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    const auto recordView = [this](int32_t position, const ITEM_RECORD& item) {
        // Only positions 0, 8, 9 and 2 feed the preview; items elsewhere leave it as it is. Worn
        // items shown greyed are recorded as well, so the character wears the mix the slots show.
        const int32_t view = CClientData::GetItemViewNumber(item.GetItemId());
        switch (position) {
            case 0: m_bottomView = view; break;
            case 8: m_topView = view; break;
            case 9: m_middleView = view; break;
            case 2: m_robeView = view; break;
            default: break;
        }
    };
    for (int32_t position = 0; position < 10; ++position) {
        // Reset before any of the early continues below, so ShowsWornAt never reports a position
        // from an earlier drawing.
        m_wornShown[position] = false;
        const ITEM_RECORD inSet = GetSlotItem(position);
        if (inSet.index != 0) {
            // A set item whose count is not 1 leaves its position blank: neither it nor the worn
            // item is drawn there.
            if (inSet.count != 1) continue;
            recordView(position, inSet);
            DrawSlot(position, inSet, false);
            continue;
        }
        // A position the set leaves empty shows the worn item greyed, unless
        // the set holds another item where that worn item mainly sits.
        const ITEM_RECORD worn = m_table == 2 ? data->GetEquipItem2(position) : data->GetEquipItem(position);
        if (worn.index == 0 || worn.count != 1) continue;
        const int32_t main = SwapMainPosition(worn.wornLocation);
        // Say a worn item covers positions 4 and 5 with 5 as its main one. If the set is empty at
        // 4 but holds something at 5, the worn item is not shown at 4 either. An item with no main
        // position skips this test.
        if (main >= 0 && GetSlotItem(main).index != 0) continue;
        recordView(position, worn);
        m_wornShown[position] = true;
        DrawSlot(position, worn, true);
    }
}

void UISwapEquipmentWnd::DrawPreview() {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    // The character is placed relative to the panel's size: at 280 by 179 it stands at (141, 126).
    // The creation time is passed unchanged on every drawing, so each new preview object starts
    // from the same moment.
    FuncDrawWNDChar preview(this, m_w / 2 + 1, m_h - kSwapPreviewRise, static_cast<uint8_t>(data->GetCharSex()),
                            static_cast<int16_t>(data->GetPlayerJobWithMount()),
                            static_cast<int16_t>(data->m_bodyStyle), static_cast<int16_t>(data->m_hairStyle),
                            static_cast<int16_t>(m_bottomView), static_cast<int16_t>(m_topView),
                            static_cast<int16_t>(m_middleView), m_robeView, 0, 0, data->m_bodyPalette,
                            data->m_hairPalette, 0, 0, static_cast<int32_t>(m_createdAt));
    preview.Draw(0);
}

void UISwapEquipmentWnd::OnLBtnDown(int32_t x, int32_t y) {
    const int32_t slot = GetSlotAt(x, y);
    const ITEM_RECORD item = GetSlotItem(slot);
    CGameMode* game = itemwindows::CurrentGameMode();
    // A press that finds no usable item does nothing: the panel lies inside
    // the equipment window and is never dragged by itself.
    if (item.index == 0 || item.count <= 0 || !game) return;
    // The kind tells the receiver of the drop which table the item came from. The position passed
    // is the item's main one, which can differ from the slot that was pressed.
    game->BeginDragItem(m_table == 2 ? DragState::KIND_SWAP_SET2 : DragState::KIND_SWAP_SET, item, item.count,
                        SwapSetPosition(item, slot));
    itemwindows::LinkItemOnShift(item);
}

void UISwapEquipmentWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    const int32_t slot = GetSlotAt(x, y);
    const ITEM_RECORD item = GetSlotItem(slot);
    if (item.index == 0 || item.count <= 0) return;
    // With Ctrl the whole record is passed by address. It is a local copy, so the pointer is good
    // only until the call returns. Without Ctrl the item is named by position, and the last
    // argument is 1 for the second table.
    if (SwapKeyHeld(platform::VK_CONTROL))
        SwapModeMsg(kSwapMsgExchangeOne, reinterpret_cast<intptr_t>(&item));
    else
        SwapModeMsg(kSwapMsgRemove, SwapSetPosition(item, slot), m_table == 2 ? 1 : 0);
}

void UISwapEquipmentWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetSlotItem(GetSlotAt(x, y));
    if (item.index == 0) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The window is made if needed and then given the item by address. The record lives only for
    // this call, so a receiver that needs it later must copy it.
    if (UIWindow* info = windows ? windows->MakeWindow(kSwapItemInfoWnd) : nullptr)
        info->SendMsg(nullptr, kSwapItemInfoMsg, reinterpret_cast<intptr_t>(&item));
}

std::string UISwapEquipmentWnd::BalloonText(const ITEM_RECORD& item) {
    std::string name;
    item.MakeFullName(name);
    // The wording depends on count and options. A single item with 2 options uses the name and the
    // 2; a stack of 5 without options uses the name and the 5; a stack with options gets its own
    // text with the name alone.
    if (item.count <= 1)
        return item.optionCount != 0 ? FormatMsg(MsgStr(kSwapMsgOptions), name, item.optionCount) : name;
    return item.optionCount != 0 ? FormatMsg(MsgStr(kSwapMsgStackOptions), name)
                                 : FormatMsg(MsgStr(kSwapMsgStack), name, item.count);
}

void UISwapEquipmentWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseMove(x, y);
    // The old positions are kept so that the panel is redrawn only when they change, not on every
    // mouse movement. Leaving the strips or ending the drag sets all three back to -1, which
    // counts as a change once.
    const int32_t before[3] = {m_draggedPositions[0], m_draggedPositions[1], m_draggedPositions[2]};
    m_draggedPositions[0] = m_draggedPositions[1] = m_draggedPositions[2] = -1;
    // An inventory item dragged over an icon strip shows where it would go.
    const DragState* drag = itemwindows::CurrentDrag();
    const CClientData* data = InstanceCClientData();
    if (drag && data && drag->kind == DragState::KIND_INVENTORY && ((x > 5 && x < 30) || (x > 250 && x < 275))) {
        const CClientData::EquipPositions positions =
            CClientData::GetEquipPositions(data->GetInventoryItemByIndex(drag->index).wearLocation);
        for (int32_t i = 0; i < 3; ++i) m_draggedPositions[i] = positions[static_cast<size_t>(i)];
    }
    if (std::memcmp(before, m_draggedPositions, sizeof before) != 0) Invalidate();
    const ITEM_RECORD item = GetSlotItem(GetSlotAt(x, y));
    if (item.index == 0) return;
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    if (!mode) return;
    // Only reached when a slot was hit, so y is at least 22 and the row is 0 to 4.
    const int32_t row = (y - kSwapFirstRow) / kSwapRowHeight;
    int32_t bx = x < 106 ? 6 : x < 170 ? m_w / 2 - 20 : 175;
    // The balloon starts 19 above the row's top, at an x fixed for the left column, the ammunition
    // area or the right column. Hovering at (200, 80) gives row 2 and the panel point (175, 55),
    // which is then turned into screen coordinates.
    int32_t by = kSwapFirstRow + kSwapRowHeight * row - 19;
    GetScreenPos(bx, by);
    mode->ShowBalloonText(BalloonText(item), bx, by, CClientData::GetItemNameColor(item), 0);
}

// Dropped items join the set: ammunition by its index, worn pieces one by
// one, inventory pieces when they can be worn, are identified and are not.
void UISwapEquipmentWnd::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    // While the trade window is open the drop goes to the base class and nothing is added to the
    // set from here.
    if (SwapWindowOpen(kSwapTradeWnd)) {
        UIWindow::DragAndDrop(x, y, drag);
        return;
    }
    const CClientData* data = InstanceCClientData();
    ITEM_RECORD item;
    if (drag && data) {
        // An inventory drag is looked up by its item index, a worn one by the position in extra,
        // in the first or second worn table according to its kind.
        if (drag->kind == DragState::KIND_INVENTORY) item = data->GetInventoryItemByIndex(drag->index);
        if (drag->kind == DragState::KIND_WORN) item = data->GetEquipItem(drag->extra);
        if (drag->kind == DragState::KIND_WORN2) item = data->GetEquipItem2(drag->extra);
    }
    if (item.index != 0) {
        // The drag pointer needs no second test here, since the item is only filled in when the
        // pointer is set.
        const bool fromEquipment = drag->kind == DragState::KIND_WORN || drag->kind == DragState::KIND_WORN2;
        // Tested before the source of the drag, so these types are added by index even when
        // dragged from the worn items.
        if (item.type == 10 || item.type == 16 || item.type == 17 || item.type == 19)
            SwapModeMsg(kSwapMsgAdd, drag->index, static_cast<intptr_t>(item.wearLocation));
        else if (fromEquipment)
            SwapModeMsg(kSwapMsgExchangeOne, reinterpret_cast<intptr_t>(&item));
        else if (item.wearLocation != 0 && item.isIdentified != 0 && item.wornLocation == 0)
            SwapModeMsg(kSwapMsgAdd, drag->index, static_cast<intptr_t>(item.wearLocation));
    }
    // Sent whether or not the item was accepted, so a refused drop ends the drag as well.
    SwapModeMsg(kSwapMsgEndDrag);
}

// The order of the tests decides which reason is given: with both a trade and a shop open the
// answer is 3001. Without a game mode the input lock and the casting test are skipped and only the
// open windows count.
int32_t UISwapEquipmentWnd::SwapRefusal() {
    if (SwapWindowOpen(kSwapTradeWnd)) return 3001;
    CGameMode* game = itemwindows::CurrentGameMode();
    if (game && game->m_inputLocked != 0) return 2999;
    for (int32_t shop : kSwapShopWnds)
        if (SwapWindowOpen(shop)) return 3002;
    // Each pointer on the way to the player is checked, because the panel may be asked while there
    // is no world or player. A cast gauge on the player is what marks a cast in progress.
    if (game && game->m_world && game->m_world->m_player && game->m_world->m_player->m_castGauge) return 3000;
    if (SwapWindowOpen(kSwapNpcTalkWnd) || SwapWindowOpen(kSwapNpcChoiceWnd)) return 3003;
    return 0;
}

void UISwapEquipmentWnd::RequestSwap() {
    // A refusal is itself a message string number, so it goes straight to the chat as a red line
    // and no exchange is sent.
    if (const int32_t refusal = SwapRefusal()) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(refusal)),
                             kSwapRefusalColour);
        return;
    }
    SwapModeMsg(kSwapMsgExchange);
    // The button works out its cool-down only while drawing, so it needs a redraw to show what the
    // request changed.
    if (m_swapButton) m_swapButton->Invalidate();
}

// Every message is answered with 1 and none is passed to the base class, so a new message for this
// panel needs its own case here.
intptr_t UISwapEquipmentWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    switch (message) {
        case MSG_REFRESH: InvalidateAll(); break;
        case kCommandMsg:
            if (wparam == kSwapId) RequestSwap();
            // The panel does not close itself: it sends its parent the swap id as a command and
            // leaves the rest to it. The same id coming from the panel's own button means a swap
            // request instead. Without a parent the close button does nothing.
            if (wparam == kCloseId && m_parent) m_parent->SendMsg(this, kCommandMsg, kSwapId);
            break;
        default: break;
    }
    return 1;
}
