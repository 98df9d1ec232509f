/*
 * Builds two tabs of the guild window on the shared g_guildInfo. The notice tab fills its edits
 * when it is created, and Send passes their text on as a mode message once the word filter has let
 * it through. The table tab asks for its page when it is created, and OnDraw then reads the rows
 * from g_guildInfo on each redraw. Clicks and drawing both use m_scroll to turn a row on the
 * screen into a record index.
 */
#include "ui/windows/uiguildnoticewnd.h"

#include <memory>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl3.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"
#include "ui/wordfilter.h"

using namespace guildwnd;

namespace {

constexpr int32_t kNoticeForbiddenMsg = 14;
constexpr int32_t kModeNoticeMsg = 118;
// Each column starts one pixel after the one before it ends: 5 + 151 = 156, so the next begins at
// 157.
constexpr int32_t kTotalCellX[4] = {5, 157, 240, 311};
constexpr int32_t kTotalCellW[4] = {151, 82, 70, 70};
constexpr int32_t kTotalRowHeight = 19;

}  // namespace

// ---- The notice ----

void UIGuildNoticeWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    CreateTabs();
    // An empty master name is taken to mean that the guild's basic data has not arrived yet.
    if (g_guildInfo.masterName.empty()) SendModeMsg(107, CGuildInfo::kInfoPage);
    auto subject = std::make_unique<UIEditCtrlVarId>();
    subject->Create(m_w - 60, 16);
    subject->Move(50, 66);
    subject->SetId(kSubjectId);
    subject->m_maxLength = kSubjectBytes;
    subject->SetBackColor(242, 242, 242);
    subject->SetText(g_guildInfo.noticeSubject.c_str());
    // The raw pointer must be taken before the move, which leaves subject null; the window owns
    // the edit from then on.
    m_subjectEdit = subject.get();
    AddChild(std::move(subject));
    auto text = std::make_unique<UIEditCtrl3>();
    text->Create(m_w - 10, 156);
    text->Move(5, 104);
    text->m_maxLength = kTextBytes;
    text->SetBackColor(242, 242, 242);
    text->SetText(g_guildInfo.noticeText.c_str());
    m_textEdit = text.get();
    AddChild(std::move(text));
    m_sendButton = MakeStateButton(kSendId, "btn_send");
    if (g_guildInfo.isMaster) m_sendButton->Move(m_w - 46, m_h - 24);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_subjectEdit);
}

void UIGuildNoticeWnd::Send() {
    // Local copies keep the two character pointers in the message valid, but only until this
    // method returns.
    const std::string subject = m_subjectEdit ? m_subjectEdit->GetText() : std::string();
    const std::string text = m_textEdit ? m_textEdit->GetText() : std::string();
    // A hit in either field stops the sending of both, and the edits keep their text.
    if (g_wordFilter.HasForbiddenWord(subject.c_str()) || g_wordFilter.HasForbiddenWord(text.c_str())) {
        MessageBox(MsgStr(kNoticeForbiddenMsg));
        return;
    }
    if (g_guildInfo.isMaster)
        controls::SendModeMsg(kModeNoticeMsg, g_guildInfo.guildId, reinterpret_cast<intptr_t>(subject.c_str()),
                              reinterpret_cast<intptr_t>(text.c_str()));
    InvalidateAll();
}

intptr_t UIGuildNoticeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    if (message == controls::kMsgCommand && wparam == kSendId) {
        Send();
        return 0;
    }
    // Nothing is copied into the edits here, so a refresh leaves text that is being typed alone.
    if (message == kRefreshMsg) {
        InvalidateAll();
        return 0;
    }
    return UIGuildWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIGuildNoticeWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    const std::string subject = FormatMsg("%s:", MsgStr(515));
    TextOut(5, 67, subject.c_str(), 0, 0, 12, 0);
    TextOut(5, 86, MsgStr(516), 0, 0, 12, 0);
    // Read at each redraw, so the counter follows the edit: 12 of 119 shows as "[12/119]".
    const int32_t length = m_textEdit ? m_textEdit->GetTextLength() : 0;
    const std::string counter = FormatMsg("[%d/%d]", length, kTextBytes);
    TextOutRightAligned(m_w - 7, 266, counter.c_str(), 0, 0, 12, 0);
}

// ---- The total information ----

void UIGuildTotalInfoWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    CreateTabs();
    if (g_guildInfo.masterName.empty()) SendModeMsg(107, CGuildInfo::kInfoPage);
    SendModeMsg(107, kTotalInfoPage);
    m_scroll = {0, 1, kRows, 0};
    m_selectedRow = 0;
    m_scrollBar = MakeScrollBar(m_w - 15, 63, m_h - 87);
    // One name control per visible row, not per record; OnDraw gives each the name of the record
    // now in its row.
    for (int32_t i = 0; i < kRows; ++i) {
        m_nameTexts[static_cast<size_t>(i)] = MakeText(78, 15);
        m_nameTexts[static_cast<size_t>(i)]->Move(8, kTotalRowHeight * i + 63);
    }
    UpdateScrollBar();
}

void UIGuildTotalInfoWnd::UpdateScrollBar() {
    m_scroll.Update(static_cast<int32_t>(g_guildInfo.totalInfoRows.size()), m_scrollBar);
}

void UIGuildTotalInfoWnd::OnLBtnDown(int32_t x, int32_t y) {
    UIGuildWnd::OnLBtnDown(x, y);
    int32_t row = -1;
    // With 12 visible rows y may run from 66 to 292, and (292 - 65) / 19 = 11 is the last row. A
    // click outside leaves -1, which clears the selection.
    if (x >= 4 && x <= m_w - 14 && y > 65 && y < kTotalRowHeight * (m_scroll.visibleRows + 1) + 46)
        row = m_scroll.IndexOfRow((y - 65) / kTotalRowHeight, static_cast<int32_t>(g_guildInfo.totalInfoRows.size()));
    if (row == m_selectedRow) return;
    m_selectedRow = row;
    Invalidate();
}

void UIGuildTotalInfoWnd::OnWheel(int32_t delta) {
    // The wheel goes through message 7, so it shares the ScrollRows path in SendMsg.
    if (m_scroll.canScroll) SendMsg(this, 7, m_scroll.WheelStep(delta));
}

intptr_t UIGuildTotalInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    switch (message) {
        case 7: case 9: case 10:
            return ScrollRows(m_scroll, message, wparam, static_cast<int32_t>(g_guildInfo.totalInfoRows.size()), m_scrollBar);
        default: break;
    }
    return UIGuildWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIGuildTotalInfoWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // All names are parked first; the loop below brings back only those whose row has a record, so
    // no old name stays behind.
    for (UIStaticText* text : m_nameTexts)
        if (text) text->Move(kParked, kParked);
    FillBox(4, 45, m_w - 22, m_h - 69, Chip(14, 6));
    for (int32_t r = 0; r < kRows; ++r)
        for (int32_t c = 0; c < 4; ++c) FillBox(kTotalCellX[c], 46 + kTotalRowHeight * r, kTotalCellW[c], 18, Chip(2, 2));
    static constexpr int32_t kHeaders[4] = {517, 518, 519, 520};
    for (int32_t c = 0; c < 4; ++c) TextOut(kTotalCellX[c] + 3, 49, MsgStr(kHeaders[c]), 0, 0, 12, 0);
    const auto& rows = g_guildInfo.totalInfoRows;
    for (int32_t k = 0; k < m_scroll.visibleRows * m_scroll.rowsPerStep; ++k) {
        const int32_t index = m_scroll.IndexOfRow(k, static_cast<int32_t>(rows.size()));
        // The rows are filled from the top, so the first one without a record ends the table.
        if (index < 0) break;
        const GUILD_TOTAL_INFO_RECORD& row = rows[static_cast<size_t>(index)];
        const int32_t y = kTotalRowHeight * k + 68;
        // The selection is a record index, so the highlight moves with its record when the table
        // scrolls.
        if (index == m_selectedRow) FillBox(5, kTotalRowHeight * k + 65, m_w - 24, 18, Chip(6, 2));
        if (UIStaticText* name = m_nameTexts[static_cast<size_t>(k)]) {
            name->SetText(row.name.c_str(), 0);
            name->Move(8, y);
        }
        // The middle column joins two values: 3 and 10 show as "3/10".
        const std::string first = FormatMsg("%d", row.value1), pair = FormatMsg("%d/%d", row.value2, row.value3),
                          last = FormatMsg("%d", row.value4);
        TextOut(160, y, first.c_str(), 0, 0, 12, 0);
        TextOut(243, y, pair.c_str(), 0, 0, 12, 0);
        TextOut(314, y, last.c_str(), 0, 0, 12, 0);
    }
}
