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
#include "network/connection.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "ui/controls/uieditctrl.h"
#include "ui/keycapture.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"

namespace {

// Window ids the keys reach.
constexpr int32_t kBasicInfoWnd = 0;
constexpr int32_t kChatWnd = 1;
constexpr int32_t kEquipWnd = 10;
constexpr int32_t kMinimapZoomWnd = 14;
constexpr int32_t kSayDialogWnd = 16;
constexpr int32_t kSkillListWnd = 37;
constexpr int32_t kShortcutBarWnd = 36;
constexpr int32_t kMessengerWnd = 69;
constexpr int32_t kAutoMessageWnd = 116;
constexpr int32_t kMemorialDungeonWnd = 137;
constexpr int32_t kWorldMapWnd = 140;
constexpr int32_t kEscapeOptionWnd = 155;
constexpr int32_t kHotKeyWnd = 156;
constexpr int32_t kButtonsOfBasicWnd = 182;
constexpr int32_t kNavigationWnd = 203;
constexpr int32_t kNewCharSelectWnd = 277;
constexpr int32_t kReplayControlWnd = 198;
constexpr int32_t kCashShopWnd = 318;
constexpr int32_t kBankWnd = 275;
constexpr int32_t kSnsWnd = 282;
constexpr int32_t kMenuIconWnd = 307;

// Window messages.
constexpr int32_t kMsgCommand = 6;
constexpr int32_t kMsgArrowUp = 18;
constexpr int32_t kMsgArrowRight = 21;
constexpr int32_t kMsgTabChosen = 22;
constexpr int32_t kMsgReplayRefresh = 35;
constexpr int32_t kMsgShortcutUse = 41;
constexpr int32_t kMsgRefresh = 60;
constexpr int32_t kMsgRotateShortcuts = 143;
constexpr int32_t kPlayerMsgHideInterface = 109;

// Mode messages.
constexpr int32_t kModeMsgChat = 6;
constexpr int32_t kModeMsgEmotion = 31;
constexpr int32_t kModeMsg41 = 41;
constexpr int32_t kModeMsgCommand = 42;
constexpr int32_t kModeMsgPartyChat = 66;
constexpr int32_t kModeMsgScreenshot = 68;
constexpr int32_t kModeMsgGuildChat = 129;
constexpr int32_t kModeMsgClanChat = 289;
constexpr int32_t kModeMsg304 = 304;
constexpr int32_t kModeMsgNewCharAnswer = 10011;

constexpr int32_t kUnknownChatCommand = 3;
constexpr const char* kMessageCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지" (message)

CMode* CurrentMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetCurrentMode() : nullptr;
}

// Asked by the mode type: a mode may be current that is no game mode object (tests).
bool IsGameModeCurrent() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes && modes->GetCurrentMode() && modes->GetModeType() == CModeMgr::MODE_GAME;
}

CGameMode* CurrentGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

intptr_t SendModeMsg(int32_t message, intptr_t value1 = 0, intptr_t value2 = 0, intptr_t value3 = 0,
                     intptr_t value4 = 0) {
    CMode* mode = CurrentMode();
    return mode ? mode->SendMsg(message, value1, value2, value3, value4) : 0;
}

CPlayer* ThePlayer() {
    CGameMode* game = CurrentGameMode();
    return game && game->m_world ? game->m_world->m_player : nullptr;
}

bool HasGuild() {
    CPlayer* player = ThePlayer();
    return player && player->GetGuildId() != 0;
}

bool HasClan() {
    CClanInfoMgr* clan = CClanInfoMgr::Instance();
    return clan && clan->m_hasClan;
}

bool InParty() {
    CClientData* data = InstanceCClientData();
    return data && data->GetPartyMemberCount() != 0;
}

// The window whose replay flag tells whether a behaviour that only shows or
// hides it may act while a replay plays back; -1 for behaviours that never act then.
int32_t PlaybackWindowOfBehaviour(int32_t behaviour) {
    switch (behaviour) {
        case 100: case 102: case 107: case 109: case 147: return kBasicInfoWnd;
        case 101: return kEquipWnd;
        case 104: case 105: return kMessengerWnd;
        case 117: return kShortcutBarWnd;
        case 118: case 119: return kChatWnd;
        case 122: return kMemorialDungeonWnd;
        case 123: return 88;
        case 124: return 113;
        default: return -1;
    }
}

