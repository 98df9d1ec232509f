// The key path: every key press the window procedure gets goes through
// OnKeyDown, which decides whether it is text for a focused field, a hot key
// whose behaviour the hot-key script names, or one of the fixed window keys.
#include <algorithm>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/claninfomgr.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/playerinput.h"
#include "network/connection.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uieditctrlvariants.h"
#include "contents/sns/connectsnsmgr.h"
#include "ui/keycapture.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowmessages.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uicashshopwnd.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

// Window ids the keys reach.
constexpr int32_t kKeysBasicInfoWnd = 0;
constexpr int32_t kKeysChatWnd = 1;
constexpr int32_t kKeysEquipWnd = 10;
constexpr int32_t kKeysMinimapZoomWnd = 14;
constexpr int32_t kKeysSayDialogWnd = 16;
constexpr int32_t kKeysSkillListWnd = 37;
constexpr int32_t kKeysShortcutBarWnd = 36;
constexpr int32_t kKeysMessengerWnd = 69;
constexpr int32_t kKeysMessengerGroupWnd = 34;
// The messenger window's tab command: 2 shows the party tab, 1 the friends tab.
constexpr int32_t kKeysMessengerTabCommand = 199;
constexpr int32_t kKeysAutoMessageWnd = 116;
constexpr int32_t kKeysMemorialDungeonWnd = 137;
constexpr int32_t kKeysWorldMapWnd = 140;
constexpr int32_t kKeysEscapeOptionWnd = 155;
constexpr int32_t kKeysHotKeyWnd = 156;
constexpr int32_t kKeysButtonsOfBasicWnd = 182;
constexpr int32_t kKeysNavigationWnd = 203;
constexpr int32_t kKeysNewCharSelectWnd = 277;
constexpr int32_t kKeysReplayControlWnd = 187;
constexpr int32_t kKeysBankWnd = 275;
constexpr int32_t kKeysSnsWnd = 282;
constexpr int32_t kKeysMenuIconWnd = 307;

// The companions' script command that stops what they do.
constexpr int32_t kKeysAiStop = 9;

// Window messages.
constexpr int32_t kKeysPlayerMsgHideInterface = 109;
// The player's status icons, an effect the interface toggle takes away and brings back.
constexpr int32_t kKeysStatusIconEffect = 164;

// Mode messages.
constexpr int32_t kKeysModeMsgChat = 6;
constexpr int32_t kKeysModeMsgEmotion = 31;
constexpr int32_t kKeysModeMsg41 = 41;
constexpr int32_t kKeysModeMsgCommand = 42;
constexpr int32_t kKeysModeMsgPartyChat = 66;
constexpr int32_t kKeysModeMsgScreenshot = 68;
constexpr int32_t kKeysModeMsgGuildChat = 129;
constexpr int32_t kKeysModeMsgClanChat = 289;
constexpr int32_t kKeysModeMsg304 = 304;
constexpr int32_t kKeysModeMsgNewCharAnswer = 10011;

// Also the starting value of the code that SendChatMacro hands to ProcessChatCommand, so a code
// left untouched reads as an unknown command.
constexpr int32_t kKeysUnknownChatCommand = 3;
constexpr const char* kKeysMessageCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지" (message)

// The replay option byte that shows the chat during playback.
constexpr size_t kKeysReplayChatOption = 6;

// True only while a replay plays back and its chat option byte is 0. Outside playback it is false,
// so the chat toggle of behaviour 119 then works without restriction.
bool KeysReplayHidesChat() {
    CReplayMgr* replay = InstanceCReplayMgr();
    return ReplayPlaybackFlag && replay && replay->GetInfo().options[kKeysReplayChatOption] == 0;
}

CMode* KeysCurrentMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetCurrentMode() : nullptr;
}

// Asked by the mode type: a mode may be current that is no game mode object (tests).
bool KeysIsGameModeCurrent() {
    // The mode object is tested before its type, so a type of MODE_GAME with no current mode does
    // not count as the game mode.
    CModeMgr* modes = InstanceCModeMgr();
    return modes && modes->GetCurrentMode() && modes->GetModeType() == CModeMgr::MODE_GAME;
}

CGameMode* KeysCurrentGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// Without a current mode the message is dropped and 0 comes back, which a caller cannot tell from
// a mode that answered 0. Texts travel as pointers cast to intptr_t, so the caller has to keep
// them alive until the call returns.
intptr_t KeysSendModeMsg(int32_t message, intptr_t value1 = 0, intptr_t value2 = 0, intptr_t value3 = 0,
                     intptr_t value4 = 0) {
    CMode* mode = KeysCurrentMode();
    return mode ? mode->SendMsg(message, value1, value2, value3, value4) : 0;
}

// Each link of the chain may be missing (no manager, no game mode, no world, no player), and each
// of them ends in null, so callers need only one test.
CPlayer* KeysThePlayer() {
    CGameMode* game = KeysCurrentGameMode();
    return game && game->m_world ? game->m_world->m_player : nullptr;
}

bool KeysHasGuild() {
    CPlayer* player = KeysThePlayer();
    return player && player->GetGuildId() != 0;
}

bool KeysHasClan() {
    CClanInfoMgr* clan = CClanInfoMgr::Instance();
    return clan && clan->m_hasClan;
}

bool KeysInParty() {
    CClientData* data = InstanceCClientData();
    return data && data->GetPartyMemberCount() != 0;
}

