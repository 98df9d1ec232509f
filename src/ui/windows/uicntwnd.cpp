/*
 * Asks for a number in a small box and passes it to the current game mode under a message code
 * chosen by the opener. OpenModeCountBox creates the box and then sets the code, caption and
 * starting number by messages. A command reads the field if it is OK, and then the box is queued
 * for deletion.
 */
#include "ui/windows/uicntwnd.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgstringtable.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"

UICntWnd::UICntWnd() = default;
UICntWnd::~UICntWnd() = default;

void UICntWnd::OnCreate(int32_t w, int32_t h) {
    auto field = std::make_unique<UIEditCtrl>();
    field->Create(80, 16);
    field->Move(15, 22);
    field->m_maxLength = kFieldMaxLength;
    field->SetBackColor(232, 232, 232);
    // The raw pointer is taken before ownership moves to the window by AddChild; it is valid only
    // as long as the child is.
    m_numberField = field.get();
    AddChild(std::move(field));
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_numberField);
    m_numberField->SelectAll();

    auto caption = std::make_unique<UIStaticText>();
    caption->Create(w - 30, 15);
    caption->Move(15, 6);
    m_caption = caption.get();
    AddChild(std::move(caption));

    auto ok = std::make_unique<UIBitmapButton>();
    for (auto [name, which] : {std::pair{"btn_ok.bmp", UIBitmapButton::BITMAP_NORMAL},
                               std::pair{"btn_ok_a.bmp", UIBitmapButton::BITMAP_OVER},
                               std::pair{"btn_ok_b.bmp", UIBitmapButton::BITMAP_PRESSED}})
        ok->SetBitmapName(controls::UIPath(name).c_str(), which);
    // The button takes its size from its pictures, so all three must be set before this.
    ok->Create(ok->GetLargestWidth(), ok->GetLargestHeight());
    ok->Move(w - 55, h - 32);
    ok->SetId(ID_OK);
    AddChild(std::move(ok));
    m_defaultControlId = ID_OK;
}

void UICntWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

intptr_t UICntWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                           intptr_t y) {
    switch (message) {
        case kCommandMsg:
            // An empty field still sends 0, so the mode's handler must expect it.
            if (wparam == ID_OK && m_numberField) {
                // Digits up to the first other character; none gives 0.
                const int32_t number = std::atoi(m_numberField->GetText().c_str());
                if (CModeMgr* modes = InstanceCModeMgr(); modes && modes->GetCurrentMode())
                    modes->GetCurrentMode()->SendMsg(m_modeMessage, number, 0, 0, 0);
            }
            // Reached for every command, so the box closes even when no number was sent.
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
            return 0;
        case MSG_SET_CAPTION:
            if (m_caption) m_caption->SetText(wparam ? reinterpret_cast<const char*>(wparam) : "", 0);
            return 0;
        case MSG_SET_MODE_MESSAGE:
            m_modeMessage = static_cast<int32_t>(wparam);
            return 0;
        case MSG_SET_NUMBER:
            if (m_numberField) m_numberField->SetText(std::to_string(wparam).c_str());
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

UICntWnd* OpenModeCountBox(UIWindowMgr& windows, int32_t modeMessage, int32_t caption) {
    auto box = std::make_unique<UICntWnd>();
    UICntWnd* raw = box.get();
    raw->Create(182, 46);
    // Horizontally the box keeps its place within a centred area 640 wide: on a 1024 screen, (1024
    // - 640) / 2 + 200 = 392.
    raw->Move((windows.GetScreenWidth() - 640) / 2 + 200, windows.ScaleToScreenHeight(200));
    windows.AddWindow(std::move(box));
    // The messages come after creation because the caption and number are dropped while their
    // controls do not exist.
    raw->SendMsg(nullptr, UICntWnd::MSG_SET_MODE_MESSAGE, modeMessage);
    raw->SendMsg(nullptr, UICntWnd::MSG_SET_CAPTION, reinterpret_cast<intptr_t>(MsgStr(caption)));
    raw->SendMsg(nullptr, UICntWnd::MSG_SET_NUMBER, 1);
    // The window manager owns the box, so callers must not delete it or keep the pointer after it
    // closes.
    return raw;
}
