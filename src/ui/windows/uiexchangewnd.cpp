/*
 * Runs the trade window: it shows both offers, collects the player's items and money, and turns
 * the buttons into messages for the game mode. News of the trade comes back through SendMsg, where
 * a refresh copies the exchange slots into the two row lists and the partner and lock messages set
 * the state that OnDraw and PlaceButtons read. The own lock ends money entry by clearing
 * m_moneyEdit, and Trade comes into reach once both sides are locked. The pressed flags keep a
 * command from going out twice. GetReplayState and RestoreState carry partner, locks and flags
 * through a replay.
 */
#include "ui/windows/uiexchangewnd.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/bytereader.h"
#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitoggle.h"
#include "ui/replaywindowstate.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/uiexchangeacceptwnd.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"

namespace {

// "메시지", the caption of the window's boxes.
constexpr const char* kTradeBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kTradeBoxW = 280, kTradeBoxH = 120;
constexpr int32_t kTradeNotNumberText = 602, kTradeAboveCapText = 2467, kTradeScreenshotText = 1832,
                  kTradeHintText = 1831, kTradeTitleText = 206, kTradeOptionNameText = 2600;
// The answers of the OK-and-Cancel box.
constexpr int32_t kTradeBoxOk = 171;
constexpr int32_t kTradeBoxOkCancel = 2;
// Buttons: OK, Trade, Cancel, 23 above the bottom; a hidden one lies 120 lower.
constexpr int32_t kTradeButtonX[3] = {3, 260, 510};
constexpr int32_t kTradeButtonBottom = 23, kTradeButtonAway = 120;
constexpr int32_t kTradeMoneyX = 145, kTradeMoneyY = 330, kTradeMoneyW = 88, kTradeMoneyH = 16, kTradeMoneyDigits = 13,
                  kTradeMoneyGrey = 232;
constexpr int32_t kTradeMoneyGoneX = 129, kTradeMoneyGoneY = 500;
constexpr int32_t kTradeBoxX = 105, kTradeBoxBottom = 19, kTradeBoxW2 = 48, kTradeBoxH2 = 12;
// Rows of the two columns: hit test, slots, icons and names.
constexpr int32_t kTradeRowTop = 20, kTradeRowBottom = 40, kTradeRowOrigin = 17, kTradePartnerX = 280;
// Each pair holds the own column first and the partner's second, and is indexed by side. The
// partner's value is 279 more than the own one, as in 12 and 291, so a shift of one part of a row
// has to be made in the others too.
constexpr int32_t kTradeSlotX[2] = {12, 291}, kTradeIconX[2] = {16, 295}, kTradeNameX[2] = {48, 327},
                  kTradeBalloonX[2] = {42, 321};
constexpr int32_t kTradeLockX[2] = {4, 283}, kTradeLockY = 21, kTradeLockW = 272, kTradeLockH = 310;
constexpr int32_t kTradeMoneyRight[2] = {220, 500}, kTradeMoneyTextY = 331;
// The player's own command to the chat window: give the focus back to the input line.
constexpr int32_t kTradeChatWnd = 1, kTradeChatFocusMsg = 54;
// The mode message that takes a screenshot with a name.
constexpr int32_t kTradeScreenshotMsg = 68;
// These go to the game mode. The window's own messages reuse the numbers with another meaning: 51
// sent to the mode adds to the offer, while 51 sent to this window is MSG_OWN_LOCKED.
enum : int32_t { kTradeAddMsg = 51, kTradeLockMsg = 52, kTradeCancelMsg = 53, kTradeExecuteMsg = 54 };
// The count box's purpose of a trade.
constexpr int32_t kTradeCountPurpose = 5;
constexpr uint32_t kTradeHintColour = 0x0000FF, kTradeLabelColour = 0xB4B4B4, kTradeMoneyShade = 0x323232;
// The picture type a trade row's name is built with.
constexpr int32_t kTradeNameType = 21;
// The tags of the window's replay state.
enum : uint16_t {
    // GetReplayState writes these tags and RestoreState matches them, so a renumbered tag would
    // make states written earlier lose that field.
    kTradeStateBegin = 20600,
    kTradeStateEnd = 20601,
    kTradeStateName = 20602,
    kTradeStateId = 20603,
    kTradeStateLevel = 20604,
    kTradeStateOwnLocked = 20605,
    kTradeStatePartnerLocked = 20606,
    kTradeStateOk = 20607,
    kTradeStateTrade = 20608,
    kTradeStateCancel = 20609,
};

// A number field of the state: one longer than its field is cut to it, one
// shorter is refused.
bool StateI32(const uint8_t* payload, size_t size, int32_t& value) {
    // A short block leaves value untouched, so a caller that passes a member, such as m_okPressed,
    // keeps what the member held.
    if (size < 4) return false;
    value = ByteReader(payload, 4).I32();
    return true;
}

// Without a window manager the answer is 0, which differs from kTradeBoxOk, so a question that
// could not be asked counts as not agreed to.
int32_t ModalBox(int32_t text, int32_t kind) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->ShowModalMessageBox(MsgStr(text), kind, 1, 0, 0, kTradeBoxCaption, kTradeBoxW,
                                                  kTradeBoxH, 0)
                   : 0;
}