// The emotion of an emotion hot key for the service type; -1 for none.
int32_t EmotionOfHotKey(int32_t behaviour, int32_t service) {
    static constexpr int32_t kService0[] = {13, 35, 48, 49, 50, 51, 64, 66, 67};
    static constexpr int32_t kService14And20[] = {66, 67, 13, 35, 48, 49, 50, 51, 64};
    const int32_t slot = behaviour - 210;
    if (slot < 0 || slot > 8) return -1;
    if (service == 0) return kService0[slot];
    if (service == 14 || service == 20) return kService14And20[slot];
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
void CollectEditLines(UIWindow& window, std::vector<UIEditCtrl*>& lines) {
    for (const auto& child : window.Children()) {
        if (auto* edit = dynamic_cast<UIEditCtrl*>(child.get())) lines.push_back(edit);
        CollectEditLines(*child, lines);
    }
}

bool KeyHeldNow(int32_t key) { return (platform::GetAsyncKeyState(key) & 0x8000) != 0; }

bool IsShopOrVendingWindow(int32_t id) {
    switch (id) {
        case 22: case 23: case 24: case 25: case 41: case 44: case 161: case 174: case 178: return true;
        default: return false;
    }
}

bool ClosesByCommand185(int32_t id) {
    switch (id) {
        case 132: case 181: case 184: case 203: case 281: case 326: return true;
        default: return false;
    }
}

}  // namespace

bool UIWindowMgr::IsChatEditFocused() {
    UIWindow* chat = GetWindow(kChatWnd);
    if (!chat || !m_focusWindow) return false;
    std::vector<UIEditCtrl*> lines;
    CollectEditLines(*chat, lines);
    for (size_t i = 0; i < lines.size() && i < 2; ++i)
        if (lines[i] == m_focusWindow) return true;
    return false;
}

void UIWindowMgr::RefreshChatEdit() { ResetChatEditLines(); }

void UIWindowMgr::ResetChatEditLines() {
    UIWindow* chat = GetWindow(kChatWnd);
    if (!chat || !m_focusWindow) return;
    std::vector<UIEditCtrl*> lines;
    CollectEditLines(*chat, lines);
    if (!lines.empty() && lines[0] == m_focusWindow) {
        lines[0]->SetText("");
    } else if (lines.size() > 1 && lines[1] == m_focusWindow) {
        const std::string text = lines[1]->GetText();
        lines[1]->SetText(text.c_str());
    }
}

bool UIWindowMgr::OnKeyDown(uint32_t key, platform::LPARAM lParam, int32_t firstPress) {
    using namespace platform;
    m_textInput = true;
    const bool gameMode = IsGameModeCurrent();
    const bool fieldOutsideChat = IsFocusInOtherWindow();
    if (gameMode && !(!GetWindow(kHotKeyWnd) && (m_chatInputOpen || fieldOutsideChat))) m_textInput = false;
    const int32_t status = CaptureHotKey(key, lParam);
    if (UIWindow* hotKeys = GetWindow(kHotKeyWnd)) {
        if (auto* capture = dynamic_cast<UIKeyCapture*>(hotKeys)) capture->OnKeyCapture(status);
        return false;
    }
    const bool chatLineFocused = IsChatEditFocused();
    const bool textFocused = (m_chatInputOpen && chatLineFocused) || fieldOutsideChat;
    if (textFocused) {
        const bool typed = m_capturedModifier == 0 ? !IsReservedHotKey(key) : m_capturedModifier == VK_SHIFT;
        if (typed) return ProcessEditKey(key, firstPress);
    }
    // Only the game mode has hot keys; repeats never reach them.
    if (!gameMode || !firstPress) return ProcessEditKey(key, firstPress);
    if (key != m_shortcutNoticeKey)
        if (CClientData* data = InstanceCClientData()) data->AckShortcutNotice();
    m_lastKey = key;
    bool enterOffered = false;
    if (key == VK_RETURN || key == VK_SPACE) {
        if (OnEnterKey()) return true;
        enterOffered = key == VK_RETURN;
    }
    if (ProcessHotKey(status)) {
        if (textFocused || chatLineFocused) m_textInput = false;
        return true;
    }
    // Enter was offered to the windows already: not a second time.
    return ProcessEditKey(key, enterOffered ? 0 : firstPress);
}

