/*
 * A chat window for one whisper partner holds a line history, an input line, a close button and a
 * corner grip, and handles its traffic through SendMsg. Incoming text is masked and put into the
 * history, while typed text goes out as a whisper, as a command, or as an action on the window
 * itself. Its pixels are cleared to a transparent key, so the shading seen behind the lines comes
 * from DrawCustomBox and not from OnDraw. The layout record handed in by message gives the size
 * and place, and StoreInfo writes them back to that same record, which must still exist then.
 */
#include "ui/windows/uiwhisperwnd.h"

#include <algorithm>
#include <memory>

#include "3dlib/screenquads.h"
#include "app/mainwindow.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/whisper/whisperblockmgr.h"
#include "platform/clipboard.h"
#include "ui/chatlogfiles.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uitoggle.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/chatinputsend.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/wordfilter.h"

namespace {

constexpr uint32_t kWhisperWndOutline = 0xC0C0C0;
// The window's own pixels are see-through but for its lines and texts; the
// shaded body and the title bar's band go behind them on the screen (ARGB).
constexpr uint32_t kWhisperWndTransparent = 0xFFFF00FFu;
// The top byte is the opacity: 0x66 is 102 of 255, about 40 percent, and 0x44 is 68 of 255, about
// 27 percent.
constexpr uint32_t kWhisperWndShade = 0x66000000u, kWhisperWndTitleShade = 0x449EB6E4u;
constexpr uint32_t kWhisperWndTitleColour = 0xFFFFFF;
// The bar covers rows 0 to 16. The history starts at row 17, and the double click test uses the
// same limit, so the three move together.
constexpr int32_t kWhisperWndTitleBar = 17;
constexpr int32_t kWhisperWndFontHeight = 12;
// Chat command kinds the window acts on itself: block and allow a name, close.
constexpr int32_t kWhisperWndCmdBlock = 17, kWhisperWndCmdAllow = 18, kWhisperWndCmdClose = 23;
// ... and save the conversation, as a log or as a report.
constexpr int32_t kWhisperWndCmdSaveLog = 50, kWhisperWndCmdSaveReport = 113;
constexpr int32_t kWhisperWndGripSize = 16;
constexpr uint32_t kWhisperWndCopiedColour = 0x64FFFF;
constexpr const char* kWhisperWndItemLinkTag = "<ITEML>";
// The menu's labels, and the game mode's message that names the menu's target.
constexpr int32_t kWhisperWndMsgSaveLog = 312, kWhisperWndMsgAddFriend = 358;
constexpr int32_t kWhisperWndModeMsgMenuName = 101;

}  // namespace

UIWhisperWnd::UIWhisperWnd(std::string partner, std::string title, std::string code)
    : UIFrameWnd(false), m_partner(std::move(partner)), m_title(std::move(title)), m_code(std::move(code)) {}

void UIWhisperWnd::OnCreate(int32_t w, int32_t h) {
    // SendMsg answers a command with this id by sending the input line.
    m_defaultControlId = kSendId;
    auto history = std::make_unique<UIChatHisBox2>();
    history->Create(w - 2, h - 38);
    history->Move(1, kWhisperWndTitleBar);
    history->SetId(168);
    // The lines stand on the shaded body behind the window.
    history->SetBackground(255, 0, 255);
    // The plain pointer is taken before the move empties the unique_ptr. The window owns the child
    // from then on, and m_history only refers to it.
    m_history = history.get();
    AddChild(std::move(history));

    m_input = chatinput::AddInputLine(*this, w, h, kInputId);
    // The line lies on the see-through body: the transparent key behind
    // white text drawn once.
    m_input->SetBackColor(255, 0, 255);
    m_input->SetTextColor(255, 255, 255, -1);
    m_close = MakeCloseButton("/q", w);

    auto grip = std::make_unique<UIResizer>();
    grip->Create(kWhisperWndGripSize, kWhisperWndGripSize);
    grip->SetDirection(UIResizer::DIR_RIGHT_BOTTOM);
    grip->SetBitmap(controls::UIPath("btn_resize.bmp").c_str());
    grip->Move(w - 15, h - 15);
    m_grip = grip.get();
    AddChild(std::move(grip));
}