// The string result is built before the local buffer goes out of scope, so callers may keep it.
std::string Number64(int64_t value) {
    char buffer[kFormatNumber64BufferSize];
    return FormatNumber64(value, buffer, sizeof buffer);
}

// The number of a field's text after the number check; false when the text
// holds anything but digits, commas and blanks.
bool ReadMoneyText(const std::string& text, int64_t& value) {
    // CheckNumberText gets a writable pointer, so it works on a copy and the caller's text stays
    // as it was. strtoll below reads that same copy after the check.
    std::string checked = text + " ";
    if (!CClientData::CheckNumberText(checked.data())) return false;
    value = std::strtoll(checked.c_str(), nullptr, 10);
    return true;
}

// The row's record as the balloon names it.
ITEM_RECORD BalloonCopy(const ITEM_RECORD& record) {
    // The name and the name colour are both taken from such a copy, so they agree in the balloon,
    // while the row itself keeps its real type for the icon and the item info.
    ITEM_RECORD copy = record;
    copy.type = kTradeNameType;
    return copy;
}

// The row's name as the balloon shows it.
std::string RowName(const ITEM_RECORD& record) {
    const ITEM_RECORD copy = BalloonCopy(record);
    std::string name;
    copy.MakeFullName(name);
    // An unidentified item keeps its plain name here, so the balloon does not give away that it
    // has options.
    if (copy.isIdentified && copy.optionCount > 0) return FormatMsg(MsgStr(kTradeOptionNameText), name, copy.optionCount);
    return name;
}

}  // namespace

UIExchangeWnd::UIExchangeWnd() : UIFrameWnd(false) {}

