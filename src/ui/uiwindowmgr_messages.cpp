// The manager's message entry for code outside the windows, the plain
// message boxes and the modal run of a window the caller made.
#include <algorithm>
#include <cstring>
#include <vector>
#include <memory>

#include "app/mainwindow.h"
#include "contents/replay/replaymgr.h"
#include "platform/messagebox.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowmessages.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uichatroomwnd.h"
#include "ui/windows/uimessagebox.h"
#include "ui/windows/uinewchatwnd.h"

namespace {
// Turns a message number and up to four untyped values into a call on an open window looked up by
// its id, so senders hold no window pointers and a message for a closed window is dropped. Chat
// lines pass a replay and placeholder filter first, and whisper messages go to the manager's own
// registry of whisper windows. ShowMessageBox adds a box and returns at once, while RunModalWindow
// blocks in RunModal until an answer or a quit. Both release the mouse capture and take the focus
// from its window, but only the modal run calls RestoreFocus afterwards.
constexpr int32_t kChatWindowId = 1;
constexpr int32_t kLoadingWindowId = 7;
constexpr int32_t kChatRoomWindowId = 28;
constexpr int32_t kCandidateWindowId = 51;
constexpr size_t kMaxMessageBoxes = 6;
// The saving commands of the game mode: the chat log, the chat room's log and
// its report.
constexpr int32_t kMsgSaveChatLog = 6, kMsgSaveChatRoomLog = 7, kMsgSaveChatRoomReport = 18;
// The replay option byte that shows chat lines during playback.
constexpr size_t kReplayChatOption = 6;
constexpr uint32_t kChatLineWhite = 0xFFFFFF;

// All three conditions must hold: outside playback the option byte has no effect, and without a
// replay manager the chat stays visible.
bool ReplayHidesChat() {
    CReplayMgr* replay = InstanceCReplayMgr();
    return ReplayPlaybackFlag && replay && replay->GetInfo().options[kReplayChatOption] == 0;
}

// Texts the chat never shows (the message table's placeholder for a missing line).
bool IsPlaceholderLine(const char* text) {
    // Both spellings must match the whole text, including case. The text must not be null, which
    // the chat case ensures by testing the pointer before this call.
    return std::strcmp(text, "No Msg") == 0 || std::strcmp(text, "NO MSG") == 0;
}
}  // namespace

