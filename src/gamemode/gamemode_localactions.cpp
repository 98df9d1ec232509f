// The messages that send no request but change the game mode's own state:
// the player gauge, the party and guild member markers of the map windows,
// the casting balloon, the music, the camera values, the member login
// notices, the homunculus stand-by order and the replay recorder's controls.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "app/soundmgr.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/partymemberinfo.h"
#include "clientdata/skillinfo.h"
#include "contents/replay/replayfilemgr.h"
#include "contents/replay/replaymgr.h"
#include "contents/replay/replaystartstate.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/playerinput.h"
#include "navigation/navimgr.h"
#include "platform/clock.h"
#include "ui/controls/uigage.h"
#include "ui/replaywindowstate.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kLocalGaugeWidth = 60, kLocalGaugeHeight = 9;
// The left offset is half the gauge width, which centres the 60 wide bar on the player's screen
// anchor. The drop is the distance below that anchor at scale 1, before it is fitted to the screen
// height.
constexpr int32_t kLocalGaugeLeft = 30, kLocalGaugeDrop = 12;
// Markers of the second table all have this colour.
constexpr uint32_t kLocalSecondMarkColour = 0xFFFFA6D2u;
constexpr uint32_t kLocalNoticeColour = 0x00FFFF00u;
constexpr int32_t kLocalNoticeKind = 4;
constexpr uint32_t kLocalReplayColour = 0x0062B0FFu;
constexpr int32_t kLocalHomunStandBy = 9;
// The command list window, redrawn after a command ran.
constexpr int32_t kLocalCommandListWnd = 112;
// "♡" after the skill name of skill 336 on the home service.
constexpr const char* kLocalHeart = " \xa2\xbd";

// The chat line receives only the address of the text, which the caller owns; it has to stay valid
// until the call returns. Without a window manager the line is dropped.
void LocalChatLine(const std::string& text, uint32_t colour, int32_t kind) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(text.c_str()), colour, kind);
}

// One message both opens and closes the gauge, and m_gaugeWindow tells which is due. That pointer
// does not own the window: after it is added, the window manager does.
void TogglePlayerGauge(CGameMode& mode) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (mode.m_gaugeWindow) {
        // The deletion is handed to the window manager, so the pointer is cleared at once;
        // otherwise the next toggle would post the same window again instead of opening a new one.
        windows->PostDelete(mode.m_gaugeWindow);
        mode.m_gaugeWindow = nullptr;
        return;
    }
    CClientData* data = InstanceCClientData();
    auto gauge = std::make_unique<UIPlayerGage>();
    if (data) {
        // The bars are given the addresses of the client data's fields rather than their current
        // numbers.
        gauge->SetFirstBarSource(&data->m_hp, &data->m_maxHp);
        gauge->SetSecondBarSource(&data->m_sp, &data->m_maxSp);
    }
    gauge->Create(kLocalGaugeWidth, kLocalGaugeHeight);
    // Without a world or player the gauge is still added, just not moved to an anchor.
    if (const CGameActor* player = mode.m_world ? mode.m_world->m_player : nullptr) {
        // The drop grows with the actor: scale 1 gives 12 and scale 1.5 gives 18, cut to a whole
        // number before being fitted to the screen.
        const int32_t drop = windows->ScaleToScreenHeight(static_cast<int32_t>(player->m_scale * kLocalGaugeDrop));
        gauge->Move(player->m_screenAnchorX - kLocalGaugeLeft, player->m_screenAnchorY + drop);
    }
    // The raw pointer has to be taken before the move, because the unique_ptr is empty afterwards.
    mode.m_gaugeWindow = gauge.get();
    windows->AddWindowAtBottom(std::move(gauge));
}

// Markers are keyed by account id, so storing one again overwrites its position and colour instead
// of adding a second marker.
void StoreMemberMark(std::map<uint32_t, MapMarkPoint>& marks, intptr_t accountId, intptr_t x, intptr_t y,
                     uint32_t colour) {
    marks[static_cast<uint32_t>(accountId)] = {static_cast<int32_t>(x), static_cast<int32_t>(y), colour};
}

// Looked up anew whenever a party marker is stored, so a changed member colour shows only after
// that member's next position message. Without client data the colour is 0.
uint32_t PartyMarkColour(intptr_t accountId) {
    const CClientData* data = InstanceCClientData();
    return data ? data->GetPartyMemberByAid(static_cast<int32_t>(accountId)).color : 0;
}