// The window whose replay flag tells whether a behaviour that only shows or
// hides it may act while a replay plays back; -1 for behaviours that never act then.
int32_t KeysPlaybackWindowOfBehaviour(int32_t behaviour) {
    // Pairs a behaviour with the window it shows or hides in ProcessHotKey, which then looks up
    // that window's replay flag. Behaviour 101 gives window 10, for example, so GetReplayFlag(3,
    // 10) decides. A new window toggle that should work during playback needs an entry here.
    switch (behaviour) {
        case 100: case 102: case 107: case 109: case 147: return kKeysBasicInfoWnd;
        case 101: return kKeysEquipWnd;
        case 104: case 105: return kKeysMessengerWnd;
        case 117: return kKeysShortcutBarWnd;
        case 118: case 119: return kKeysChatWnd;
        case 122: return kKeysMemorialDungeonWnd;
        case 123: return 88;
        case 124: return 113;
        default: return -1;
    }
}

// The emotion of an emotion hot key for the service type; -1 for none.
int32_t KeysEmotionOfHotKey(int32_t behaviour, int32_t service) {
    // The tables are indexed by behaviour - 210. Behaviour 212 is slot 2, which is emotion 48 for
    // service 0 and 13 for services 14 and 20. Both tables hold nine entries, so behaviour 219
    // (slot 9) falls outside and answers -1.
    static constexpr int32_t kKeysService0[] = {13, 35, 48, 49, 50, 51, 64, 66, 67};
    static constexpr int32_t kKeysService14And20[] = {66, 67, 13, 35, 48, 49, 50, 51, 64};
    const int32_t slot = behaviour - 210;
    if (slot < 0 || slot > 8) return -1;
    if (service == 0) return kKeysService0[slot];
    if (service == 14 || service == 20) return kKeysService14And20[slot];
    // The remaining service types have an emotion only on the keys named here. Behaviours 215, 217
    // and 218 give them none.
    switch (behaviour) {
        case 210:
            if (service == 6) return 13;
            if (service == 12) return 51;
            if (service == 11) return 64;
            return -1;
        case 211: return service == 6 ? 35 : -1;
        case 212: return service == 7 ? 48 : -1;
        case 213: return service == 8 ? 49 : -1;
        case 214: return service == 8 ? 50 : -1;
        case 216: return service == 4 ? 64 : -1;
        default: return -1;
    }
}

// The edit lines inside a window, in child order, depth first.
void KeysCollectEditLines(UIWindow& window, std::vector<UIEditCtrl*>& lines) {
    // A line is added before its own children are searched, so the first entries are the first
    // ones met on the way down. The chat functions below pick lines by index 0 and 1 and depend on
    // this order.
    for (const auto& child : window.Children()) {
        if (auto* edit = dynamic_cast<UIEditCtrl*>(child.get())) lines.push_back(edit);
        KeysCollectEditLines(*child, lines);
    }
}

// The high bit tells whether the key is down at this moment. This is the live state, not the
// modifier CaptureHotKey stored for the key press.
bool KeysKeyHeldNow(int32_t key) { return (platform::GetAsyncKeyState(key) & 0x8000) != 0; }

// Escape sends these windows command 169 instead of deleting them, and does nothing to them during
// playback.
bool KeysIsShopOrVendingWindow(int32_t id) {
    switch (id) {
        case 22: case 23: case 24: case 25: case 41: case 44: case 161: case 174: case 178: return true;
        default: return false;
    }
}

// Escape sends these windows command 185 instead of deleting them, so the window itself handles
// its closing.
bool KeysClosesByCommand185(int32_t id) {
    switch (id) {
        case 132: case 181: case 184: case 203: case 281: case 326: return true;
        default: return false;
    }
}

}  // namespace

// Only the first two edit lines of the chat window count as chat lines. The focus on a third one,
// or on any control that is no edit line, answers false.
bool UIWindowMgr::IsChatEditFocused() {
    UIWindow* chat = GetWindow(kKeysChatWnd);
    if (!chat || !m_focusWindow) return false;
    std::vector<UIEditCtrl*> lines;
    KeysCollectEditLines(*chat, lines);
    for (size_t i = 0; i < lines.size() && i < 2; ++i)
        if (lines[i] == m_focusWindow) return true;
    return false;
}

void UIWindowMgr::RefreshChatEdit() { ResetChatEditLines(); }

// Acts only when one of the first two chat lines has the focus. The first is emptied, while the
// second keeps its text and merely has it set again.
void UIWindowMgr::ResetChatEditLines() {
    UIWindow* chat = GetWindow(kKeysChatWnd);
    if (!chat || !m_focusWindow) return;
    std::vector<UIEditCtrl*> lines;
    KeysCollectEditLines(*chat, lines);
    if (!lines.empty() && lines[0] == m_focusWindow) {
        lines[0]->SetText("");
    } else if (lines.size() > 1 && lines[1] == m_focusWindow) {
        // A copy of its own, so the characters stay valid while SetText replaces the content of
        // the line they came from.
        const std::string text = lines[1]->GetText();
        lines[1]->SetText(text.c_str());
    }
}

