#include "ui/windows/uinewchatwnd.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/folderutil.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "contents/whisper/whisperblockmgr.h"
#include "ui/chatlogfiles.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/textsplit.h"

namespace {

constexpr uint32_t kChatWndRed = 0x0000FF;
constexpr uint32_t kChatWndLinkWarning = 0x64FFFF;
constexpr uint32_t kChatWndTransparent = 0xFFFF00FFu;
constexpr uint32_t kChatWndGrey = 0xFF8E8E8Eu;
constexpr uint32_t kChatWndWhite = 0xFFFFFFFFu;
// Printed when a line is refused.
constexpr int32_t kChatWndMsgTypedTag = 3042;
constexpr int32_t kChatWndMsgNotAscii = 190;
constexpr int32_t kChatWndMsgLinkInCommand = 2812;
// The mode messages the input line sends: a whisper and a chat command.
constexpr int32_t kChatWndModeMsgWhisper = 11;
constexpr int32_t kChatWndModeMsgCommand = 42;
// Chat command kinds with their own rules here.
constexpr int32_t kChatWndCmdBlockWhisper = 17, kChatWndCmdAllowWhisper = 18;
constexpr int32_t kChatWndCmdNoLinks1 = 25, kChatWndCmdNoLinks2 = 54;
constexpr int32_t kChatWndServiceAsciiOnly = 1;
constexpr int32_t kChatWndServiceLongNames = 10;
// The replay option byte that shows chat during playback.
constexpr size_t kChatWndReplayChatOption = 6;
// Boxes out of sight.
constexpr int32_t kChatWndOffY = -100;
constexpr int32_t kChatWndOff = -100;
// The name taken from "name : text" for these kinds.
constexpr int32_t kChatWndNamedKinds[] = {1, 3, 4, 20};
// The drawn font height of the chat lines.
constexpr int32_t kChatWndFontHeight = 12;

bool ChatWndReplayHidesChat() {
    CReplayMgr* replay = InstanceCReplayMgr();
    return ReplayPlaybackFlag && replay && replay->GetInfo().options[kChatWndReplayChatOption] == 0;
}

int32_t ChatWndHeightOfLines(int32_t n) {
    return n >= 1 ? UINewChatWnd::kInputHeight + UINewChatWnd::kStripHeight + (n + 3) * UIChatHisBox::kRowHeight
                  : UINewChatWnd::kInputHeight;
}

intptr_t ChatWndSendModeMsg(int32_t message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) {
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    return mode ? mode->SendMsg(message, a, b, c, d) : 0;
}

}  // namespace

UINewChatWnd::UINewChatWnd() : UIFrameWnd(false) {}

void UINewChatWnd::OnCreate(int32_t w, int32_t h) {
    m_lineCount = h <= kInputHeight ? 0 : std::min(4, (h - 90) / 42 + 1);
    // The one tab shows every kind.
    ChatTab tab;
    tab.name = "Chat";
    tab.options.fill(1);
    auto box = std::make_unique<UIChatHisBox>();
    box->Create(w - 8, 70);
    box->Move(-w - 100, kChatWndOffY);
    box->SetId(477);
    tab.box = box.get();
    AddChild(std::move(box));
    m_tabs.push_back(tab);

    // The chat line is the window's first edit line (the manager looks for it there).
    auto line = std::make_unique<UIChatEditCtrl>();
    line->Create(kChatLineW, kChatLineH);
    line->m_maxLength = kChatLineMaxBytes;
    line->SetBackColor(kInputGrey, kInputGrey, kInputGrey);
    line->SetId(477);
    m_chatLine = line.get();
    AddChild(std::move(line));
    auto whisper = std::make_unique<UIWhisperEditCtrl>();
    whisper->Create(kWhisperW, kWhisperH);
    whisper->m_maxLength = kWhisperMaxBytes;
    whisper->SetBackColor(kInputGrey, kInputGrey, kInputGrey);
    m_whisperField = whisper.get();
    AddChild(std::move(whisper));
    m_defaultControlId = kSendId;

    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && windows->m_changeChatMode == 0) windows->m_chatInputOpen = 1;
    LayoutInputLine();
    PlaceBoxes();
    if (windows) windows->SetFocus(m_chatLine);
}