bool UIWindowMgr::ProcessHotKey(int32_t status) {
    if (status != 4) return false;
    const int32_t behaviour = GetHotKeyBehavior();
    if (behaviour == -1) return false;
    if (ReplayPlaybackFlag) {
        const bool always = behaviour == 139 || behaviour == 140 || behaviour == 141 || behaviour == 103 ||
                            behaviour == 108 || behaviour == 113 || behaviour == 115 || behaviour == 120;
        const int32_t window = PlaybackWindowOfBehaviour(behaviour);
        if (!always && (window < 0 || GetReplayFlag(3, window) == 0)) return false;
    }
    CClientData* data = InstanceCClientData();
    if ((data && data->GetUserValue(5) >= 1) || m_hotKeyLock != 0) return false;

    UIWindow* basic = GetWindow(kBasicInfoWnd);
    auto command = [this](int32_t id, int32_t control) {
        if (UIWindow* window = GetWindow(id)) window->SendMsg(nullptr, kMsgCommand, control);
    };
    auto toggle = [this](int32_t id) {
        if (!DeleteWindow(id)) MakeWindow(id);
    };
    auto equipmentPage = [this](int32_t page) {
        UIWindow* equip = GetWindow(kEquipWnd);
        if (!equip) {
            if ((equip = MakeWindow(kEquipWnd)) && page != 0) equip->SendMsg(nullptr, kMsgTabChosen, page);
        } else if (equip->GetState() == page) {
            DeleteWindow(kEquipWnd);
        } else {
            equip->SendMsg(nullptr, kMsgTabChosen, page);
        }
    };

    if (behaviour >= 0 && behaviour <= 44) {
        if (UIWindow* bar = GetWindow(kShortcutBarWnd)) bar->SendMsg(nullptr, kMsgShortcutUse, behaviour % 9, behaviour / 9);
        return true;
    }
    if (behaviour >= 200 && behaviour <= 209) {
        if (CurrentMode()) SendChatMacro(behaviour - 200);
        return true;
    }
    if (behaviour >= 210 && behaviour <= 219) {
        SendEmotionHotKey(behaviour);
        return true;
    }
    switch (behaviour) {
        case 100: command(kBasicInfoWnd, 186); break;
        case 101: equipmentPage(0); break;
        case 156: equipmentPage(1); break;
        case 102: command(kBasicInfoWnd, 180); break;
        case 103: command(kBasicInfoWnd, 345); break;
        case 104:
        case 105: {
            if (!basic) break;
            const int32_t tab = behaviour - 104;
            LayoutRecord* messenger = m_layouts->ByStem("MESSENGERGROUPWNDINFO");
            int32_t* stored = messenger ? messenger->Field("RADIO") : nullptr;
            const bool changed = stored && *stored != tab;
            if (stored) *stored = tab;
            if (changed && GetWindow(kMessengerWnd)) {
                DeleteWindow(kMessengerWnd);
                MakeWindow(kMessengerWnd);
            } else {
                toggle(kMessengerWnd);
            }
            break;
        }
        case 106: command(kBasicInfoWnd, 198); break;
        case 107: command(kBasicInfoWnd, 231); break;
        case 108: if (basic) toggle(kWorldMapWnd); break;
        case 109: command(kBasicInfoWnd, 178); break;
        case 110: if (basic) toggle(HasGuild() ? 59 : 212); break;
        case 111: if (basic) toggle(87); break;
        case 112: SendModeMsg(kModeMsgCommand, 21); break;
        case 113: {
            if (GetWindow(kWorldMapWnd)) break;
            uint32_t& colour = m_layouts->options.minimapArgb;
            if (colour == 0xFFFFFFFFu) {
                colour = 0xAAFFFFFFu;
            } else {
                if (!DeleteWindow(kMinimapZoomWnd)) MakeWindow(kMinimapZoomWnd);
                colour = 0xFFFFFFFFu;
            }
            break;
        }
        case 114: if (basic) toggle(86); break;
        case 115: if (basic) toggle(112); break;
        case 116: ToggleInterface(); break;
        case 117: command(kShortcutBarWnd, 200); break;
        case 118:
            if (basic) {
                int32_t& shown = m_layouts->options.chatShow;
                shown = shown ? 0 : 1;
                if (UIWindow* chat = shown ? MakeWindow(kChatWnd) : GetWindow(kChatWnd)) {
                    chat->SetShow(shown);
                    if (shown) BringToTop(chat);
                    else chat->StoreInfo();
                }
            }
            break;
        case 119:
            if (UIWindow* chat = GetWindow(kChatWnd)) {
                int32_t& shown = m_layouts->options.chatShow;
                if (chat->GetShow()) {
                    chat->SendMsg(nullptr, 2);
                    shown = 0;
                    chat->SetShow(0);
                    chat->StoreInfo();
                } else {
                    shown = 1;
                    chat->SetShow(1);
                    BringToTop(chat);
                    m_chatInputOpen = 1;
                }
            }
            break;
        case 120: SendModeMsg(kModeMsg41); break;
        case 121: SendModeMsg(kModeMsgScreenshot); break;
        case 122:
            if (UIWindow* dungeon = GetWindow(kMemorialDungeonWnd)) dungeon->SetShow(dungeon->GetShow() ? 0 : 1);
            else MakeWindow(kMemorialDungeonWnd);
            break;
        case 123: if (basic) toggle(88); break;
        case 124: if (basic && data && data->m_homun.actorId != 0) toggle(113); break;
        case 125: if (basic && data && data->m_merc.actorId != 0) toggle(125); break;
        case 126:
        case 127:
            // Companions take no script commands yet: the key is used and does nothing.
            break;
        case 128: if (basic) toggle(68); break;
        case 129:
            if (basic && !DeleteWindow(53) && InParty()) MakeWindow(53);
            break;
        case 131:
            if (basic && m_chatInputOpen && (!m_focusWindow || IsChatEditFocused())) {
                m_chatInputOpen = 1;
                FocusChatEdit();
                if (m_focusWindow) m_focusWindow->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);
            }
            break;
        case 132:
            if (UIWindow* menu = GetWindow(kMenuIconWnd)) menu->SendMsg(nullptr, kMsgRefresh);
            break;
        case 135: m_displayFlag = static_cast<uint8_t>(1 - m_displayFlag); break;
        case 137:
            if (!basic) break;
            if (!DeleteWindow(kCashShopWnd)) {
                uint8_t packet[2] = {0x44, 0x08};
                InstanceCTevConnection().SendPacket(CTevConnection::GetPacketSize(0x0844), packet);
            }
            break;
        case 138:
            command(kMenuIconWnd, 383);
            command(kButtonsOfBasicWnd, 383);
            break;
        case 139:
            if (ReplayPlaybackFlag)
                if (UIWindow* control = GetWindow(kReplayControlWnd)) {
                    CReplayMgr* replay = InstanceCReplayMgr();
                    const bool paused = replay && replay->GetPlayState() == CReplayMgr::STATE_PAUSED;
                    control->SendMsg(nullptr, kMsgCommand, paused ? 385 : 386);
                    control->SendMsg(nullptr, kMsgReplayRefresh);
                }
            break;
        case 140:
        case 141:
            if (ReplayPlaybackFlag) command(kReplayControlWnd, behaviour == 140 ? 389 : 390);
            break;
        case 142:
            if (GetWindow(kNavigationWnd)) command(kNavigationWnd, 185);
            else if (GetWindow(kWorldMapWnd)) command(kWorldMapWnd, 184);
            else MakeWindow(kNavigationWnd);
            break;
        case 144: if (basic) toggle(237); break;
        case 146:
            if (!DeleteWindow(kBankWnd)) {
                const uint32_t account = data ? data->m_accountId : 0;
                uint8_t packet[6] = {0xAB, 0x09, static_cast<uint8_t>(account), static_cast<uint8_t>(account >> 8),
                                     static_cast<uint8_t>(account >> 16), static_cast<uint8_t>(account >> 24)};
                InstanceCTevConnection().SendPacket(CTevConnection::GetPacketSize(0x09AB), packet);
            }
            break;
        case 147: command(kBasicInfoWnd, 176); break;
        case 148: {
            const int32_t table = data ? data->GetUserValue(10) : 0;
            if (UIWindow* bar = GetWindow(kShortcutBarWnd)) bar->SendMsg(nullptr, kMsgRotateShortcuts, 1, table);
            const int32_t rotation =
                data && (table == 0 || table == 1) ? data->m_shortcutPageShift[static_cast<size_t>(table)] : 0;
            uint8_t packet[5] = {0x22, 0x0B, static_cast<uint8_t>(table), static_cast<uint8_t>(table >> 8),
                                 static_cast<uint8_t>(rotation)};
            InstanceCTevConnection().SendPacket(CTevConnection::GetPacketSize(0x0B22), packet);
            break;
        }
        case 149: toggle(270); break;
        case 150:
            if (!DeleteWindow(273) && !MakeWindow(273))
                ShowModalMessageBox(MsgStr(2767), 1, 1, 0, 0, kMessageCaption, 280, 120, 0);
            break;
        case 151:
            command(kMenuIconWnd, 460);
            command(kButtonsOfBasicWnd, 460);
            break;
        case 152: SendModeMsg(kModeMsg304); break;
        case 153: command(kSnsWnd, 185); break;
        case 154: toggle(315); break;
        case 155: command(kShortcutBarWnd, 533); break;
        case 157: toggle(324); break;
        default: return false;
    }
    return true;
}