// The flags are cleared before PlaceButtons, which reads them to decide where OK and Trade lie.
// The money field and the check box are created after the buttons and keep raw pointers in the
// members for later calls.
void UIExchangeWnd::OnCreate(int32_t w, int32_t h) {
    SendMsg(this, MSG_REFRESH);
    m_ownLocked = m_partnerLocked = m_okPressed = m_tradePressed = m_cancelPressed = 0;
    const struct {
        const char* stem;
        int32_t id;
    } buttons[3] = {{"btn_ok", kOkId}, {"btn_exchange", kTradeId}, {"btn_cancel", kCancelId}};
    for (int i = 0; i < 3; ++i) {
        auto button = npcwindows::MakeButton(buttons[i].stem, buttons[i].id);
        // AddChild takes over the unique_ptr, so the raw pointer has to be read first. The member
        // does not own the button; the same pattern serves the money field and the check box
        // below.
        m_buttons[i] = button.get();
        AddChild(std::move(button));
    }
    PlaceButtons();
    auto money = std::make_unique<UIEditCtrl>();
    money->Create(kTradeMoneyW, kTradeMoneyH);
    money->Move(kTradeMoneyX, kTradeMoneyY);
    money->m_maxLength = kTradeMoneyDigits;
    money->SetBackColor(kTradeMoneyGrey, kTradeMoneyGrey, kTradeMoneyGrey);
    money->SetText("0");
    // Fault mend: the window has no default control, so Enter in the money
    // field only emptied it, and the amount the player had typed was lost
    // without a word. Enter leaves the typed amount in the field.
    money->m_keepInput = true;
    m_moneyEdit = money.get();
    AddChild(std::move(money));
    // The field is focused and its "0" selected, so the first digit typed replaces the zero
    // instead of following it.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_moneyEdit);
    m_moneyEdit->SelectAll();
    auto box = std::make_unique<UICheckBox>();
    box->Create(kTradeBoxW2, kTradeBoxH2);
    box->SetBitmap(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str());
    box->Move(kTradeBoxX, h - kTradeBoxBottom);
    box->SetCheckNoNotify(m_screenshot);
    m_screenshotBox = box.get();
    AddChild(std::move(box));
    // No control is the default one, so Enter presses neither OK nor Trade by itself.
    m_defaultControlId = static_cast<int32_t>(kNoId);
}

// Must run after each change of a lock, of m_tradePressed or of the window height. With the own
// side locked alone the offsets are 120, 120, 0; with both locked 120, 0, 0, which brings Trade
// in; after Trade is pressed 120, 120, 0 again. Cancel stays in place throughout.
void UIExchangeWnd::PlaceButtons() {
    const int32_t dy[3] = {m_ownLocked ? kTradeButtonAway : 0,
                           m_ownLocked && m_partnerLocked && !m_tradePressed ? 0 : kTradeButtonAway, 0};
    for (int i = 0; i < 3; ++i)
        if (m_buttons[i]) m_buttons[i]->Move(kTradeButtonX[i], m_h - kTradeButtonBottom + dy[i]);
    Invalidate();
}

// Judges by position alone, so it agrees with the last PlaceButtons. In a window 350 high a shown
// button has y 327 and a hidden one y 447, past the lower edge. An index outside 0 to 2 gives
// false.
bool UIExchangeWnd::IsButtonShown(int32_t i) const {
    return i >= 0 && i < 3 && m_buttons[i] && m_buttons[i]->GetY() < m_h;
}

// Once the own offer is locked the money field goes: it leaves the window
// and the chat input line takes the keyboard again.
void UIExchangeWnd::RemoveMoneyEdit() {
    // The early return lets callers run this without knowing the lock state: before the own lock
    // nothing happens, and once the field is gone a further call just redraws.
    if (!m_ownLocked) return;
    if (m_moneyEdit) {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        // The focus is dropped before the field moves out, or typed keys would still land in a
        // field the player cannot see.
        if (windows) windows->SetFocus(nullptr);
        m_moneyEdit->Move(kTradeMoneyGoneX, kTradeMoneyGoneY);
        // The control remains a child of the window and is merely forgotten here. A null
        // m_moneyEdit is what OnControl, OnProcess and OfferFromField test to know that money
        // entry is over.
        m_moneyEdit = nullptr;
        if (UIWindow* chat = windows ? windows->GetWindow(kTradeChatWnd) : nullptr)
            chat->SendMsg(this, kTradeChatFocusMsg);
    }
    Invalidate();
}