// The message decides whether a value is a number or a pointer cast to intptr_t. The result is 0
// for all messages but MSG_OPEN_WHISPER, where 1 means a new window was opened; OnWhisperReceived
// relies on that.
intptr_t UIWindowMgr::SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3, intptr_t value4) {
    auto toWindow = [](UIWindow* window, int32_t windowMessage, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                       intptr_t d = 0) {
        if (window) window->SendMsg(nullptr, windowMessage, a, b, c, d);
    };
    switch (message) {
        case MSG_CHAT_LINE:
        case MSG_CHAT_LINE_ALT: {
            if (ReplayHidesChat()) return 0;
            const char* text = reinterpret_cast<const char*>(value1);
            UIWindow* chat = GetWindow(kChatWindowId);
            if (!chat || !text || IsPlaceholderLine(text)) return 0;
            // A colour of 0 means that none was given, so black cannot be asked for: 0x000000 is
            // shown as 0xFFFFFF.
            const intptr_t colour = value2 == 0 ? kChatLineWhite : value2;
            toWindow(chat, message == MSG_CHAT_LINE ? windowmsg::ADD_LINE : windowmsg::ADD_LINE_ALT, value1, colour, value3, value4);
            return 0;
        }
        case MSG_CHAT_SCROLL: toWindow(GetWindow(kChatWindowId), windowmsg::CHAT_SCROLL, value1); return 0;
        case MSG_OPEN_CHAT:
            // While a replay hides the chat, the window is neither made nor shown and the stored
            // option stays as it was, but a chat window that already exists still gets
            // CHAT_OPENED.
            if (!ReplayHidesChat()) {
                m_layouts->options.chatShow = 1;
                if (UIWindow* chat = MakeWindow(kChatWindowId)) {
                    chat->SetShow(1);
                    BringToTop(chat);
                }
            }
            toWindow(GetWindow(kChatWindowId), windowmsg::CHAT_OPENED);
            return 0;
        case MSG_LOADING_PROGRESS: toWindow(GetWindow(kLoadingWindowId), windowmsg::LOADING_PROGRESS, value1); return 0;
        case MSG_CHAT_ROOM_LINE: toWindow(GetWindow(kChatRoomWindowId), windowmsg::ADD_LINE, value1, value2); return 0;
        case MSG_CANDIDATES:
        // MakeWindow instead of GetWindow, so the first candidates bring up their window. Both
        // messages arrive there as the same CANDIDATES message.
        case MSG_CANDIDATES_MORE: toWindow(MakeWindow(kCandidateWindowId), windowmsg::CANDIDATES, value1, value2); return 0;
        case MSG_CLOSE_CANDIDATES: DeleteWindow(kCandidateWindowId); return 0;
        case kMsgSaveChatLog:
            if (auto* chat = dynamic_cast<UINewChatWnd*>(GetWindow(kChatWindowId))) chat->SaveChatLog();
            return 0;
        case kMsgSaveChatRoomLog:
        case kMsgSaveChatRoomReport:
            if (auto* room = dynamic_cast<UIChatRoomWnd*>(GetWindow(kChatRoomWindowId)))
                message == kMsgSaveChatRoomLog ? room->SaveChatLog() : room->SaveReport();
            return 0;
        case MSG_OPEN_WHISPER:
            return OpenWhisperWnd(reinterpret_cast<const char*>(value1), reinterpret_cast<const char*>(value2),
                                  reinterpret_cast<const char*>(value3));
        case MSG_TO_WHISPERS: {
            // A window may leave the map while it handles the message.
            std::vector<UIWindow*> windows;
            for (const auto& entry : m_whisperWnds) windows.push_back(entry.second);
            // Walks the copy and looks for each pointer in the live map before using it. If the
            // first window's handler removes the second, the second is skipped without being
            // dereferenced.
            for (UIWindow* window : windows)
                if (std::find_if(m_whisperWnds.begin(), m_whisperWnds.end(),
                                 [window](const auto& entry) { return entry.second == window; }) != m_whisperWnds.end())
                    window->SendMsg(nullptr, MSG_TO_WHISPERS, value1);
            return 0;
        }
        default: return 0;
    }
}

void UIWindowMgr::ShowMessageBox(const std::string& text, int32_t kind, int32_t flag, int32_t, uint32_t autoCloseMs,
                                 const std::string& title, int32_t width, int32_t height, const char* iconName) {
    // The list's size is the count, so a box counts for as long as its pointer stays in the list.
    // With six boxes listed, the seventh is refused.
    if (m_messageBoxes.size() >= kMaxMessageBoxes) {
        platform::MessageBoxA(g_hMainWnd, "Max MessageBox Count", "ERROR", platform::MB_OK);
        return;
    }
    auto box = std::make_unique<UIMessageBox>();
    UIMessageBox* raw = box.get();
    raw->Setup(text, kind, flag, autoCloseMs, title, width, height, 0, iconName);
    AddWindow(std::move(box));
    m_messageBoxes.push_back(raw);
    ReleaseCapture();
    if (m_focusWindow) m_focusWindow->OnKillFocus();
    m_focusWindow = nullptr;
}

// RunModal posts the window for deletion once it has an answer, so the caller must not use the
// pointer after such a result.
int32_t UIWindowMgr::RunModalWindow(UIWindow* window) {
    if (!window) return MODAL_REFUSED;
    ReleaseCapture();
    if (m_focusWindow) m_focusWindow->OnKillFocus();
    m_focusWindow = nullptr;
    // Must be set before the loop: RunModal deletes the window only while m_modalWindow still
    // points to it.
    m_modalWindow = window;
    const int32_t result = RunModal(window);
    m_modalWindow = nullptr;
    RestoreFocus();
    return result;
}