void UIWindowMgr::SendEmotionHotKey(int32_t behaviour) {
    if (!CurrentMode()) return;
    const int32_t emotion = EmotionOfHotKey(behaviour, ShellServiceType());
    if (emotion >= 0) SendModeMsg(kModeMsgEmotion, emotion);
}

void UIWindowMgr::SendChatMacro(int32_t index) {
    if (index < 0 || index >= kChatMacroCount) return;
    const std::string text = m_chatMacros[static_cast<size_t>(index)];
    if (GetWindow(kBasicInfoWnd) && UIWindow::HasLinkTag(text.c_str())) {
        ShowModalMessageBox(MsgStr(3667), 1, 1, 0, 0, kMessageCaption, 280, 120, 0);
        return;
    }
    if (!text.empty() && text[0] == '/') {
        CClientData* data = InstanceCClientData();
        int32_t code = kUnknownChatCommand;
        std::string first, second, third;
        const int32_t start = data ? data->ProcessChatCommand(text.c_str(), code, first, second, third) : -1;
        // An unknown command leaves nothing to do.
        if (code == kUnknownChatCommand) return;
        if (start >= 0 && static_cast<size_t>(start) <= text.size()) SetLastChatText(text.substr(static_cast<size_t>(start)));
        SendModeMsg(kModeMsgCommand, code, reinterpret_cast<intptr_t>(first.c_str()),
                    reinterpret_cast<intptr_t>(second.c_str()), reinterpret_cast<intptr_t>(third.c_str()));
        return;
    }
    SetLastChatText(text);
    const auto line = reinterpret_cast<intptr_t>(m_lastChatText.c_str());
    if (m_chatTarget == 1 && InParty()) SendModeMsg(kModeMsgPartyChat, line);
    else if (m_chatTarget == 2 && HasGuild()) SendModeMsg(kModeMsgGuildChat, line);
    else if (m_chatTarget == 3 && HasClan()) SendModeMsg(kModeMsgClanChat, line);
    else SendModeMsg(kModeMsgChat, line);
}

