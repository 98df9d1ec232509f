/*
 * Builds two small framed dialogs and answers their button commands. The rename box is made empty
 * and gets its skill by kMsgSetSkill, which stores the id and puts the current name into the edit;
 * OK then sends the id and the typed text to the current mode and closes the box. The list dialog
 * does nothing but close. In both, AddChild takes over the controls and the member pointers merely
 * refer to them.
 */
#include "ui/windows/skilldialogwnds.h"

#include <algorithm>
#include <memory>

#include "app/mode.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "clientdata/skillinfo.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uilistbox.h"
#include "ui/uiwindowmgr.h"

namespace {

// A button of "유저인터페이스\" + name + ".bmp", "_a" (hover) and "_b" (pressed).
UIBitmapButton* DialogButton(UIWindow& owner, int32_t id, const char* name, int32_t x, int32_t y) {
    // The one stem yields all three pictures: "btn_ok" gives btn_ok.bmp, btn_ok_a.bmp and
    // btn_ok_b.bmp.
    const std::string stem = controls::UIPath(name);
    UIBitmapButton* button = AddBitmapButton(owner, id, stem + ".bmp", stem + "_a.bmp", stem + "_b.bmp", nullptr);
    button->Move(x, y);
    return button;
}

}  // namespace

void UISkillNameChangeWnd::OnCreate(int32_t w, int32_t h) {
    auto edit = std::make_unique<UIEditCtrl>();
    // The edit starts at 15 and so ends at w - 62, 7 pixels before the left edge of the OK button
    // at w - 55.
    edit->Create(w - 77, 16);
    edit->Move(15, 22);
    edit->m_maxLength = kMaxNameBytes;
    edit->SetBackColor(232, 232, 232);
    edit->SetText("");
    // The pointer is taken before the move below, which leaves `edit` empty.
    m_edit = edit.get();
    AddChild(std::move(edit));
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_edit);
    m_edit->SelectAll();
    DialogButton(*this, kOkControl, "btn_ok", w - 55, h - 32);
    m_defaultControlId = kOkControl;
}

intptr_t UISkillNameChangeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    if (message == kMsgSetSkill) {
        m_skillId = static_cast<int32_t>(wparam);
        CClientData* data = InstanceCClientData();
        CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
        // Without client data or a Lua bridge the name is empty, and the edit is then cleared as
        // well.
        m_currentName = lua ? GetSkillName(*lua, m_skillId) : std::string();
        if (m_edit) {
            m_edit->SetText(m_currentName.c_str());
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_edit);
            // The whole name is selected so that typing replaces it.
            m_edit->SelectAll();
        }
        Invalidate();
        return 0;
    }
    if (message == kCommandMsg && wparam == kOkControl) {
        // A copy of the text, which keeps the pointer in the message valid for the whole call.
        const std::string text = m_edit ? m_edit->GetText() : std::string();
        // The id is -1 until a skill has been set. In that case, or with an empty text, no message
        // goes out, but the box still closes.
        if (m_skillId != -1 && !text.empty())
            if (CModeMgr* modes = InstanceCModeMgr())
                if (CMode* mode = modes->GetCurrentMode())
                    mode->SendMsg(kModeRenameMsg, m_skillId, reinterpret_cast<intptr_t>(text.c_str()));
        // This may destroy the window itself, so no member may be touched afterwards.
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UISkillNameChangeWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    TextOut(15, 6, m_currentName.c_str(), static_cast<int32_t>(m_currentName.size()), 0, 12, 0x000000);
}

void UIToolTipWnd::OnCreate(int32_t w, int32_t h) {
    auto list = std::make_unique<UIListBox>();
    // The lower bounds keep the list usable in a tiny window: 30 by 50 still gives a list of 20 by
    // 30.
    list->Create(std::max(w - 24, 20), std::max(h - 60, 30));
    list->Move(12, 22);
    // The list has the same id as the OK button, so a command sent with it counts as OK in
    // SendMsg.
    list->SetId(kOkControl);
    list->AddItem("__________");
    list->AddItem("**********");
    m_list = list.get();
    AddChild(std::move(list));
    DialogButton(*this, kOkControl, "btn_ok", w - 91, h - 24);
    DialogButton(*this, kCancelControl, "btn_cancel", w - 46, h - 24);
}

intptr_t UIToolTipWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    if (message == kCommandMsg && (wparam == kOkControl || wparam == kCancelControl)) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIToolTipWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

// Only the factories are stored here; a window is built when its factory is called.
void RegisterSkillDialogWindows() {
    UIWindowMgr::RegisterWindow(UISkillNameChangeWnd::kWindowId, [] { return std::make_unique<UISkillNameChangeWnd>(); });
    UIWindowMgr::RegisterWindow(UIToolTipWnd::kWindowId, [] { return std::make_unique<UIToolTipWnd>(); });
}
