// The client commands ("/bgm", "/sit", emotion words, the command list's
// entries): each command index ends in one step of the game mode -- a mode
// message, an emotion, a switch flipped with its confirmation line, a
// whisper-block request.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <string>

#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "actor/playermsgid.h"
#include "app/soundmgr.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "contents/whisper/whisperblockmgr.h"
#include "effect/weathermgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamerequest.h"
#include "app/webbrowser.h"
#include "base/msgformat.h"
#include "3dlib/displayoptions.h"
#include "contents/whisper/whisperblockmgr.h"
#include "gamemode/commandacts.h"
#include "gamemode/gamecamera.h"
#include "navigation/navimgr.h"
#include "ui/minimapsettings.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loadingscreen.h"
#include "ui/windows/smallwindows.h"
#include "ui/windows/uiminimapzoomwnd.h"
#include "ui/windows/uimileagewnd.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

// Highest command index that ExecuteCommand lets through; anything above it is dropped before a
// table is looked at. A command added with a higher index needs this raised as well.
constexpr int32_t kCmdLastIndex = 248;
constexpr uint32_t kCmdConfirmColour = 0x64FFFF;
constexpr uint32_t kCmdNoticeColour = 0xFFFF;
constexpr int32_t kCmdGraphicSettingWnd = 305;
constexpr int32_t kCmdRefreshMsg = 23;
// The one mode message behind both the emotion runs and the dice roll; its first value is the
// emotion number.
constexpr int32_t kCmdEmotionMsg = 31;
// "Running" a command goes through the mode message that runs commands.
constexpr int32_t kCmdRunMsg = 42;
constexpr int32_t kCmdChatTextMsg1 = 129, kCmdChatTextMsg2 = 289;
// Width of the name field in the block request. The name starts at byte 2, so 2 + 24 = 26 is where
// the block-or-allow byte goes; changing this width means moving that offset too.
constexpr size_t kCmdBlockNameSize = 24;
// The camera's largest distance with and without the extended distance.
constexpr float kCmdFarCamera = 480.0f, kCmdNearCamera = 400.0f;
constexpr uint32_t kCmdLoadingColour = 0x6E96FF;
// Windows toggled or made by commands.
constexpr int32_t kCmdTipWnd = 315, kCmdStopWatchWnd = 202, kCmdWnd324 = 324;
constexpr int32_t kCmdAutoMessageWnd = 116;
constexpr int32_t kCmdStatusTooltipHide = 0;
// Command 87 flips this bit of the player's option word and tells the mode.
constexpr uint32_t kCmdHiddenOptionBit = 0x40;
constexpr int32_t kCmdOptionMsg = 144, kCmdEquipOpenMsg = 253;

// Commands that only send a mode message: with a fixed value, with argument
// 1's text, or with nothing.
enum class CmdArgKind { None, Value, Text };
// One row per command, found by index in CmdRunForward. The value field is read only when arg is
// Value; for None and Text it is a filler 0.
struct CmdForward {
    int32_t index;
    int32_t message;
    CmdArgKind arg;
    int32_t value;
};
// Message numbers may repeat, indexes may not: the search stops at the first row with a matching
// index. Command 61, for example, sends message 142 with value 1, while 60 sends the same message
// with 0. A row here also wins over the later tables and over the switch in ExecuteCommand, since
// this table is asked first.
constexpr CmdForward kCmdForwards[] = {
    {1, 7, CmdArgKind::Value, 0},       {86, 7, CmdArgKind::Value, 1},     {89, 7, CmdArgKind::Value, 2},
    {90, 7, CmdArgKind::Value, 3},      {99, 7, CmdArgKind::Value, 4},     {100, 7, CmdArgKind::Value, 5},
    {4, 14, CmdArgKind::None, 0},       {5, 15, CmdArgKind::None, 0},      {6, 32, CmdArgKind::None, 0},
    {23, 48, CmdArgKind::None, 0},      {26, 61, CmdArgKind::None, 0},     {42, 75, CmdArgKind::None, 0},
    {160, 189, CmdArgKind::None, 0},    {213, 290, CmdArgKind::None, 0},   {60, 142, CmdArgKind::Value, 0},
    {61, 142, CmdArgKind::Value, 1},    {143, 287, CmdArgKind::Value, 0},  {144, 287, CmdArgKind::Value, 1},
    {149, 287, CmdArgKind::Value, 2},   {158, 287, CmdArgKind::Value, 3},  {25, 58, CmdArgKind::Text, 0},
    {27, 62, CmdArgKind::Text, 0},      {47, 91, CmdArgKind::Text, 0},     {54, 112, CmdArgKind::Text, 0},
    {55, 106, CmdArgKind::Text, 0},     {92, 155, CmdArgKind::Text, 0},    {93, 156, CmdArgKind::Text, 0},
    {94, 157, CmdArgKind::Text, 0},     {95, 158, CmdArgKind::Text, 0},    {98, 161, CmdArgKind::Text, 0},
    {140, 177, CmdArgKind::Text, 0},    {141, 178, CmdArgKind::Text, 0},   {181, 59, CmdArgKind::Text, 0},
    {193, 261, CmdArgKind::Text, 0},    {197, 269, CmdArgKind::Text, 0},   {208, 286, CmdArgKind::Text, 0},
    {248, 317, CmdArgKind::Text, 0},
};

