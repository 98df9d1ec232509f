/*
 * Builds a box with a masked field, a prompt and an OK button, and on OK sends the current mode a
 * join message with the stored room id and the typed text before deleting the window. The field
 * and the prompt are kept in m_number and m_name, pointers inherited from the count box.
 */
#include "ui/windows/uipasswordwnd.h"

#include <memory>
#include <string>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgstringtable.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/npcwindowsupport.h"

namespace {

// The prompt: "enter the password".
constexpr int32_t kPasswordPrompt = 15;
constexpr int32_t kPasswordGrey = 232;

}  // namespace

// The base OnCreate is not called, so the count box's own creation step does not run.
void UIPasswordWnd::OnCreate(int32_t w, int32_t h) {
    auto edit = std::make_unique<UIEditCtrl>();
    edit->Create(90, 16);
    edit->Move(15, 22);
    edit->m_maxLength = kPasswordBytes;
    edit->m_maskChar = '*';
    edit->SetBackColor(kPasswordGrey, kPasswordGrey, kPasswordGrey);
    m_number = edit.get();
    AddChild(std::move(edit));
    auto prompt = std::make_unique<UIStaticText>();
    prompt->Create(w - 30, 15);
    prompt->Move(15, 6);
    prompt->SetText(MsgStr(kPasswordPrompt), 0);
    m_name = prompt.get();
    AddChild(std::move(prompt));
    auto ok = npcwindows::MakeButton("btn_ok", kOkId);
    ok->Move(w - 55, h - 32);
    AddChild(std::move(ok));
    m_defaultControlId = kOkId;
    // Creation resets the id, so kMsgRoomId has to come after it; an id set earlier would be lost
    // and OK would name room 0.
    m_roomId = 0;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_number);
}

void UIPasswordWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

// Only shown or hidden: the count box's refill from the dragged item does
// not belong here.
void UIPasswordWnd::SetShow(int32_t show) { UIFrameWnd::SetShow(show); }

intptr_t UIPasswordWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    if (message == kMsgRoomId) {
        m_roomId = static_cast<int32_t>(wparam);
        return 0;
    }
    if (message == kCommandMsg) {
        // Other commands end here and do not reach the frame.
        if (wparam != kOkId) return 0;
        // Held in a local, so the pointer sent below is valid only during the call. An empty field
        // is sent as an empty password.
        const std::string password = m_number ? m_number->GetText() : std::string();
        CModeMgr* modes = InstanceCModeMgr();
        if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr)
            mode->SendMsg(kModeMsgJoin, m_roomId, reinterpret_cast<intptr_t>(password.c_str()));
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterPasswordWindow() {
    UIWindowMgr::RegisterWindow(UIPasswordWnd::kWindowId, [] { return std::make_unique<UIPasswordWnd>(); });
}
