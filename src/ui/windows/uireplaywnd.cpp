/*
 * Lets the user pick a recording, starts its playback and steers it while it runs. The selection
 * window reads a recording's header through the file manager into the replay manager, shows it,
 * and on OK opens the file again, checks its service type and tells the game mode to play. The
 * playback panel sends its buttons' commands to the game mode and reads time and speed back from
 * the replay manager. Both windows share that manager's state, so the text is refreshed after a
 * change. The button helpers are shared with the recording bar.
 */
#include "ui/windows/uireplaywnd.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replayfilemgr.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/gamemode.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibargraph.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loginwindowsupport.h"

namespace {

constexpr int32_t kReplaySelectTitleMsg = 2084;
constexpr int32_t kReplaySelectListLabelMsg = 2085, kReplaySelectInfoLabelMsg = 2086;
constexpr int32_t kReplayUnreadableMsg = 1969, kReplayMismatchMsg = 1970;
// One format text for each information line, in the order in which RefreshLines fills them.
constexpr int32_t kReplayLineMsgs[UISelectReplayDataWnd::kLineCount] = {1964, 1965, 1966, 1967, 1968};
constexpr int32_t kReplayButtonBarVariant = 2;
constexpr uint32_t kReplayInfoBoxColour = 0xFFE7E7E7u;
constexpr int32_t kReplayOutOfSight = -100;
// Counts a closing zero, so SetReplayLine keeps at most 99 characters of a line.
constexpr size_t kReplayLineBuffer = 100;

// The texts of the playback speeds, from 0.25 up to 16, then any other.
constexpr int32_t kReplaySpeedMsgs[] = {1963, 1956, 1957, 1958, 1959, 1960, 1961, 1962};
constexpr int32_t kReplayTimeLineMsg = 1955;
// The hot-key entries whose texts are the panel's tool tips.
constexpr int32_t kReplayHotKeyPage = 1, kReplayPlayHotKey = 39, kReplayFasterHotKey = 40, kReplaySlowerHotKey = 41;
// The play and pause buttons share this one place; SwapPlayPause puts one here and parks the
// other.
constexpr int32_t kReplayPlayX = 5, kReplayPlayY = 89;
// The game mode's playback messages.
constexpr int32_t kReplayGamePlay = 276, kReplayGamePause = 277, kReplayGameStop = 278, kReplayGameFaster = 279, kReplayGameSlower = 280,
                  kReplayGameEnd = 281;
// Jumps never go past this far (thousandths).
constexpr intptr_t kReplayLastSeekPoint = 990;

// Indexed by the server type stored in a recording's header. Reordering the names would show
// existing recordings under the wrong server.
const char* const kReplayServerTypeNames[] = {"Primary", "Pelmor", "Local", "InstantEvent", "PVP", "PK"};

// Adds an empty text line and returns a borrowed pointer; the parent owns the control.
UIStaticText* AddReplayLine(UIWindow& parent, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto text = std::make_unique<UIStaticText>();
    text->Create(w, h);
    text->Move(x, y);
    text->SetTextColor(100, 100, 200);
    UIStaticText* raw = text.get();
    parent.AddChild(std::move(text));
    return raw;
}

// A button under "유저인터페이스\" from its three state pictures.
UIBitmapButton* AddReplayStateButton(UIWindow& parent, int32_t id, const char* stem, int32_t x, int32_t y) {
    // The stem is completed to three names: "btn_ok" gives "btn_ok.bmp", "btn_ok_a.bmp" and
    // "btn_ok_b.bmp". This differs from AddReplayButton, whose stems end in an underscore and have
    // two pictures.
    const std::string base = controls::UIPath(stem);
    UIBitmapButton* button =
        AddBitmapButton(parent, id, base + ".bmp", base + "_a.bmp", base + "_b.bmp", nullptr);
    button->Move(x, y);
    return button;
}

void SendReplayGameMsg(int32_t message) { loginwindows::SendModeMsg(message); }

// Cuts the text to the line limit before showing it; a shorter text passes unchanged. A line that
// was not created is skipped.
void SetReplayLine(UIStaticText* line, const std::string& text) {
    if (line) line->SetTextEllipsis(text.substr(0, kReplayLineBuffer - 1).c_str());
}

}  // namespace

// ---------------------------------------------------------------------------

