/*
 * Lets the player pick a limited number of characters and sends their ids as one choice. OnCreate
 * lays out the check boxes and figure places, moving the mouse shows a balloon with the data of
 * the character under it, and OK leads to Confirm, which collects the ticked boxes. Check boxes
 * and CharacterAt share one running index, while the figures are stored by the slot number in the
 * record. SendMsg keeps the count of ticks within the limit.
 */
#include "ui/windows/uiselcharforuserverwnd.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/loginshared.h"
#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/msgboxwindowsupport.h"

namespace {

constexpr int32_t kCheckX = 63, kCheckY = 77, kCellW = 81, kCellH = 149;
constexpr int32_t kFigureX = 68, kFigureY = 191;
constexpr int32_t kCheckSize = 10, kCheckAway = -100;
constexpr int32_t kOkFromRight = 46, kOkFromBottom = 24;
// The mode's message that answers the character of a slot index.
constexpr int32_t kModeCharacterMsg = 8;
constexpr int32_t kMsgTooMany = 1212, kMsgQuestion = 1211, kMsgNoneChosen = 1217;
constexpr int32_t kLargeColumns = 9, kSmallColumns = 6;
// The balloon: its least size, the rows it shows over and its colours.
constexpr int32_t kInfoW = 140, kInfoH = 200, kInfoNameMargin = 60, kInfoAway = -400;
constexpr int32_t kRowsLeft = 26, kFirstRowTop = 95, kFirstRowBottom = 210, kSecondRowTop = 250;
constexpr int32_t kSecondRowBottom = 364, kRowPitch = 135, kCellLeft = 27;
constexpr uint32_t kInfoTextColour = 0xFFFFFF, kInfoBoxColour = 0x88000000u;

}  // namespace

UISelCharForUServerWnd::UISelCharForUServerWnd() : UIFrameWnd(false) {}

// The window manager owns the balloon, not this window, so it has to be removed here or it would
// outlive the window.
UISelCharForUServerWnd::~UISelCharForUServerWnd() { HideBalloon(); }

int32_t UISelCharForUServerWnd::SlotCount() { return std::clamp(g_login.charCount, 0, kMaxSlots); }

// Asks the current mode for the record. The answer is a pointer passed as an integer and is null
// for an index without a character, so callers check it.
const CHARACTER_INFO* UISelCharForUServerWnd::CharacterAt(int32_t index) {
    return reinterpret_cast<const CHARACTER_INFO*>(controls::SendModeMsg(kModeCharacterMsg, index, 0));
}

UICheckBox* UISelCharForUServerWnd::GetCheckBox(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < m_checkBoxes.size() ? m_checkBoxes[static_cast<size_t>(index)]
                                                                          : nullptr;
}

bool UISelCharForUServerWnd::GetFigurePlace(int32_t slot, int32_t& x, int32_t& y) const {
    if (slot < 0 || slot >= kMaxSlots || m_figures[static_cast<size_t>(slot)].empty) return false;
    x = m_figures[static_cast<size_t>(slot)].x;
    y = m_figures[static_cast<size_t>(slot)].y;
    return true;
}

void UISelCharForUServerWnd::OnCreate(int32_t w, int32_t h) {
    m_startTime = platform::timeGetTime();
    m_slotCount = SlotCount();
    m_columns = m_slotCount > kSmallLayoutSlots ? kLargeColumns : kSmallColumns;
    msgboxwindows::AddButton(*this, msgboxwindows::kOkLooks, ID_OK, w - kOkFromRight, h - kOkFromBottom);
    m_defaultControlId = ID_OK;
    for (int32_t i = 0; i < m_slotCount; ++i) {
        auto box = std::make_unique<UICheckBox>();
        box->Create(kCheckSize, kCheckSize);
        box->SetBitmap(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str());
        // Every index gets a box, parked outside the window, so m_checkBoxes[i] fits index i even
        // where no character answers; the loop below moves in only those with a record.
        box->Move(kCheckAway, kCheckAway);
        m_checkBoxes.push_back(box.get());
        AddChild(std::move(box));
    }
    for (int32_t i = 0; i < m_slotCount; ++i) {
        const CHARACTER_INFO* record = CharacterAt(i);
        if (!record) continue;
        // Cells run row by row: with six columns, index 7 is column 1 of row 1, so x = 63 + 81 =
        // 144 and y = 77 + 149 = 226.
        m_checkBoxes[static_cast<size_t>(i)]->Move(kCheckX + kCellW * (i % m_columns),
                                                   kCheckY + kCellH * (i / m_columns));
        // A slot number past the window's entries has no figure.
        const int32_t slot = record->slot;
        if (slot >= kMaxSlots) continue;
        Figure& figure = m_figures[static_cast<size_t>(slot)];
        figure.empty = false;
        figure.x = kFigureX + kCellW * (slot % m_columns);
        figure.y = kFigureY + kCellH * (slot / m_columns);
        figure.record = *record;
    }
}

void UISelCharForUServerWnd::OnMouseMove(int32_t x, int32_t y) {
    UpdateInfoBalloon(x, y);
    UIFrameWnd::OnMouseMove(x, y);
}

void UISelCharForUServerWnd::HideBalloon() {
    if (!m_balloon) return;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(m_balloon);
    // With the pointer cleared, the next UpdateInfoBalloon creates a new balloon instead of using
    // the one given up here.
    m_balloon = nullptr;
}