// Rebuilds both lists from the ten exchange slots and skips slots with count 0, so a row number is
// not a slot number: with slots 0 and 3 filled, the items stand in rows 0 and 1. Without client
// data both lists end up empty.
void UIExchangeWnd::Refill() {
    m_ownRows.clear();
    m_partnerRows.clear();
    if (const CClientData* data = InstanceCClientData()) {
        for (int32_t slot = 0; slot < kRows; ++slot) {
            const ITEM_RECORD own = data->GetExchangeItem(slot);
            if (own.count != 0) m_ownRows.push_back(own);
            const ITEM_RECORD partner = data->GetPartnerExchangeItem(slot);
            if (partner.count != 0) m_partnerRows.push_back(partner);
        }
    }
    Invalidate();
}

// Returns true when there is no field, since nothing is then left to offer. A false result makes
// OK stop before the lock message, so the player can correct the text and press OK again.
bool UIExchangeWnd::OfferFromField(bool checked) {
    if (!m_moneyEdit) return true;
    const CClientData* data = InstanceCClientData();
    int64_t value = 0;
    if (checked) {
        if (!ReadMoneyText(m_moneyEdit->GetText(), value)) {
            ModalBox(kTradeNotNumberText, 0);
            return false;
        }
    } else {
        value = std::atoi(m_moneyEdit->GetText().c_str());
    }
    // Held to the 32-bit range first, as a 13-digit text can exceed it. A negative number becomes
    // 0.
    value = std::clamp<int64_t>(value, 0, INT32_MAX);
    const int64_t onHand = data ? data->m_dude : 0;
    const int64_t offered = data ? data->m_myExchangeDude : 0;
    // The message carries the new total, not the increase. With 200 already offered, 1000 on hand
    // and 1500 typed, the offer is 200 + 1000 = 1200. The sum is made in 64 bits and cut to
    // INT32_MAX as it is sent.
    const int64_t offer = offered + std::min(value, std::max<int64_t>(onHand, 0));
    // Money goes out with index 0 in the place where TakeDrop puts the item's index, so the same
    // add message serves both.
    shopwindows::ModeMsg(kTradeAddMsg, 0, static_cast<intptr_t>(std::min<int64_t>(offer, INT32_MAX)));
    RemoveMoneyEdit();
    return true;
}

void UIExchangeWnd::OnControl(int32_t controlId) {
    switch (controlId) {
        case kOkId:
            if (m_okPressed) return;
            // The money has to go out before the lock message, because the lock closes the offer.
            if (m_moneyEdit && !OfferFromField(true)) return;
            shopwindows::ModeMsg(kTradeLockMsg);
            // Set once the lock request is sent, and distinct from m_ownLocked, which waits for
            // MSG_OWN_LOCKED. Between the two, OK is still in view but a second press does
            // nothing.
            m_okPressed = 1;
            return;
        case kCancelId:
            if (m_cancelPressed) return;
            shopwindows::ModeMsg(kTradeCancelMsg);
            m_cancelPressed = 1;
            return;
        // The tick is copied into m_screenshot, which the Trade command reads later. Without a box
        // it counts as not ticked.
        case kScreenshotId: m_screenshot = m_screenshotBox && m_screenshotBox->GetCheck() != 0; return;
        case kOfferMoneyId:
            if (m_moneyEdit) OfferFromField(false);
            return;
        case kTradeId:
            if (m_tradePressed) return;
            if (m_screenshot) {
                // The name lives just for this block and the mode gets a bare pointer to it, so
                // the receiver must use or copy the text during the call. The screenshot is asked
                // for before the trade message goes out.
                const std::string name = FormatMsg(MsgStr(kTradeScreenshotText), m_partnerName);
                if (CModeMgr* modes = InstanceCModeMgr(); modes && modes->GetCurrentMode())
                    modes->GetCurrentMode()->SendMsg(kTradeScreenshotMsg, reinterpret_cast<intptr_t>(name.c_str()));
            }
            shopwindows::ModeMsg(kTradeExecuteMsg);
            m_tradePressed = 1;
            // m_tradePressed is set by now, so this moves the Trade button out of the window.
            PlaceButtons();
            return;
        default: return;
    }
}