UIBitmapButton* AddReplayButton(UIWindow& parent, std::unique_ptr<UIBitmapButton> button, int32_t id,
                                const char* stem, int32_t x, int32_t y, const char* toolTip) {
    // "유저인터페이스\replay_interface\"
    const std::string base = controls::UIPath("replay_interface\\") + stem;
    // The normal and the hovered state share the "a" picture, so only a press changes the look.
    // The stem must end with its underscore: "btn_stop_" becomes "btn_stop_a.bmp" and
    // "btn_stop_b.bmp".
    button->SetBitmapName((base + "a.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName((base + "a.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName((base + "b.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
    // Has to follow the pictures, as the button's size is that of the largest one.
    button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    button->Move(x, y);
    button->SetId(static_cast<uint32_t>(id));
    // A null or an empty text both mean no tool tip, so a caller can pass on a missing hot-key
    // text as it is.
    if (toolTip && *toolTip) button->SetToolTip(toolTip);
    // Taken before the move, since the unique_ptr is empty afterwards. The parent owns the button
    // and the caller only borrows it.
    UIBitmapButton* raw = button.get();
    parent.AddChild(std::move(button));
    return raw;
}

// The parent is told on each press, even when the same row is hit again, so the selection window
// then reads the file's header anew.
void UIReplayListBox::OnLBtnDown(int32_t x, int32_t y) {
    m_selected = HitTestItem(x, y);
    Invalidate();
    if (m_parent) m_parent->SendMsg(this, kMsgSelected);
}

// Sends two messages for one completed press: the command, then kMsgSwap. The playback panel uses
// the second to exchange play and pause, while the recording bar ignores it. A release that
// EndPress does not accept sends nothing.
void UIReplayButton::OnLBtnUp(int32_t x, int32_t y) {
    if (!EndPress(x, y)) return;
    // The parent may swap or delete this button: nothing of it is touched after.
    const intptr_t id = static_cast<intptr_t>(m_id);
    UIWindow* parent = m_parent;
    parent->SendMsg(this, kCommandMsg, id, m_value, 0, 0);
    // Goes through the saved pointer because the button may be gone. The parent itself must still
    // exist, so a command from such a button must not delete its window at once; PostDelete is the
    // way used here.
    parent->SendMsg(nullptr, kMsgSwap);
}

// ---------------------------------------------------------------------------

const char* UISelectReplayDataWnd::ServerTypeName(int32_t serverType) {
    // An unknown type gives null, and RefreshLines then shows the recording as unreadable.
    if (serverType < 0 || serverType >= static_cast<int32_t>(std::size(kReplayServerTypeNames))) return nullptr;
    return kReplayServerTypeNames[serverType];
}

// Builds the list, the buttons and the information lines from the given size. The list begins at y
// 127 and is h - 170 high, so it ends at h - 43, above the buttons at h - 25.
void UISelectReplayDataWnd::OnCreate(int32_t w, int32_t h) {
    auto list = std::make_unique<UIReplayListBox>();
    list->CreateAt(6, 127, w - 12, h - 170, 0);
    list->SetBackground(240, 240, 240);
    // The same id as the OK button, so a command sent by the list opens the selection just as the
    // button does.
    list->SetId(ID_OK);
    m_list = list.get();
    AddChild(std::move(list));
    AddReplayStateButton(*this, ID_OK, "btn_ok", 189, h - 25);
    // Cancel and the other-server button are created out of sight, but SendMsg still handles their
    // ids.
    AddReplayStateButton(*this, ID_CANCEL, "btn_cancel", kReplayOutOfSight, kReplayOutOfSight);
    m_exitButton = AddReplayStateButton(*this, ID_EXIT, "login_interface\\btn_exit", 234, h - 25);
    AddReplayStateButton(*this, ID_OTHER_SERVER, "replay_interface\\btn_selectserver", kReplayOutOfSight, kReplayOutOfSight);
    m_defaultControlId = ID_OK;
    // Five lines, 15 apart, at y 35, 50, 65, 80 and 95, over the box that OnDraw fills from y 32.
    for (int32_t i = 0; i < kLineCount; ++i) m_lines[static_cast<size_t>(i)] = AddReplayLine(*this, 12, 35 + 15 * i, w - 12, 15);
}

void UISelectReplayDataWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kReplaySelectTitleMsg), m_w);
    DrawBody(17, 0, nullptr);
    DrawButtonBar(kReplayButtonBarVariant, m_w, 1);
    FillBox(6, 32, 268, 77, kReplayInfoBoxColour);
    const char* listLabel = MsgStr(kReplaySelectListLabelMsg);
    const char* infoLabel = MsgStr(kReplaySelectInfoLabelMsg);
    TextOut(6, 19, listLabel, static_cast<int32_t>(std::strlen(listLabel)), 0, 12, 0);
    TextOut(6, 112, infoLabel, static_cast<int32_t>(std::strlen(infoLabel)), 0, 12, 0);
}

// A bad index or a line not yet created gives an empty text.
std::string UISelectReplayDataWnd::GetLine(int32_t index) const {
    if (index < 0 || index >= kLineCount || !m_lines[static_cast<size_t>(index)]) return std::string();
    return m_lines[static_cast<size_t>(index)]->GetText();
}

// Reads the header of the selected file and rewrites the five lines. The texts start out empty, so
// with nothing selected the old information disappears.
void UISelectReplayDataWnd::RefreshLines() {
    std::array<std::string, kLineCount> lines;
    CReplayFileMgr* files = InstanceCReplayFileMgr();
    CReplayMgr* replay = InstanceCReplayMgr();
    // The file has to be selected in the file manager first, because Open with OPEN_SELECTED works
    // on that selection.
    if (m_list && files->SelectFile(m_list->GetCurSel())) {
        const char* serverName = nullptr;
        if (files->Open(CReplayFileMgr::OPEN_SELECTED) == 1) {
            // The header stays in the replay manager; the file is not kept open.
            replay->CloseFile();
            serverName = ServerTypeName(replay->GetInfo().serverType);
        }
        // Covers both a file that did not open and a header with an unknown server type. The
        // message goes on the second line and the others stay empty.
        if (!serverName) {
            lines[1] = MsgStr(kReplayUnreadableMsg);
        } else {
            const replay::Info& info = replay->GetInfo();
            const uint32_t hms = replay->GetPlayTimeHMS();
            lines[0] = FormatMsg(MsgStr(kReplayLineMsgs[0]), serverName);
            lines[1] = FormatMsg(MsgStr(kReplayLineMsgs[1]), info.name);
            lines[2] = FormatMsg(MsgStr(kReplayLineMsgs[2]), replay->GetMapName().c_str());
            // Unpacks the date from its low 16 bits, the next 8 and the top 8: 0x0F0307D8 gives
            // 2008, 3, 15. The time uses the upper three bytes and leaves out the lowest:
            // 0x1E2D0C00 gives 12, 45, 30. The shift binds tighter than the &, so no brackets are
            // needed.
            lines[3] = FormatMsg(MsgStr(kReplayLineMsgs[3]), static_cast<int>(info.dateWord & 0xFFFF),
                                 static_cast<int>(info.dateWord >> 16 & 0xFF), static_cast<int>(info.dateWord >> 24),
                                 static_cast<int>(info.timeWord >> 8 & 0xFF),
                                 static_cast<int>(info.timeWord >> 16 & 0xFF), static_cast<int>(info.timeWord >> 24));
            // The play time is packed with its first part in the low 16 bits: 0x05020001 gives 1,
            // 2, 5.
            lines[4] = FormatMsg(MsgStr(kReplayLineMsgs[4]), static_cast<int>(hms & 0xFFFF), static_cast<int>(hms >> 16 & 0xFF),
                                 static_cast<int>(hms >> 24));
        }
    }
    // Writes empty texts too, which is what clears lines left from the previous selection.
    for (int32_t i = 0; i < kLineCount; ++i) SetReplayLine(m_lines[static_cast<size_t>(i)], lines[static_cast<size_t>(i)]);
    Invalidate();
}

// Opens the selected recording for playback. On success the file stays open, the game mode is told
// to play and this window goes away; otherwise a box names the reason and the window stays.
void UISelectReplayDataWnd::OpenSelection() {
    if (!m_list || m_list->GetCurSel() < 0 || m_list->GetItemCount() == 0) return;
    // Brings selection and header up to date with the list. It closes the file again, which is why
    // the file is opened once more below.
    RefreshLines();
    CReplayMgr* replay = InstanceCReplayMgr();
    // The answer when Open fails; a wrong service type replaces it further down.
    int32_t text = kReplayUnreadableMsg;
    if (InstanceCReplayFileMgr()->Open(CReplayFileMgr::OPEN_SELECTED) == 1) {
        // The running client's service type is what the recording names.
        if (replay->CheckServiceType(g_serviceType)) {
            loginwindows::SendModeMsg(kModeMsgPlay);
            // Deletion is put off because this runs inside a message to the window, often sent by
            // one of its own children.
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
            loginwindows::PlayButtonSound();
            return;
        }
        // A recording that will not be played must not stay open, so that the next selection
        // starts from a closed file.
        replay->CloseFile();
        text = kReplayMismatchMsg;
    }
    loginwindows::ShowBox(MsgStr(text), loginwindows::kKindOk);
}

// Routes the buttons, the list's notice and the selection messages. After a change of selection
// the lines are refreshed, as the list does not know about them.
intptr_t UISelectReplayDataWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                        intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg:
            switch (wparam) {
                case ID_OK: OpenSelection(); break;
                // Both ways out set the replay state to idle before the game mode hears that the
                // window was left.
                case ID_CANCEL:
                case ID_OTHER_SERVER:
                    InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_IDLE);
                    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
                    loginwindows::SendModeMsg(kModeMsgLeft);
                    break;
                case ID_EXIT: loginwindows::ConfirmQuit(*this); break;
                default: break;
            }
            return 0;
        // The list makes the selection change itself; the message is passed on with its wparam,
        // and only then is the new row read.
        case UIListBoxCore::MSG_SELECT_UP:
        case UIListBoxCore::MSG_SELECT_DOWN:
        case MSG_SELECT:
            if (m_list) m_list->SendMsg(this, message, wparam);
            RefreshLines();
            return 0;
        case UIReplayListBox::kMsgSelected: RefreshLines(); return 0;
        case MSG_SHOW_EXIT:
            // Restores only the x position and keeps the button's height on screen.
            if (m_exitButton) m_exitButton->Move(234, m_exitButton->GetY());
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// ---------------------------------------------------------------------------

