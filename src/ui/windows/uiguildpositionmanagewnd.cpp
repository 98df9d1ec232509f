/*
 * Shows the guild's positions as a scrolling table, which the master can edit in place. The tab
 * works on m_list, its own copy of g_guildInfo.positions: an edit changes the copy and puts the
 * whole record into m_pendingChanges under its position id, and OK hands that map over and sends a
 * mode message. Controls belong to rows on the screen, not to records, so OnDraw places and
 * refills them, and the handlers go from control to row to record through m_scroll. Invalidate
 * also takes the keyboard focus away, which makes an edit report its value.
 */
#include "ui/windows/uiguildpositionmanagewnd.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"

using namespace guildwnd;

namespace {

// The columns are rank, name, the three rights and rate; text and controls start 3 pixels inside
// their cell, such as the name at 56 + 3 = 59.
constexpr int32_t kPositionCellX[6] = {5, 56, 157, 218, 279, 340};
constexpr int32_t kPositionCellW[6] = {50, 100, 60, 60, 60, 60};
// The header cell starts at 46, so the first record's cell starts at 46 + 19 = 65 and its text at
// 68. HitTestRow and the highlight count from 65.
constexpr int32_t kPositionRowHeight = 19, kPositionFirstRowY = 68;
constexpr int32_t kPositionRateWarningMsg = 3486;
constexpr int32_t kModePositionsMsg = 104;
constexpr int32_t kPositionNameBytes = 30, kPositionRateChars = 2;

// The parent owns the new edit, and the returned pointer is only for access. The edit stays parked
// until OnDraw gives it a row.
UIEditCtrlVarId* MakePositionEdit(UIWindow& parent, int32_t id, int32_t w, int32_t maxLength) {
    auto edit = std::make_unique<UIEditCtrlVarId>();
    edit->Create(w, 16);
    edit->SetId(static_cast<uint32_t>(id));
    edit->m_maxLength = maxLength;
    edit->SetBackColor(242, 242, 242);
    edit->Move(kParked, kParked);
    UIEditCtrlVarId* raw = edit.get();
    parent.AddChild(std::move(edit));
    return raw;
}

// Null stands both for no focus and for no window manager; OnDraw then sees no field as focused
// and may refill them all.
UIWindow* FocusOfPositions() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetFocus() : nullptr;
}

}  // namespace

// Trailing text is ignored: "12abc" reads as 12. An empty text gives 0 and counts as inside the
// range, while "-5" also gives 0 but sets outside.
int32_t UIGuildPositionManageWnd::ParseRate(const std::string& text, bool* outside) {
    // The leading decimal number of the text, as a C library reading would
    // take it; none gives 0.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Clamped while still a long, so a huge number cannot wrap when it is narrowed to 32 bits.
    const int32_t clamped = static_cast<int32_t>(std::clamp<long>(value, 0, kMaxRate));
    if (outside) *outside = value < 0 || value > kMaxRate;
    return clamped;
}

void UIGuildPositionManageWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    CreateTabs();
    // A copy, so edits do not touch the shared list; kRefreshMsg takes a new one.
    m_list = g_guildInfo.positions;
    if (g_guildInfo.masterName.empty()) SendModeMsg(107, CGuildInfo::kInfoPage);
    RequestPage(CGuildInfo::kPositionPage);
    m_scroll = {0, 1, kRows, 0};
    m_selectedRow = 0;
    m_scrollBar = MakeScrollBar(m_w - 15, 41, m_h - 70);
    // Only one set of controls is made, and the choice is not repeated later. OnDraw and SendMsg
    // look at the first slot of an array to learn whether the master's set exists.
    if (g_guildInfo.isMaster) {
        for (int32_t i = 0; i < kRows; ++i) {
            const size_t at = static_cast<size_t>(i);
            for (auto& column : m_rightBoxes) {
                auto box = std::make_unique<UICheckBox>();
                box->Create(12, 12);
                box->SetBitmap(UiPicture("checkbox_1.bmp").c_str(), UiPicture("checkbox_0.bmp").c_str());
                // All check boxes share one id, so RightChanged tells them apart by the sender's
                // pointer.
                box->SetId(kCheckBoxId);
                box->Move(kParked, kParked);
                column[at] = box.get();
                AddChild(std::move(box));
            }
            m_nameEdits[at] = MakePositionEdit(*this, kNameEditId, 96, kPositionNameBytes);
            m_rateEdits[at] = MakePositionEdit(*this, kRateEditId, 26, kPositionRateChars);
        }
    } else {
        for (int32_t i = 0; i < kRows; ++i) {
            m_nameTexts[static_cast<size_t>(i)] = MakeText(96, 15);
            m_rateTexts[static_cast<size_t>(i)] = MakeText(26, 15);
            m_nameTexts[static_cast<size_t>(i)]->Move(kParked, kParked);
            m_rateTexts[static_cast<size_t>(i)]->Move(kParked, kParked);
        }
    }
    m_okButton = MakeStateButton(kOkId, "btn_ok", true);
    m_defaultControlId = kOkId;
    PlaceOkButton();
    UpdateScrollBar();
}