// Every frame while the field is there: a changed text is checked, shown
// with its commas and coloured by its size; above the cap the player is asked.
void UIExchangeWnd::OnProcess() {
    if (m_moneyEdit) ValidateMoneyField();
}

// Run each frame by OnProcess while the field exists. It rewrites the field's text, and so has to
// record the resulting length at the end, or its own commas would look like new typing in the next
// frame.
void UIExchangeWnd::ValidateMoneyField() {
    const int32_t length = m_moneyEdit->GetTextLength();
    if (length == m_seenLength) return;
    m_seenLength = length;
    // An emptied field is left alone, so the player can clear it and type afresh without a 0
    // springing back.
    if (length == 0) return;
    int64_t value = 0;
    if (!ReadMoneyText(m_moneyEdit->GetText(), value)) {
        ModalBox(kTradeNotNumberText, 0);
        // Messages handled while the box is open can lock the own offer and clear m_moneyEdit, so
        // the pointer is tested again after the box closes.
        if (!m_moneyEdit) return;
        m_moneyEdit->SetText(m_lastValidMoney.c_str());
        // The seen length stays the refused text's: the next frame checks
        // the restored text again and gives it its colour.
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_moneyEdit);
        return;
    }
    if (value <= 0) {
        // Zero and negative input are both shown as plain 0, which also becomes the text to fall
        // back on.
        value = 0;
        m_moneyEdit->SetText(Number64(0).c_str());
        m_lastValidMoney = m_moneyEdit->GetText();
    } else if (value <= kMoneyFieldCap) {
        m_moneyEdit->SetText(Number64(value).c_str());
        m_lastValidMoney = m_moneyEdit->GetText();
    } else if (ModalBox(kTradeAboveCapText, kTradeBoxOkCancel) == kTradeBoxOk) {
        // Reached when the player agrees in the box: the field takes the cap itself, so
        // 2,500,000,000 becomes 1,000,000,000. The pointer is tested again, as the box may have
        // outlived the field.
        if (!m_moneyEdit) return;
        m_moneyEdit->SetText(Number64(kMoneyFieldCap).c_str());
        value = kMoneyFieldCap;
    } else {
        if (!m_moneyEdit) return;
        m_moneyEdit->SetText(m_lastValidMoney.c_str());
    }
    const auto [colour, bold] = GetDudeColor(value);
    // The packed colour holds its first part in the low byte, so 0x0000FF is passed on as 255, 0,
    // 0.
    m_moneyEdit->SetTextColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF, bold);
    // Taken after the rewrite: typing the fourth digit of 1000 gives length 4, the text becomes
    // 1,000, and 5 is stored.
    m_seenLength = m_moneyEdit->GetTextLength();
    m_moneyEdit->MoveCaretToEnd();
}

ITEM_RECORD UIExchangeWnd::GetItemAt(int32_t x, int32_t y) const {
    // A point in the frame, above the rows or in the money and button area gives an empty record,
    // whose index 0 callers take as no item.
    if (x <= 3 || x >= m_w - 3 || y < kTradeRowTop || y >= m_h - kTradeRowBottom) return {};
    // Rows are counted from y 17 although the test starts at 20, so y 20 to 46 is row 0 and y 47
    // begins row 1. A row past the end of its list also gives an empty record.
    const size_t row = static_cast<size_t>((y - kTradeRowOrigin) / kRowHeight);
    const std::vector<ITEM_RECORD>& rows = x >= kTradePartnerX ? m_partnerRows : m_ownRows;
    return row < rows.size() ? rows[row] : ITEM_RECORD{};
}