void UIReplayControlWnd::OnCreate(int32_t, int32_t) {
    CClientData* data = InstanceCClientData();
    // Without client data the tip is an empty string, and AddReplayButton then sets no tool tip.
    auto hotKeyText = [data](int32_t entry) { return data ? data->GetHotKey(kReplayHotKeyPage, entry).text1 : std::string(); };
    const std::string playTip = hotKeyText(kReplayPlayHotKey), fasterTip = hotKeyText(kReplayFasterHotKey),
                      slowerTip = hotKeyText(kReplaySlowerHotKey);
    auto plain = [] { return std::make_unique<UIBitmapButton>(); };
    AddReplayButton(*this, plain(), ID_STOP, "replay_stop_", 101, 89, nullptr);
    AddReplayButton(*this, plain(), ID_END, "replay_end_", 149, 89, nullptr);
    AddReplayButton(*this, plain(), ID_FASTER, "replay_speedadd_", 53, 89, fasterTip.c_str());
    AddReplayButton(*this, plain(), ID_SLOWER, "replay_speedmin_", 53, 111, slowerTip.c_str());
    m_play = static_cast<UIReplayButton*>(AddReplayButton(*this, std::make_unique<UIReplayButton>(), ID_PLAY,
                                                          "replay_start_", kReplayPlayX, kReplayPlayY, playTip.c_str()));
    // Created out of sight, as play is shown first, and with the same tip, since both buttons
    // answer to the same hot-key entry. m_playing has to start as false to agree with this.
    m_pause = static_cast<UIReplayButton*>(AddReplayButton(*this, std::make_unique<UIReplayButton>(), ID_PAUSE,
                                                           "replay_pause_", kReplayOutOfSight, kReplayOutOfSight, playTip.c_str()));
    auto bar = std::make_unique<UIReplayBarGraph>();
    bar->Create(188, 11);
    bar->Move(5, 72);
    // The bar gets the addresses of the two members, not their values, so they must live as long
    // as the bar does. RefreshLines writes them.
    bar->SetSource(&m_elapsed, &m_total);
    bar->m_seekThreshold = kSeekThreshold;
    bar->m_noLowColor = 1;
    m_bar = bar.get();
    AddChild(std::move(bar));
    // One height for each line. The third line is parked and RefreshLines gives it no text, but it
    // keeps its index, so location stays at index 3. A fifth line would need a height here.
    const int32_t lineY[] = {26, 40, kReplayOutOfSight, 54};
    for (size_t i = 0; i < m_lines.size(); ++i)
        m_lines[i] = AddReplayLine(*this, lineY[i] == kReplayOutOfSight ? kReplayOutOfSight : 8, lineY[i], 188, 14);
    // Needs the lines and comes last, so the panel shows the current state as soon as it is
    // created.
    RefreshLines();
}