// Returns true only when OnEnterKey or ProcessHotKey took the key. ProcessEditKey always answers
// false, so a key it acted on still comes back as false. firstPress is zero for the repeats of a
// held key.
bool UIWindowMgr::OnKeyDown(uint32_t key, platform::LPARAM lParam, int32_t firstPress) {
    using namespace platform;
    // Starts as true and stays so outside the game mode. In the game mode it is cleared while the
    // hot-key window is open, and also when neither the chat input is open nor a field of another
    // window has the focus.
    m_textInput = true;
    const bool gameMode = KeysIsGameModeCurrent();
    const bool fieldOutsideChat = IsFocusInOtherWindow();
    if (gameMode && !(!GetWindow(kKeysHotKeyWnd) && (m_chatInputOpen || fieldOutsideChat))) m_textInput = false;
    // Has to run before the tests below: it fills m_capturedKey and m_capturedModifier, which the
    // typed test, GetHotKeyBehavior and the Tab and Alt handling in ProcessEditKey all read.
    const int32_t status = CaptureHotKey(key, lParam);
    // While the hot-key window is open it takes every key, so the combination being assigned
    // neither triggers its present behaviour nor reaches a field.
    if (UIWindow* hotKeys = GetWindow(kKeysHotKeyWnd)) {
        if (auto* capture = dynamic_cast<UIKeyCapture*>(hotKeys)) capture->OnKeyCapture(status);
        return false;
    }
    // Whether the press could be text: a plain key that is not reserved, or anything with Shift.
    // Shift+A counts as typed, while Ctrl+A, plain F1 and plain Tab do not and stay open to the
    // hot keys even with a field focused.
    const bool typed = m_capturedModifier == 0 ? !IsReservedHotKey(key) : m_capturedModifier == VK_SHIFT;
    // With no window holding the focus (a click on the ground takes it away)
    // every key is a hot key, the open chat line's too: Enter gives the chat
    // line the focus again.
    const bool chatLineFocused = IsChatEditFocused();
    const bool textFocused = (m_chatInputOpen && chatLineFocused) || fieldOutsideChat;
    if (textFocused && typed) return ProcessEditKey(key, firstPress);
    // Only the game mode has hot keys; repeats never reach them.
    if (!gameMode || !firstPress) return ProcessEditKey(key, firstPress);
    // A first press of any key other than m_shortcutNoticeKey acknowledges the notice; that key
    // itself leaves it alone.
    if (key != m_shortcutNoticeKey)
        if (CClientData* data = InstanceCClientData()) data->AckShortcutNotice();
    m_lastKey = key;
    bool enterOffered = false;
    // Both keys are offered to the windows before the hot keys, so an open dialog wins over a
    // behaviour bound to Enter or Space. Only Enter is remembered as offered, because
    // ProcessEditKey has no case for Space and could not act on it twice.
    if (key == VK_RETURN || key == VK_SPACE) {
        if (OnEnterKey()) return true;
        enterOffered = key == VK_RETURN;
    }
    if (ProcessHotKey(status)) {
        // The field kept m_textInput true above. The press has been spent on a hot key, so it no
        // longer counts as text input.
        if (textFocused || chatLineFocused) m_textInput = false;
        return true;
    }
    // Enter was offered to the windows already: not a second time (every
    // frame window would take its default action twice, a dialog sending
    // its answer twice).
    return ProcessEditKey(key, enterOffered ? 0 : firstPress);
}