bool UIWindowMgr::ProcessEditKey(uint32_t key, int32_t firstPress) {
    using namespace platform;
    switch (key) {
        case VK_TAB: {
            if (KeyHeldNow(VK_CONTROL)) break;
            if (m_capturedModifier == 0) {
                if (UIWindow* map = GetWindow(kWorldMapWnd)) {
                    map->SendMsg(nullptr, kMsgCommand, 176);
                    break;
                }
                if (UIWindow* skills = GetWindow(kSkillListWnd)) {
                    skills->SendMsg(nullptr, kMsgCommand, 200);
                    break;
                }
            }
            if (!m_focusWindow) {
                RestoreFocus();
            } else if (KeyHeldNow(VK_SHIFT)) {
                if (IsFirstFocusable(m_focusWindow)) FocusLastControl();
                else FocusPrevControl();
            } else {
                if (IsLastFocusable(m_focusWindow)) FocusFirstControl();
                else FocusNextControl();
            }
            break;
        }
        case VK_RETURN:
            if (firstPress) OnEnterKey();
            break;
        case VK_MENU:
            if (m_capturedModifier == 0)
                if (UIWindow* map = GetWindow(kWorldMapWnd)) map->SendMsg(nullptr, kMsgCommand, 203);
            break;
        case VK_ESCAPE:
            if (firstPress) OnEscapeKey();
            break;
        case VK_PRIOR:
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
            if (firstPress) SendModeMsg(kModeMsgScreenshot);
            break;
        default: break;
    }
    return false;
}

