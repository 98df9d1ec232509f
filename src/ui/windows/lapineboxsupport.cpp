/*
 * Serves both Lapine boxes with the work they have in common. Questions about a box item go to its
 * script table through the Lua bridge, and every failure on the way becomes 0 or an empty text.
 * Warnings travel as notice messages to the box, which has the line drawn by DrawNotice while it
 * is young. Item information, balloons and drags are passed on to the window manager or the
 * current mode, and do nothing when that is absent. The scroll bar at the end draws itself from
 * tiled pictures.
 */
#include "ui/windows/lapineboxsupport.h"

#include <algorithm>
#include <cstddef>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamerequest.h"
#include "platform/clock.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/uiframewnd.h"

namespace lapinebox {

namespace {

// The item texts are kept to the size of the client's name buffers.
constexpr size_t kLapineTextLimit = 259;
constexpr int32_t kLapineMsgOptionedName = 2600;
constexpr int32_t kLapineMsgRefineAboveLowest = 3645, kLapineMsgCardsInSlots = 3646;
constexpr int32_t kLapineItemInfoWnd = 12, kLapineItemInfoMsg = 24;
constexpr int32_t kLapineEndDragMsg = 18;
// The notice line.
constexpr int32_t kLapineNoticeIconX = 6, kLapineNoticeIconY = 229, kLapineNoticeTextX = 25, kLapineNoticeTextY = 230;
constexpr uint32_t kLapineNoticeColour = 0xFF0000;
// Buttons of the layout.
constexpr int32_t kLapineCancelX = 280, kLapineMakeX = 340, kLapineButtonY = 226, kLapineMoveX = 213, kLapineMoveY = 110;
// Balloons in the default colour.
constexpr uint32_t kLapineBalloonColour = 0xFFFFFF;

// Null when there is no client data; the three script helpers below check for it before each call.
CLuaBridge* LapineScripts() {
    CClientData* data = InstanceCClientData();
    return data ? data->GetLuaBridge() : nullptr;
}

// The stem "make" gives btn_make_out.bmp, btn_make_over.bmp, btn_make_press.bmp and
// btn_make_dis.bmp in the lapine folder.
UIBitmapButton* LapineAddStateButton(UIWindow& box, int32_t id, const char* stem, int32_t x, int32_t y) {
    const std::string base = std::string("btn_") + stem;
    UIBitmapButton* button = AddBitmapButton(box, id, Picture((base + "_out.bmp").c_str()),
                                             Picture((base + "_over.bmp").c_str()),
                                             Picture((base + "_press.bmp").c_str()), nullptr);
    if (!button) return nullptr;
    button->SetBitmapName(Picture((base + "_dis.bmp").c_str()).c_str(), UIBitmapButton::BITMAP_DISABLED);
    // The button takes the largest width and height among its pictures, and at least 1 by 1 if
    // they give no size.
    button->Resize(std::max(button->GetLargestWidth(), 1), std::max(button->GetLargestHeight(), 1));
    button->Move(x, y);
    return button;
}

}  // namespace

std::string Picture(const char* name) { return controls::UIPath((std::string("lapine\\") + name).c_str()); }

// The signature "d>d" means one integer in and one out, the answer written through the pointer. A
// failed call and a script answer of 0 look the same to the caller.
int32_t ScriptNumber(const char* table, const char* function, int32_t boxItemId) {
    int32_t value = 0;
    CLuaBridge* scripts = LapineScripts();
    if (!scripts || !scripts->CallTableFunc(table, function, "d>d", boxItemId, &value)) return 0;
    return value;
}

std::string ScriptText(const char* table, const char* function, int32_t boxItemId) {
    std::string value;
    CLuaBridge* scripts = LapineScripts();
    if (!scripts || !scripts->CallTableFunc(table, function, "d>s", boxItemId, &value)) return {};
    return value;
}

void ScriptCall(const char* table, const char* function, int32_t boxItemId) {
    if (CLuaBridge* scripts = LapineScripts()) scripts->CallTableFunc(table, function, "d", boxItemId);
}

std::string NameOf(UIWindow& window, const ITEM_RECORD& item) {
    ItemNameSegments segments;
    MakeItemNameSegments(window, item, segments, false, true);
    return segments.text.substr(0, kLapineTextLimit);
}

std::string ShownText(UIWindow& window, const ITEM_RECORD& item) {
    std::string name = NameOf(window, item);
    // The option count is shown only for an identified item; an unidentified one shows just its
    // name.
    if (item.isIdentified != 0 && item.optionCount > 0)
        return FormatMsgCut(kLapineTextLimit, MsgStr(kLapineMsgOptionedName), name, item.optionCount);
    return name;
}

ITEM_RECORD InventoryItem(int32_t index) {
    const CClientData* data = InstanceCClientData();
    // Callers recognise the empty record by its index of 0, as the list's fill does.
    return data ? data->GetInventoryItemByIndex(index) : ITEM_RECORD();
}

bool IsBarredItem(const ITEM_RECORD& item) {
    // For a pet egg the damaged field tells whether its pet is out, so the same value on another
    // item does not bar it.
    if (CClientData::IsPetEggItem(static_cast<uint32_t>(item.GetItemId())) && item.isDamaged == 1) return true;
    const CClientData* data = InstanceCClientData();
    // The swap sets are asked by inventory index, not by item id, so another stack of the same
    // item is not barred by this.
    return data && data->IsSwapEquipItem(item.index);
}

void WarnOfLoss(UIWindow& box, const ITEM_RECORD& item, int32_t minRefine) {
    // A lowest refine of 0 turns this warning off. With 5, an item at 5 passes silently and one at
    // 6 is warned about.
    if (minRefine != 0 && item.refiningLevel > minRefine) SendNotice(&box, MsgStr(kLapineMsgRefineAboveLowest));
    // The card check is for ordinary equipment; pet items and forged or signed ones leave before
    // their slots are read.
    if (!item.IsEquipment() || item.IsPetItem() || item.IsForgedOrSigned()) return;
    // The item's slot count is capped at the size of the record's slot array, so the loop stays
    // inside it.
    const int32_t slots = std::min(item.GetSlotCount(), ITEM_RECORD::kCardSlots);
    for (int32_t i = 0; i < slots; ++i) {
        if (item.slot[i] > 0) {
            SendNotice(&box, MsgStr(kLapineMsgCardsInSlots));
            // One filled slot is enough; further cards would only repeat the notice.
            return;
        }
    }
}

void DrawNotice(UIWindow& box, const Notice& notice) {
    // The age is an unsigned difference, so it survives the clock's wrap: from 0xFFFFFF00 to 0x100
    // is 512 ms. An old notice is just not drawn; its text stays until Expire.
    if (!notice.Young(platform::timeGetTime())) return;
    box.DrawBitmap(kLapineNoticeIconX, kLapineNoticeIconY, controls::LoadUIBitmap(Picture("icon_notify.bmp")), false);
    box.TextOut(kLapineNoticeTextX, kLapineNoticeTextY, notice.text.c_str(), static_cast<int32_t>(notice.text.size()), 0, 12,
                kLapineNoticeColour);
}

// Both out pointers must be valid. They receive null when a button could not be made, which
// SetDisabled and UpdateMoveButton accept.
void MakeButtons(UIFrameWnd& box, int32_t makeId, UIBitmapButton** make, UIBitmapButton** move) {
    box.MakeBaseButton();
    box.MakeCloseButton("", 0);
    LapineAddStateButton(box, kCancelId, "cancel", kLapineCancelX, kLapineButtonY);
    *make = LapineAddStateButton(box, makeId, "make", kLapineMakeX, kLapineButtonY);
    *move = LapineAddStateButton(box, kMoveId, "moveitem", kLapineMoveX, kLapineMoveY);
}

bool SetDisabled(UIBitmapButton* button, UIWindow& box, bool disabled) {
    // An unchanged state returns early, so calling this on every frame does not repaint the box
    // every time.
    if (!button || button->IsDisabled() == disabled) return false;
    button->SetDisabledFlag(disabled);
    box.Invalidate();
    return true;
}

void UpdateMoveButton(UIBitmapButton* move, UIWindow& box, bool rowSelected, bool hasRoom) {
    if (!move) return;
    // Room matters only for enabling: an arrow already enabled stays so until the selection is
    // gone.
    if (rowSelected && move->IsDisabled() && hasRoom)
        SetDisabled(move, box, false);
    else if (!rowSelected && !move->IsDisabled())
        SetDisabled(move, box, true);
}

void ShowItemInfo(const ITEM_RECORD& item) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The message carries the address of the caller's record, which is valid only as long as that
    // record lives.
    if (UIWindow* info = windows ? windows->MakeWindow(kLapineItemInfoWnd) : nullptr)
        info->SendMsg(nullptr, kLapineItemInfoMsg, reinterpret_cast<intptr_t>(&item));
}