// True means that the behaviour is known, not that something happened: a command to a window that
// is not open still uses up the key. False sends the key on to ProcessEditKey.
bool UIWindowMgr::ProcessHotKey(int32_t status) {
    // CaptureHotKey answers 4 only for a usable combination. Escape (0), a lone modifier (2) and
    // the refused combinations with Tab or Alt+Tab (3) never reach the script.
    if (status != 4) return false;
    const int32_t behaviour = GetHotKeyBehavior();
    if (behaviour == -1) return false;
    if (ReplayPlaybackFlag) {
        // These behaviours act during playback without asking for a window's replay flag; the rest
        // need a window whose flag is set.
        const bool always = behaviour == 139 || behaviour == 140 || behaviour == 141 || behaviour == 103 ||
                            behaviour == 108 || behaviour == 113 || behaviour == 115 || behaviour == 120;
        const int32_t window = KeysPlaybackWindowOfBehaviour(behaviour);
        // The window is tested first, so the -1 of a behaviour without a window is never used for
        // the flag lookup.
        if (!always && (window < 0 || GetReplayFlag(3, window) == 0)) return false;
    }
    CClientData* data = InstanceCClientData();
    // A locked hot key answers false and not true, so the key still does its fixed work in
    // ProcessEditKey. Without client data only m_hotKeyLock decides.
    if ((data && data->GetUserValue(5) >= 1) || m_hotKeyLock != 0) return false;

    // Serves mostly as a gate: many cases below open or close their window only while the basic
    // info window exists.
    UIWindow* basic = GetWindow(kKeysBasicInfoWnd);
    auto command = [this](int32_t id, int32_t control) {
        if (UIWindow* window = GetWindow(id)) window->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, control);
    };
    // DeleteWindow answers true when it closed the window, which ends the press. Otherwise the
    // window is made.
    auto toggle = [this](int32_t id) {
        if (!DeleteWindow(id)) MakeWindow(id);
    };
    // One key per page: it opens the window on its page, turns an open window to that page, or
    // closes it when the page already shows. With page 0 showing, behaviour 156 turns to page 1
    // and a second press closes the window. A window newly made for page 0 is sent no tab message.
    auto equipmentPage = [this](int32_t page) {
        UIWindow* equip = GetWindow(kKeysEquipWnd);
        if (!equip) {
            if ((equip = MakeWindow(kKeysEquipWnd)) && page != 0) equip->SendMsg(nullptr, windowmsg::TAB_CHOSEN, page);
        } else if (equip->GetState() == page) {
            DeleteWindow(kKeysEquipWnd);
        } else {
            equip->SendMsg(nullptr, windowmsg::TAB_CHOSEN, page);
        }
    };

    // The 45 shortcut slots lie in rows of nine, and the message takes column and row: behaviour
    // 13 is column 4 of row 1. The slot that GetHotKeyBehavior finds for Shift combinations
    // arrives here under the same numbering.
    if (behaviour >= 0 && behaviour <= 44) {
        if (UIWindow* bar = GetWindow(kKeysShortcutBarWnd)) bar->SendMsg(nullptr, windowmsg::SHORTCUT_USE, behaviour % 9, behaviour / 9);
        return true;
    }
    if (behaviour >= 200 && behaviour <= 209) {
        if (KeysCurrentMode()) SendChatMacro(behaviour - 200);
        return true;
    }
    // The press counts as handled even when the service type has no emotion for the key.
    if (behaviour >= 210 && behaviour <= 219) {
        SendEmotionHotKey(behaviour);
        return true;
    }
    // A case whose conditions fail still breaks to the final return true. Only a behaviour without
    // a case is passed back as not handled.
    switch (behaviour) {
        case 100: command(kKeysBasicInfoWnd, 186); break;
        case 101: equipmentPage(0); break;
        case 156: equipmentPage(1); break;
        case 102: command(kKeysBasicInfoWnd, 180); break;
        case 103: command(kKeysBasicInfoWnd, 345); break;
        case 104:
        case 105: {
            if (!basic) break;
            const int32_t tab = behaviour - 104;
            // Writes the wanted tab (0 for behaviour 104, 1 for 105) into the layout record and
            // tells whether that changed it. With the record or its field missing it answers
            // false, and the key is a plain toggle.
            const auto storeTab = [this, tab] {
                LayoutRecord* messenger = m_layouts->ByStem("MESSENGERGROUPWNDINFO");
                int32_t* stored = messenger ? messenger->Field("RADIO") : nullptr;
                const bool changed = stored && *stored != tab;
                if (stored) *stored = tab;
                return changed;
            };
            // The friends list opens as a tab of the messenger window, which
            // stands under its own id. An open one is turned to the changed
            // tab by the command its opener gives it: made again instead, the
            // closed one would store its old tab once more when it is
            // destroyed at the frame's end, and the next press would find the
            // tab changed again and reopen the window instead of closing it.
            UIWindow* open = GetWindow(kKeysMessengerGroupWnd);
            // storeTab stands first so that the tab is stored even when no window is open. With
            // the operands swapped, a closed window would skip the call.
            if (storeTab() && open)
                open->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, kKeysMessengerTabCommand, tab != 0 ? 2 : 1);
            else
                toggle(kKeysMessengerWnd);
            break;
        }
        case 106: command(kKeysBasicInfoWnd, 198); break;
        case 107: command(kKeysBasicInfoWnd, 231); break;
        case 108: if (basic) toggle(kKeysWorldMapWnd); break;
        case 109: command(kKeysBasicInfoWnd, 178); break;
        // The same key serves players with and without a guild: window 59 for a member, 212 for
        // the rest.
        case 110: if (basic) toggle(KeysHasGuild() ? 59 : 212); break;
        case 111: if (basic) toggle(87); break;
        case 112: KeysSendModeMsg(kKeysModeMsgCommand, 21); break;
        case 113: {
            if (GetWindow(kKeysWorldMapWnd)) break;
            // A reference, so the assignments go straight into the layout options. One press takes
            // the colour from opaque (alpha FF) to alpha AA. The next closes or makes the zoom
            // window and sets the colour back to opaque.
            uint32_t& colour = m_layouts->options.minimapArgb;
            if (colour == 0xFFFFFFFFu) {
                colour = 0xAAFFFFFFu;
            } else {
                // The player's choice holds for the next maps and runs.
                const bool closed = DeleteWindow(kKeysMinimapZoomWnd);
                if (!closed) MakeWindow(kKeysMinimapZoomWnd);
                m_layouts->options.minimapZoomShow = closed ? 0 : 1;
                colour = 0xFFFFFFFFu;
            }
            break;
        }
        case 114: if (basic) toggle(86); break;
        case 115: if (basic) toggle(112); break;
        case 116: ToggleInterface(); break;
        case 117: command(kKeysShortcutBarWnd, 200); break;
        case 118:
            // Asks for the opposite of the stored option, whereas behaviour 119 goes by whether
            // the window shows at present.
            if (basic) SetWindowShow(kKeysChatWnd, m_layouts->options.chatShow ? 0 : 1);
            break;
        case 119:
            if (UIWindow* chat = GetWindow(kKeysChatWnd)) {
                int32_t& shown = m_layouts->options.chatShow;
                // A replay played back without its chat keeps the chat window as it is.
                const bool replayForbids = KeysReplayHidesChat();
                if (chat->GetShow()) {
                    chat->SendMsg(nullptr, 2);
                    if (!replayForbids) {
                        shown = 0;
                        chat->SetShow(0);
                        chat->StoreInfo();
                    }
                } else {
                    // On the way to showing, the option is set and the chat input opened even if
                    // the replay keeps the window hidden. On the way to hiding, the option changes
                    // only together with the window.
                    shown = 1;
                    if (!replayForbids) {
                        chat->SetShow(1);
                        BringToTop(chat);
                    }
                    m_chatInputOpen = 1;
                }
            }
            break;
        case 120: KeysSendModeMsg(kKeysModeMsg41); break;
        case 121: KeysSendModeMsg(kKeysModeMsgScreenshot); break;
        case 122:
            // An existing window is hidden and shown again rather than deleted, so only the first
            // press makes it.
            if (UIWindow* dungeon = GetWindow(kKeysMemorialDungeonWnd)) dungeon->SetShow(dungeon->GetShow() ? 0 : 1);
            else MakeWindow(kKeysMemorialDungeonWnd);
            break;
        case 123: if (basic) toggle(88); break;
        case 124: if (basic && data && data->m_homun.actorId != 0) toggle(113); break;
        case 125: if (basic && data && data->m_merc.actorId != 0) toggle(125); break;
        case 126:
        case 127: {
            // The companion whose script runs stops what it does.
            const int32_t side = behaviour - 126;
            CGameMode* game = KeysCurrentGameMode();
            // Side 0 stands for m_homun and side 1 for m_merc. An actor id of 0 means that there
            // is no such companion and nothing to stop.
            if (!data || !game || (side == 0 ? data->m_homun.actorId : data->m_merc.actorId) == 0) break;
            if (CGameActor* companion = playerinput::CompanionWithAi(*game, side))
                companion->SetAiCommand(AI_COMMAND{kKeysAiStop, 0, 0, 0, 0, 0}, side);
            // Only side 0 clears the world's target ids, and it does so even when no companion
            // with a running script was found.
            if (side == 0 && game->m_world) game->m_world->ClearTargetIds();
            break;
        }
        case 128: if (basic) toggle(68); break;
        case 129:
            // Closing comes first and needs no party, so a window left open after leaving the
            // party can still be closed. Only opening asks for a party.
            if (basic && !DeleteWindow(53) && KeysInParty()) MakeWindow(53);
            break;
        case 131:
            // A focused field of another window keeps its focus and its text: the chat takes the
            // key only when nothing or one of its own lines has the focus.
            if (basic && (!m_focusWindow || IsChatEditFocused())) {
                auto* chat = dynamic_cast<UINewChatWnd*>(GetWindow(kKeysChatWnd));
                UIEditCtrl* line = chat ? chat->GetChatLine() : nullptr;
                // With the on/off mode, Enter opens a closed line and closes an
                // empty one; a line holding text is sent as it stands.
                if (m_changeChatMode && chat && line && (!m_chatInputOpen || line->GetText().empty())) {
                    // Read before ToggleChatInput, which may change m_chatInputOpen. Compared with
                    // the state afterwards, it tells whether this press really opened the line.
                    const bool opening = m_chatInputOpen == 0;
                    chat->ToggleChatInput();
                    // OnEscapeKey closes the input by itself only when this is set, so closing the
                    // line with Enter has to clear it again.
                    m_chatOpenedByEnter = opening && m_chatInputOpen ? 1 : 0;
                } else if (m_chatInputOpen) {
                    FocusChatEdit();
                }
                // The focus is read anew because the calls above may have moved it. The default
                // action goes to whatever line holds it now.
                if (m_focusWindow) m_focusWindow->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);
            }
            break;
        case 132:
            if (UIWindow* menu = GetWindow(kKeysMenuIconWnd)) menu->SendMsg(nullptr, windowmsg::REFRESH);
            break;
        case 135: m_displayFlag = static_cast<uint8_t>(1 - m_displayFlag); break;
        case 137:
            if (!basic) break;
            cashshop::ToggleShop(*this);
            break;
        case 138:
            command(kKeysMenuIconWnd, 383);
            command(kKeysButtonsOfBasicWnd, 383);
            break;
        case 139:
            if (ReplayPlaybackFlag)
                if (UIWindow* control = GetWindow(kKeysReplayControlWnd)) {
                    CReplayMgr* replay = InstanceCReplayMgr();
                    // Without a replay manager the state counts as not paused, so command 386 is
                    // sent.
                    const bool paused = replay && replay->GetPlayState() == CReplayMgr::STATE_PAUSED;
                    control->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, paused ? 385 : 386);
                    control->SendMsg(nullptr, windowmsg::REPLAY_REFRESH);
                }
            break;
        case 140:
        case 141:
            // Outside playback these two keys do nothing, yet they are still reported as handled.
            if (ReplayPlaybackFlag) command(kKeysReplayControlWnd, behaviour == 140 ? 389 : 390);
            break;
        case 142:
            // The navigation window comes before the world map: if open it gets command 185, the
            // one Escape sends it too. Only with neither window open is the navigation window
            // made.
            if (GetWindow(kKeysNavigationWnd)) command(kKeysNavigationWnd, 185);
            else if (GetWindow(kKeysWorldMapWnd)) command(kKeysWorldMapWnd, 184);
            else MakeWindow(kKeysNavigationWnd);
            break;
        case 144: if (basic) toggle(237); break;
        case 146:
            // Closing happens here at once. Opening only sends a request, and no window is made at
            // this point.
            if (!DeleteWindow(kKeysBankWnd)) {
                const uint32_t account = data ? data->m_accountId : 0;
                // Packet number and account id go out low byte first: account 0x01020304 becomes
                // AB 09 04 03 02 01. The array has to be at least as long as the size
                // GetPacketSize gives for this number, since that many bytes are sent.
                uint8_t packet[6] = {0xAB, 0x09, static_cast<uint8_t>(account), static_cast<uint8_t>(account >> 8),
                                     static_cast<uint8_t>(account >> 16), static_cast<uint8_t>(account >> 24)};
                InstanceCTevConnection().SendPacket(CTevConnection::GetPacketSize(0x09AB), packet);
            }
            break;
        case 147: command(kKeysBasicInfoWnd, 176); break;
        case 148: {
            // The same user value GetHotKeyBehavior asks the script with, so the rotation applies
            // to the key table in use.
            const int32_t table = data ? data->GetUserValue(10) : 0;
            if (UIWindow* bar = GetWindow(kKeysShortcutBarWnd)) bar->SendMsg(nullptr, windowmsg::ROTATE_SHORTCUTS, 1, table);
            // Read after the bar has handled its message, so the packet carries a shift changed
            // there. Only tables 0 and 1 have a stored shift; any other sends 0 rather than index
            // past them.
            const int32_t rotation =
                data && (table == 0 || table == 1) ? data->m_shortcutPageShift[static_cast<size_t>(table)] : 0;
            // The number and the table take two bytes each, low byte first, and the rotation takes
            // one.
            uint8_t packet[5] = {0x22, 0x0B, static_cast<uint8_t>(table), static_cast<uint8_t>(table >> 8),
                                 static_cast<uint8_t>(rotation)};
            InstanceCTevConnection().SendPacket(CTevConnection::GetPacketSize(0x0B22), packet);
            break;
        }
        case 149: toggle(270); break;
        case 150:
            // A map without a mini-map says so; any other toggles the window.
            if (data && !data->CanShowMinimap())
                ShowModalMessageBox(MsgStr(2767), 0, 1, 0, 0, kKeysMessageCaption, 280, 120, 0);
            else
                toggle(273);
            break;
        case 151:
            command(kKeysMenuIconWnd, 460);
            command(kKeysButtonsOfBasicWnd, 460);
            break;
        case 152: KeysSendModeMsg(kKeysModeMsg304); break;
        case 153:
            // The posting window closes by its hot key only while the link exists.
            if (const CConnectSnsMgr* sns = InstanceCConnectSnsMgr(); sns && !sns->IsPostWindowClosed())
                command(kKeysSnsWnd, 185);
            break;
        case 154: toggle(315); break;
        case 155: command(kKeysShortcutBarWnd, 533); break;
        case 157: toggle(324); break;
        // An unlisted behaviour, 130 for example, leaves the key to ProcessEditKey.
        default: return false;
    }
    return true;
}