// Emotion commands: a run of indexes from `first` gives emotions from `emotion` on.
struct CmdEmotionRun {
    // Both ends are inclusive, and a single command has first equal to last.
    int32_t first, last, emotion;
};
// Runs are needed because neither numbering follows the other throughout: 77 gives emotion 27, 78
// gives 14 and 79 gives 28. The ranges must not overlap, as the first one that holds the index is
// used.
constexpr CmdEmotionRun kCmdEmotions[] = {
    {28, 28, 0},   {29, 29, 1},   {30, 36, 2},   {37, 37, 9},   {38, 40, 10},  {65, 65, 15},   {66, 66, 16},
    {67, 68, 17},  {69, 70, 19},  {71, 71, 21},  {72, 72, 22},  {73, 76, 23},  {77, 77, 27},   {78, 78, 14},
    {79, 79, 28},  {80, 80, 29},  {81, 83, 30},  {84, 84, 33},  {120, 131, 36}, {151, 156, 52}, {168, 168, 65},
    {172, 177, 68}, {184, 190, 74},
};
// A roll gives 58 to 63, the numbers between the run 151 to 156, which ends at emotion 57, and
// command 168, which gives 65.
constexpr int32_t kCmdDice = 157, kCmdDiceFirst = 58, kCmdDiceFaces = 6;

// Switch commands: the message strings for on and off, whether the chat
// window is brought up first, whether the graphic settings window follows.
struct CmdSwitchRow {
    // The fields on and off are message string ids, not values. Their order follows the meaning of
    // each switch, so on may be the larger id, as in 104 with 2995 and 2994.
    int32_t index, on, off;
    bool showChat, refresh;
};
// Each index here also needs a case in GameCommandSwitch, which supplies the integer to flip.
// Switches with steps of their own around the flip, such as 8, 59 and 103, have no row and are
// handled in ExecuteCommand instead.
constexpr CmdSwitchRow kCmdSwitches[] = {
    {7, 31, 32, true, true},       {10, 27, 28, false, true},     {44, 273, 274, true, true},
    {45, 271, 272, true, true},    {46, 276, 277, true, true},    {52, 317, 318, true, false},
    {53, 319, 320, true, false},   {102, 701, 702, true, true},   {104, 2995, 2994, true, true},
    {105, 722, 723, true, false},  {106, 717, 718, true, true},   {110, 730, 731, true, false},
    {111, 734, 733, true, false},  {117, 765, 766, true, false},  {118, 768, 769, true, false},
    {133, 805, 806, true, false},  {138, 850, 851, true, false},  {145, 909, 908, true, false},
    {161, 1023, 1024, true, false}, {162, 1044, 1045, true, false}, {164, 1108, 1109, true, false},
    {171, 1273, 1274, true, false}, {132, 785, 786, true, false},   {183, 1365, 1366, true, false},
    {192, 1498, 1499, false, false}, {210, 2180, 2181, true, false}, {218, 2805, 2806, false, false},
    {220, 2862, 2863, true, false}, {237, 3451, 3452, false, false}, {238, 3511, 3512, false, false},
    {240, 3527, 3528, true, false},
};

// Commands that run others, in order.
struct CmdRunList {
    // The index typed by the player. It must not turn up in its own runs, directly or through
    // another list, or the command would keep starting itself.
    int32_t index;
    // How many entries of runs are in use. The unused ones are zero, and 0 is itself a command
    // that sends the typed chat line, so a loop has to stop at count and not at the end of the
    // array.
    int32_t count;
    int32_t runs[7];
};
// The listed commands are switches, so a list flips each one from where it stands and does not set
// them all alike. With 117 off and 118 on, command 119 leaves 117 on and 118 off.
constexpr CmdRunList kCmdRunLists[] = {
    {112, 4, {110, 105, 106, 138}},
    {135, 6, {110, 105, 106, 117, 118, 138}},
    {163, 7, {110, 105, 106, 138, 162, 132, 164}},
    {119, 2, {117, 118}},
};

// The window manager receives a bare pointer into text, which stays good for the length of the
// call because the caller's string outlives it. With no window manager the line is dropped.
void CmdChatLine(const std::string& text, uint32_t colour) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(text.c_str()), colour, 0);
}