void UIReplayControlWnd::OnDraw() {
    // "유저인터페이스\replay_interface\replay_base.bmp"
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath("replay_interface\\replay_base.bmp")), false);
}

std::string UIReplayControlWnd::GetLine(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_lines.size()) || !m_lines[static_cast<size_t>(index)])
        return std::string();
    return m_lines[static_cast<size_t>(index)]->GetText();
}

// Takes clock, total time, speed and location from the managers and rewrites the panel. It reads
// state and changes no playback, so it can be called whenever something may have changed.
void UIReplayControlWnd::RefreshLines() {
    const CReplayMgr* replay = InstanceCReplayMgr();
    const uint32_t t = replay->GetPlayClock();
    const uint32_t total = replay->GetPlayTimeHMS();
    // The manager's times are unsigned and the bar's are signed. Capping at INT32_MAX keeps a very
    // large time from turning negative.
    m_elapsed = static_cast<int32_t>(std::min<uint32_t>(t, INT32_MAX));
    m_total = static_cast<int32_t>(std::min<uint32_t>(replay->GetTotalTime(), INT32_MAX));
    // The running time is split from milliseconds: 3725000 gives 1, 62 - 60 = 2 and 3725 - 60 * 62
    // = 5. The total comes already packed, with its parts in the low 16 bits and the two bytes
    // above.
    SetReplayLine(m_lines[0], FormatMsg(MsgStr(kReplayTimeLineMsg), static_cast<int>(t / 3600000),
                                  static_cast<int>(t / 60000 - 60 * (t / 3600000)),
                                  static_cast<int>(t / 1000 - 60 * (t / 60000)), static_cast<int>(total & 0xFFFF),
                                  static_cast<int>(total >> 16 & 0xFF), static_cast<int>(total >> 24)));
    SetReplayLine(m_lines[1], MsgStr(kReplaySpeedMsgs[replay->GetSpeedIndex()]));
    CModeMgr* modes = InstanceCModeMgr();
    // Outside a game mode there is no location, and the line is emptied.
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    SetReplayLine(m_lines[3], game ? game->GetLocationText() : std::string());
    Invalidate();
    InvalidateAll();
}