// Behaviours 210 to 219 arrive here. An answer of -1 from the table lookup sends nothing.
void UIWindowMgr::SendEmotionHotKey(int32_t behaviour) {
    if (!KeysCurrentMode()) return;
    const int32_t emotion = KeysEmotionOfHotKey(behaviour, ShellServiceType());
    if (emotion >= 0) KeysSendModeMsg(kKeysModeMsgEmotion, emotion);
}

void UIWindowMgr::SendChatMacro(int32_t index) {
    // The macro texts are the client data's emotion shortcut texts, the ones
    // the emotion shortcut window edits and the registry keeps.
    CClientData* data = InstanceCClientData();
    // The negative test has to come before the cast, which would turn -1 into a huge index.
    if (!data || index < 0 || static_cast<size_t>(index) >= kEmotionShortcutCount) return;
    const std::string text = data->Tables().emotionShortcuts[static_cast<size_t>(index)];
    // A macro holding a link tag is refused with a message box before anything is sent or
    // remembered as the last chat text.
    if (GetWindow(kKeysBasicInfoWnd) && UIWindow::HasLinkTag(text.c_str())) {
        ShowModalMessageBox(MsgStr(3667), 1, 1, 0, 0, kKeysMessageCaption, 280, 120, 0);
        return;
    }
    if (!text.empty() && text[0] == '/') {
        int32_t code = kKeysUnknownChatCommand;
        // The mode message below gets raw pointers into these strings. They end with this
        // function, so the receiver has to copy whatever it keeps.
        std::string first, second, third;
        const int32_t start = data->ProcessChatCommand(text.c_str(), code, first, second, third);
        // An unknown command (code 3) goes on too: the game mode says so to
        // the player, as for one typed into the chat line.
        if (code < 0) return;
        // start is the offset from which the text is remembered as the last chat text. The bounds
        // matter because substr throws beyond the end; start equal to the length is allowed and
        // gives an empty text.
        if (start >= 0 && static_cast<size_t>(start) <= text.size()) SetLastChatText(text.substr(static_cast<size_t>(start)));
        KeysSendModeMsg(kKeysModeMsgCommand, code, reinterpret_cast<intptr_t>(first.c_str()),
                    reinterpret_cast<intptr_t>(second.c_str()), reinterpret_cast<intptr_t>(third.c_str()));
        return;
    }
    SetLastChatText(text);
    // Taken only after SetLastChatText, since storing a new text can move the buffer and leave an
    // earlier pointer dangling. The member must not be changed while the message is being handled.
    const auto line = reinterpret_cast<intptr_t>(m_lastChatText.c_str());
    // A chosen channel counts only while the player belongs to it. Target 2 without a guild falls
    // through to the normal chat message instead of being dropped.
    if (m_chatTarget == 1 && KeysInParty()) KeysSendModeMsg(kKeysModeMsgPartyChat, line);
    else if (m_chatTarget == 2 && KeysHasGuild()) KeysSendModeMsg(kKeysModeMsgGuildChat, line);
    else if (m_chatTarget == 3 && KeysHasClan()) KeysSendModeMsg(kKeysModeMsgClanChat, line);
    else KeysSendModeMsg(kKeysModeMsgChat, line);
}

