/*
 * Asks for an address in a masked field and passes the typed text to the login mode. OnCreate
 * builds the field and the OK button and puts the focus in the field; SendMsg turns a command into
 * the modal result and, for OK, forwards the text.
 */
#include "ui/windows/uiemailaddresswnd.h"

#include <memory>

#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/uiwindowmgr.h"

namespace {
// The prompt: the home service's text and the others'.
constexpr int32_t kEmailPromptHome = 1815, kEmailPromptOther = 299;
}  // namespace

UIEmailAddressWnd::UIEmailAddressWnd() { m_defaultControlId = ID_OK; }

void UIEmailAddressWnd::OnCreate(int32_t w, int32_t h) {
    auto address = std::make_unique<UIEditCtrl>();
    // At the width of 280 the field is 203 wide and ends at x 218, just short of the OK button at
    // 225.
    address->Create(w - 77, 16);
    address->Move(15, 22);
    address->m_maxLength = kMaxAddressBytes;
    address->m_maskChar = '*';
    address->SetBackColor(232, 232, 232);
    m_address = address.get();
    AddChild(std::move(address));

    auto ok = std::make_unique<UIBitmapButton>();
    ok->SetBitmapName(controls::UIPath("btn_ok.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
    ok->SetBitmapName(controls::UIPath("btn_ok_a.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
    ok->SetBitmapName(controls::UIPath("btn_ok_b.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
    ok->Create(ok->GetLargestWidth(), ok->GetLargestHeight());
    ok->Move(w - 55, h - 28);
    ok->SetId(ID_OK);
    AddChild(std::move(ok));

    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_address);
    m_address->SelectAll();
}

void UIEmailAddressWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    TextOut(15, 6, MsgStr(g_serviceType == 0 ? kEmailPromptHome : kEmailPromptOther), 0, 0, 12, 0);
}

intptr_t UIEmailAddressWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    if (message == kCommandMsg) {
        // Whatever the command id is, it becomes the modal result; only OK also sends the address
        // on.
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetModalResult(static_cast<int32_t>(wparam));
        // The text travels as a raw pointer, so the receiver must copy it during the call to keep
        // it.
        if (wparam == ID_OK && m_address)
            controls::SendModeMsg(kModeMsgDeleteCode, reinterpret_cast<intptr_t>(m_address->GetText().c_str()), 0);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}
