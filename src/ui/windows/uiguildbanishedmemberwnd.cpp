/*
 * Shows the expelled guild members as rows of name and reason, and runs the two boxes that collect
 * a reason for leaving or expelling. The list owns no records: it reads g_guildInfo.expelled
 * whenever it draws, scrolls or tests a click, and m_scroll turns a visible row into a record
 * index. Its text controls are made once and moved on each draw. The boxes share creation, drawing
 * and closing; they differ in the caption and in Confirm, which both reach through the OK command.
 * The expel box must receive the member's ids before its OK does anything.
 */
#include "ui/windows/uiguildbanishedmemberwnd.h"

#include <memory>

#include "base/msgstringtable.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowmessages.h"
#include "ui/windows/guildinfo.h"
#include "ui/wordfilter.h"

using namespace guildwnd;

namespace {

constexpr int32_t kBanishedNameWidth = 82, kBanishedReasonX = 83, kBanishedReasonWidth = 292;
// Reasons are shown from a copy of at most this many bytes.
constexpr size_t kBanishedReasonBytes = 259;
// These two numbers are the mode messages that carry the reason out of the boxes; the captions
// come from CaptionMsg instead.
constexpr int32_t kReasonModeLeaveMsg = 110, kReasonModeExpelMsg = 111;

}  // namespace

// ---- The expelled members ----

void UIGuildBanishedMemberWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    CreateTabs();
    // An empty master name is taken as a sign that the guild's basic data is not here yet, so that
    // page is asked for along with this tab's own.
    if (g_guildInfo.masterName.empty()) SendModeMsg(107, CGuildInfo::kInfoPage);
    RequestPage(CGuildInfo::kExpelledPage);
    m_scrollBar = MakeScrollBar(m_w - 15, 63, m_h - 87);
    // One pair of texts is made per visible row, not per record, so the controls stay the same
    // however long the list grows. OnDraw fills and places them.
    for (int32_t i = 0; i < kRows; ++i) {
        m_nameTexts[static_cast<size_t>(i)] = MakeText(78, 15);
        m_reasonTexts[static_cast<size_t>(i)] = MakeText(288, 15);
    }
    UpdateScrollBar();
}

// The record count can change while the window is open, so this runs at creation and again on each
// refresh message.
void UIGuildBanishedMemberWnd::UpdateScrollBar() {
    m_scroll.Update(static_cast<int32_t>(g_guildInfo.expelled.size()), m_scrollBar);
}

void UIGuildBanishedMemberWnd::OnLBtnDown(int32_t x, int32_t y) {
    UIGuildWnd::OnLBtnDown(x, y);
    // A hit of -1 means no row. A click outside the rows, or on a row without a record, therefore
    // clears the selection.
    int32_t hit = -1;
    // Rows begin at 65, below the heading band at 46, and end before 46 + 19 * 12 = 274. A click
    // at y 103 gives (103 - 65) / 19 = 2, the third visible row; y 273 gives 10, the last one.
    if (x >= 4 && x <= m_w - 14 && y >= 65 && y < 46 + kRowHeight * 12)
        hit = m_scroll.IndexOfRow((y - 65) / kRowHeight, static_cast<int32_t>(g_guildInfo.expelled.size()));
    if (hit == m_selected) return;
    // The selection is a record index, not a row on screen, so the highlight moves with its record
    // when the list scrolls.
    m_selected = hit;
    Invalidate();
}

void UIGuildBanishedMemberWnd::OnWheel(int32_t delta) {
    // The wheel is turned into message 7 to this window, so it takes the same path through
    // ScrollRows as the other scrolling messages.
    if (m_scroll.canScroll) SendMsg(this, 7, m_scroll.WheelStep(delta));
}

intptr_t UIGuildBanishedMemberWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                           intptr_t x, intptr_t y) {
    switch (message) {
        case 7: case 9: case 10:
            return ScrollRows(m_scroll, message, wparam, static_cast<int32_t>(g_guildInfo.expelled.size()), m_scrollBar);
        // The scroll bar is worked out again because the refreshed data may hold more or fewer
        // records than before.
        case kRefreshMsg:
            InvalidateAll();
            UpdateScrollBar();
            return 0;
        default: break;
    }
    return UIGuildWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIGuildBanishedMemberWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // All texts are parked first, because the controls keep their last place. Without this, rows
    // that lost their record would still show old text.
    for (int32_t i = 0; i < kRows; ++i) {
        m_nameTexts[static_cast<size_t>(i)]->Move(kParked, kParked);
        m_reasonTexts[static_cast<size_t>(i)]->Move(kParked, kParked);
    }
    FillBox(4, 45, m_w - 22, m_h - 19 - 69, Chip(14, 6));
    // The loop runs to kRows inclusive: band 0 is the heading and the other eleven are the rows.
    // Each band is 18 high on a step of 19, which leaves a one pixel line between them.
    for (int32_t i = 0; i <= kRows; ++i) {
        FillBox(5, 46 + kRowHeight * i, kBanishedNameWidth, 18, Chip(2, 2));
        FillBox(5 + kBanishedReasonX, 46 + kRowHeight * i, kBanishedReasonWidth, 18, Chip(2, 2));
    }
    TextOut(8, 49, MsgStr(407), 0, 0, 12, 0);
    TextOut(91, 49, MsgStr(462), 0, 0, 12, 0);
    const auto& expelled = g_guildInfo.expelled;
    for (int32_t k = 0; k < kRows; ++k) {
        const int32_t index = m_scroll.IndexOfRow(k, static_cast<int32_t>(expelled.size()));
        // The first row without a record ends the list; the texts from there on stay parked.
        if (index < 0) break;
        const GUILD_EXPELLED_RECORD& record = expelled[static_cast<size_t>(index)];
        const int32_t y = kRowHeight * k;
        // The highlight goes over the band but is drawn before the row's texts are placed. For k =
        // 2, y is 38, so the box is at 103 and the texts at 106.
        if (index == m_selected) FillBox(5, y + 65, m_w - 24, 18, Chip(6, 2));
        UIStaticText* name = m_nameTexts[static_cast<size_t>(k)];
        name->SetTextEllipsis(StripNamelessTag(record.name).c_str());
        name->Move(8, y + 68);
        // The shown reason is masked; the stored one stays as it came.
        std::string reason = record.reason.substr(0, kBanishedReasonBytes);
        g_wordFilter.MaskText(reason);
        UIStaticText* reasonText = m_reasonTexts[static_cast<size_t>(k)];
        reasonText->SetTextEllipsis(reason.c_str());
        reasonText->Move(91, y + 68);
    }
}

// ---- The reason boxes ----

void UIGuildLeaveReasonDescWnd::OnCreate(int32_t w, int32_t h) {
    auto caption = std::make_unique<UIStaticText>();
    caption->Create(w - 30, 15);
    caption->Move(15, 6);
    // CaptionMsg is virtual, so this one OnCreate gives the leave box text 523 and the expel box
    // text 524.
    caption->SetText(MsgStr(CaptionMsg()), 0);
    // The plain pointer must be taken before the move, which leaves the unique_ptr empty.
    m_caption = caption.get();
    AddChild(std::move(caption));
    auto edit = std::make_unique<UIEditCtrl>();
    edit->Create(w - 32, 16);
    edit->Move(15, 22);
    edit->m_maxLength = kReasonChars;
    edit->SetBackColor(232, 232, 232);
    m_reasonEdit = edit.get();
    AddChild(std::move(edit));
    const std::string ok = UiPicture("btn_ok"), cancel = UiPicture("btn_cancel");
    AddBitmapButton(*this, kOkId, ok + ".bmp", ok + "_a.bmp", ok + "_b.bmp", nullptr)->Move(w - 101, h - 32);
    AddBitmapButton(*this, kCancelId, cancel + ".bmp", cancel + "_a.bmp", cancel + "_b.bmp", nullptr)
        ->Move(w - 55, h - 32);
    m_defaultControlId = kOkId;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_reasonEdit);
}

void UIGuildLeaveReasonDescWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

// Deleting by m_id lets both boxes share this method. Its callers do nothing more with the box
// once it returns.
void UIGuildLeaveReasonDescWnd::Close() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(static_cast<int32_t>(m_id));
}

void UIGuildLeaveReasonDescWnd::Confirm(const std::string& reason) {
    // The pointer is good only while the caller's string lives, so the message has to be handled
    // within this call.
    SendModeMsg(kReasonModeLeaveMsg, reinterpret_cast<intptr_t>(reason.c_str()));
    Close();
}

intptr_t UIGuildLeaveReasonDescWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                            intptr_t x, intptr_t y) {
    if (message == controls::kMsgCommand && wparam == kOkId) {
        // The text is copied into a local first, so the reason does not depend on the edit control
        // while Confirm sends it and closes the box.
        const std::string reason = m_reasonEdit ? m_reasonEdit->GetText() : std::string();
        Confirm(reason);
        return 0;
    }
    if (message == controls::kMsgCommand && wparam == kCancelId) {
        Close();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Without a member the OK press sends nothing and the box stays open.
void UIGuildBanReasonDescWnd::Confirm(const std::string& reason) {
    // Only once the opener named the member.
    if (!m_hasMember) return;
    // The three ids go first as an array, the reason second; both pointers hold only for the
    // length of the call.
    SendModeMsg(kReasonModeExpelMsg, reinterpret_cast<intptr_t>(m_member.data()), reinterpret_cast<intptr_t>(reason.c_str()));
    Close();
}

intptr_t UIGuildBanReasonDescWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                          intptr_t x, intptr_t y) {
    // For this box the layout message carries no layout record but a pointer to three ids. They
    // are copied, so the opener's array may go away afterwards. A null pointer leaves the stored
    // member as it was.
    if (message == windowmsg::LAYOUT_RECORD) {
        if (const auto* member = reinterpret_cast<const int32_t*>(wparam)) {
            m_member = {member[0], member[1], member[2]};
            m_hasMember = true;
        }
        return 0;
    }
    return UIGuildLeaveReasonDescWnd::SendMsg(sender, message, wparam, lparam, x, y);
}