void CmdShowChat() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT);
}

// Lets an open graphic settings window catch up with a value changed by command. It is called
// after the new value is stored; when the window is not open nothing happens.
void CmdRefreshSettings() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* settings = windows ? windows->GetWindow(kCmdGraphicSettingWnd) : nullptr)
        settings->SendMsg(nullptr, kCmdRefreshMsg);
}

// Packs a string's characters into a message value. The pointer lasts no longer than the string,
// so use it inside the SendMsg call itself; a temporary made from a literal lives until that full
// statement ends.
intptr_t CmdText(const std::string& text) { return reinterpret_cast<intptr_t>(text.c_str()); }

// Returns true when the index has a row, which tells ExecuteCommand to stop there. The Text kind
// passes argument 1 even if it is empty, so the receiver gets a pointer to an empty string and not
// null.
bool CmdRunForward(CGameMode& mode, int32_t index, const std::string& first) {
    const auto* row = std::find_if(std::begin(kCmdForwards), std::end(kCmdForwards),
                                   [index](const CmdForward& r) { return r.index == index; });
    if (row == std::end(kCmdForwards)) return false;
    switch (row->arg) {
        case CmdArgKind::None: mode.SendMsg(row->message); break;
        case CmdArgKind::Value: mode.SendMsg(row->message, row->value); break;
        case CmdArgKind::Text: mode.SendMsg(row->message, CmdText(first)); break;
    }
    return true;
}

// The dice command is tested first because its emotion is drawn at random and so fits no run.
// Returns false when the index is no emotion, leaving it to the next handler.
bool CmdRunEmotion(CGameMode& mode, int32_t index) {
    if (index == kCmdDice) {
        // One of the six dice faces.
        mode.SendMsg(kCmdEmotionMsg, kCmdDiceFirst + ClientRand() % kCmdDiceFaces);
        return true;
    }
    for (const CmdEmotionRun& run : kCmdEmotions)
        if (index >= run.first && index <= run.last) {
            // The distance from the start of the run is added to the run's first emotion: command
            // 174 lies in the run 172 to 177, which starts at 68, so it gives 68 + (174 - 172) =
            // 70.
            mode.SendMsg(kCmdEmotionMsg, run.emotion + (index - run.first));
            return true;
        }
    return false;
}

// Flips the integer behind the command, applies what has to change at once, then reports it. The
// order matters: the cases below read the new value, and the settings window is refreshed last so
// that it finds everything in place.
bool CmdRunSwitch(CGameMode& mode, int32_t index) {
    const auto* row = std::find_if(std::begin(kCmdSwitches), std::end(kCmdSwitches),
                                   [index](const CmdSwitchRow& r) { return r.index == index; });
    if (row == std::end(kCmdSwitches)) return false;
    int32_t* value = GameCommandSwitch(mode, index);
    // For the indexes in the table, null means that the object holding the value does not exist
    // yet (client data for 52, window manager for 132, sound manager for 192). The command still
    // counts as handled, without a confirmation line.
    if (!value) return true;
    *value = *value == 0 ? 1 : 0;
    // The flip stores just 0 or 1, and any other non-zero value becomes 0, so comparing with 1 is
    // enough.
    const bool on = *value == 1;
    CSoundMgr* sound = InstanceCSoundMgr();
    switch (index) {
        case 7:
            if (sound) {
                // The sound manager keeps its own copy of the music switch, so both copies have to
                // be written together. The copy is set before the music is started or closed.
                sound->m_musicOn = *value;
                if (on) sound->PlayBGM(nullptr, 0);
                else sound->CloseStream();
            }
            break;
        case 10:
            if (sound) {
                sound->m_effectsOn = *value;
                // Turning sound on clears the switch that command 192 flips in the sound manager;
                // turning it off leaves that switch as it was.
                if (on) sound->m_buttonSoundOnly = 0;
            }
            break;
        case 104: mode.RefreshStateEffects(false); break;
        case 105: SetNameTextFlags(*value, *value); break;
        case 132:
            // Leaving the battle mode opens the chat input line again.
            if (UIWindowMgr* windows = InstanceUIWindowMgr(); windows && !on && !windows->m_chatInputOpen)
                if (auto* chat = dynamic_cast<UINewChatWnd*>(windows->GetWindow(UINewChatWnd::kWindowId)))
                    chat->ToggleChatInput();
            break;
        case 220:
            // The strip over the mini-map enables its buttons by the new value.
            if (UIWindowMgr* windows = InstanceUIWindowMgr())
                if (UIWindow* strip = windows->GetWindow(UIMinimapZoomWnd::kWindowId))
                    strip->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIMinimapZoomWnd::ID_STRIP);
            break;
        // The switch itself is only a stored flag; the camera obeys this limit, 480 when on and
        // 400 when off, so it must be rewritten at each flip.
        case 238: g_gameCamera.maxFreeDistance = on ? kCmdFarCamera : kCmdNearCamera; break;
        case 198:
            // Off: the status icons' tool tip goes away.
            if (!on && mode.m_statusIconTooltip) mode.m_statusIconTooltip->SetShow(0);
            break;
        default: break;
    }
    // The chat window is brought up before the line is written, so the confirmation appears in a
    // window that is already open.
    if (row->showChat) CmdShowChat();
    CmdChatLine(MsgStr(on ? row->on : row->off), kCmdConfirmColour);
    if (row->refresh) CmdRefreshSettings();
    return true;
}