// Clamps the wanted size, rounds it down to the grid and lays the children out again. The offsets
// repeat those of OnCreate and must match the line OnDraw draws: at a height of 100 the history
// fills rows 17 to 78, the line is row 80 and the input starts at row 82.
void UIWhisperWnd::GripResize(int32_t w, int32_t h) {
    w = std::min(std::max(w, kMinW), kMaxW);
    // The integer division drops the part of a step left over above the minimum. As the clamp
    // comes first, the difference is not negative and the result cannot fall below kMinW.
    w = kMinW + kGridStep * ((w - kMinW) / kGridStep);
    h = std::min(std::max(h, kMinH), kMaxH);
    h = kMinH + kGridStep * ((h - kMinH) / kGridStep);
    // A drag that stays within one grid step ends up at the present size and skips the layout and
    // the rewrapping of the history.
    if (w != GetWidth() || h != GetHeight()) {
        Resize(w, h);
        if (m_grip) m_grip->Move(w - 15, h - 15);
        if (m_input) {
            m_input->Resize(w - 30, 16);
            m_input->Move(3, h - 18);
        }
        if (m_history) {
            m_history->ResizeRewrap(w - 2, h - 38, true);
            m_history->Move(1, kWhisperWndTitleBar);
        }
        if (m_close) m_close->Move(w - 14, 3);
        Invalidate();
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

// A double click on the title bar copies the partner's code to the clipboard and reports it in the
// chat window. Without a code, or below the bar, the frame handles the click.
void UIWhisperWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (y > kWhisperWndTitleBar - 1 || m_code.empty()) {
        UIFrameWnd::OnLBtnDblClk(x, y);
        return;
    }
    if (!platform::OpenClipboard(g_hMainWnd)) return;
    platform::EmptyClipboard();
    // The result is kept until the clipboard is closed, so a failed copy closes it too and just
    // shows no chat line.
    const bool copied = platform::SetClipboardText(0, m_code);
    platform::CloseClipboard();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!copied || !windows) return;
    windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT);
    windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(kCodeCopied), kWhisperWndCopiedColour, 0);
}

void UIWhisperWnd::SaveWhisperLog() { chatlog::SaveHistory(m_history, "Whisper", m_partner, false); }

// The report is saved under the player's own character name, unlike the log, which uses the
// partner's. Without client data the name is empty.
void UIWhisperWnd::SaveWhisperReport() {
    const CClientData* data = InstanceCClientData();
    const char* own = data ? data->GetCharName() : nullptr;
    chatlog::SaveHistory(m_history, "Report", own ? own : "", true);
}

// A title of Ann with the code AB12 gives "With  Ann [AB12]"; with no code the brackets are left
// out as well.
std::string UIWhisperWnd::GetCaption() const {
    return "With  " + m_title + (m_code.empty() ? std::string() : " [" + m_code + "]");
}

void UIWhisperWnd::OnDraw() {
    const int32_t w = GetWidth(), h = GetHeight();
    ClearDC(kWhisperWndTransparent);
    DrawRoundRect(0, 0, w, h, kWhisperWndOutline);
    // The outline colour has no alpha byte, so full opacity is added here: 0xC0C0C0 becomes
    // 0xFFC0C0C0.
    FillRectColor(0xFF000000u | kWhisperWndOutline, 1, h - 20, w - 1, h - 19);
    const std::string caption = GetCaption();
    TextOut(10, 3, caption.c_str(), static_cast<int32_t>(caption.size()), 0, kWhisperWndFontHeight,
            kWhisperWndTitleColour);
}

bool UIWhisperWnd::HasCustomBox(BOXINFO* box) {
    if (!box) return false;
    box->x = GetX();
    box->y = GetY();
    box->width = GetWidth();
    box->height = GetHeight();
    box->color = kWhisperWndShade;
    return true;
}

// The title band is drawn second, over the body's shade, so the two colours blend in the top rows.
void UIWhisperWnd::DrawCustomBox() {
    const int32_t x = GetX(), y = GetY(), w = GetWidth(), h = GetHeight();
    FillRect2D(x + 1, y + 1, w - 2, h, kWhisperWndShade);
    FillRect2D(x + 1, y + 1, w - 2, kWhisperWndTitleBar, kWhisperWndTitleShade);
}

// The record is missing until LAYOUT_RECORD has arrived, and then nothing is stored. The manager's
// entry is removed only if it still points to this window, so another window registered for the
// same partner keeps its entry.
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

// Masking comes before both the storing and the showing, so a later layout from the source lines
// shows the masked text too.
void UIWhisperWnd::AddReceivedLine(const char* text, uint32_t flag) {
    if (!text || !m_history) return;
    std::string line = text;
    g_wordFilter.MaskText(line);
    const uint32_t colour = flag == kOwnLineFlag ? kOwnLineColour : kPartnerLineColour;
    // The source line first, as the chat windows do: storing it may drop the
    // older half and lay the history out again from the source lines, which
    // took the line just added out of sight when it came after.
    m_history->StoreSourceLine(line.c_str(), colour, "");
    // A line with an item link goes in through AddLine, other lines through AddText; the stored
    // source line is the same kind for both.
    if (line.find(kWhisperWndItemLinkTag) != std::string::npos) m_history->AddLine(line.c_str(), colour, "");
    else m_history->AddText(line.c_str(), colour, "");
}