void UIGuildPositionManageWnd::UpdateScrollBar() { m_scroll.Update(static_cast<int32_t>(m_list.size()), m_scrollBar); }

// The button shows only for the master and only while changes wait, so this has to run after
// m_pendingChanges gains its first entry or is cleared.
void UIGuildPositionManageWnd::PlaceOkButton() {
    if (!m_okButton) return;
    const bool shown = g_guildInfo.isMaster && !m_pendingChanges.empty();
    m_okButton->Move(shown ? m_w - 61 : kParked, shown ? m_h - 23 : kParked);
}

void UIGuildPositionManageWnd::OnProcess() {
    // Zero means that no pause is running. The unsigned difference stays right even when the tick
    // count wraps past its maximum between the press and now.
    if (m_okPressedAt == 0 || platform::timeGetTime() - m_okPressedAt <= kOkPause) return;
    m_okPressedAt = 0;
    if (m_okButton) {
        m_okButton->SetDisabledFlag(false);
        m_okButton->Invalidate();
    }
}

// Gives the record index under a point, or a negative value for none. The lower limit is 65 + 19 *
// visibleRows, so a point at y = 84 gives (84 - 65) / 19 = 1, the second visible row.
int32_t UIGuildPositionManageWnd::HitTestRow(int32_t x, int32_t y) const {
    if (x <= 3 || x > m_w - 14 || y < 65 || y >= kPositionRowHeight * (m_scroll.visibleRows + 1) + 46) return -1;
    return m_scroll.IndexOfRow((y - 65) / kPositionRowHeight, static_cast<int32_t>(m_list.size()));
}

// Either button selects the row, so the left one reuses the right one's handler after the base
// class has seen the click.
void UIGuildPositionManageWnd::OnLBtnDown(int32_t x, int32_t y) {
    UIGuildWnd::OnLBtnDown(x, y);
    OnRBtnDown(x, y);
}

// A miss selects -1 and so clears the highlight. A changed selection goes through Invalidate and
// therefore also ends editing in a focused field.
void UIGuildPositionManageWnd::OnRBtnDown(int32_t x, int32_t y) {
    const int32_t row = HitTestRow(x, y);
    if (row == m_selectedRow) return;
    m_selectedRow = row;
    Invalidate();
}

void UIGuildPositionManageWnd::OnWheel(int32_t delta) {
    if (m_scroll.canScroll) SendMsg(this, 7, m_scroll.WheelStep(delta));
}

void UIGuildPositionManageWnd::Invalidate() {
    UIGuildWnd::Invalidate();
    // The keyboard focus is taken away, wherever it lies: an edit field of
    // this tab gives it up and reports its value. The report redraws this
    // tab while the focus is still being released, which would come back
    // here without end, so that second call leaves it.
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The base call above has already run, so the nested call still asks for its redraw and skips
    // only the focus step.
    if (!windows || m_releasingFocus) return;
    m_releasingFocus = true;
    windows->SetFocus(nullptr);
    m_releasingFocus = false;
}

// Takes a row on the screen, not a record index, and gives null when no record is there. The
// pointer leads into m_list and must not be kept across a refresh, which replaces the list.
GUILD_POSITION_RECORD* UIGuildPositionManageWnd::PositionOfRow(int32_t row) {
    const int32_t index = m_scroll.IndexOfRow(row, static_cast<int32_t>(m_list.size()));
    return index < 0 ? nullptr : &m_list[static_cast<size_t>(index)];
}

void UIGuildPositionManageWnd::RightChanged(UIWindow* sender, intptr_t value) {
    for (size_t column = 0; column < m_rightBoxes.size(); ++column)
        for (int32_t row = 0; row < kRows; ++row) {
            // The test for a null sender matters because slots without a control are null too and
            // would match it.
            if (!sender || m_rightBoxes[column][static_cast<size_t>(row)] != sender) continue;
            GUILD_POSITION_RECORD* position = PositionOfRow(row);
            if (!position) return;
            // A reference into the list's record, so the write below changes m_list as well as the
            // copy that is queued.
            int32_t& right = column == 0 ? position->canInvite : column == 1 ? position->canExpel : position->extraRight;
            right = value != 0 ? 1 : 0;
            // The whole record is stored, so several edits of one position share one entry: a new
            // name followed by a new rate leaves a single record with both.
            m_pendingChanges[position->positionId] = *position;
            return;
        }
}