// Whisper blocks: 14 asks for the list, 15/16 block or allow everyone,
// 17/18 block or allow one name of at most 24 bytes.
bool CmdRunWhisperBlock(CGameMode& mode, int32_t index, const std::string& name) {
    // Returns true for 14 to 18 even when no request goes out, so these indexes do not reach the
    // later handlers.
    switch (index) {
        case 14: GameRequest(0x00D3).Send(); return true;
        case 15:
        case 16:
            mode.m_commandFlag = 1;  // a block request is pending
            // The byte is 0 to block and 1 to allow, the same sense as in the single-name request
            // below.
            GameRequest(0x00D0).U8(2, index == 15 ? 0 : 1).Send();
            // Allowing everyone leaves no name blocked.
            if (CWhisperBlockMgr* blocks = InstanceCWhisperBlockMgr(); blocks && index == 16) blocks->RemoveAll();
            return true;
        case 17:
        case 18:
            mode.m_commandFlag = 1;
            mode.m_lastCommand = name;  // the last block name
            if (name.size() > kCmdBlockNameSize) return true;
            // The name fills the 24 bytes from offset 2 and the choice follows at 26. For 17 that
            // byte is 0, for 18 it is 1.
            GameRequest(0x00CF).Text(2, name, kCmdBlockNameSize).U8(26, index == 17 ? 0 : 1).Send();
            return true;
        default: return false;
    }
}

// Reads leading digits in base 10 and never fails: "12abc" gives 12, "-5" gives -5, and an empty
// or wordy argument gives 0. A caller therefore can't tell a typed 0 from a missing number.
int32_t CmdDecimal(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

// "/navi map x/y" and "/navi2 map x/y a/b/c": guidance to a cell without the
// navigation window. The first goes by links of options A and C; the second
// takes its options from a/b/c (b option A, a option B, c option C).
constexpr int32_t kCmdNaviDefaultOptions = 5;
constexpr int32_t kCmdNaviMonsterId = 1002;
// Reads the map name from args[0], the cell from args[1] and, for 207 alone, the route options
// from args[2]. Nothing is started unless all the parts it needs parse.
void CmdStartNavigation(int32_t index, const std::string* args) {
    CNaviMgr& navigation = InstanceCNaviMgr();
    int32_t x = -1, y = -1;
    // The default 5 is 1 + 4, the bits that the second form sets for its b and c parts.
    int32_t options = kCmdNaviDefaultOptions;
    bool valid = CNaviMgr::ParseCellPair(args[1].c_str(), x, y);
    // The options are parsed only after the cell has proved valid, so a later success can't hide a
    // bad cell.
    if (valid && index == 207) {
        bool a = false, b = false, c = false;
        valid = CNaviMgr::ParseRouteOptions(args[2].c_str(), a, b, c);
        // Note the crossed bits: a sets 2, b sets 1 and c sets 4. With a and c set and b clear,
        // the result is 2 + 4 = 6.
        options = (a ? 2 : 0) | (b ? 1 : 0) | (c ? 4 : 0);
    }
    // A bad cell and bad route options end in the same message.
    if (!valid) {
        navigation.ShowResultMsg(CNaviMgr::RESULT_BAD_CELL, 1);
        return;
    }
    navigation.StartNavigation(args[0], CNavi_SearchResult::KIND_CELL, options, 1, x, y, kCmdNaviMonsterId);
}

}  // namespace

