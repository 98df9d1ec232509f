#include "ui/windows/uijoinacceptwnd.h"

#include <memory>
#include <vector>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitextviewer.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/npcwindowsupport.h"

namespace {

constexpr int32_t kAcceptLineBytes = 38;
// Game-mode messages of the two answers.
constexpr int32_t kModePartyAnswerMsg = 60, kModeFriendAnswerMsg = 175;

}  // namespace

void UIJoinAcceptBox::OnCreate(int32_t w, int32_t h) {
    m_text = npcwindows::AddAcceptControls(*this, w, h, kOkId, kCancelId);
    m_defaultControlId = kOkId;
}

void UIJoinAcceptBox::OnDraw() {
    if (CBitmapRes* box = controls::LoadUIBitmap(controls::UIPath("win_msgbox.bmp")))
        DrawBitmap(0, 0, box, false);
    else
        DrawSysBox(0, 0, m_w, m_h);
}

void UIJoinAcceptBox::SetQuestion(const std::string& question) {
    m_question = question;
    if (!m_text) return;
    m_text->ClearItems();
    std::vector<char> text(question.begin(), question.end());
    text.push_back('\0');
    m_text->AddText(text.data(), kAcceptLineBytes, false, false);
}

void UIJoinAcceptBox::ModeMsg(int32_t message, intptr_t a, intptr_t b, intptr_t c) {
    CModeMgr* modes = InstanceCModeMgr();
    if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr) mode->SendMsg(message, a, b, c);
}

intptr_t UIJoinAcceptBox::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    if (message == kCommandMsg) {
        if (wparam != kOkId && wparam != kCancelId) return 0;
        RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                      static_cast<int32_t>(y));
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(GetId());
        Answer(wparam == kOkId);
        return 0;
    }
    if (SetUp(message, wparam, lparam, x)) return 0;
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

bool UIJoinPartyAcceptWnd::SetUp(int32_t message, intptr_t wparam, intptr_t lparam, intptr_t) {
    if (message != kSetUpMsg) return false;
    m_partyId = wparam;
    const std::string name = lparam ? reinterpret_cast<const char*>(lparam) : "";
    SetQuestion("(" + name + ")" + MsgStr(94));
    return true;
}

void UIJoinPartyAcceptWnd::Answer(bool accepted) { ModeMsg(kModePartyAnswerMsg, m_partyId, accepted ? 1 : 0); }

bool UIJoinFriendAcceptWnd::SetUp(int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x) {
    if (message != kSetUpMsg) return false;
    m_accountId = static_cast<int32_t>(wparam);
    m_charId = static_cast<int32_t>(lparam);
    SetQuestion(FormatMsg(MsgStr(818), x ? reinterpret_cast<const char*>(x) : ""));
    return true;
}

void UIJoinFriendAcceptWnd::Answer(bool accepted) {
    ModeMsg(kModeFriendAnswerMsg, m_accountId, m_charId, accepted ? 1 : 0);
}

void RegisterJoinAcceptWindows() {
    UIWindowMgr::RegisterWindow(UIJoinPartyAcceptWnd::kWindowId, [] { return std::make_unique<UIJoinPartyAcceptWnd>(); });
    UIWindowMgr::RegisterWindow(UIJoinFriendAcceptWnd::kWindowId,
                                [] { return std::make_unique<UIJoinFriendAcceptWnd>(); });
}