void UINewChatWnd::StoreInfo() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    UIOptions& options = windows->GetLayouts().options;
    options.chatStatus = m_lineCount;
    options.chatHeight = GetHeight();
    options.chatX = GetX();
    options.chatY = GetY();
}

void UINewChatWnd::LayoutInputLine() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const bool open = windows && windows->m_chatInputOpen != 0;
    const int32_t h = GetHeight();
    if (m_whisperField) m_whisperField->Move(open ? 6 : kChatWndOff, open ? h - 20 : kChatWndOff);
    if (m_chatLine) m_chatLine->Move(open ? 110 : kChatWndOff, open ? h - 20 : kChatWndOff);
    Invalidate();
}

void UINewChatWnd::PlaceBoxes() {
    const int32_t w = GetWidth();
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        UIChatHisBox* box = m_tabs[i].box;
        if (!box) continue;
        if (m_lineCount > 0 && static_cast<int32_t>(i) == m_currentTab) {
            box->Move(5, 18);
            box->Invalidate();
        } else {
            box->Move(-w - 100, kChatWndOffY);
        }
    }
}

void UINewChatWnd::SetHeightLines(int32_t n) {
    if (n < 0) n = kMaxLines;
    if (n > kMaxLines) n = 0;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Not while the window itself is being dragged.
    if (windows && windows->GetCapture() == this) return;
    m_lineCount = n;
    const int32_t height = ChatWndHeightOfLines(n);
    const int32_t bottom = GetY() + GetHeight();
    Resize(kWidth, height);
    Move(GetX(), bottom - height);
    if (n >= 1)
        for (const ChatTab& tab : m_tabs)
            if (tab.box) tab.box->ResizeRewrap(GetWidth() - 8, height - 44, true);
    PlaceBoxes();
    LayoutInputLine();
}

UIWindow* UINewChatWnd::ToggleChatInput() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || !m_chatLine) return nullptr;
    if (windows->m_changeChatMode && windows->m_chatInputOpen && m_chatLine->GetText().empty()) {
        windows->m_chatInputOpen = 0;
        LayoutInputLine();
        windows->SetFocus(nullptr);
        return nullptr;
    }
    windows->m_chatInputOpen = 1;
    LayoutInputLine();
    windows->SetFocus(m_chatLine);
    m_chatLine->SetText("");
    if (!windows->m_changeChatMode) SetHeightLines(m_lineCount);
    return m_chatLine;
}

std::string UINewChatWnd::ConvertChatTags(const std::string& text) {
    std::string converted = CTagMgr::ReplaceMsgTags(text);
    for (const ChatTab& tab : m_tabs)
        if (tab.box) converted = tab.box->ConvertItemLinks(converted);
    return converted;
}

void UINewChatWnd::SaveChatLog() {
    const std::string folder = chatlog::LogFolder("Chat");
    if (folder.empty()) return;
    for (const ChatTab& tab : m_tabs) {
        if (tab.name.empty() || !tab.box) continue;
        // A tab's name can come from the player's own layout file: it names a
        // file in the folder, never another folder.
        const std::string path =
            chatlog::FirstFreeName(folder + "\\Chat_" + ReplaceInvalidFileNameChars(tab.name), "_");
        if (!path.empty() && tab.box->SaveToFile(path.c_str())) chatlog::ReportSaved(path);
    }
}

std::string UINewChatWnd::ConvertChatTagsIfOpen(const std::string& text) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* chat = windows ? dynamic_cast<UINewChatWnd*>(windows->GetWindow(kWindowId)) : nullptr;
    return chat ? chat->ConvertChatTags(text) : text;
}