void UIWindowMgr::OnEscapeKey() {
    if (GetWindow(kAutoMessageWnd)) m_autoMessageFlag = 0;
    UIWindow* chat = GetWindow(kChatWnd);
    const int32_t front = m_openWindowIds.empty() ? -1 : m_openWindowIds.front();
    if ((IsChatEditFocused() || front == kChatWnd) && m_chatInputOpen && m_chatOpenedByEnter) {
        m_chatInputOpen = 0;
        m_chatOpenedByEnter = 0;
        return;
    }
    if (chat && m_focusWindow && m_focusWindow->GetX() != -100) {
        UIWindow* parent = m_focusWindow->GetParent();
        // The chat window's input frame and tab windows sit inside it.
        if (parent && (parent == chat || parent->IsChildOf(chat))) {
            parent->SendMsg(m_focusWindow, UIWindow::MSG_DEFAULT_ACTION, 1);
            return;
        }
    }
    if (m_modalWindow) {
        m_modalResult = MODAL_CANCEL;
        return;
    }
    const int32_t id = front;
    if (ReplayPlaybackFlag && (id < 0 || id > kLastWindowId || GetReplayFlag(3, id) == 0)) return;
    if (GetWindow(id)) {
        if (IsShopOrVendingWindow(id)) {
            if (!ReplayPlaybackFlag) GetWindow(id)->SendMsg(nullptr, kMsgCommand, 169);
            return;
        }
        if (ClosesByCommand185(id)) {
            GetWindow(id)->SendMsg(nullptr, kMsgCommand, 185);
            return;
        }
    }
    if (id != -1 && DeleteWindow(id)) return;
    CModeMgr* modes = InstanceCModeMgr();
    if (QuitRequested || !modes || !modes->IsRunning() || GetWindow(kSayDialogWnd)) return;
    if (IsGameModeCurrent()) {
        if (!ReplayPlaybackFlag && !DeleteWindow(kEscapeOptionWnd)) MakeWindow(kEscapeOptionWnd);
        return;
    }
    if (!modes->GetCurrentMode() || modes->GetModeType() != CModeMgr::MODE_LOGIN) return;
    if (GetWindow(kNewCharSelectWnd) && m_newCharSelectAsk == 1) {
        if (ShowModalMessageBox(MsgStr(3432), 2, 1, 0, 0, kMessageCaption, 280, 120, 0) == MODAL_OK)
            SendModeMsg(kModeMsgNewCharAnswer);
        return;
    }
    if (ShowModalMessageBox(MsgStr(17), 2, 1, 0, 0, kMessageCaption, 280, 120, 0) == MODAL_OK) {
        InstanceCTevConnection().Disconnect();
        SendModeMsg(CMode::MSG_QUIT);
    }
}