void UISelCharForUServerWnd::UpdateInfoBalloon(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (!m_balloon) {
        auto balloon = std::make_unique<UICharInfoBalloonText>();
        balloon->Create(kInfoW, kInfoH);
        m_balloon = balloon.get();
        windows->AddWindow(std::move(balloon));
    }
    m_balloon->Move(kInfoAway, kInfoAway);
    m_infoLines.clear();
    const bool overRow =
        (y >= kFirstRowTop && y <= kFirstRowBottom) || (y >= kSecondRowTop && y <= kSecondRowBottom);
    const CHARACTER_INFO* c = nullptr;
    // The edge check keeps x - 27 from going negative. A y from 95 to 210 divides to row 0 and one
    // from 250 to 364 to row 1; at x 200, y 300 with six columns the index is 173 / 81 + (205 /
    // 135) * 6 = 2 + 6 = 8.
    if (x > kRowsLeft && x < m_w - kRowsLeft && overRow)
        c = CharacterAt((x - kCellLeft) / kCellW + ((y - kFirstRowTop) / kRowPitch) * m_columns);
    // Covers both a pointer outside the cells and a cell with no character.
    if (!c) {
        HideBalloon();
        return;
    }
    // strnlen bounds the read, since a name that fills its array may have no terminating zero.
    const std::string name(c->name, strnlen(c->name, sizeof c->name));
    const CClientData* data = InstanceCClientData();
    const char* jobName = data ? data->LookupJobSpriteName(c->job, 0) : nullptr;
    const std::string job = jobName ? jobName : "";
    // Labels and values alternate, so new entries must come in pairs.
    m_infoLines = {"Name", name,
                   "Job",  job,
                   "Lv. ", std::to_string(c->baseLevel),
                   "EXP",  std::to_string(static_cast<int32_t>(c->exp)),
                   "HP",   std::to_string(c->hp),
                   "SP",   std::to_string(c->sp)};
    const char* const stats[6] = {"STR", "AGI", "VIT", "INT", "DEX", "LUK"};
    for (size_t i = 0; i < 6; ++i) {
        m_infoLines.push_back(stats[i]);
        m_infoLines.push_back(std::to_string(c->stats[i]));
    }
    m_balloon->SetInfoLines(m_infoLines);
    m_balloon->m_textColor = kInfoTextColour;
    // The least width is 140; a name 100 pixels wide gives 160.
    const int32_t width =
        std::max(kInfoW, GetTextWidth(name.c_str(), static_cast<int32_t>(name.size()), 0, 12, false) + kInfoNameMargin);
    m_balloon->Resize(width, kInfoH);
    m_balloon->SetBoxColor(kInfoBoxColour);
    int32_t left = 0, top = 0;
    // Mouse positions are relative to this window, but the balloon is placed in screen
    // coordinates. With a screen 1024 wide and a balloon of 140, its left edge goes no further
    // than 887.
    GetScreenPos(left, top);
    // Kept on the screen, 3 pixels of slack on each side (the left and top win on a tiny screen).
    const int32_t bx = std::max(-3, std::min(left + x + 20, windows->GetScreenWidth() - width + 3));
    const int32_t by = std::max(-3, std::min(top + y, windows->GetScreenHeight() - kInfoH + 3));
    m_balloon->Move(bx, by);
}

void UISelCharForUServerWnd::Confirm() {
    // The question comes before the ticks are read; any answer but yes leaves the window and its
    // ticks as they were.
    if (loginwindows::ShowBox(MsgStr(kMsgQuestion), loginwindows::kKindYesNo) != loginwindows::kAnswerYes) return;
    std::vector<uint32_t> ids;
    // Stops at kMaxChosen ids, the number of id fields in the packet.
    for (int32_t j = 0; j < m_slotCount && ids.size() < static_cast<size_t>(kMaxChosen); ++j) {
        const UICheckBox* box = GetCheckBox(j);
        if (!box || box->GetCheck() == 0) continue;
        // The records are packed: the id is read by value.
        if (const CHARACTER_INFO* c = CharacterAt(j)) ids.push_back(uint32_t{c->charId});
    }
    if (ids.empty()) {
        loginwindows::ShowBox(MsgStr(kMsgNoneChosen), loginwindows::kKindOk);
        return;
    }
    const CClientData* data = InstanceCClientData();
    ByteWriter packet;
    packet.U16(kChoicePacket)
        .U32(data ? static_cast<uint32_t>(data->m_accountId) : 0u)
        .U32(static_cast<uint32_t>(ids.size()));
    // Writes kMaxChosen id fields whatever was ticked, with zeros after the chosen ones, so the
    // packet length is fixed and the count above tells how many ids are real.
    for (size_t k = 0; k < static_cast<size_t>(kMaxChosen); ++k) packet.U32(k < ids.size() ? ids[k] : 0u);
    std::vector<uint8_t> bytes = packet.Take();
    if (static_cast<int>(bytes.size()) == CTevConnection::GetPacketSize(kChoicePacket))
        InstanceCTevConnection().SendPacket(static_cast<int>(bytes.size()), bytes.data());
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
}

intptr_t UISelCharForUServerWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                         intptr_t x, intptr_t y) {
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    if (wparam == ID_OK) {
        Confirm();
    } else if (wparam == ID_CHECK) {
        auto* box = dynamic_cast<UICheckBox*>(sender);
        if (!box) return 0;
        // The box has already changed when it reports, so its new state tells whether the count
        // goes up or down.
        m_checked += box->GetCheck() ? 1 : -1;
        if (m_checked > kMaxChosen) {
            loginwindows::ShowBox(MsgStr(kMsgTooMany), loginwindows::kKindOk);
            // Unticking tells this window again, which brings the count back.
            box->SetCheck(0);
        }
    }
    return 0;
}

// Gives the window manager a factory for this window id, so that it can make the window by its
// number.
void RegisterSelCharForUServerWindow() {
    UIWindowMgr::RegisterWindow(UISelCharForUServerWnd::kWindowId,
                                [] { return std::make_unique<UISelCharForUServerWnd>(); });
}