// The name comes from the Lua bridge; when that or the client data is missing the result is empty,
// and callers still append their own suffix to it.
std::string LocalSkillName(int32_t skillId) {
    CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    return lua ? GetSkillName(*lua, skillId) : std::string();
}

// Two filters decide whether a balloon appears: the ids checked first, then the skill itself in
// the switch. The time is stored before either of them, so a cast that shows nothing updates it
// too.
void ShowCastBalloon(CGameMode& mode, int32_t skillId, CGameActor* actor, int32_t casterId) {
    mode.m_lastBalloonTime = platform::timeGetTime();
    bool show = casterId >= 0 && skillId >= 0 && skillId != 389 && skillId != 2290 && skillId != 2342;
    // A monster overrides the id checks above. With skill 389 a player shows nothing, while a
    // monster gets through to the switch, where its balloon style decides.
    if (actor && CClientData::IsMonsterActor(actor)) show = true;
    if (!actor || !show) return;
    std::string text;
    switch (skillId) {
        // These two show the caster's name and a fixed message instead of the skill name.
        case 334:
        case 335: {
            std::string caster;
            mode.GetActorName(casterId, caster);
            text = caster + " !!  " + MsgStr(759);
            break;
        }
        case 336:
            // The stored text is passed as an argument to "%s" and not as the format itself, so
            // percent signs inside it are not read as placeholders.
            text = FormatMsg("%s", mode.m_castBalloonText.c_str()) + " !!  " + LocalSkillName(skillId);
            if (g_serviceType == 0) text += kLocalHeart;
            break;
        // No balloon for these three, whatever the actor is.
        case 318:
        case 326:
        case 492: return;
        default:
            // A monster names its skills only when its appearance gave it a
            // balloon style; a player character always does.
            if (CClientData::IsMonsterActor(actor) && actor->m_balloonStyle == 0) return;
            text = LocalSkillName(skillId) + " !!";
            break;
    }
    // The message carries a pointer into a local string, so the actor must be done with it or have
    // copied it before this function returns.
    actor->SendMsg(nullptr, ACTOR_MSG_CHAT_BALLOON, reinterpret_cast<intptr_t>(text.c_str()));
}

// Reads the music switch but does not change it, so the sender has to set m_musicOn before sending
// the message.
void RestartOrStopMusic() {
    CSoundMgr* sound = InstanceCSoundMgr();
    if (!sound) return;
    if (sound->m_musicOn != 0) sound->PlayBGM(nullptr, 0);
    else sound->CloseStream();
}

// The three values arrive as addresses of floats, not as numbers. Zero means leave that value
// alone, so setting an angle to 0 needs a pointer to a float holding 0.
void SetCameraValues(CGameMode& mode, intptr_t first, intptr_t second, intptr_t third) {
    if (!mode.m_view) return;
    if (first) mode.m_view->m_latitude = *reinterpret_cast<const float*>(first);
    if (second) mode.m_view->m_rotation = *reinterpret_cast<const float*>(second);
    if (third) mode.m_view->m_distance = *reinterpret_cast<const float*>(third);
}

// The recording's date and time words: year in the low 16 bits, month and
// day above it; hour, minute and second in the upper three bytes.
void LocalReplayDateTime(uint32_t* dateWord, uint32_t* timeWord) {
    *dateWord = *timeWord = 0;
    // For 5 March 2024, 14:30:15 the date word becomes 0x050307E8 and the time word 0x0F1E0E00. If
    // the local time cannot be obtained, both words stay 0.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return;
    *dateWord = static_cast<uint32_t>(local.tm_year + 1900) | static_cast<uint32_t>(local.tm_mon + 1) << 16 |
                static_cast<uint32_t>(local.tm_mday) << 24;
    *timeWord = static_cast<uint32_t>(local.tm_hour) << 8 | static_cast<uint32_t>(local.tm_min) << 16 |
                static_cast<uint32_t>(local.tm_sec) << 24;
}

