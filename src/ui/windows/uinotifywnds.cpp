/*
 * Builds four small notice windows. Three are single-button icons that share one SendMsg and
 * differ in the virtual Stem and OnClick: a click arrives as a command message and OnClick opens
 * another window. The fourth is a strip fed by three messages in a fixed order, identified flag,
 * notice, then item record. The notice sets the strip's width and starts its timer, OnDraw paints
 * from the stored record, and OnProcess removes the strip when the time has run out.
 */
#include "ui/windows/uinotifywnds.h"

#include <memory>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/itemnamesegments.h"

namespace {

constexpr int32_t kNotifyStatusWnd = 11, kNotifySkillTreeWnd = 37, kNotifyQuestWnd = 321;
// The status window's height when folded to its title strip, and its fold control.
constexpr int32_t kNotifyFoldedStatusHeight = 17;
constexpr int32_t kNotifyUnfoldControl = 186;
constexpr int32_t kNotifyMsgObtained = 153, kNotifyMsgCount = 696;
constexpr int32_t kObtainStep = 28, kObtainMargin = 54;

// MakeWindow's result is checked, so a missing window manager or a window that could not be made
// leaves the click without effect.
UIWindow* OpenOnTop(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* window = windows ? windows->MakeWindow(id) : nullptr;
    if (window) windows->BringToTop(window);
    return window;
}

}  // namespace

void UINotifyLevelUpWnd::OnCreate(int32_t, int32_t) {
    // Stem() is virtual and must be read here, not in the constructor, where the base class's
    // "lv_up" would be used even for the quest notice.
    const std::string stem = controls::UIPath((std::string("basic_interface\\") + Stem()).c_str());
    const std::string off = stem + "_off.bmp";
    UIBitmapButton* button = AddBitmapButton(*this, kButtonId, off, off, stem + "_on.bmp", nullptr);
    button->Move(0, 0);
}

intptr_t UINotifyLevelUpWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                     intptr_t x, intptr_t y) {
    if (message != kCommandMsg) return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    // Derived notices inherit kButtonId and this handler; overriding OnClick is enough to change
    // what a click opens. Commands from other ids are swallowed with 0.
    if (wparam == kButtonId) OnClick();
    return 0;
}

void UINotifyLevelUpWnd::OnClick() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* status = windows ? windows->MakeWindow(kNotifyStatusWnd) : nullptr;
    if (!status) return;
    // The folded state is recognised by height alone: at exactly 17 pixels the window is told to
    // unfold through its own control, at other heights it is left as it is. If the folded height
    // changes, kNotifyFoldedStatusHeight must follow.
    if (status->GetHeight() == kNotifyFoldedStatusHeight) status->SendMsg(this, kCommandMsg, kNotifyUnfoldControl);
    windows->BringToTop(status);
}

void UINotifyJobLevelUpWnd::OnClick() { OpenOnTop(kNotifySkillTreeWnd); }

void UINotifyQuestWnd::OnClick() { OpenOnTop(kNotifyQuestWnd); }

int32_t UINotifyItemObtainWnd::WidthForText(int32_t textWidth) {
    const int32_t width = textWidth + kObtainMargin;
    // A text 100 wide makes 154, which is 5 whole steps and a rest, so the width becomes 6 * 28 =
    // 168; a text 86 wide makes exactly 140 and stays there.
    return width % kObtainStep == 0 ? width : (width / kObtainStep + 1) * kObtainStep;
}

intptr_t UINotifyItemObtainWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                        intptr_t x, intptr_t y) {
    switch (message) {
        // Has to come before MSG_NOTICE, which uses the flag to form the item's name and so the
        // measured width.
        case MSG_IDENTIFIED: m_identified = wparam != 0; return 0;
        case MSG_NOTICE: {
            // The count given here is what was gained (the notice text); the
            // record that follows may carry the stack's new total (the name line).
            m_count = static_cast<int32_t>(wparam);
            m_itemIdText = lparam ? reinterpret_cast<const char*>(lparam) : "";
            ITEM_RECORD named;
            named.itemIdText = m_itemIdText;
            named.isIdentified = m_identified ? 1 : 0;
            std::string fullName;
            m_noticeText = FormatMsg(MsgStr(kNotifyMsgObtained), named.MakeFullName(fullName), m_count);
            const int32_t width = WidthForText(
                GetTextWidth(m_noticeText.c_str(), static_cast<int32_t>(m_noticeText.size()), 0, 12, false));
            // The notice text is measured here but not painted by OnDraw; it decides the width,
            // and GetNoticeText hands it out.
            if (width != m_w) Resize(width, kHeight);
            Invalidate();
            // A new notice restarts the five seconds, so a run of gains keeps one strip up.
            // MSG_ITEM does not touch the time.
            m_startTime = platform::timeGetTime();
            return 0;
        }
        case MSG_ITEM:
            // A null record leaves the previous item in place. The record is copied, so the
            // sender's need not outlive the call.
            if (wparam) m_item = *reinterpret_cast<const ITEM_RECORD*>(wparam);
            Invalidate();
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void UINotifyItemObtainWnd::OnProcess() {
    // At exactly 5000 ms the strip still stays. m_startTime begins at 0, so the notice should
    // arrive before the first OnProcess.
    if (platform::timeGetTime() - m_startTime <= kShownMs) return;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
}

void UINotifyItemObtainWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    // The icon comes from the notice's item id and the name from the record of MSG_ITEM, so both
    // messages must describe the same item.
    if (!m_itemIdText.empty()) DrawItemIconByName(13, 5, m_itemIdText, m_identified);
    ItemNameSegments segments;
    MakeItemNameSegments(*this, m_item, segments, true, false);
    segments.Write(FormatMsg(MsgStr(kNotifyMsgCount), m_item.count));
    segments.Cut();
    DrawTextSegments(*this, 41, 10, m_w - 49, segments, 0x000000, 12);
}

void RegisterNotifyWindows() {
    UIWindowMgr::RegisterWindow(UINotifyLevelUpWnd::kWindowId, [] { return std::make_unique<UINotifyLevelUpWnd>(); });
    UIWindowMgr::RegisterWindow(UINotifyJobLevelUpWnd::kWindowId,
                                [] { return std::make_unique<UINotifyJobLevelUpWnd>(); });
    UIWindowMgr::RegisterWindow(UINotifyQuestWnd::kWindowId, [] { return std::make_unique<UINotifyQuestWnd>(); });
    UIWindowMgr::RegisterWindow(UINotifyItemObtainWnd::kWindowId,
                                [] { return std::make_unique<UINotifyItemObtainWnd>(); });
}