// The result can always index the edit arrays: it lies between 0 and kRows - 1, and a sender that
// is not found gives 0.
int32_t UIGuildPositionManageWnd::RowOfControl(UIWindow* sender, const std::array<UIEditCtrlVarId*, kRows>& edits) const {
    for (int32_t row = 0; row < kRows; ++row)
        if (sender && edits[static_cast<size_t>(row)] == sender) return row;
    return 0;
}

void UIGuildPositionManageWnd::NameChanged(UIWindow* sender) {
    const int32_t row = RowOfControl(sender, m_nameEdits);
    GUILD_POSITION_RECORD* position = PositionOfRow(row);
    UIEditCtrlVarId* edit = m_nameEdits[static_cast<size_t>(row)];
    if (!position || !edit) return;
    // The list is updated along with the queue; otherwise OnDraw would find the edit different
    // from the record and put the old name back.
    position->name = edit->GetText();
    m_pendingChanges[position->positionId] = *position;
}

void UIGuildPositionManageWnd::RateChanged(UIWindow* sender) {
    const int32_t row = RowOfControl(sender, m_rateEdits);
    GUILD_POSITION_RECORD* position = PositionOfRow(row);
    UIEditCtrlVarId* edit = m_rateEdits[static_cast<size_t>(row)];
    if (!position || !edit) return;
    bool outside = false;
    // A number out of range is not dropped: the clamped rate is stored and queued, and the chat
    // line tells the user. OnDraw then replaces the typed text once the field has lost the focus.
    position->rate = ParseRate(edit->GetText(), &outside);
    if (outside) ChatRefusal(FormatMsg(MsgStr(kPositionRateWarningMsg), kMaxRate, 0));
    m_pendingChanges[position->positionId] = *position;
}

void UIGuildPositionManageWnd::PressOk() {
    if (m_pendingChanges.empty()) return;
    // The message carries no data of its own, so the changes must lie in g_guildInfo before it is
    // sent. Only then may the local map be cleared.
    g_guildInfo.pendingPositions = m_pendingChanges;
    SendModeMsg(kModePositionsMsg);
    m_pendingChanges.clear();
    PlaceOkButton();
    // Only greyed: an edit within the pause shows it again in its disabled picture.
    if (m_okButton) m_okButton->SetDisabledFlag(true);
    m_okPressedAt = platform::timeGetTime();
    // A tick count of exactly 0 would read as no pause in OnProcess and leave the button disabled,
    // so it is moved to 1.
    if (m_okPressedAt == 0) m_okPressedAt = 1;
    InvalidateAll();
}

// Null for a row out of range, and also when the tab was created without the master's edits;
// RateEdit and RightBox work the same way.
UIEditCtrlVarId* UIGuildPositionManageWnd::NameEdit(int32_t row) const {
    return row >= 0 && row < kRows ? m_nameEdits[static_cast<size_t>(row)] : nullptr;
}

UIEditCtrlVarId* UIGuildPositionManageWnd::RateEdit(int32_t row) const {
    return row >= 0 && row < kRows ? m_rateEdits[static_cast<size_t>(row)] : nullptr;
}

UICheckBox* UIGuildPositionManageWnd::RightBox(int32_t column, int32_t row) const {
    return column >= 0 && column < 3 && row >= 0 && row < kRows
               ? m_rightBoxes[static_cast<size_t>(column)][static_cast<size_t>(row)]
               : nullptr;
}