void UIExchangeWnd::OnMouseHover(int32_t x, int32_t y) {
    m_hoverX = static_cast<int16_t>(x);
    const ITEM_RECORD record = GetItemAt(x, y);
    if (record.index == 0) return;
    const int side = x >= kTradePartnerX ? 1 : 0;
    // The same sum as in GetItemAt, so the balloon belongs to the item found. For y 80 the row is
    // 63 / 30 = 2 and the balloon stands at y 64.
    const int32_t row = (y - kTradeRowOrigin) / kRowHeight;
    controls::ShowBalloonAt(*this, RowName(record), kTradeBalloonX[side], kRowHeight * row + 4,
                            CClientData::GetItemNameColor(BalloonCopy(record)));
}

void UIExchangeWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD record = GetItemAt(x, y);
    if (record.index != 0) shopwindows::ShowItemInfo(record);
}

void UIExchangeWnd::OnWheel(int32_t delta) { SendMsg(this, MSG_WHEEL, delta < 0 ? 1 : -1); }

// Only inventory items, and none once the own offer is locked. A single
// piece goes at once; a stack asks how many.
void UIExchangeWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    // A refused drop still has to end the drag, or the item would stay on the cursor.
    if (m_ownLocked || !drag || drag->kind != DragState::KIND_INVENTORY) {
        itemwindows::EndDrag();
        return;
    }
    if (drag->count == 1) {
        SendMsg(this, MSG_TAKE_DROP);
        return;
    }
    // The drag is left open while the count is asked, because TakeDrop reads the index and count
    // from it.
    shopwindows::AskCount(kTradeCountPurpose);
}

void UIExchangeWnd::TakeDrop() {
    if (const DRAG_INFO* drag = itemwindows::CurrentDrag())
        shopwindows::ModeMsg(kTradeAddMsg, drag->index, drag->count);
    // Comes after the add message, which reads from the drag record. It also runs when there is no
    // drag.
    itemwindows::EndDrag();
}

std::string UIExchangeWnd::PartnerLabel() const {
    // An id below 1 means the partner is known by name alone, so level and code are left out. The
    // Indonesian service shows the level but no code.
    if (m_partnerId < 1) return m_partnerName;
    if (g_serviceType == kServiceIndonesia) return FormatMsg("%s  Lv%d", m_partnerName, m_partnerLevel);
    return FormatMsg("%s  Lv%d (%s)", m_partnerName, m_partnerLevel,
                     CClientData::MakeDisplayCode(static_cast<uint32_t>(m_partnerId)));
}

