#include "ui/windows/uiwhisperwnd.h"

#include <memory>

#include "clientdata/clientdata.h"
#include "contents/whisper/whisperblockmgr.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/chatinputsend.h"
#include "ui/wordfilter.h"

namespace {

constexpr uint32_t kWhisperWndOutline = 0xC0C0C0;
// The dark body and the title bar's band behind the texts.
constexpr uint32_t kWhisperWndBody = 0xFF282828u, kWhisperWndTitleFill = 0xFF9EB6E4u;
constexpr uint32_t kWhisperWndTitleColour = 0xFFFFFF;
constexpr int32_t kWhisperWndTitleBar = 17;
constexpr int32_t kWhisperWndFontHeight = 12;
// Chat command kinds the window acts on itself: block and allow a name, close.
constexpr int32_t kWhisperWndCmdBlock = 17, kWhisperWndCmdAllow = 18, kWhisperWndCmdClose = 23;
constexpr const char* kWhisperWndItemLinkTag = "<ITEML>";

}  // namespace

UIWhisperWnd::UIWhisperWnd(std::string partner, std::string title, std::string code)
    : UIFrameWnd(false), m_partner(std::move(partner)), m_title(std::move(title)), m_code(std::move(code)) {}

void UIWhisperWnd::OnCreate(int32_t w, int32_t h) {
    m_defaultControlId = kSendId;
    auto history = std::make_unique<UIChatHisBox2>();
    history->Create(w - 2, h - 38);
    history->Move(1, kWhisperWndTitleBar);
    history->SetId(168);
    m_history = history.get();
    AddChild(std::move(history));

    m_input = chatinput::AddInputLine(*this, w, h, kInputId);
    MakeCloseButton("/q", w);
}

std::string UIWhisperWnd::GetCaption() const {
    return "With  " + m_title + (m_code.empty() ? std::string() : " [" + m_code + "]");
}

void UIWhisperWnd::OnDraw() {
    const int32_t w = GetWidth(), h = GetHeight();
    ClearDC(kWhisperWndBody);
    FillRectColor(kWhisperWndTitleFill, 1, 1, w - 1, kWhisperWndTitleBar);
    DrawRoundRect(0, 0, w, h, kWhisperWndOutline);
    FillRectColor(0xFF000000u | kWhisperWndOutline, 1, h - 20, w - 1, h - 19);
    const std::string caption = GetCaption();
    TextOut(10, 3, caption.c_str(), static_cast<int32_t>(caption.size()), 0, kWhisperWndFontHeight,
            kWhisperWndTitleColour);
}

void UIWhisperWnd::StoreInfo() {
    if (m_layout) {
        m_layout->X() = GetX();
        m_layout->Y() = GetY();
        m_layout->W() = GetWidth();
        m_layout->H() = GetHeight();
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (windows->FindWhisperWnd(m_partner) == this) windows->RemoveWhisperWnd(m_partner);
}

void UIWhisperWnd::AddReceivedLine(const char* text, uint32_t flag) {
    if (!text || !m_history) return;
    std::string line = text;
    g_wordFilter.MaskText(line);
    const uint32_t colour = flag == kOwnLineFlag ? kOwnLineColour : kPartnerLineColour;
    if (line.find(kWhisperWndItemLinkTag) != std::string::npos) m_history->AddLine(line.c_str(), colour, "");
    else m_history->AddText(line.c_str(), colour, "");
    m_history->StoreSourceLine(line.c_str(), colour, "");
}

void UIWhisperWnd::SendInputLine() {
    if (!m_input || chatinput::RefuseLinkTags(*m_input)) return;
    const std::string text = chatinput::TextToSend(*m_input);
    m_input->PushHistory();
    m_input->SetText("");
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_input);
    if (text.empty() || chatinput::RefuseNonAscii(text)) return;
    if (!m_partner.empty() && text[0] != '/') {
        chatinput::SendWhisper(text, m_partner);
        return;
    }
    const chatinput::Command command = chatinput::ReadCommand(text);
    if (CWhisperBlockMgr* blocks = CWhisperBlockMgr::Instance()) {
        if (command.kind == kWhisperWndCmdBlock) blocks->Add(command.args[0]);
        else if (command.kind == kWhisperWndCmdAllow) blocks->Remove(command.args[0]);
    }
    if (command.kind == kWhisperWndCmdClose) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
        return;
    }
    chatinput::SendCommand(command);
}

intptr_t UIWhisperWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    switch (message) {
        case kMsgPageUp:
        case kMsgPageDown:
            if (m_history) m_history->SendMsg(this, message == kMsgPageUp ? 9 : 10);
            return 0;
        case kCommandMsg:
            if (wparam == kSendId) {
                SendInputLine();
            } else if (wparam == kCloseButtonId) {
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
            }
            return 0;
        case windowmsg::LAYOUT_RECORD:
            if (auto* record = reinterpret_cast<LayoutRecord*>(wparam)) {
                m_layout = record;
                if (record->X() >= 0 && record->Y() >= 0) Move(record->X(), record->Y());
            }
            return 0;
        case kMsgAddLine: AddReceivedLine(reinterpret_cast<const char*>(wparam), static_cast<uint32_t>(lparam)); return 0;
        case kMsgLinkName:
            if (m_history) m_history->ResolveLinkNames(reinterpret_cast<const char*>(wparam));
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterWhisperWindow() {
    UIWindowMgr::RegisterWhisperWindow([](const std::string& name, const std::string& title, const char* code) {
        return std::make_unique<UIWhisperWnd>(name, title, code ? code : "");
    });
}
