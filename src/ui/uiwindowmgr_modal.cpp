// The modal loop and the modal openers of the window manager.
#include <memory>

#include "app/mode.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "clientdata/clientdata.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiemailaddresswnd.h"
#include "ui/windows/uimessagebox.h"

// Blocks the caller by running whole mode frames until m_modalResult is nonzero, then posts the
// window for deletion and returns that result. A quit request or a missing mode ends the loop with
// MODAL_QUIT and no deletion. The result is reset on entry, so an answer set before the loop is
// lost. The openers add their window, remember the root of the capturing window and keep
// m_modalWindow set for the length of the loop. CloseWindowAfterModal deletes the remembered
// window once no modal window is left and its flag is set.
int32_t UIWindowMgr::RunModal(UIWindow* window) {
    m_modalResult = 0;
    CClientData* data = InstanceCClientData();
    if (data) data->Reset();
    while (!QuitRequested) {
        if (m_modalResult != 0) {
            // A destroy-all during the loop may have taken the window already.
            if (window && m_modalWindow == window) PostDelete(window);
            return m_modalResult;
        }
        CModeMgr* modes = InstanceCModeMgr();
        CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
        // Without a mode no frame can bring an answer.
        if (!mode) break;
        if (data) data->BeginFrame();
        mode->OnUpdate();
        if (data) data->EndFrame();
    }
    return MODAL_QUIT;
}

void UIWindowMgr::RememberCaptureForModal() {
    m_closeAfterModal = m_captureWindow ? m_captureWindow->GetRootWindow() : nullptr;
    m_captureWindow = nullptr;
}

int32_t UIWindowMgr::ShowModalMessageBox(const std::string& text, int32_t kind, int32_t flag, int32_t append,
                                         uint32_t autoCloseMs, const std::string& title, int32_t width,
                                         int32_t height, uint8_t lock) {
    // Modal boxes do not nest. With append set, the open window takes over the new text unless it
    // answers 1 to MSG_IS_KEEP_TEXT, which is what lock asks for below; the caller gets
    // MODAL_REFUSED either way.
    if (m_modalWindow) {
        if (append != 0 && m_modalWindow->SendMsg(nullptr, UIMessageBox::MSG_IS_KEEP_TEXT) != 1)
            m_modalWindow->SendMsg(nullptr, UIMessageBox::MSG_SET_TEXT, reinterpret_cast<intptr_t>(text.c_str()));
        return MODAL_REFUSED;
    }
    auto box = std::make_unique<UIMessageBox>();
    UIMessageBox* raw = box.get();
    m_currentMessageBox = raw;
    raw->Setup(text, kind, flag, autoCloseMs, title, width, height, 1);
    if (lock == 1) raw->SendMsg(nullptr, UIMessageBox::MSG_SET_KEEP_TEXT, 1);
    AddWindow(std::move(box));
    RememberCaptureForModal();
    if (m_focusWindow) m_focusWindow->OnKillFocus();
    m_focusWindow = nullptr;
    m_modalWindow = raw;
    const int32_t result = RunModal(raw);
    m_modalWindow = nullptr;
    RestoreFocus();
    return result;
}

int32_t UIWindowMgr::ShowModalEmailAddressBox() {
    if (m_modalWindow) return MODAL_REFUSED;
    auto entry = std::make_unique<UIEmailAddressWnd>();
    UIEmailAddressWnd* raw = entry.get();
    raw->Create(UIEmailAddressWnd::kWidth, UIEmailAddressWnd::kHeight);
    // The offsets count from a 640 by 480 area centred on the screen: at 1024 by 768 the window
    // lands at 192 + 185 = 377 and 144 + 180 = 324.
    raw->Move((m_screenWidth - 640) / 2 + 185, (m_screenHeight - 480) / 2 + 180);
    AddWindow(std::move(entry));
    RememberCaptureForModal();
    m_modalWindow = raw;
    const int32_t result = RunModal(raw);
    m_modalWindow = nullptr;
    RestoreFocus();
    return result;
}

void UIWindowMgr::CloseWindowAfterModal() {
    // Until all three conditions are met the pointer and the flag are left as they are, so the
    // call can be repeated.
    if (m_modalWindow || !m_closeAfterModal || !m_closeAfterModalFlag) return;
    if (m_sparedWindow.get() == m_closeAfterModal)
        PostDelete(std::move(m_sparedWindow));  // a destroy-all took it out of the list
    else
        PostDelete(m_closeAfterModal);
    m_closeAfterModal = nullptr;
    m_closeAfterModalFlag = 0;
}