intptr_t UIGuildPositionManageWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                           intptr_t x, intptr_t y) {
    switch (message) {
        case controls::kMsgCommand: {
            bool edited = false;
            switch (wparam) {
                case kOkId: PressOk(); return 0;
                case kCheckBoxId:
                    // The boxes are created together, so the first one answers for all of them;
                    // without them the command is swallowed.
                    if (!m_rightBoxes[0][0]) return 0;
                    RightChanged(sender, lparam);
                    edited = true;
                    break;
                case kNameEditId:
                    if (!m_nameEdits[0]) return 0;
                    NameChanged(sender);
                    edited = true;
                    break;
                case kRateEditId:
                    if (!m_rateEdits[0]) return 0;
                    RateChanged(sender);
                    edited = true;
                    break;
                default: break;
            }
            // Commands of other ids go on to the base class. The three kinds of edit share the
            // steps below, which bring up the OK button on the first change.
            if (!edited) break;
            PlaceOkButton();
            InvalidateAll();
            return 0;
        }
        case 7: case 9: case 10:
            return ScrollRows(m_scroll, message, wparam, static_cast<int32_t>(m_list.size()), m_scrollBar);
        case kRefreshMsg:
            // The list has to be replaced before UpdateScrollBar, which takes the row count from
            // it.
            m_list = g_guildInfo.positions;
            InvalidateAll();
            PlaceOkButton();
            UpdateScrollBar();
            return 0;
        default: break;
    }
    return UIGuildWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIGuildPositionManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // Both sets of controls are parked, whichever of them exists, so rows without a record show
    // none after a scroll or a shorter list.
    for (int32_t i = 0; i < kRows; ++i) {
        const size_t at = static_cast<size_t>(i);
        for (auto& column : m_rightBoxes)
            if (column[at]) column[at]->Move(kParked, kParked);
        for (UIWindow* control : {static_cast<UIWindow*>(m_nameEdits[at]), static_cast<UIWindow*>(m_rateEdits[at]),
                                  static_cast<UIWindow*>(m_nameTexts[at]), static_cast<UIWindow*>(m_rateTexts[at])})
            if (control) control->Move(kParked, kParked);
    }
    FillBox(4, 45, m_w - 22, m_h - 88, Chip(14, 6));
    for (int32_t r = 0; r < 12; ++r)
        for (int32_t c = 0; c < 6; ++c) FillBox(kPositionCellX[c], 46 + kPositionRowHeight * r, kPositionCellW[c], 18, Chip(2, 2));
    static constexpr int32_t kHeaders[6] = {510, 511, 512, 513, 2499, 514};
    for (int32_t c = 0; c < 6; ++c) TextOut(kPositionCellX[c] + 3, 49, MsgStr(kHeaders[c]), 0, 0, 12, 0);
    const bool master = m_nameEdits[0] != nullptr;
    for (int32_t k = 0; k < m_scroll.visibleRows; ++k) {
        const int32_t index = m_scroll.IndexOfRow(k, static_cast<int32_t>(m_list.size()));
        if (index < 0) break;
        const GUILD_POSITION_RECORD& position = m_list[static_cast<size_t>(index)];
        const size_t at = static_cast<size_t>(k);
        const int32_t y = kPositionFirstRowY + kPositionRowHeight * k;
        // y is the text line; 3 pixels up is the top of the cell, 68 - 3 = 65 for the first row.
        if (index == m_selectedRow) FillBox(5, y - 3, m_w - 24, 18, Chip(6, 2));
        const std::string rank = FormatMsg("%d", position.rank);
        TextOut(8, y, rank.c_str(), 0, 0, 12, 0);
        const int32_t rights[3] = {position.canInvite, position.canExpel, position.extraRight};
        static constexpr int32_t kRightX[3] = {160, 221, 282};
        const std::string rate = FormatMsg("%d", position.rate);
        if (master && at < m_nameEdits.size()) {
            UIEditCtrlVarId* name = m_nameEdits[at];
            UIEditCtrlVarId* rateEdit = m_rateEdits[at];
            // The focused field is left alone, so a redraw cannot overwrite what is being typed.
            // Others are set only when they differ, as after a scroll.
            if (name->GetText() != position.name && FocusOfPositions() != name)
                name->SetText(position.name.c_str());
            name->Move(59, y);
            for (int32_t c = 0; c < 3; ++c) {
                // This must not notify: a report would come back as kCheckBoxId and queue a change
                // merely because the table was drawn.
                m_rightBoxes[static_cast<size_t>(c)][at]->SetCheckNoNotify(rights[c] ? 1 : 0);
                m_rightBoxes[static_cast<size_t>(c)][at]->Move(kRightX[c], y);
            }
            // Compared as text, so a typed "07" differs from the rate's "7" and is rewritten once
            // the field is not focused.
            if (rateEdit->GetText() != rate && FocusOfPositions() != rateEdit) rateEdit->SetText(rate.c_str());
            rateEdit->Move(343, y - 2);
            TextOut(373, y, "%", 0, 0, 12, 0);
        } else if (at < m_nameTexts.size() && m_nameTexts[at]) {
            m_nameTexts[at]->SetText(position.name.c_str(), 0);
            m_nameTexts[at]->Move(59, y);
            // Members who cannot edit get plain pictures in place of check boxes, so there is
            // nothing to click; a picture that fails to load is left out.
            for (int32_t c = 0; c < 3; ++c) {
                const std::string picture = FormatMsg("checkbox_%d.bmp", rights[c] ? 1 : 0);
                if (CBitmapRes* box = controls::LoadUIBitmap(UiPicture(picture.c_str()))) DrawBitmap(kRightX[c], y, box, true);
            }
            // The percent sign is passed as an argument, so it needs no escape in the format: a
            // rate of 5 shows as "5 %".
            const std::string shown = FormatMsg("%d %s", position.rate, "%");
            m_rateTexts[at]->SetText(shown.c_str(), 0);
            m_rateTexts[at]->Move(343, y - 2);
        }
    }
}