// Sends what was typed. A refused item link tag ends it before the line is read or put into the
// input's history; the check for other characters comes after that, so such a line is already in
// the history.
void UIWhisperWnd::SendInputLine() {
    if (!m_input || chatinput::RefuseItemLinkTags(*m_input)) return;
    // The text must be read before PushHistory, which changes what the input shows.
    const std::string text = chatinput::TextToSend(*m_input);
    // The history shows the next newer line after a recalled one was sent
    // (an empty line after a new one).
    m_input->PushHistory();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_input);
    if (text.empty() || chatinput::RefuseNonAscii(text)) return;
    // With a partner set, "hello" is whispered and a text starting with a slash is read as a
    // command. Without a partner every text goes on to ReadCommand. The empty text has been turned
    // away above, so the first character exists.
    if (!m_partner.empty() && text[0] != '/') {
        chatinput::SendWhisper(text, m_partner);
        return;
    }
    const chatinput::Command command = chatinput::ReadCommand(text);
    // Block and allow change the local list and then still reach SendCommand below, while close
    // and the two saves return before it.
    if (CWhisperBlockMgr* blocks = CWhisperBlockMgr::Instance()) {
        if (command.kind == kWhisperWndCmdBlock) blocks->Add(command.args[0]);
        else if (command.kind == kWhisperWndCmdAllow) blocks->Remove(command.args[0]);
    }
    if (command.kind == kWhisperWndCmdClose) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
        return;
    }
    if (command.kind == kWhisperWndCmdSaveLog) return SaveWhisperLog();
    if (command.kind == kWhisperWndCmdSaveReport) return SaveWhisperReport();
    chatinput::SendCommand(command);
}

void UIWhisperWnd::OnRBtnUp(int32_t, int32_t) { SendMsg(this, kMsgOpenMenu); }

// Builds the right-click menu at the mouse. m_menuItems stays a member because the choice comes
// back later as an index into it, so the labels must be added in the same order.
void UIWhisperWnd::OpenPopupMenu() {
    m_menuItems.clear();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // An open menu is removed first, so the entries go into a new one and its indexes start at 0.
    windows->DeleteWindow(UIMenuWnd::kWindowId);
    m_menuItems.push_back({MsgStr(kWhisperWndMsgSaveLog), kMenuSaveLog});
    const CClientData* data = InstanceCClientData();
    // The friend entry is left out only when the client data knows the partner as a friend;
    // without client data it is offered.
    if (!(data && data->IsFriendName(m_partner))) m_menuItems.push_back({MsgStr(kWhisperWndMsgAddFriend), kMenuAddFriend});
    // The game mode runs the chosen entry on the partner's name; saving the
    // log comes back here as message 48.
    CModeMgr* modes = InstanceCModeMgr();
    if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr)
        mode->SendMsg(kWhisperWndModeMsgMenuName, reinterpret_cast<intptr_t>(m_partner.c_str()));
    UIWindow* menu = windows->MakeWindow(UIMenuWnd::kWindowId);
    if (!menu) return;
    for (const MenuItem& item : m_menuItems)
        menu->SendMsg(this, UIMenuWnd::kAddEntryMsg, reinterpret_cast<intptr_t>(item.label.c_str()));
    // The fit message follows the last entry and precedes the placing, which reads the menu's
    // size.
    menu->SendMsg(this, UIMenuWnd::kFitMsg);
    // Keeps the menu on the screen: with a screen 1024 wide, a menu 100 wide and the mouse at
    // 1000, x becomes 924 instead of 1001. The inner max keeps the upper limit at 1 or more, as
    // std::clamp needs a range that is not reversed.
    const int32_t x = std::clamp(g_mouse.GetXPos() + 1, 1, std::max(1, windows->GetScreenWidth() - menu->GetWidth()));
    const int32_t y = std::clamp(g_mouse.GetYPos() + 1, 1, std::max(1, windows->GetScreenHeight() - menu->GetHeight()));
    menu->Move(x, y);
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
                // A record without valid values takes the whisper windows' defaults first.
                LayoutContext context;
                if (const UIWindowMgr* windows = InstanceUIWindowMgr()) {
                    context.screenWidth = windows->GetScreenWidth();
                    context.screenHeight = windows->GetScreenHeight();
                }
                // The check must come before the record's values are used for the size and the
                // place.
                record->Check(context);
                GripResize(record->W(), record->H());
                Move(record->X(), record->Y());
            }
            return 0;
        case UIResizer::kMsgResize:
            // Only the corner direction resizes; the new width comes in lparam and the new height
            // in x.
            if (wparam == UIResizer::DIR_RIGHT_BOTTOM) GripResize(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case kMsgAddLine: AddReceivedLine(reinterpret_cast<const char*>(wparam), static_cast<uint32_t>(lparam)); return 0;
        case kMsgLinkName:
            if (m_history) m_history->ResolveLinkNames(reinterpret_cast<const char*>(wparam));
            return 0;
        case kMsgOpenMenu: OpenPopupMenu(); return 0;
        case kMsgMenuChosen:
            // The index is checked against the list before use. Only the save entry is acted on
            // here, other choices are ignored.
            if (wparam >= 0 && static_cast<size_t>(wparam) < m_menuItems.size() &&
                m_menuItems[static_cast<size_t>(wparam)].command == kMenuSaveLog)
                SaveWhisperLog();
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterWhisperWindow() {
    UIWindowMgr::RegisterWhisperWindow([](const std::string& name, const std::string& title, const char* code) {
        // A null code becomes an empty text, since a std::string must not be made from a null
        // pointer.
        return std::make_unique<UIWhisperWnd>(name, title, code ? code : "");
    });
}
