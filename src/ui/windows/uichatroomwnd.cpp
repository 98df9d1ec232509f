/*
 * Shows the chat room a player sits in and carries their typing out to it. Window messages arrive
 * in SendMsg: room details go to SetRoom, said lines are masked and split into the history, and
 * member messages update m_members, the map from which the visible list can be rebuilt. Typed text
 * leaves through SendInputLine as a room line, a command or a whisper to the selected member. The
 * grip and the saved layout both size the window through ResizeTo, and StoreInfo writes the result
 * back to the layout record. The child pointers are null until OnCreate has run.
 */
#include "ui/windows/uichatroomwnd.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "app/mode.h"
#include "app/modemgr.h"
#include "app/soundmgr.h"
#include "base/clientinfo.h"
#include "base/folderutil.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/chatlogfiles.h"
#include "ui/replaywindowstate.h"
#include "ui/skinmgr.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiitemtagctrl.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/chatinputsend.h"
#include "ui/windows/uichatroommakewnd.h"
#include "ui/windows/uipasswordwnd.h"
#include "ui/windows/textsplit.h"
#include "ui/wordfilter.h"

namespace {

// The skin chip that colours the line between the lines and the members.
constexpr int32_t kRoomWndSeparatorChipX = 20, kRoomWndSeparatorChipY = 6;
// The history and the member list start below this bar and are h - 38 high, so they end at h - 21
// and leave the foot of the window to the input line at h - 18.
constexpr int32_t kRoomWndTitleBar = 17;
// The member list takes a fifth of the width.
constexpr int32_t kRoomWndMemberShare = 56, kRoomWndShareBase = 280;
constexpr int32_t kRoomWndOpenMsg = 90, kRoomWndPrivateMsg = 89;
constexpr size_t kRoomWndTitleBytes = 255;
// The line sent is held in a buffer of 256 bytes.
constexpr size_t kRoomWndSendBytes = 255;
constexpr size_t kRoomWndNameBytes = 24;
constexpr int32_t kRoomWndRightToLeftService = 19;
// "(name)님이 입장 하였습니다." and "...퇴장 하였습니다.": a member came in or left.
constexpr const char* kRoomWndEnteredMark = ")\xb4\xd4\xc0\xcc \xc0\xd4\xc0\xe5 \xc7\xcf\xbf\xb4\xbd\xc0\xb4\xcf\xb4\xd9.";
constexpr const char* kRoomWndLeftMark = ")\xb4\xd4\xc0\xcc \xc5\xf0\xc0\xe5 \xc7\xcf\xbf\xb4\xbd\xc0\xb4\xcf\xb4\xd9.";
constexpr const char* kRoomWndItemLinkOpen = "<ITEML>";
constexpr const char* kRoomWndItemLinkClose = "</ITEML>";
// "버튼소리.wav": a member came in.
constexpr const char* kRoomWndArrivalSound = "\xb9\xf6\xc6\xb0\xbc\xd2\xb8\xae.wav";
// The line history's page messages.
constexpr int32_t kHistoryPageUp = 9, kHistoryPageDown = 10;

// Multiplies first, since 56 / 280 alone is 0 in integers: a width of 280 gives 56, 312 gives 62.
// OnCreate, OnDraw and ResizeTo share it so that the separator stays between the two lists.
int32_t MemberListWidth(int32_t w) { return w * kRoomWndMemberShare / kRoomWndShareBase; }

// The speaker of a said line: "(name)" before the come-in or leave mark, or
// the text before " :"; empty for none or the player. Under the right-to-left
// script of service 19 the name stands after the mark instead.
std::string SpeakerOf(const std::string& text) {
    const UIWindowMgr* windows = InstanceUIWindowMgr();
    // Without a window manager the line is read left to right.
    const bool rightToLeft = g_serviceType == kRoomWndRightToLeftService && windows && windows->m_rightToLeft;
    std::string name;
    // The mark starts with the closing bracket. In a line that begins "(Ann)" it is found at 4,
    // and substr(1, 3) gives Ann. A mark at 0 has no name before it and does not count.
    size_t mark = text.find(kRoomWndEnteredMark);
    if (mark == std::string::npos || mark == 0) mark = text.find(kRoomWndLeftMark);
    if (mark != std::string::npos && mark > 0) {
        name = rightToLeft ? text.substr(mark + 1) : text.substr(1, mark - 1);
    } else {
        // The name must end within the first 24 bytes: "Ann : hi" has the separator at 3 and gives
        // Ann, while a " :" first found at 24 or later is taken as part of the sentence.
        const size_t colon = text.find(" :");
        if (colon != std::string::npos && colon > 0 && colon < kRoomWndNameBytes)
            name = rightToLeft ? text.substr(colon) : text.substr(0, colon);
    }
    if (name.size() > kRoomWndNameBytes) name.resize(kRoomWndNameBytes);
    const CClientData* data = InstanceCClientData();
    // own is null when there is no client data, and a string must not be compared with a null
    // pointer, so it is tested first.
    if (const char* own = data ? data->GetCharName() : nullptr; own && name == own) name.clear();
    return name;
}

}  // namespace