// Gives the address of the live integer behind a switch command, so that a caller can read it or
// flip it in place. Null means either that the index has no such integer or that its owner does
// not exist at the moment. Writing through the pointer changes the value alone; side effects such
// as fog, snow or camera distance are left to the code that runs the command.
int32_t* GameCommandSwitch(CGameMode& mode, int32_t index) {
    switch (index) {
        case 7: return &mode.m_musicOn;
        case 8: return &mode.m_effectsOn;
        case 10: return &mode.m_soundOn;
        case 44: return &mode.m_skillSnap;
        case 45: return &mode.m_snap;
        case 46: return &mode.m_itemSnap;
        case 52: return InstanceCClientData() ? &InstanceCClientData()->m_bMakeMissEffect : nullptr;
        case 53: return &mode.m_cameraSwitch;
        case 59: return &mode.m_fogOn;
        case 102: return &mode.m_noShift;
        case 103: return &mode.m_aura;
        case 104: return &mode.m_simpleAura;
        case 105: return &mode.m_displaySwitch;
        case 106: return &mode.m_autoAttackNoCtrl;
        case 110: return &mode.m_showSkillFail;
        case 111: return &mode.m_hideTalk;
        case 116: return &mode.m_lightMap;
        case 117: return &mode.m_quickSpell;
        case 118: return &mode.m_quickSpell2;
        case 133: return &mode.m_refuseTrade;
        case 138: return &mode.m_windowSwitch;
        case 145: return &mode.m_hideTalk2;
        case 161: return &mode.m_homunUserAi;
        case 162: return &mode.m_friendNotice;
        case 164: return &mode.m_shoppingSwitch;
        case 171: return &mode.m_mercUserAi;
        case 132: return InstanceUIWindowMgr() ? &InstanceUIWindowMgr()->m_battleMode : nullptr;
        case 183: return &mode.m_battleChat;
        case 192: return InstanceCSoundMgr() ? &InstanceCSoundMgr()->m_buttonSoundOnly : nullptr;
        case 194: return &mode.m_switch194;
        case 198: return &mode.m_statusInfo;
        case 210: return &mode.m_showMonsterHp;
        case 215: return UILCash_CallWnd::ShownByOptionSwitch();
        case 216: return UIMileageWnd::ShownByOptionSwitch();
        case 217: return InstanceCClientData() ? &InstanceCClientData()->m_showRouletteIcon : nullptr;
        case 218: return &mode.m_displaySwitches[0];
        case 220: return &g_minimapSettings.strip;
        case 237: return &mode.m_displaySwitches[2];
        case 238: return &mode.m_extendedCamera;
        case 240: return &mode.m_displaySwitches[3];
        case 226: return InstanceCClientData() ? &InstanceCClientData()->m_bShowEmblemFrame : nullptr;
        default: return nullptr;
    }
}