void UIWindowMgr::SendUpKey() {
    for (int32_t id : {17, 16, 26, 260, 39, 79})
        if (UIWindow* window = GetWindow(id)) {
            window->SendMsg(nullptr, kMsgArrowUp);
            return;
        }
    if (m_focusWindow) {
        m_focusWindow->SendMsg(nullptr, kMsgArrowUp);
        return;
    }
    for (size_t i = 0; i < m_windows.size(); ++i)
        if (m_windows[i]->IsFrameWnd()) m_windows[i]->SendMsg(nullptr, kMsgArrowUp);
}

void UIWindowMgr::SendRightKey() {
    for (int32_t id : {128, 106})
        if (UIWindow* window = GetWindow(id)) {
            window->SendMsg(nullptr, kMsgArrowRight);
            return;
        }
    for (size_t i = 0; i < m_windows.size(); ++i)
        if (m_windows[i]->IsFrameWnd()) m_windows[i]->SendMsg(nullptr, kMsgArrowRight);
}

void UIWindowMgr::ToggleInterface() {
    // Windows closed meanwhile leave the hidden list (ForgetWindow drops them too).
    std::erase_if(m_hiddenByToggle, [this](UIWindow* hidden) {
        return std::none_of(m_windows.begin(), m_windows.end(),
                            [hidden](const std::unique_ptr<UIWindow>& w) { return w.get() == hidden; });
    });
    auto basicCommand = [this] {
        if (UIWindow* basic = GetWindow(kBasicInfoWnd)) basic->SendMsg(nullptr, kMsgCommand, 206);
    };
    auto listed = [this](UIWindow* window) {
        return std::find(m_hiddenByToggle.begin(), m_hiddenByToggle.end(), window) != m_hiddenByToggle.end();
    };
    // A snapshot: closing a window changes the list's contents.
    std::vector<UIWindow*> shown;
    for (const auto& window : m_windows)
        if (window->GetShow() != 0 &&
            std::find(m_postDeletes.begin(), m_postDeletes.end(), window.get()) == m_postDeletes.end())
            shown.push_back(window.get());
    switch (m_interfaceToggle) {
        case 0:
            basicCommand();
            if (m_hiddenByToggle.empty()) m_hiddenByToggle = shown;
            m_interfaceToggle = 1;
            break;
        case 1: {
            bool closed = false;
            for (UIWindow* window : shown) {
                const auto id = static_cast<int32_t>(window->GetId());
                if (IsUnlistedWindowId(id)) {
                    if (!listed(window)) m_hiddenByToggle.push_back(window);
                } else if (DeleteWindow(id)) {
                    closed = true;
                }
            }
            if (closed) {
                basicCommand();
                break;
            }
            for (const auto& window : m_windows) window->SetShow(0);
            DeleteWindow(kMinimapZoomWnd);
            if (CPlayer* player = ThePlayer()) player->SendMsg(nullptr, kPlayerMsgHideInterface, 164);
            m_interfaceToggle = 2;
            break;
        }
        case 2: {
            bool touched = false;
            for (UIWindow* window : shown) {
                if (listed(window)) {
                    window->SetShow(0);
                    touched = true;
                } else if (DeleteWindow(static_cast<int32_t>(window->GetId()))) {
                    touched = true;
                }
            }
            if (touched) {
                if (!m_openWindowIds.empty())
                    if (UIWindow* first = GetWindow(m_openWindowIds.front())) BringToTop(first);
                basicCommand();
                break;
            }
            for (UIWindow* window : m_hiddenByToggle) window->SetShow(1);
            ShowShopTitles(1);
            MakeWindow(kMinimapZoomWnd);
            m_interfaceToggle = 1;
            break;
        }
        default: m_interfaceToggle = 0; break;
    }
}