// The recording's header: when it was made, whose character, on which map
// and cell; read back when the replay is chosen for playback.
void SetLocalReplayInfo(const CGameMode& mode, CReplayMgr& replay) {
    uint32_t dateWord = 0, timeWord = 0;
    LocalReplayDateTime(&dateWord, &timeWord);
    const CClientData* data = InstanceCClientData();
    uint8_t mapItem[replay::kMapItemSize] = {};
    if (!data) {
        // Without client data the recording still gets a header, with its time and the server and
        // service types; the name is empty and the rest zero.
        replay.SetRecordInfo(dateWord, timeWord, "", mapItem, 0, 0, 0, 0, g_serverType, g_serviceType, 0);
        return;
    }
    // The stored cell is only a fallback; when the player's actor exists, its world position is
    // converted and replaces both numbers.
    int32_t cellX = data->m_playerX, cellY = data->m_playerY;
    if (const CGameActor* player = mode.m_world ? mode.m_world->m_player : nullptr)
        mode.WorldToCell(player->m_pos.x, player->m_pos.z, cellX, cellY);
    // The buffer starts zeroed and the copy stops one byte short of the name size, so a long map
    // name is cut and still ends in a zero.
    std::memcpy(mapItem, data->m_mapName.data(), std::min(data->m_mapName.size(), replay::kMapNameSize - 1));
    replay.SetRecordInfo(dateWord, timeWord, data->GetCharName(), mapItem, data->m_mapType, cellX, cellY,
                         data->m_playerDir, g_serverType, g_serviceType, data->m_sex);
}

// The order matters: old records are cleared before the new header is set, the file is opened
// before anything is written, and timing starts last, once the start state is in the file.
void StartReplayRecording(CGameMode& mode) {
    CReplayMgr* replay = InstanceCReplayMgr();
    CReplayFileMgr* files = InstanceCReplayFileMgr();
    if (!replay || !files) return;
    replay->ClearRecordInfo();
    replay->ClearRecords();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows) windows->ResetReplayFlags();
    SetLocalReplayInfo(mode, *replay);
    files->SetReplayMgr(replay);
    // Only 1 counts as opened. A taken name brings up a message box, other failures end quietly,
    // and in both cases the state goes back to idle with nothing recorded.
    const int32_t opened = files->Open(CReplayFileMgr::OPEN_RECORD);
    if (opened != 1) {
        replay->SetPlayState(CReplayMgr::STATE_IDLE);
        if (opened == CReplayFileMgr::OPEN_NAME_TAKEN && windows)
            windows->ShowModalMessageBox(MsgStr(1989), 0, 1, 1, 0, kGameBoxCaption, 280, 120, 0);
        return;
    }
    LocalChatLine(MsgStr(1990), kLocalReplayColour, 0);
    // Set only once the file is open, because StopReplayRecording uses this state to decide
    // whether there is a file to close.
    replay->SetPlayState(CReplayMgr::STATE_RECORDING);
    // The start state, in the file's order: the navigation, the client
    // data's lists, the game mode's own and the window manager's.
    replay->WriteChunkData(replay::kNavigationChunk, InstanceCNaviMgr().WriteState(), CReplayMgr::CHUNK_APPEND);
    if (const CClientData* data = InstanceCClientData()) RecordClientDataStartState(*replay, *data);
    mode.RecordStartState(*replay);
    if (windows) {
        // The window chunks go out as 19, 18, 20, not in numeric order, and are left out when
        // there is no window manager.
        replay->WriteChunkData(19, windows->WriteReplaySettings(), CReplayMgr::CHUNK_APPEND);
        replay->WriteChunkData(18, windows->WriteReplayWindowStates(), CReplayMgr::CHUNK_APPEND);
        replay->WriteChunkData(20, windows->WriteReplayReserved(), CReplayMgr::CHUNK_APPEND);
    }
    // The header filled in earlier is written behind the start state chunks; the record start is
    // marked after it, so all of these lie before the mark.
    replay->WriteChunk(CReplayMgr::CHUNK_INFO);
    replay->MarkRecordStart();
    replay->RecordStatePackets();
    replay->StartTiming();
}

void StopReplayRecording() {
    CReplayMgr* replay = InstanceCReplayMgr();
    if (!replay) return;
    // Keeps a stop message that arrives while idle or during playback from changing the play state
    // or closing the file.
    if (replay->GetPlayState() == CReplayMgr::STATE_RECORDING) {
        replay->SetPlayState(CReplayMgr::STATE_IDLE);
        replay->StopTiming();
        replay->CloseFile();
    }
    std::error_code error;
    // The error_code overload does not throw; if the working directory cannot be read the folder
    // is empty and the printed path begins with the backslash.
    const std::string folder = std::filesystem::current_path(error).string();
    const CReplayFileMgr* files = InstanceCReplayFileMgr();
    LocalChatLine(folder + "\\" + (files ? files->GetPath() : std::string()) + " " + MsgStr(1991),
                  kLocalReplayColour, 0);
}

