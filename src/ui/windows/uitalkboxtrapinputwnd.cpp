/*
 * Takes one line of text for a placed ground skill and passes it on together with the placement.
 * The placement arrives first as a kMsgPlacement message and waits in the window's fields; the OK
 * command then joins it with the edit field's text in one record and sends that to the current
 * mode. OK and Cancel both end with the window posted for deletion.
 */
#include "ui/windows/uitalkboxtrapinputwnd.h"

#include <memory>
#include <string>
#include <utility>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgstringtable.h"
#include "gamemode/gamemodemsgs.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kTalkboxFont = 12;
constexpr uint32_t kTalkboxWhite = 0xFFFFFF, kTalkboxBlack = 0;

void AddTalkboxButton(UIWindow& window, int32_t id, int32_t x, int32_t y, const char* base) {
    AddStemButton(window, id, controls::UIPath(base), x, y);
}

}  // namespace

UITalkboxTrapInputWnd::UITalkboxTrapInputWnd() : UIFrameWnd(false) {}

void UITalkboxTrapInputWnd::OnCreate(int32_t, int32_t) {
    auto text = std::make_unique<UIEditCtrl>();
    text->Create(240, 16);
    text->Move(22, 50);
    text->m_maxLength = kTextMaxBytes;
    text->SetBackColor(242, 242, 242);
    // The plain pointer is taken before the move, which empties the unique_ptr; from then on the
    // child list owns the field.
    m_text = text.get();
    AddChild(std::move(text));
    AddTalkboxButton(*this, kOkId, 189, 96, "btn_ok");
    AddTalkboxButton(*this, kCancelId, 234, 96, "btn_cancel");
    m_defaultControlId = kOkId;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_text);
}

void UITalkboxTrapInputWnd::OnDraw() {
    const int32_t bar = DrawTitleBar(false, nullptr, GetWidth());
    DrawBody(bar, GetWidth(), nullptr);
    DrawButtonBar(2, GetWidth(), 1);
    // White first, one pixel right and down, then black on top: message 435 goes to (17, 3) and
    // then (16, 2). The reverse order would put the white over the letters.
    for (const auto& [id, y] : {std::pair{435, 2}, std::pair{436, 22}}) {
        TextOut(17, y + 1, MsgStr(id), 0, 0, kTalkboxFont, kTalkboxWhite);
        TextOut(16, y, MsgStr(id), 0, 0, kTalkboxFont, kTalkboxBlack);
    }
}

intptr_t UITalkboxTrapInputWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                        intptr_t x, intptr_t y) {
    if (message == kMsgPlacement) {
        // The four values are copied, so the sender's array need only last for this call. A null
        // record leaves the earlier placement in force.
        if (const auto* record = reinterpret_cast<const int32_t*>(wparam)) {
            m_skillId = record[0];
            m_x = record[1];
            m_y = record[2];
            m_skillLevel = record[3];
        }
        return 0;
    }
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (wparam == kOkId) {
        // An empty line goes too: the game mode decides what is sent.
        const std::string text = m_text ? m_text->GetText() : std::string();
        // The record points into the local text and lives on the stack, so both are valid only
        // until the mode's SendMsg returns.
        const GroundSkillTextRecord record{m_skillId, m_x, m_y, m_skillLevel, text.c_str()};
        CModeMgr* modes = InstanceCModeMgr();
        if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr)
            mode->SendMsg(kModeMsgText, reinterpret_cast<intptr_t>(&record));
        if (windows) windows->PostDelete(this);
    } else if (wparam == kCancelId) {
        if (windows) windows->PostDelete(this);
    }
    return 0;
}

void RegisterTalkboxTrapInputWindow() {
    UIWindowMgr::RegisterWindow(UITalkboxTrapInputWnd::kWindowId,
                                [] { return std::make_unique<UITalkboxTrapInputWnd>(); });
}
