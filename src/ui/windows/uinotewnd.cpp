/*
 * Builds a note from nested windows: the frame owns a pane, and the pane owns the label that holds
 * the text. A show-text message looks its text up in the message table and hands it to the pane,
 * which makes a label, lets it wrap to its width and then updates the scrolling. Input travels the
 * other way, from label to pane: the pane passes presses on to the note but turns the wheel into
 * scrolling itself.
 */
#include "ui/windows/uinotewnd.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/msgstringtable.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint32_t kNoteKey = 0xFFFF00FF;
// Fills are opaque (0xAABBGGRR); the text colour has no alpha.
constexpr uint32_t kNoteWhite = 0xFFFFFFFFu, kNoteOutline = 0xFFC8C8C8u, kNotePaper = 0xFFF7F7F7u, kNoteText = 0x000000;
constexpr int32_t kNoteCloseText = 3045;
// The pane's presses reach the note where they would lie in it.
constexpr int32_t kNotePressDx = 23, kNotePressDy = 27;

}  // namespace

// ---- The wrapping text ----

void UIStaticText_LF::SetText(const char* text) {
    m_text = text ? text : "";
    std::vector<std::string> lines;
    WrapText(m_text.c_str(), m_w, 0, m_lineHeight, false, lines);
    // An empty text still counts as one line, so the height never falls to zero. Three lines give
    // 3 * 12 plus two gaps, which is 36 with the gap of 0. The width must be set beforehand,
    // because it decides the wrapping.
    const auto n = static_cast<int32_t>(std::max<size_t>(lines.size(), 1));
    Resize(m_w, n * m_lineHeight + (n - 1) * m_lineGap);
    Invalidate();
}

void UIStaticText_LF::OnDraw() {
    ClearDC(kNoteKey);
    DrawMultiLineText(0, 0, m_text.c_str(), m_w, m_lineGap, m_alignKind, m_fontValue1, m_lineHeight, kNoteText,
                      m_style != 0);
}

void UIStaticText_LF::OnLBtnDown(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnLBtnDown(x, y);
}

void UIStaticText_LF::OnLBtnUp(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnLBtnUp(x, y);
}

void UIStaticText_LF::OnWheel(int32_t delta) {
    if (m_parent) m_parent->OnWheel(delta);
}

// ---- The pane ----

void UINoteWnd_Scroll::OnDraw() { ClearDC(kNotePaper); }

void UINoteWnd_Scroll::OnLBtnDown(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnLBtnDown(x + kNotePressDx, y + kNotePressDy);
}

void UINoteWnd_Scroll::OnLBtnUp(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnLBtnUp(x + kNotePressDx, y + kNotePressDy);
}

void UINoteWnd_Scroll::OnWheel(int32_t delta) {
    // The pane sends itself the message with the bar as sender, so the wheel works although the
    // bar is hidden. A step of 12 equals the label's line height.
    if (IsVerticalNeeded()) SendMsg(GetVerticalBar(), UIScrollBar::MSG_VSCROLL, delta < 0 ? kWheelStep : -kWheelStep);
}

void UINoteWnd_Scroll::AddText(const char* text) {
    auto label = std::make_unique<UIStaticText_LF>();
    // The height is provisional: SetText resizes the label before UpdateScrollBars runs. A pane
    // 323 wide gives a label 310 wide.
    label->Create(std::max(m_w - 13, 1), 12);
    label->Move(0, 0);
    label->SetText(text);
    m_text = label.get();
    AddScrollChild(std::move(label));
    UpdateScrollBars();
    // Hiding comes after the update, so it has the last word on whether the bars show.
    for (UIScrollBar* bar : {GetHorizontalBar(), GetVerticalBar()})
        if (bar) bar->SetShow(0);
    Invalidate();
}

// ---- The note ----

void UINoteWnd::OnCreate(int32_t w, int32_t h) {
    auto close = std::make_unique<UIBasicButton>();
    close->SetCaption(60, MsgStr(kNoteCloseText));
    close->Move(w - 68, h - 26);
    close->SetId(kCloseButtonId);
    AddChild(std::move(close));
    auto pane = std::make_unique<UINoteWnd_Scroll>(w - 35, h - 59);
    pane->Create(w - 35, h - 59);
    pane->Move(16, 16);
    m_pane = pane.get();
    AddChild(std::move(pane));
}

void UINoteWnd::OnDraw() {
    // The rounded fill leaves the corners in the key colour.
    ClearDC(kNoteKey);
    FillRoundRect(0, 0, m_w, m_h, kNoteWhite);
    DrawRoundRect(2, 2, m_w - 4, m_h - 4, kNoteOutline);
    FillBox(8, 8, m_w - 16, m_h - 38, kNotePaper);
}

intptr_t UINoteWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                            intptr_t y) {
    if (message == kCommandMsg && wparam == kCloseButtonId)
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
    // The text's number in the message table arrives in wparam; before OnCreate has made the pane
    // the request has no effect here.
    if (message == kShowTextMsg && m_pane) {
        m_pane->AddText(MsgStr(static_cast<int32_t>(wparam)));
        Invalidate();
    }
    return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterNoteWindow() {
    UIWindowMgr::RegisterWindow(UINoteWnd::kWindowId, [] { return std::make_unique<UINoteWnd>(); });
}