// Handles the fixed keys once text fields and hot keys have had their say, and always answers
// false. Character keys land in the default case and do nothing here.
bool UIWindowMgr::ProcessEditKey(uint32_t key, int32_t firstPress) {
    using namespace platform;
    switch (key) {
        case VK_TAB: {
            // Ctrl+Tab does nothing here, neither for the windows nor for the focus.
            if (KeysKeyHeldNow(VK_CONTROL)) break;
            // Only a plain Tab goes to the world map or the skill list. Shift+Tab passes them by
            // and moves the focus even when they are open.
            if (m_capturedModifier == 0) {
                if (UIWindow* map = GetWindow(kKeysWorldMapWnd)) {
                    map->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, 176);
                    break;
                }
                if (UIWindow* skills = GetWindow(kKeysSkillListWnd)) {
                    skills->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, 200);
                    break;
                }
            }
            // With nothing focused, Tab gives the focus to the first usable field of a shown
            // window. Otherwise it steps forward, or backward with Shift, and wraps round at
            // either end of the siblings.
            if (!m_focusWindow) {
                RestoreFocus();
            } else if (KeysKeyHeldNow(VK_SHIFT)) {
                if (IsFirstFocusable(m_focusWindow)) FocusLastControl();
                else FocusPrevControl();
            } else {
                if (IsLastFocusable(m_focusWindow)) FocusFirstControl();
                else FocusNextControl();
            }
            break;
        }
        case VK_RETURN:
            // firstPress is zero both for a repeat and for an Enter that OnKeyDown has already
            // offered to the windows.
            if (firstPress) OnEnterKey();
            break;
        case VK_MENU:
            if (m_capturedModifier == 0)
                if (UIWindow* map = GetWindow(kKeysWorldMapWnd)) map->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, 203);
            break;
        case VK_ESCAPE:
            // Repeats are ignored, or holding Escape would close one window after another and then
            // go on to the menu.
            if (firstPress) OnEscapeKey();
            break;
        case VK_PRIOR:
            // The page keys go to the active window, not to the one with the focus, and do nothing
            // when there is none.
            if (m_activeWindow) m_activeWindow->SendPageUp();
            break;
        case VK_NEXT:
            if (m_activeWindow) m_activeWindow->SendPageDown();
            break;
        case VK_UP: SendUpKey(); break;
        case VK_DOWN: OnDownKey(); break;
        case VK_LEFT: OnLeftKey(); break;
        case VK_RIGHT: SendRightKey(); break;
        case VK_SNAPSHOT:
        case VK_SCROLL:
            // One screenshot for each press, however long the key is held.
            if (firstPress) KeysSendModeMsg(kKeysModeMsgScreenshot);
            break;
        default: break;
    }
    return false;
}