UIChatRoomWnd::UIChatRoomWnd() : UIFrameWnd(false) {}

// Builds the children for the given size and keeps a raw pointer to them before they move into
// AddChild. The offsets of the grip, the history and the member list stand again in ResizeTo, so
// change both together.
void UIChatRoomWnd::OnCreate(int32_t w, int32_t h) {
    // A kCommandMsg with this id runs SendInputLine.
    m_defaultControlId = kSendId;
    const int32_t mw = MemberListWidth(w);
    auto grip = std::make_unique<UIResizer>();
    grip->Create(16, 16);
    grip->SetDirection(UIResizer::DIR_RIGHT_BOTTOM);
    grip->SetBitmap(controls::UIPath("btn_resize.bmp").c_str());
    grip->Move(w - 15, h - 15);
    grip->SetColors(controls::kColorKey, controls::kColorKey);
    m_grip = grip.get();
    AddChild(std::move(grip));
    m_input = chatinput::AddInputLine(*this, w, h, kInputId);

    auto history = std::make_unique<UIChatHisBox2>();
    history->Create(w - mw - 3, h - 38);
    history->Move(1, kRoomWndTitleBar);
    history->SetId(kSendId);
    m_history = history.get();
    AddChild(std::move(history));

    auto members = std::make_unique<UIMemberListBox>();
    members->Create(mw, h - 38);
    members->Move(w - mw - 1, kRoomWndTitleBar);
    members->SetId(kSendId);
    m_memberList = members.get();
    AddChild(std::move(members));

    m_closeButton = MakeCloseButton("/q", w);
    auto title = std::make_unique<UIStaticText>();
    title->Create(w - 30, 15);
    title->Move(9, 2);
    title->SetFont(0, 12, 0, 0);
    m_titleText = title.get();
    AddChild(std::move(title));
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_input);
}

void UIChatRoomWnd::OnDraw() {
    const int32_t bar = DrawTitleBar(false, nullptr, 0);
    DrawBody(bar, 0, nullptr);
    // At a width of 280 the history ends at column 221, this line fills 222 and the member list
    // starts at 223.
    FillBox(GetWidth() - MemberListWidth(GetWidth()) - 2, kRoomWndTitleBar, 1, GetHeight() - 38,
            SkinChipFill(kRoomWndSeparatorChipX, kRoomWndSeparatorChipY));
    DrawButtonBar(0, 0, 1);
}

// Writes the present place and size into the record that TakeLayout was given; without one there
// is nowhere to keep them. m_layout is a plain pointer, so the record has to live until the last
// call of this method.
void UIChatRoomWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->X() = GetX();
    m_layout->Y() = GetY();
    m_layout->W() = GetWidth();
    m_layout->H() = GetHeight();
}

