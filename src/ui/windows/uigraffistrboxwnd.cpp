/*
 * Provides two small prompts with one text field each: one sends a text together with a ground
 * skill request, the other edits the automatic reply kept in the client data. The first must
 * receive its request by message before OK is pressed, because OK joins the stored values with the
 * typed text and passes them to the current mode. The second starts from the stored reply, and its
 * OK writes the field back, prints a chat line and closes the window. Both build their controls
 * through the same two helpers and keep a plain pointer to a field that the window owns.
 */
#include "ui/windows/uigraffistrboxwnd.h"

#include <memory>
#include <string>
#include <tuple>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/npcwindowsupport.h"

namespace {

// The prompts: "what to write", "the reply sent while away".
constexpr int32_t kGraffitiPrompt = 436, kAutoReplyPrompt = 944;
// Printed once a reply text is kept.
constexpr int32_t kAutoReplyKept = 942;
constexpr uint32_t kAutoReplyKeptColour = 0x64FFFF;
constexpr uint32_t kPromptWhite = 0xFFFFFF, kPromptBlack = 0x000000;

// The field comes back without a parent, and the caller has to add it to a window. One grey value
// serves for all three colour channels.
std::unique_ptr<UIEditCtrl> PromptEdit(int32_t w, int32_t x, int32_t y, int32_t bytes, int32_t grey) {
    auto edit = std::make_unique<UIEditCtrl>();
    edit->Create(w, 16);
    edit->Move(x, y);
    edit->m_maxLength = bytes;
    edit->SetBackColor(grey, grey, grey);
    return edit;
}

void AddPromptButton(UIFrameWnd& window, const char* stem, int32_t id, int32_t x, int32_t y) {
    auto button = npcwindows::MakeButton(stem, id);
    button->Move(x, y);
    window.AddChild(std::move(button));
}

}  // namespace

// The size passed in is ignored, and the controls sit at fixed places.
void UIGraffiStrboxWnd::OnCreate(int32_t, int32_t) {
    auto edit = PromptEdit(240, 22, 50, kTextBytes, 242);
    m_edit = edit.get();
    AddChild(std::move(edit));
    AddPromptButton(*this, "btn_ok", kOkId, 189, 96);
    AddPromptButton(*this, "btn_cancel", kCancelId, 234, 96);
    m_defaultControlId = kOkId;
    // Comes after AddChild, so the field already belongs to the window when it gets the focus.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_edit);
}

void UIGraffiStrboxWnd::OnDraw() {
    const int32_t top = DrawTitleBar(false, "", m_w);
    DrawBody(top, m_w, nullptr);
    const char* prompt = MsgStr(kGraffitiPrompt);
    TextOut(17, 23, prompt, 0, 0, 12, kPromptWhite);
    TextOut(16, 22, prompt, 0, 0, 12, kPromptBlack);
}

intptr_t UIGraffiStrboxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    if (message == kMsgRequest) {
        // wparam points to four 32-bit numbers in this order: skill id, x, y, level. They are
        // copied, so the sender's array need not last beyond the call. A null pointer leaves the
        // earlier request as it was.
        if (const auto* values = reinterpret_cast<const int32_t*>(wparam))
            std::tie(m_request.skillId, m_request.x, m_request.y, m_request.level) =
                std::tuple{values[0], values[1], values[2], values[3]};
        return 0;
    }
    if (message == kCommandMsg && (wparam == kOkId || wparam == kCancelId)) {
        if (wparam == kOkId) {
            // Both the text and the request are locals that live until the mode has returned from
            // SendMsg, so the pointer from c_str() holds during the call. Working on a copy keeps
            // that pointer out of m_request. The mode must not keep the address of the request.
            const std::string text = m_edit ? m_edit->GetText() : std::string();
            GroundSkillTextRecord request = m_request;
            request.text = text.c_str();
            CModeMgr* modes = InstanceCModeMgr();
            if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr)
                mode->SendMsg(kModeMsgUseWithText, reinterpret_cast<intptr_t>(&request));
        }
        // Reached by both buttons. Cancel closes the window without sending, and so does OK when
        // there is no current mode.
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIAutoMessageWnd::OnCreate(int32_t w, int32_t h) {
    // Field and button are placed from the window's size: at a width of 280 the field runs from 15
    // to 218 and the button starts at 225.
    auto edit = PromptEdit(w - 77, 15, 22, kReplyBytes, 232);
    m_edit = edit.get();
    AddChild(std::move(edit));
    AddPromptButton(*this, "btn_ok", kOkId, w - 55, h - 32);
    m_defaultControlId = kOkId;
    const CClientData* data = InstanceCClientData();
    m_edit->SetText(data ? data->m_autoReplyText.c_str() : "");
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_edit);
    // Must follow SetText, so that the stored reply is selected and typing replaces it at once.
    m_edit->SelectAll();
}

void UIAutoMessageWnd::OnDraw() {
    DrawBody(0, m_w, nullptr);
    TextOut(15, 6, MsgStr(kAutoReplyPrompt), 0, 0, 12, kPromptBlack);
}

intptr_t UIAutoMessageWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    // Other commands end here and do not reach the base class.
    if (wparam != kOkId) return 0;
    // Stored before the window manager is looked up, so the reply is kept even when there is none.
    // An empty field clears the reply.
    if (CClientData* data = InstanceCClientData()) data->m_autoReplyText = m_edit ? m_edit->GetText() : std::string();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return 0;
    windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kAutoReplyKept)),
                     kAutoReplyKeptColour);
    // Hidden first, so that the focus goes to a field of the windows that stay.
    SetShow(0);
    // The focus has to move between hiding and deleting: while the window is still shown its own
    // field could be chosen again, and the deletion comes last because this object is used up to
    // that point.
    windows->RestoreFocus();
    windows->DeleteWindow(kWindowId);
    return 0;
}

void RegisterGraffitiAndAutoMessageWindows() {
    UIWindowMgr::RegisterWindow(UIGraffiStrboxWnd::kWindowId, [] { return std::make_unique<UIGraffiStrboxWnd>(); });
    UIWindowMgr::RegisterWindow(UIAutoMessageWnd::kWindowId, [] { return std::make_unique<UIAutoMessageWnd>(); });
}