void UINewChatWnd::OnDraw() {
    const int32_t w = GetWidth(), h = GetHeight();
    ClearDC(kChatWndTransparent);
    FillRectColor(kChatWndGrey, 4, h - kInputHeight, w - 4, h - kInputHeight + 1);
    if (h > 40) {
        FillRectColor(kChatWndWhite, 3, 16, 4, h);
        FillRectColor(kChatWndWhite, 3, 16, w - 7, 17);
        FillRectColor(kChatWndGrey, w - 6, 16, w - 5, 17);
        FillRectColor(kChatWndGrey, w - 5, 17, w - 4, 18);
        FillRectColor(kChatWndGrey, w - 4, 18, w - 3, h);
    }
}

void UINewChatWnd::RefuseLine(int32_t messageId) {
    if (m_chatLine) m_chatLine->SetText("");
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(messageId)), kChatWndRed, 0);
}

void UINewChatWnd::AddChatLine(const char* text, uint32_t colour, int32_t kind, const char* speaker) {
    if (!text) return;
    std::string name = speaker ? std::string(speaker).substr(0, kSpeakerBytes) : std::string();
    if (std::find(std::begin(kChatWndNamedKinds), std::end(kChatWndNamedKinds), kind) != std::end(kChatWndNamedKinds)) {
        const char* mark = std::strstr(text, " :");
        const ptrdiff_t p = mark ? mark - text : -1;
        if (p > 0 && p < static_cast<ptrdiff_t>(kSpeakerBytes)) name.assign(text, static_cast<size_t>(p));
    }
    if (g_serviceType == kChatWndServiceLongNames && speaker && std::strlen(speaker) > kSpeakerBytes) return;
    if (const CClientData* data = InstanceCClientData())
        if (const char* own = data->GetCharName(); own && name == own) name.clear();

    const std::string stripped = RemoveColorCodes(text);
    const bool linked = UIWindow::HasLinkTag(stripped.c_str());
    std::vector<std::string> pieces;
    if (linked) pieces.push_back(stripped);
    else SplitTextByWidth(stripped.c_str(), pieces, kPieceBytes);
    const bool forced = kind == kKindEveryTab || (kind == 0 && colour == kChatWndRed);
    for (const ChatTab& tab : m_tabs) {
        const bool shows = forced || (kind >= 0 && kind < kKindCount && tab.options[static_cast<size_t>(kind)]);
        if (!shows || !tab.box) continue;
        tab.box->StoreSourceLine(text, colour, name.c_str());
        for (const std::string& piece : pieces) {
            const int32_t width =
                GetTextWidth(piece.c_str(), static_cast<int32_t>(piece.size()), 0, kChatWndFontHeight, false);
            if (!linked && width > tab.box->GetWidth() - 20) tab.box->AddText(piece.c_str(), colour, name.c_str());
            else tab.box->AddLine(piece.c_str(), colour, name.c_str());
        }
    }
}