// The grip's wish, clamped and stepped, so that the lines and the member
// list keep whole columns of the same widths.
void UIChatRoomWnd::ResizeTo(int32_t wanted, int32_t wantedH) {
    int32_t w = std::clamp(wanted, kMinW, kMaxW), h = std::clamp(wantedH, kMinH, kMaxH);
    // The clamp before this keeps the difference from being negative; the division then rounds
    // down to a step: 400 gives 280 + 120 / 32 * 32 = 376. The upper limits fall between steps, so
    // a width of 512 ends at 504 and a height of 384 at 376.
    w = kMinW + (w - kMinW) / kSizeStep * kSizeStep;
    h = kMinH + (h - kMinH) / kSizeStep * kSizeStep;
    // Wishes that land on the present step skip the work on the children; the snap rectangle below
    // is updated either way.
    if (w != GetWidth() || h != GetHeight()) {
        Resize(w, h);
        const int32_t mw = MemberListWidth(w);
        if (m_grip) m_grip->Move(w - 15, h - 15);
        if (m_input) {
            m_input->Resize(w - 30, 16);
            m_input->Move(3, h - 18);
        }
        if (m_history) {
            m_history->Resize(w - mw - 3, h - 38);
            m_history->Move(1, kRoomWndTitleBar);
        }
        if (m_memberList) {
            m_memberList->ResizeRewrap(mw, h - 38, false);
            m_memberList->Move(w - mw - 1, kRoomWndTitleBar);
        }
        if (m_closeButton) m_closeButton->Move(w - 14, 3);
        if (m_titleText) {
            m_titleText->Resize(w - 30, 12);
            // Set again from the full m_titleLine after the resize, so that a wider window can
            // show more of the title and not the shortened text.
            m_titleText->SetTextEllipsis(m_titleLine.c_str());
        }
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

// The saved layout: a record that does not fit the screen or is smaller than
// the window's least size goes back to its defaults.
void UIChatRoomWnd::TakeLayout(LayoutRecord* record) {
    if (!record) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    LayoutContext context;
    if (windows) context = {windows->GetScreenWidth(), windows->GetScreenHeight(), false};
    // The record is checked before its values are used. Without a window manager the context keeps
    // its default values.
    record->Check(context);
    m_layout = record;
    // Sent as a resize message so that the saved size is clamped and stepped like a drag of the
    // grip; the width travels in lparam and the height in x.
    SendMsg(this, kMsgResize, UIResizer::DIR_RIGHT_BOTTOM, record->W(), record->H());
    Move(record->X(), record->Y());
}

void UIChatRoomWnd::SetRoom(const ChatRoomInfo& room) {
    // A caller may pass m_room itself, and then there is nothing to copy.
    if (&room != &m_room) m_room = room;
    // Keeps the part before a carriage return: "Party\rmore" becomes "Party". Without one, find
    // gives npos and the whole title stays.
    m_room.title = m_room.title.substr(0, m_room.title.find('\r'));
    // Type 0 takes the private word, any other value the open one. For a room named Party with 3
    // of 20 users, "Party (3/20)" follows that word.
    m_titleLine = FormatMsgCut(kRoomWndTitleBytes, "%s%s (%d/%d)", MsgStr(m_room.type != 0 ? kRoomWndOpenMsg : kRoomWndPrivateMsg),
                               m_room.title, m_room.users, m_room.limit);
    // Only the shown line is masked; m_room.title keeps its text and is the name SaveChatLog
    // passes on.
    g_wordFilter.MaskText(m_titleLine);
    if (m_titleText) m_titleText->SetTextEllipsis(m_titleLine.c_str());
    Invalidate();
}

void UIChatRoomWnd::AddSaidLine(const char* text, uint32_t colour) {
    if (!text || !m_history) return;
    std::string line = text;
    g_wordFilter.MaskText(line);
    // Read from the whole line before the split, because the name stands at one end of it and
    // later pieces would lose it. The pieces all carry this speaker into the history.
    const std::string speaker = SpeakerOf(line);
    // The split limit follows the window's width when the line comes in: 280 * 80 / 640 gives 35,
    // a width of 504 gives 63, and max keeps it from falling below 1.
    std::vector<std::string> pieces;
    // A link is never split.
    if (line.find(kRoomWndItemLinkOpen) != std::string::npos || line.find(kRoomWndItemLinkClose) != std::string::npos)
        pieces.push_back(line);
    else SplitTextByWidth(line.c_str(), pieces, std::max(1, GetWidth() * 80 / 640));
    for (const std::string& piece : pieces) m_history->AddLine(piece.c_str(), colour, speaker.c_str());
}

// Fills the list in the map's order, sorted by name, whereas a single arrival is appended at the
// end.
void UIChatRoomWnd::RebuildMemberList() {
    if (!m_memberList) return;
    m_memberList->ClearItems();
    for (const auto& [name, role] : m_members)
        m_memberList->AddLine(name.c_str(), role == kOwnerRole ? kOwnerColour : 0, nullptr);
}

std::string UIChatRoomWnd::SelectedMember() const {
    if (!m_memberList) return std::string();
    const int32_t selected = m_memberList->GetCurSel();
    // No selection, or an index past the present rows, gives an empty name, which SendInputLine
    // takes as no whisper target.
    if (selected < 0 || selected >= m_memberList->GetItemCount()) return std::string();
    return m_memberList->GetItem(selected);
}

// The line as it goes out, cut to what one chat packet carries.
std::string UIChatRoomWnd::TextToSend() {
    // m_input is used here without a test, so the caller has to make sure it exists, as
    // SendInputLine does.
    std::string text = chatinput::TextToSend(*m_input);
    if (text.size() > kRoomWndSendBytes) text.resize(kRoomWndSendBytes);
    return text;
}

void UIChatRoomWnd::SendInputLine() {
    // A missing or empty input or a refused link tag ends the call before the line is put in the
    // history or cleared. Refused non-ASCII text does the same below.
    if (!m_input || m_input->GetText().empty() || chatinput::RefuseLinkTags(*m_input)) return;
    const std::string text = TextToSend();
    if (chatinput::RefuseNonAscii(text)) return;
    const std::string member = SelectedMember();
    const CClientData* data = InstanceCClientData();
    const char* own = data ? data->GetCharName() : nullptr;
    // A leading slash wins over the selection: with Ann chosen, "/q" is read as a command while
    // "hello" is whispered to her. Choosing oneself counts as choosing nobody.
    if (member.empty() || text[0] == '/' || (own && member == own)) {
        chatinput::Command command = chatinput::ReadCommand(text);
        // A plain line goes to the room, as do the room's own save commands.
        if (command.kind == 0) command.kind = 49;
        else if (command.kind == 50) command.kind = 51;
        else if (command.kind == 113) command.kind = 114;
        chatinput::SendCommand(command);
    } else {
        chatinput::SendWhisper(text, member);
    }
    // Must run before the text is cleared, or there would be no line left to remember.
    m_input->PushHistory();
    m_input->SetText("");
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_input);
}

// Pointers and numbers both travel in the intptr_t arguments, so a case has to cast them to what
// the sender put in. A kCommandMsg with an unknown id ends here with 0 and does not reach the base
// class.
intptr_t UIChatRoomWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == kSendId) {
                SendInputLine();
            } else if (wparam == kCloseButtonId) {
                // The close button asks the mode to leave the room; it does not delete the window
                // itself.
                CModeMgr* modes = InstanceCModeMgr();
                if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr) mode->SendMsg(kModeMsgLeave);
            } else if (wparam == UIChatHisBox::kExtraCommandId) {
                if (UIWindowMgr* windows = InstanceUIWindowMgr())
                    windows->SelectWhisperName(reinterpret_cast<const char*>(lparam));
            }
            return 0;
        case kMsgLayout: TakeLayout(reinterpret_cast<LayoutRecord*>(wparam)); return 0;
        case kMsgPageUp:
        case kMsgPageDown:
            // Without a scroll bar there is nothing to page, and the message ends here.
            if (m_history && m_history->GetVerticalBar())
                m_history->SendMsg(this, message == kMsgPageUp ? kHistoryPageUp : kHistoryPageDown);
            return 0;
        case kMsgResize:
            // Only a drag of the lower right corner counts; lparam is the wanted width and x the
            // wanted height.
            if (wparam == UIResizer::DIR_RIGHT_BOTTOM) ResizeTo(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case kMsgMemberMenu: BuildMemberMenu(); return 0;
        case kMsgMenuChoice:
            // wparam is a position in the menu, not a MenuCommand. A negative one is dropped,
            // since the cast would make it a huge index.
            if (wparam >= 0) RunMenuCommand(static_cast<size_t>(wparam));
            return 0;
        case kRestoreStateMsg: RestoreState(wparam, lparam); return 0;
        case kMsgRoom:
            if (const auto* room = reinterpret_cast<const ChatRoomInfo*>(wparam)) SetRoom(*room);
            return 0;
        case kMsgAddLine: AddSaidLine(reinterpret_cast<const char*>(wparam), static_cast<uint32_t>(lparam)); return 0;
        case kMsgClearMembers:
            // The map and the visible list are emptied together, or the list would show members
            // the map no longer has.
            m_members.clear();
            if (m_memberList) m_memberList->ClearItems();
            return 0;
        case kMsgAddMember:
            if (const char* name = reinterpret_cast<const char*>(wparam)) {
                const auto role = static_cast<int32_t>(lparam);
                // With 240 members a new name is dropped; a known one still passes, because it
                // does not make the map grow.
                if (m_members.size() >= kMaxMembers && !m_members.contains(name)) return 0;
                m_members[name] = role;
                // A newcomer rings only for players who keep the button sound alone.
                CSoundMgr* sound = InstanceCSoundMgr();
                // The owner's arrival is silent, and the sound effects have to be on as well.
                if (role != kOwnerRole && sound && sound->m_effectsOn && sound->m_buttonSoundOnly)
                    sound->PlayWave(kRoomWndArrivalSound, 0, 0, 0, 250, 40, 1.0f);
                if (m_memberList) m_memberList->AddLine(name, role == kOwnerRole ? kOwnerColour : 0, nullptr);
            }
            return 0;
        case kMsgRemoveMember:
            // erase returns 0 for an unknown name, and the list is then left as it is.
            if (const char* name = reinterpret_cast<const char*>(wparam); name && m_members.erase(name))
                RebuildMemberList();
            return 0;
        case kMsgMemberRole:
            // find rather than [], so that an unknown name is not added. Only the named member
            // changes: when the ownership passes on, the former owner needs a message of its own.
            if (const char* name = reinterpret_cast<const char*>(wparam))
                if (auto it = m_members.find(name); it != m_members.end()) it->second = static_cast<int32_t>(lparam);
            RebuildMemberList();
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void UIChatRoomWnd::SaveChatLog() { SaveHistory("Chat", m_room.title, false); }

void UIChatRoomWnd::SaveReport() {
    // Without client data the report is saved under an empty name. The last argument asks for the
    // digest, which SaveChatLog does without.
    const CClientData* data = InstanceCClientData();
    SaveHistory("Report", data ? data->GetCharName() : "", true);
}

void UIChatRoomWnd::SaveHistory(const char* folderName, const std::string& name, bool withDigest) {
    chatlog::SaveHistory(m_history, folderName, name, withDigest);
}

void RegisterChatRoomWindow() {
    UIWindowMgr::RegisterWindow(UIChatRoomWnd::kWindowId, [] { return std::make_unique<UIChatRoomWnd>(); });
    // The forms that make a room and change its settings belong with it.
    RegisterChatRoomMakeWindows();
    // The password window comes along too, so one call makes the whole group known to the manager.
    RegisterPasswordWindow();
}