// One press does one thing, and the first step that applies ends it: the chat input opened by
// Enter, the field of a torn-off tab, the modal box, the front window of the open list, and last
// the Esc menu or the question at login.
void UIWindowMgr::OnEscapeKey() {
    // Not part of that order: it happens on every Escape with the window open, whichever step then
    // takes the key.
    if (GetWindow(kKeysAutoMessageWnd)) m_autoMessageFlag = 0;
    UIWindow* chat = GetWindow(kKeysChatWnd);
    // -1 stands for no open window, and the replay test and the delete below check for it.
    const int32_t front = m_openWindowIds.empty() ? -1 : m_openWindowIds.front();
    if ((IsChatEditFocused() || front == kKeysChatWnd) && m_chatInputOpen && m_chatOpenedByEnter) {
        m_chatInputOpen = 0;
        m_chatOpenedByEnter = 0;
        // The line goes out of sight with its mode.
        if (auto* chatWindow = dynamic_cast<UINewChatWnd*>(chat)) chatWindow->LayoutInputLine();
        return;
    }
    // A focused field at x -100 is parked out of sight and does not take the key.
    if (chat && m_focusWindow && m_focusWindow->GetX() != -100) {
        UIWindow* parent = m_focusWindow->GetParent();
        // Only a torn-off tab's own field takes Escape here. The chat line
        // sits straight in the chat window, which has no input frame of its
        // own: the key goes on to close the last window or open the Esc menu,
        // and never sends what the line holds.
        bool tabWindow = false;
        for (const auto& [number, window] : m_subChatWnds) tabWindow = tabWindow || (parent && window == parent);
        if (tabWindow) {
            // The field goes along as sender and 1 as the value, whereas OnEnterKey sends the
            // default action with no sender.
            parent->SendMsg(m_focusWindow, UIWindow::MSG_DEFAULT_ACTION, 1);
            return;
        }
    }
    if (m_modalWindow) {
        // Only the result is set; nothing is deleted here, and the windows behind the box keep
        // their state.
        m_modalResult = MODAL_CANCEL;
        return;
    }
    const int32_t id = front;
    // The id is checked against its range before it is used for the flag lookup. With nothing
    // open, playback stops here and never gets to the menu.
    if (ReplayPlaybackFlag && (id < 0 || id > kLastWindowId || GetReplayFlag(3, id) == 0)) return;
    if (GetWindow(id)) {
        if (KeysIsShopOrVendingWindow(id)) {
            // During playback the window neither gets the command nor is deleted: the key is
            // simply used up.
            if (!ReplayPlaybackFlag) GetWindow(id)->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, 169);
            return;
        }
        if (KeysClosesByCommand185(id)) {
            GetWindow(id)->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, 185);
            return;
        }
    }
    if (id != -1 && DeleteWindow(id)) return;
    CModeMgr* modes = InstanceCModeMgr();
    // No menu or question while the program is already quitting or the say dialog is open.
    if (QuitRequested || !modes || !modes->IsRunning() || GetWindow(kKeysSayDialogWnd)) return;
    if (KeysIsGameModeCurrent()) {
        // A second Escape closes the menu if it is still open. DeleteWindow answers that, and only
        // a menu that was not there is made.
        if (!ReplayPlaybackFlag && !DeleteWindow(kKeysEscapeOptionWnd)) MakeWindow(kKeysEscapeOptionWnd);
        return;
    }
    if (!modes->GetCurrentMode() || modes->GetModeType() != CModeMgr::MODE_LOGIN) return;
    // This question replaces the quit question: the return applies to a refusal too, so the two
    // never follow each other.
    if (GetWindow(kKeysNewCharSelectWnd) && m_newCharSelectAsk == 1) {
        if (ShowModalMessageBox(MsgStr(3432), 2, 1, 0, 0, kKeysMessageCaption, 280, 120, 0) == MODAL_OK)
            KeysSendModeMsg(kKeysModeMsgNewCharAnswer);
        return;
    }
    if (ShowModalMessageBox(MsgStr(17), 2, 1, 0, 0, kKeysMessageCaption, 280, 120, 0) == MODAL_OK) {
        // The connection is closed before the mode is told to quit.
        InstanceCTevConnection().Disconnect();
        KeysSendModeMsg(CMode::MSG_QUIT);
    }
}