void ShowBalloon(UIWindow& window, const std::string& text, int32_t x, int32_t y) {
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    if (!mode || text.empty()) return;
    // The point comes in relative to the window and is turned into screen coordinates in place.
    window.GetScreenPos(x, y);
    mode->ShowBalloonText(text, x, y, kLapineBalloonColour, 0);
}

void BeginDrag(int32_t kind, const ITEM_RECORD& item, int32_t count) {
    if (CGameMode* game = itemwindows::CurrentGameMode()) game->BeginDragItem(kind, item, count, -1);
}

void EndDrag() {
    if (CGameMode* game = itemwindows::CurrentGameMode()) game->SendMsg(kLapineEndDragMsg);
}

void SendNotice(UIWindow* box, const std::string& text) {
    // The receiver gets a pointer into text, so it must copy the words if it keeps them, as
    // Notice::Set does.
    if (box) box->SendMsg(nullptr, MSG_NOTICE, reinterpret_cast<intptr_t>(text.c_str()));
}

UIWindow* Window(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(id) : nullptr;
}

void SendIdOnly(uint16_t id) { GameRequest(id).Send(); }

}  // namespace lapinebox

UILapineScrollBar::~UILapineScrollBar() = default;

void UILapineScrollBar::OnDraw() {
    using lapinebox::Picture;
    // A hidden or horizontal bar ends up with nothing but the key colour.
    ClearDC(controls::kColorKey);
    if (m_show != 0 && m_orientation == ORIENT_VERTICAL) {
        CBitmapRes* top = controls::LoadUIBitmap(Picture("scrollbar_bg_top.bmp"));
        CBitmapRes* mid = controls::LoadUIBitmap(Picture("scrollbar_bg_mid.bmp"));
        CBitmapRes* bottom = controls::LoadUIBitmap(Picture("scrollbar_bg_btm.bmp"));
        const int32_t topH = top ? top->m_height : 0, bottomH = bottom ? bottom->m_height : 0;
        if (top) DrawBitmap(0, 0, top, true);
        if (mid && mid->m_height > 0) {
            const int32_t span = m_h - topH - bottomH;
            // The piece count is rounded up so no gap is left: a span of 100 with pieces of 30
            // takes 4, which is 20 too long. The bottom cap is drawn afterwards, over the overrun.
            const int32_t pieces = span > 0 ? (span + mid->m_height - 1) / mid->m_height : 0;
            for (int32_t i = 0; i < pieces; ++i) DrawBitmap(0, topH + i * mid->m_height, mid, true);
        }
        if (bottom) DrawBitmap(0, m_h - bottomH, bottom, true);
        // A hover state other than these three gives null, and then no thumb is drawn.
        const char* state = m_hoverState == HOVER_NONE       ? "out"
                            : m_hoverState == HOVER_THUMB    ? "over"
                            : m_hoverState == HOVER_DRAGGING ? "press"
                                                             : nullptr;
        const int32_t track = m_h - topH - bottomH;
        // The check on m_total also guards the divisions below.
        if (state && m_total > 0 && track > 0) {
            const std::string stem = std::string("scrollbar_thumb_") + state;
            CBitmapRes* thumbTop = controls::LoadUIBitmap(Picture((stem + "_top.bmp").c_str()));
            CBitmapRes* thumbMid = controls::LoadUIBitmap(Picture((stem + "_mid.bmp").c_str()));
            CBitmapRes* thumbBottom = controls::LoadUIBitmap(Picture((stem + "_btm.bmp").c_str()));
            // The product is made in 64 bits so that a long list cannot overflow it. With track
            // 180, total 600, page 200 and position 150, the thumb starts 45 below the top cap and
            // is 60 long.
            const int32_t start = topH + static_cast<int32_t>(int64_t{track} * m_pos / m_total);
            const int32_t length = static_cast<int32_t>(int64_t{track} * m_page / m_total);
            const int32_t thumbTopH = thumbTop ? thumbTop->m_height : 0;
            const int32_t thumbBottomH = thumbBottom ? thumbBottom->m_height : 0;
            if (thumbTop) DrawBitmap(0, start, thumbTop, true);
            if (thumbMid && thumbMid->m_height > 0) {
                // A thumb no longer than its two caps gets no middle pieces.
                const int32_t span = length - thumbTopH - thumbBottomH;
                const int32_t pieces = span > 0 ? (span + thumbMid->m_height - 1) / thumbMid->m_height : 0;
                for (int32_t i = 0; i < pieces; ++i)
                    DrawBitmap(0, start + thumbTopH + i * thumbMid->m_height, thumbMid, true);
            }
            if (thumbBottom) DrawBitmap(0, start + length - thumbBottomH, thumbBottom, true);
        }
    }
    if (m_parent) m_parent->Invalidate();
}