void UIExchangeWnd::OnDraw() {
    if (CBitmapRes* bar = controls::LoadUIBitmap(controls::UIPath("basic_interface\\titlebar_fix2.bmp")))
        DrawBitmap(0, 0, bar, false);
    if (CBitmapRes* body = controls::LoadUIBitmap(controls::UIPath("basic_interface\\exchange_bg2.bmp")))
        DrawBitmap(0, 17, body, false);
    const std::string hint = MsgStr(kTradeHintText);
    TextOutWithOutline(123, m_h - 20, hint.c_str(), 0, kTradeHintColour, 0xFFFFFF, 0, 12, true);
    const std::string title = FormatMsg("%s : ", MsgStr(kTradeTitleText));
    // Title and label are each drawn twice, first one pixel right and down in a light colour and
    // then in black on top, which gives the text a light edge.
    TextOut(13, 4, title.c_str(), 0, 0, 12, 0xFFFFFF);
    TextOut(12, 3, title.c_str(), 0, 0, 12, 0);
    const std::string label = PartnerLabel();
    TextOut(63, 4, label.c_str(), 0, 0, 12, kTradeLabelColour);
    TextOut(62, 3, label.c_str(), 0, 0, 12, 0);
    // Greyed pictures are painted into the window at the places of OK and Trade, so they are what
    // remains when the real button is moved away. The fifth letter of the stem picks the place:
    // 'o' of btn_ok, 'e' of btn_exchange.
    for (const char* stem : {"btn_ok_dis.bmp", "btn_exchange_dis.bmp"})
        if (CBitmapRes* off = controls::LoadUIBitmap(controls::UIPath(stem)))
            DrawBitmap(stem[4] == 'o' ? kTradeButtonX[0] : kTradeButtonX[1], m_h - kTradeButtonBottom, off, false);
    for (int32_t row = 0; row < kRows; ++row)
        for (int side = 0; side < 2; ++side) DrawItemWinMid(kTradeSlotX[side], kTradeRowTop + kRowHeight * row);
    if (m_ownLocked) FillBox(kTradeLockX[0], kTradeLockY, kTradeLockW, kTradeLockH, SkinChipFill(10, 6));
    if (m_partnerLocked) FillBox(kTradeLockX[1], kTradeLockY, kTradeLockW, kTradeLockH, SkinChipFill(10, 6));
    const std::vector<ITEM_RECORD>* columns[2] = {&m_ownRows, &m_partnerRows};
    for (int side = 0; side < 2; ++side) {
        // Counts drawn rows, not records, so a record passed over below leaves no gap.
        int32_t row = 0;
        for (const ITEM_RECORD& record : *columns[side]) {
            if (row >= kRows) break;
            // A pet egg whose pet is out (its damaged flag) takes no row.
            if (CClientData::IsPetEggItem(static_cast<uint32_t>(record.GetItemId())) && record.isDamaged != 0) continue;
            DrawItemIconWithCount(kTradeIconX[side], 21 + kRowHeight * row, record, record.isIdentified != 0, false);
            DrawItemNameSegments(*this, kTradeNameX[side], 29 + kRowHeight * row, record, 0, true);
            ++row;
        }
    }
    const CClientData* data = InstanceCClientData();
    const int32_t amounts[2] = {data ? data->m_myExchangeDude : 0, data ? data->m_otherExchangeDude : 0};
    for (int side = 0; side < 2; ++side) {
        char buffer[kFormatNumberBufferSize];
        const char* text = FormatNumber(amounts[side], buffer);
        const auto [colour, bold] = GetDudeColor(amounts[side]);
        // The coloured text is drawn at two neighbouring x positions to thicken it, then the dark
        // one goes one pixel lower and last, so it lies on top.
        TextOutRightAligned(kTradeMoneyRight[side] - 1, kTradeMoneyTextY, text, 0, 1, 16, static_cast<uint32_t>(colour));
        TextOutRightAligned(kTradeMoneyRight[side], kTradeMoneyTextY, text, 0, 1, 16, static_cast<uint32_t>(colour));
        TextOutRightAligned(kTradeMoneyRight[side], kTradeMoneyTextY + 1, text, 0, 1, 16, kTradeMoneyShade);
    }
}