// The command list and the chat input hand the command's three argument
// texts as separate pointers (null: empty).
void LocalRunClientCommand(CGameMode& mode, int32_t index, intptr_t first, intptr_t second, intptr_t third) {
    // The texts are copied into strings before the command runs, so the command does not depend on
    // the senders' buffers staying unchanged.
    const std::string args[3] = {first ? reinterpret_cast<const char*>(first) : "",
                                 second ? reinterpret_cast<const char*>(second) : "",
                                 third ? reinterpret_cast<const char*>(third) : ""};
    mode.ExecuteCommand(index, args);
    // The list window is looked up after the command and not before, since a command that closed
    // it would leave an earlier pointer dangling.
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* list = windows ? windows->GetWindow(kLocalCommandListWnd) : nullptr) list->Invalidate();
}

}  // namespace

// Returns true for a message it knows, even if there was nothing to act on, and false for others
// so the caller can go on with them. What v1 to v4 hold depends on the message: numbers, text
// addresses, float addresses or an actor pointer.
bool HandleLocalActionMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4) {
    switch (message) {
        case 41: TogglePlayerGauge(mode); return true;
        // Messages 63 to 65 store, remove and clear markers in the first table, and 170 to 172 do
        // the same in the second. Here v1 is the account id and also selects the colour; the
        // second table uses a fixed one.
        case 63: StoreMemberMark(mode.m_memberMarks, v1, v2, v3, PartyMarkColour(v1)); return true;
        case 64: mode.m_memberMarks.erase(static_cast<uint32_t>(v1)); return true;
        case 65: mode.m_memberMarks.clear(); return true;
        case 170: StoreMemberMark(mode.m_memberMarks2, v1, v2, v3, kLocalSecondMarkColour); return true;
        case 171: mode.m_memberMarks2.erase(static_cast<uint32_t>(v1)); return true;
        case 172: mode.m_memberMarks2.clear(); return true;
        case 86:
            ShowCastBalloon(mode, static_cast<int32_t>(v1), reinterpret_cast<CGameActor*>(v2), static_cast<int32_t>(v3));
            return true;
        case 90: RestartOrStopMusic(); return true;
        case 135: SetCameraValues(mode, v1, v2, v3); return true;
        case 140: {
            // Printed only while the setting is exactly 1. v1 is the address of the name, with
            // null read as empty, and a v2 of 0 selects text 486 instead of 485.
            if (mode.m_friendNotice == 1)
                LocalChatLine(FormatMsg(MsgStr(v2 == 0 ? 486 : 485), v1 ? reinterpret_cast<const char*>(v1) : ""),
                              kLocalNoticeColour, kLocalNoticeKind);
            return true;
        }
        case 189:
            if (CGameActor* homun = playerinput::CompanionWithAi(mode, 0))
                homun->SetAiCommand(AI_COMMAND{kLocalHomunStandBy, 0, 0, 0, 0, 0}, 0);
            return true;
        case 274: StartReplayRecording(mode); return true;
        case 275: StopReplayRecording(); return true;
        case 276:
        case 277:
            // The pause tracking is told first, 1 for playing and 0 for paused, and this happens
            // even when there is no replay manager whose state could change.
            mode.TrackReplayPause(message == 276 ? 1 : 0);
            if (CReplayMgr* replay = InstanceCReplayMgr())
                replay->SetPlayState(message == 276 ? CReplayMgr::STATE_PLAYING : CReplayMgr::STATE_PAUSED);
            return true;
        case 279:
        case 280:
            // Faster and slower, then the actors take the new speed.
            if (CReplayMgr* replay = InstanceCReplayMgr()) {
                if (message == 279) replay->SpeedUp();
                else replay->SlowDown();
            }
            mode.ApplyReplaySpeed();
            return true;
        // The one message here that uses v4: v1 is the command's index and the other three are its
        // argument texts.
        case 42:
            LocalRunClientCommand(mode, static_cast<int32_t>(v1), v2, v3, v4);
            return true;
        default: return false;
    }
}