void UIWindowMgr::SendUpKey() {
    // The counterpart of OnDownKey with the same ids in the same order. The first open window
    // takes the key alone, then the focused control, and only without either do all frame windows
    // get it.
    for (int32_t id : {17, 16, 26, 260, 39, 79})
        if (UIWindow* window = GetWindow(id)) {
            window->SendMsg(nullptr, windowmsg::ARROW_UP);
            return;
        }
    if (m_focusWindow) {
        m_focusWindow->SendMsg(nullptr, windowmsg::ARROW_UP);
        return;
    }
    // Counts by index and reads the size anew on each pass, because a handler may add or remove
    // windows, which would invalidate an iterator.
    for (size_t i = 0; i < m_windows.size(); ++i)
        if (m_windows[i]->IsFrameWnd()) m_windows[i]->SendMsg(nullptr, windowmsg::ARROW_UP);
}

void UIWindowMgr::SendRightKey() {
    // Pairs with OnLeftKey and likewise has no step for the focused control, unlike the up and
    // down keys.
    for (int32_t id : {128, 106})
        if (UIWindow* window = GetWindow(id)) {
            window->SendMsg(nullptr, windowmsg::ARROW_RIGHT);
            return;
        }
    for (size_t i = 0; i < m_windows.size(); ++i)
        if (m_windows[i]->IsFrameWnd()) m_windows[i]->SendMsg(nullptr, windowmsg::ARROW_RIGHT);
}

// Moves between three states. From 0 the shown windows are remembered and the state becomes 1.
// From 1 closable windows are closed first, and a press that finds none hides everything and goes
// to 2. From 2 windows that appeared meanwhile are put away first, and a press that finds none
// brings the remembered ones back and returns to 1.
void UIWindowMgr::ToggleInterface() {
    // Windows closed meanwhile leave the hidden list (ForgetWindow drops them too).
    std::erase_if(m_hiddenByToggle, [this](UIWindow* hidden) {
        // Only addresses are compared, never the window read, because a listed one may already be
        // destroyed.
        return std::none_of(m_windows.begin(), m_windows.end(),
                            [hidden](const std::unique_ptr<UIWindow>& w) { return w.get() == hidden; });
    });
    auto basicCommand = [this] {
        if (UIWindow* basic = GetWindow(kKeysBasicInfoWnd)) basic->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, 206);
    };
    auto listed = [this](UIWindow* window) {
        return std::find(m_hiddenByToggle.begin(), m_hiddenByToggle.end(), window) != m_hiddenByToggle.end();
    };
    // A snapshot: closing a window changes the list's contents.
    std::vector<UIWindow*> shown;
    // Windows waiting in m_postDeletes are still in m_windows but already closed. Counting them
    // would make a press look as if it had closed something.
    for (const auto& window : m_windows)
        if (window->GetShow() != 0 &&
            std::find(m_postDeletes.begin(), m_postDeletes.end(), window.get()) == m_postDeletes.end())
            shown.push_back(window.get());
    switch (m_interfaceToggle) {
        case 0:
            basicCommand();
            // A list kept from earlier is not overwritten.
            if (m_hiddenByToggle.empty()) m_hiddenByToggle = shown;
            m_interfaceToggle = 1;
            break;
        case 1: {
            bool closed = false;
            for (UIWindow* window : shown) {
                const auto id = static_cast<int32_t>(window->GetId());
                // Windows with an unlisted id are not closed but remembered, once each, so that
                // they come back later.
                if (IsUnlistedWindowId(id)) {
                    if (!listed(window)) m_hiddenByToggle.push_back(window);
                } else if (DeleteWindow(id)) {
                    closed = true;
                }
            }
            // The press was spent on closing and the state stays 1. With two closable windows
            // open, this press closes both and the next one hides the rest.
            if (closed) {
                basicCommand();
                break;
            }
            // Hides every window, remembered or not, but only those in m_hiddenByToggle are shown
            // again. A window missing from the list would stay hidden.
            for (const auto& window : m_windows) window->SetShow(0);
            // Deleted rather than hidden, which is why bringing the interface back makes it anew.
            DeleteWindow(kKeysMinimapZoomWnd);
            if (CPlayer* player = KeysThePlayer()) player->SendMsg(nullptr, kKeysPlayerMsgHideInterface, kKeysStatusIconEffect);
            m_interfaceToggle = 2;
            break;
        }
        case 2: {
            bool touched = false;
            for (UIWindow* window : shown) {
                // A remembered window that was shown again meanwhile is only hidden, so that its
                // entry stays valid. Others are closed by id.
                if (listed(window)) {
                    window->SetShow(0);
                    touched = true;
                } else if (DeleteWindow(static_cast<int32_t>(window->GetId()))) {
                    touched = true;
                }
            }
            // The state stays 2, so it takes one more press to bring the interface back.
            if (touched) {
                if (!m_openWindowIds.empty())
                    if (UIWindow* first = GetWindow(m_openWindowIds.front())) BringToTop(first);
                basicCommand();
                break;
            }
            // Every entry is used directly here, which relies on the clean-up at the top having
            // dropped the windows that are gone.
            for (UIWindow* window : m_hiddenByToggle) window->SetShow(1);
            ShowShopTitles(1);
            MakeWindow(kKeysMinimapZoomWnd);
            // The status icons went with the windows (message 109 ended
            // their effect): the player starts it again and keeps it as its
            // mark effect, or the icons would stay gone for good once the
            // windows are back.
            if (CPlayer* player = KeysThePlayer()) player->LaunchStatusIconEffect();
            // Back to 1 and not to 0, so the next press goes straight to closing and hiding with
            // the list as it is.
            m_interfaceToggle = 1;
            break;
        }
        // Any other value is set back to 0 and the press does nothing more.
        default: m_interfaceToggle = 0; break;
    }
}