intptr_t UIExchangeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    switch (message) {
        case kCommandMsg: OnControl(static_cast<int32_t>(wparam)); return 0;
        case MSG_WHEEL: return 0;
        case MSG_REFRESH: Refill(); return 0;
        case MSG_TAKE_DROP: TakeDrop(); return 0;
        case MSG_PARTNER:
            // A null name becomes an empty one. The text is copied into the member, so the
            // sender's pointer need not outlive the call.
            m_partnerName = wparam ? reinterpret_cast<const char*>(wparam) : "";
            m_partnerId = static_cast<int32_t>(lparam);
            m_partnerLevel = static_cast<int16_t>(x);
            Invalidate();
            return 0;
        case MSG_OWN_LOCKED:
            // The flag must be set first: RemoveMoneyEdit does nothing without it, and
            // PlaceButtons would leave OK in view.
            m_ownLocked = 1;
            RemoveMoneyEdit();
            PlaceButtons();
            return 0;
        case MSG_PARTNER_LOCKED:
            m_partnerLocked = 1;
            // Has an effect just when the own offer is locked as well; a partner who locks first
            // leaves the money field in use.
            RemoveMoneyEdit();
            PlaceButtons();
            return 0;
        case kRestoreStateMsg: RestoreState(wparam, lparam); return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

std::vector<uint8_t> UIExchangeWnd::GetReplayState() {
    std::vector<uint8_t> state;
    MakeTlvBlock(state, kTradeStateBegin, {});
    // Id and level have to stand before the name, because RestoreState sends the partner message
    // on meeting the name block, with the id and level read so far.
    MakeTlvI32Block(state, kTradeStateId, m_partnerId);
    const auto level = static_cast<uint16_t>(m_partnerLevel);
    // The level goes out low byte first, so 300 is written as 2C 01. It is made unsigned
    // beforehand so that the shift also works for a negative level.
    MakeTlvBlock(state, kTradeStateLevel, {static_cast<uint8_t>(level), static_cast<uint8_t>(level >> 8)});
    MakeTlvTextBlock(state, kTradeStateName, m_partnerName);
    MakeTlvI32Block(state, kTradeStateOwnLocked, m_ownLocked);
    MakeTlvI32Block(state, kTradeStatePartnerLocked, m_partnerLocked);
    MakeTlvI32Block(state, kTradeStateOk, m_okPressed);
    MakeTlvI32Block(state, kTradeStateTrade, m_tradePressed);
    MakeTlvI32Block(state, kTradeStateCancel, m_cancelPressed);
    MakeTlvBlock(state, kTradeStateEnd, {});
    return state;
}

// The name block brings the id and level read before it, as the writer puts
// them; the locks run their messages so the field and buttons follow.
void UIExchangeWnd::RestoreState(intptr_t address, intptr_t count) {
    int32_t id = 0;
    int16_t level = 0;
    bool reachedEnd = false;
    WalkTlvBlocks(
        RestoreStateBytes(address, count), kTradeStateBegin, kTradeStateEnd,
        [&](uint16_t tag, const uint8_t* payload, size_t size) {
            int32_t value = 0;
            switch (tag) {
                case kTradeStateId:
                    if (StateI32(payload, size, value)) id = value;
                    return;
                case kTradeStateLevel:
                    if (size >= 2) level = ByteReader(payload, 2).I16();
                    return;
                case kTradeStateName: {
                    const std::string name = TlvText(payload, size);
                    SendMsg(this, MSG_PARTNER, reinterpret_cast<intptr_t>(name.c_str()), id, level);
                    return;
                }
                case kTradeStateOwnLocked:
                case kTradeStatePartnerLocked:
                    if (!StateI32(payload, size, value)) return;
                    if (tag == kTradeStateOwnLocked) m_ownLocked = value;
                    else m_partnerLocked = value;
                    // A lock of 0 sends nothing, since the message handlers would set the flag to
                    // 1.
                    if (value) SendMsg(this, tag == kTradeStateOwnLocked ? MSG_OWN_LOCKED : MSG_PARTNER_LOCKED);
                    return;
                case kTradeStateOk: StateI32(payload, size, m_okPressed); return;
                case kTradeStateTrade: StateI32(payload, size, m_tradePressed); return;
                case kTradeStateCancel: StateI32(payload, size, m_cancelPressed); return;
                default: return;
            }
        },
        reachedEnd);
    // The end block re-reads the rows; a run cut before it leaves them.
    if (reachedEnd) {
        // The Trade flag is read after the locks have placed the buttons, so they are placed once
        // more with the complete state.
        PlaceButtons();
        Refill();
    }
}

// Enters a maker for each window id, so the window manager can build these windows when asked for
// the id. Must run before either window is opened.
void RegisterTradeWindows() {
    UIWindowMgr::RegisterWindow(UIExchangeWnd::kWindowId, [] { return std::make_unique<UIExchangeWnd>(); });
    UIWindowMgr::RegisterWindow(UIExchangeAcceptWnd::kWindowId, [] { return std::make_unique<UIExchangeAcceptWnd>(); });
}