// Exchanges play and pause in their shared place. m_playing is true while pause is the visible
// one. The method simply flips, without asking the replay manager, so it must run exactly once for
// each press; a second swap message would show the wrong button.
void UIReplayControlWnd::SwapPlayPause() {
    if (!m_play || !m_pause) return;
    if (m_playing) {
        m_play->Move(kReplayPlayX, kReplayPlayY);
        m_pause->Move(kReplayOutOfSight, kReplayOutOfSight);
    } else {
        m_play->Move(kReplayOutOfSight, kReplayOutOfSight);
        m_pause->Move(kReplayPlayX, kReplayPlayY);
    }
    m_playing = !m_playing;
    Invalidate();
    InvalidateAll();
}

// Jumps to a point given in thousandths of the total time, forward only: a target at or before the
// current point does nothing. With a total of 600000, target 500 gives 300000, and target 1000 is
// first capped at 990 and gives 594000.
void UIReplayControlWnd::JumpForward(intptr_t target, intptr_t current) {
    if (current >= target) return;
    CReplayMgr* replay = InstanceCReplayMgr();
    // Worked out in double, because 990 times a large 32-bit total would not fit in 32 bits, and
    // dividing by 1000 as an integer first would lose the rest.
    const auto t = static_cast<uint32_t>(static_cast<double>(std::min(target, kReplayLastSeekPoint)) *
                                         (static_cast<double>(replay->GetTotalTime()) / 1000.0));
    replay->Seek(t);
    replay->SetSeekTarget(t);
}

// Turns button commands into game mode messages and bar messages into jumps. Play and pause only
// send their message here; the change of picture comes with the kMsgSwap that the button sends
// next.
intptr_t UIReplayControlWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                     intptr_t y) {
    switch (message) {
        case kCommandMsg:
            switch (wparam) {
                case ID_PLAY: SendReplayGameMsg(kReplayGamePlay); break;
                case ID_PAUSE: SendReplayGameMsg(kReplayGamePause); break;
                case ID_STOP:
                    SendReplayGameMsg(kReplayGameStop);
                    // Speed goes back to normal, so the next playback does not begin at the speed
                    // chosen for this one.
                    InstanceCReplayMgr()->SetSpeed(1.0f);
                    break;
                case ID_END:
                    // The deletion is only posted, so the window still exists while the end
                    // message is handled and the speed is reset.
                    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
                    SendReplayGameMsg(kReplayGameEnd);
                    InstanceCReplayMgr()->SetSpeed(1.0f);
                    break;
                case ID_FASTER:
                case ID_SLOWER:
                    SendReplayGameMsg(wparam == ID_FASTER ? kReplayGameFaster : kReplayGameSlower);
                    // Follows the message, so the speed line shows the index after the change.
                    RefreshLines();
                    break;
                default: break;
            }
            return 0;
        case UIReplayButton::kMsgSwap: SwapPlayPause(); return 0;
        case MSG_REFRESH: RefreshLines(); return 0;
        // wparam is the wanted point and lparam the current one, both in thousandths.
        case MSG_SEEK: JumpForward(wparam, lparam); return 0;
        case 235: return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}