void UINewChatWnd::SendChatLine() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || !m_chatLine) return;
    if (windows->m_changeChatMode && !windows->m_chatInputOpen) return;
    std::string text = m_chatLine->GetText();
    text = text.substr(0, text.find('\n'));
    if (UIEditCtrl::HasItemLinkTag(text)) return RefuseLine(kChatWndMsgTypedTag);
    if (!m_chatLine->GetLinkText().empty()) text = m_chatLine->GetLinkText();
    if (UIEditCtrl::HasNaviLinkTag(m_chatLine->GetText())) return RefuseLine(kChatWndMsgTypedTag);

    if (text.size() >= kSendBufferBytes) text.resize(kSendBufferBytes - 1);
    m_chatLine->PushHistory();
    windows->SetFocus(m_chatLine);
    m_chatLine->SetText("");
    if (text.empty()) return;
    if (g_serviceType == kChatWndServiceAsciiOnly && !CClientData::IsAsciiOnly(text)) {
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kChatWndMsgNotAscii)),
                         kChatWndRed, 0);
        return;
    }
    const std::string target = m_whisperField ? m_whisperField->GetText() : std::string();
    if (!target.empty() && text[0] != '/') {
        windows->SetLastChatText(text);
        ChatWndSendModeMsg(kChatWndModeMsgWhisper, reinterpret_cast<intptr_t>(target.c_str()));
        return;
    }
    CClientData* data = InstanceCClientData();
    if (!data || data->IsEmotionMsg(text.c_str())) return;
    int32_t kind = 0;
    std::string first, second, third;
    const int32_t start = data->ProcessChatCommand(text.c_str(), kind, first, second, third);
    if ((kind == kChatWndCmdNoLinks2 || kind == kChatWndCmdNoLinks1 || kind == kChatWndCmdBlockWhisper) &&
        UIEditCtrl::HasItemLinkTag(text)) {
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kChatWndMsgLinkInCommand)),
                         kChatWndLinkWarning, 0);
        return;
    }
    if (CWhisperBlockMgr* blocks = CWhisperBlockMgr::Instance()) {
        if (kind == kChatWndCmdBlockWhisper) blocks->Add(first);
        else if (kind == kChatWndCmdAllowWhisper) blocks->Remove(first);
    }
    if (start >= 0 && static_cast<size_t>(start) <= text.size()) windows->SetLastChatText(text.substr(static_cast<size_t>(start)));
    ChatWndSendModeMsg(kChatWndModeMsgCommand, kind, reinterpret_cast<intptr_t>(first.c_str()),
                       reinterpret_cast<intptr_t>(second.c_str()), reinterpret_cast<intptr_t>(third.c_str()));
}

intptr_t UINewChatWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    if (ChatWndReplayHidesChat()) return 1;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (message) {
        case kMsgHeightStep: {
            int32_t d = wparam == 0 ? 1 : -1;
            if (m_lineCount > 0) d *= 3;
            const int32_t m = m_lineCount + d;
            if (m > 0) SetHeightLines(3 * (m / 3) + 1);
            else SetHeightLines(m_lineCount > 0 ? 0 : m);
            return 0;
        }
        case MSG_PAGE_UP:
        case MSG_PAGE_DOWN:
            if (m_currentTab < static_cast<int32_t>(m_tabs.size()))
                if (UIChatHisBox* box = m_tabs[static_cast<size_t>(m_currentTab)].box)
                    box->SendMsg(this, message == MSG_PAGE_UP ? 9 : 10);
            return 0;
        case kCommandMsg:
            if (wparam == kSendId) SendChatLine();
            else if (wparam == kWhisperNameId && windows) windows->SelectWhisperName(reinterpret_cast<const char*>(lparam));
            return 0;
        case kMsgSetLines: SetHeightLines(static_cast<int32_t>(wparam)); return 0;
        case kMsgShowOneLine:
            if (m_lineCount == 0) SetHeightLines(1);
            return 0;
        case kMsgRestoreLayout: {
            if (!windows) return 0;
            UIOptions& options = windows->GetLayouts().options;
            int32_t px = options.chatX, py = options.chatY;
            const int32_t h = ChatWndHeightOfLines(std::clamp(options.chatStatus, 0, kMaxLines));
            if (px < 0 || py < 0 || px > windows->GetScreenWidth() - kWidth || py > windows->GetScreenHeight() - h) {
                px = 0;
                py = windows->GetScreenHeight() - h;
                options.chatX = px;
                options.chatY = py;
            }
            Move(px, py);
            SetHeightLines(options.chatStatus);
            Move(px, py);
            return 0;
        }
        case kMsgAddLine:
            AddChatLine(reinterpret_cast<const char*>(wparam), static_cast<uint32_t>(lparam), static_cast<int32_t>(x),
                        reinterpret_cast<const char*>(y));
            return 0;
        case kMsgFocusChatLine:
            if (windows && m_chatLine) windows->SetFocus(m_chatLine);
            return 0;
        case kMsgNameArrived:
            for (const ChatTab& tab : m_tabs)
                if (tab.box) tab.box->ResolveLinkNames(reinterpret_cast<const char*>(wparam));
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterChatWindow() {
    UIWindowMgr::RegisterWindow(UINewChatWnd::kWindowId, [] { return std::make_unique<UINewChatWnd>(); });
}