// Runs one command by its index. The table-driven handlers are asked first, then the run lists,
// and what is left goes to the switch below, which may send mode messages, change state directly
// or send a request.
void CGameMode::ExecuteCommand(int32_t index, const std::string* args) {
    // The fourth service answers "/who" with the plain notice.
    if (g_serviceType == 4 && index == 6) index = 3;
    // This comes after the replacement above, so the checked index is the one that will really
    // run.
    if (index < 0 || index > kCmdLastIndex) return;
    // Three empty strings stand in when no arguments are given, so the cases can read a[0] to a[2]
    // without testing for null. A caller that does pass arguments must supply at least three
    // strings, because commands such as 48 and 62 read all of them.
    static const std::string kNoArgs[3];
    const std::string* a = args ? args : kNoArgs;
    // The first handler that returns true ends the command, and the rest are not called. An index
    // placed in one of these tables therefore never reaches a case of the same number below.
    if (CmdRunForward(*this, index, a[0]) || CmdRunEmotion(*this, index) || CmdRunSwitch(*this, index) ||
        CmdRunWhisperBlock(*this, index, a[0]))
        return;
    for (const CmdRunList& list : kCmdRunLists)
        if (list.index == index) {
            // Each entry goes through the run message as a command of its own, so each brings its
            // own side effects and confirmation line.
            for (int32_t i = 0; i < list.count; ++i) SendMsg(kCmdRunMsg, list.runs[i]);
            return;
        }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (index) {
        case 0:
        case 49: SendTypedChatLine(*this, index); return;
        case 3: CmdChatLine(MsgStr(95), kCmdNoticeColour); return;
        case 20:
        case 21:
            if (m_world && m_world->m_player)
                m_world->m_player->SendMsg(nullptr, index == 20 ? PLAYER_MSG_SIT : PLAYER_MSG_SIT_31);
            return;
        case 24:
            // An id of 0 means that no name card matched, and then no message is sent.
            if (const uint32_t id = GetNameCards().FindIdByName(a[0])) SendMsg(49, id);
            return;
        case 43: {
            std::string word = a[0];
            // Lower-casing lets "ON" and "Off" match too. The unsigned char parameter matters:
            // tolower is undefined for negative values, which plain char can give for non-ASCII
            // bytes.
            std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
            if (word == "on") SendMsg(85, 1);
            else if (word == "off") SendMsg(85, 0);
            return;
        }
        case 48: SendMsg(92, CmdText(a[0]), CmdDecimal(a[1]), CmdDecimal(a[2])); return;
        case 62: SendMsg(143, CmdDecimal(a[0]), CmdDecimal(a[1]), CmdDecimal(a[2])); return;
        case 56:
        case 211:
            // The message sent next carries no text, so the argument has to be in the window
            // manager's last chat text before it goes out.
            if (windows) windows->SetLastChatText(a[0]);
            SendMsg(index == 56 ? kCmdChatTextMsg1 : kCmdChatTextMsg2);
            return;
        case 50: if (windows) windows->SendMsg(6); return;
        case 51: if (windows) windows->SendMsg(7); return;
        case 113: if (windows) windows->SendMsg(17); return;
        case 114: if (windows) windows->SendMsg(18); return;
        case 206:
        case 207: CmdStartNavigation(index, a); return;
        case 214:
            if (windows) windows->MakeWindow(CNaviMgr::kNaviWindowId);
            return;
        // Steps through the four positions and wraps: 0, 1, 2, 3, then 0 again.
        case 88: m_nameBalloonPos = (m_nameBalloonPos + 1) % 4; return;
        // Uses the same field as 88 but only toggles: 0 becomes 1, and any of 1 to 3 goes back to
        // 0.
        case 91: m_nameBalloonPos = m_nameBalloonPos == 0 ? 1 : 0; return;
        case 146:
            // Message 91 is the one command 47 sends with the player's own text; here it is
            // repeated 32 times with a fixed word.
            for (int i = 0; i < 32; ++i) SendMsg(91, CmdText("LEVEL"));
            return;
        case 147:
            for (int i = 0; i < 5; ++i) SendMsg(91, CmdText("SPPOINT"));
            SendMsg(91, CmdText("JOBLEVEL"));
            return;
        case 8: {
            // Effects: the snow of the winter maps follows the switch, and
            // the server hears whether effects are drawn.
            m_effectsOn = m_effectsOn == 0 ? 1 : 0;
            // The names are compared whole, with their extension, so these two maps alone start or
            // stop snow here. On other maps just the switch, the chat line and the request follow.
            if (g_weatherMgr && (m_worldName == "xmas_fild01.rsw" || m_worldName == "xmas.rsw")) {
                if (m_effectsOn) g_weatherMgr->StartSnow();
                else g_weatherMgr->StopWeatherEffect();
            }
            CmdShowChat();
            CmdChatLine(MsgStr(m_effectsOn ? 23 : 24), kCmdConfirmColour);
            // The request carries the reverse of the switch: 0 while effects are drawn, 1 while
            // they are off.
            GameRequest(0x021D).U32(2, m_effectsOn ? 0 : 1).Send();
            CmdRefreshSettings();
            return;
        }
        case 59:
            m_fogOn = m_fogOn == 0 ? 1 : 0;
            // The flag alone doesn't alter the current map; the fog is applied at once from the
            // new value.
            ApplyMapFog(m_fogOn != 0);
            CmdChatLine(m_fogOn ? "Fog On" : "Fog Off", kCmdConfirmColour);
            CmdRefreshSettings();
            return;
        case 103:
            // The simple aura of command 104 takes precedence: while it is on, this command prints
            // a notice and leaves m_aura untouched.
            if (m_simpleAura != 0) {
                CmdChatLine(MsgStr(2996), kCmdConfirmColour);
                return;
            }
            m_aura = m_aura == 0 ? 1 : 0;
            CmdChatLine(MsgStr(m_aura ? 711 : 712), kCmdConfirmColour);
            // Has to follow the flip, so that the state effects are rebuilt with the new aura
            // setting.
            RefreshStateEffects(false);
            CmdRefreshSettings();
            return;
        case 9: {
            if (!m_world || !m_world->m_player) return;
            int32_t x = 0, y = 0;
            WorldToCell(m_world->m_player->m_pos.x, m_world->m_player->m_pos.z, x, y);
            // Cuts the four characters of the extension, so "xmas.rsw" becomes "xmas". The length
            // test matters because a name shorter than four would make the subtraction wrap
            // around; such a name gives an empty text.
            const std::string map = m_worldName.size() >= 4 ? m_worldName.substr(0, m_worldName.size() - 4) : "";
            CClientData* data = InstanceCClientData();
            const std::string shown = data ? data->GetMapDisplayName(m_worldName) : std::string();
            const std::string line = shown + "(" + map + ") : " + std::to_string(x) + ", " + std::to_string(y);
            CmdChatLine(line, kCmdConfirmColour);
            // Outside service type 10 the same line is sent a second time, through the alternative
            // chat line message.
            if (g_serviceType != 10 && windows)
                windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE_ALT, CmdText(line), kCmdConfirmColour, 0);
            return;
        }
        case 11:
        case 12: {
            // Sound-effect or music volume, then the settings window follows.
            CSoundMgr* sound = InstanceCSoundMgr();
            if (!sound) return;
            const int32_t volume = CmdDecimal(a[0]);
            if (index == 11) {
                // One typed number drives both the plain and the 3D effect volume, which keeps the
                // two equal.
                sound->SetEffectVolume(volume);
                sound->Set3dEffectVolume(volume);
            } else {
                sound->SetStreamVolume(volume);
                // The music volume is taken from what the stream volume reads back, not from the
                // typed number, so the stream has to be set first. The chat line below still shows
                // the number as typed.
                sound->SetBGMVolume(sound->GetStreamVolume());
            }
            CmdChatLine(std::string(MsgStr(index == 11 ? 25 : 26)) + " " + std::to_string(volume), kCmdConfirmColour);
            CmdRefreshSettings();
            return;
        }
        case 179:
        case 180: GameRequest(0x02C8).U8(2, index == 179 ? 0 : 1).Send(); return;
        case 221:
        case 223: GameRequest(0x0A68).U8(2, index == 221 ? 2 : 3).Send(); return;
        case 222: GameRequest(0x0A69).U32(2, static_cast<uint32_t>(CmdDecimal(a[0]))).Send(); return;
        case 224: GameRequest(0x0A77).U8(2, 1).Send(); return;
        case 227: GameRequest(0x0A88).Send(); return;
        case 236: GameRequest(0x0AE8).Send(); return;
        case 204:
            // These texts and numbers are literals, so what the command prints changes only when
            // they are edited here.
            CmdChatLine(FormatMsg("build : %s - %s", "Jan 21 2020", "10:23:18"), kCmdNoticeColour);
            CmdChatLine(FormatMsg("ver : %d.%d.%d", 14, 2, 3), kCmdNoticeColour);
            return;
        case 13: commandacts::ShowHelp(); return;
        case 22: commandacts::OpenChatRoomSetup(*this); return;
        case 41: commandacts::ToggleWindow(kCmdTipWnd); return;
        case 234: commandacts::ToggleWindow(kCmdWnd324); return;
        case 203: {
            // The command always starts the stopwatch from zero; the open
            // flag makes every map entry open it again.
            CClientData* data = InstanceCClientData();
            if (data) data->m_stopWatchState = 0;
            commandacts::ToggleWindow(kCmdStopWatchWnd);
            // Asks the window manager whether the window exists after the toggle instead of
            // flipping the flag, so the flag can't drift from what is on screen. With no window
            // manager it becomes 0.
            m_stopWatchOpen = windows && windows->GetWindow(kCmdStopWatchWnd) ? 1 : 0;
            if (data) data->m_stopWatchFlag = static_cast<uint8_t>(m_stopWatchOpen);
            return;
        }
        case 215:
            // The cash shop call button's on/off value; an open button follows it.
            UILCash_CallWnd::SetShownByOption(!UILCash_CallWnd::IsShownByOption());
            // The option was flipped above whether or not the button exists; this only brings an
            // existing button into line with it.
            if (UIWindow* window = windows ? windows->GetWindow(UILCash_CallWnd::kWindowId) : nullptr)
                window->SetShow(UILCash_CallWnd::IsShownByOption() ? 1 : 0);
            return;
        case 216:
            // The player's wish outlives the window: every making and every
            // value the server sends keeps to it.
            UIMileageWnd::SetShownByOption(!UIMileageWnd::IsShownByOption());
            if (UIWindow* window = windows ? windows->GetWindow(UIMileageWnd::kWindowId) : nullptr)
                window->SetShow(UIMileageWnd::IsShownByOption() && InstanceCClientData() &&
                                        InstanceCClientData()->m_mileageValues[0] != 0
                                    ? 1
                                    : 0);
            return;
        case 217:
            // An open roulette icon is hidden or shown in turn; the window
            // manager keeps to the flag when it makes the icon again.
            if (UIWindow* window = windows ? windows->GetWindow(UIOpenRoulletteWnd::kWindowId) : nullptr) {
                // Unlike 215 and 216, the flag flips only while the icon's window exists; without
                // it the command changes nothing.
                UIOpenRoulletteWnd::SetIconShown(!UIOpenRoulletteWnd::IsIconShown());
                window->SetShow(UIOpenRoulletteWnd::IsIconShown() ? 1 : 0);
            }
            return;
        case 63:
            m_showGuildEmblems = m_showGuildEmblems ? 0 : 1;
            CmdChatLine(m_showGuildEmblems ? "Guild Emblem On" : "Guild Emblem Off", kCmdNoticeColour);
            return;
        case 85: commandacts::ListEmotions(); return;
        case 87:
            if (CClientData* data = InstanceCClientData()) {
                // Flips this one bit and leaves the others alone, so running the command twice
                // restores the word. The message after it names the bit but not its new state,
                // which must therefore already be in m_effectState.
                data->m_effectState ^= kCmdHiddenOptionBit;
                SendMsg(kCmdOptionMsg, kCmdHiddenOptionBit);
            }
            return;
        case 101: commandacts::ToggleChatLog(*this); return;
        case 107: commandacts::NodHead(*this); return;
        case 108:
        case 109: commandacts::TurnPlayer(*this, index == 108); return;
        case 116:
            g_lightmapOption = g_lightmapOption ? 0 : 1;
            // m_lightMap holds the reverse of g_lightmapOption, and the weather manager's
            // lightMapOff agrees with it. When the option goes from 1 to 0, m_lightMap becomes 1
            // and lightMapOff true; all three have to change together.
            m_lightMap = g_lightmapOption ? 0 : 1;
            if (g_weatherMgr) g_weatherMgr->lightMapOff = g_lightmapOption == 0;
            CmdRefreshSettings();
            return;
        case 139:
            // The request goes out only on maps whose first mode flag is set; elsewhere the
            // command is silent. It carries the player's own account id at byte 2 and character id
            // at byte 6.
            if (m_world && m_world->m_mapModeFlags[0] != 0)
                if (const CClientData* data = InstanceCClientData())
                    GameRequest(0x020F).U32(2, data->m_accountId).U32(6, data->m_charId).Send();
            return;
        case 142:
            // The line names what the switch now does.
            RandomLoadingScreen = RandomLoadingScreen ? 0 : 1;
            CmdChatLine(RandomLoadingScreen ? "RANDOM LOADING SCREEN ON" : "RANDOM LOADING SCREEN OFF", kCmdLoadingColour);
            return;
        case 148: commandacts::SetFriendGreeting(a[0]); return;
        case 150:
            if (CClientData* data = InstanceCClientData()) {
                data->m_autoReply = data->m_autoReply ? 0 : 1;
                CmdShowChat();
                // Switching on opens the automatic message window instead of printing a line;
                // switching off prints its line and leaves that window alone.
                if (data->m_autoReply) {
                    if (windows) windows->MakeWindow(kCmdAutoMessageWnd);
                } else {
                    CmdChatLine(MsgStr(943), kCmdConfirmColour);
                }
            }
            return;
        case 159: commandacts::ToggleAiTrace(); return;
        case 178:
            // For an account that IsAdminAid does not accept, the command changes nothing and
            // prints nothing.
            if (const CClientData* data = InstanceCClientData(); data && IsAdminAid(static_cast<int32_t>(data->m_accountId))) {
                m_copyName = m_copyName ? 0 : 1;
                CmdChatLine(m_copyName ? "Copy_Name_On!!" : "Copy_Name_Off!!", kCmdConfirmColour);
            }
            return;
        case 182:
            // Sends the opposite of the stored option, so a stored 0 asks for 1. The stored value
            // is not changed here.
            if (const CClientData* data = InstanceCClientData()) SendMsg(kCmdEquipOpenMsg, data->m_userOptions[0] ? 0 : 1);
            return;
        case 198:
            m_statusInfo = m_statusInfo ? 0 : 1;
            if (m_statusInfo) {
                CmdChatLine(MsgStr(1702), kCmdConfirmColour);
            } else {
                // A tool tip already on screen would stay there if only the flag changed, so it is
                // hidden at once.
                if (m_statusIconTooltip) m_statusIconTooltip->SetShow(kCmdStatusTooltipHide);
                CmdChatLine(MsgStr(1703), kCmdConfirmColour);
            }
            return;
        case 202:
            if (CWebBrowser* browser = windows ? windows->GetExistingMainBrowser() : nullptr)
                browser->ShowAddressBar(!browser->IsAddressBarShown());
            return;
        case 205:
            if (windows)
                if (CWebBrowser* browser = windows->GetMainWebBrowser(windows->GetScreenWidth(), windows->GetScreenHeight()))
                    browser->Navigate(a[0]);
            return;
        case 225: commandacts::SendCameraValues(a); return;
        case 226:
            if (CClientData* data = InstanceCClientData()) {
                const int32_t old = data->m_bShowEmblemFrame;
                // Relies on the flag being exactly 0 or 1, as 1 - old swaps just those two. The
                // message is picked from the old value: 1 means the frame has now gone off and
                // gives 688.
                data->m_bShowEmblemFrame = 1 - old;
                CmdChatLine(MsgStr(old == 1 ? 688 : 687), kCmdConfirmColour);
            }
            return;
        case 228:
            // As with 182, the wanted value is the opposite of the stored option, and the option
            // itself is left as it is here.
            if (const CClientData* data = InstanceCClientData())
                GameRequest(0x02D8).U32(2, 1).U32(6, data->m_userOptions[1] ? 0 : 1).Send();
            return;
        case 247:
            if (windows) windows->SetShopTitlesShow(windows->AreShopTitlesShown() ? 0 : 1);
            return;
        default: return;  // the indexes that do nothing
    }
}
