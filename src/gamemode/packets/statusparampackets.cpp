// The player's character numbers as the server keeps them: the parameter
// packet (speed, HP and SP, levels, stats, weight), the stat raise answer,
// the whole status list, and the level-up effects and windows; with them the
// map's music, a book the server opens and the airplane's map changes.
#include <algorithm>
#include <cstdio>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/loginshared.h"
#include "app/soundmgr.h"
#include "base/bytereader.h"
#include "base/clientinfo.h"
#include "base/file.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/zonechange.h"
#include "ui/language.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loadingscreen.h"
#include "ui/windows/uibasicinfownd.h"

namespace {

// Turns server packets about the player's character into changes of the shared CClientData record,
// then tells the windows to show them. Routines in the handler table unpack the packet arguments
// and call CGameMode methods, which read the fields and give up on a short packet before storing
// anything. Single parameters pass through one switch, where weight, HP, SP and the two level-ups
// have helpers of their own that compare old and new values or add effects and windows. Pet
// remarks hang on low HP and on a base level-up. The airplane moves end in the same map and zone
// change calls as ordinary ones.
constexpr int32_t kParamStatusWnd = 11;
constexpr int32_t kParamBasicInfoWnd = 0;
constexpr int32_t kParamMessengerGroupWnd = 34;
constexpr int32_t kParamMenuIconWnd = 307;
constexpr int32_t kParamLevelUpWnd = 21;
constexpr int32_t kParamJobLevelUpWnd = 49;
constexpr int32_t kParamBookWnd = 106;
constexpr int32_t kParamMsgPlaceButtons = 35;
constexpr int32_t kParamMsgSkillRefresh = 23;
constexpr int32_t kParamMsgCommand = 6;
constexpr int32_t kParamMsgOpenBook = 94;
constexpr int32_t kParamBookReadMode = 271;
// The menu icon bar's control and the values of a base and a job level-up.
constexpr int32_t kParamMenuIconControl = 270, kParamMenuIconBaseLevel = 176, kParamMenuIconJobLevel = 180;
constexpr int32_t kParamMessengerControl = 34;
constexpr uint32_t kParamRed = 0x0000FF, kParamYellow = 0x00FFFF, kParamCyan = 0xFFFF00;
constexpr int32_t kParamWeightKind = 7;
constexpr int32_t kParamPetLowHp = 2, kParamPetLevelUp = 6;
// Parameter 4 below zero: the restriction's actor message and its argument.
constexpr int32_t kParamRestrictedActorMsg = 21, kParamRestrictedArg = 34, kParamFreedActorMsg = 118;
// Effects of a level-up by job group, and of a job level-up.
constexpr int32_t kParamLevelUpSuperNovice = 338, kParamLevelUpExpanded = 582, kParamLevelUpDefault = 371;
constexpr int32_t kParamJobLevelUpHigh = 337, kParamJobLevelUp = 158;
// "책이 없습니다"
constexpr const char* kParamNoBookText = "\xc3\xa5\xc0\xcc \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9";
constexpr int32_t kParamLanguageFolderService = 10;

CClientData* ParamData() { return InstanceCClientData(); }
UIWindowMgr* ParamWindows() { return InstanceUIWindowMgr(); }

// The window manager receives a bare pointer to the characters, packed into an integer, so the
// text must stay alive until SendMsg returns.
void ParamChatLine(const std::string& text, uint32_t colour, int32_t kind) {
    if (UIWindowMgr* windows = ParamWindows())
        windows->SendMsg(1, reinterpret_cast<intptr_t>(text.c_str()), colour, kind);
}

// The chat window brought up first.
void ParamRaisedChatLine(const std::string& text, uint32_t colour, int32_t kind) {
    if (UIWindowMgr* windows = ParamWindows()) windows->SendMsg(3);
    ParamChatLine(text, colour, kind);
}

// Does nothing when there is no window manager or the window is not found, so callers can send
// without checking whether it is open.
void ParamMessageTo(int32_t windowId, int32_t message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
    UIWindowMgr* windows = ParamWindows();
    if (UIWindow* window = windows ? windows->GetWindow(windowId) : nullptr) window->SendMsg(nullptr, message, a, b, c);
}

void ParamMakeWindowOf(int32_t windowId) {
    if (UIWindowMgr* windows = ParamWindows()) windows->MakeWindow(windowId);
}

bool ParamPlayingBack() { return ReplayPlaybackFlag; }

// Hands the window its own present height, so a new layout is asked for without a new size. The
// cast gives null for a missing window or one of another class, and then nothing happens.
void ParamRelayOutBasicInfo() {
    UIWindowMgr* windows = ParamWindows();
    if (auto* basic = dynamic_cast<UIBasicInfoWnd*>(windows ? windows->GetWindow(kParamBasicInfoWnd) : nullptr))
        basic->ChangeSize(basic->GetHeight());
}

// The product is formed in 64 bits, since a value of 30,000,000 times 100 would already overflow
// 32. A maximum of 0 counts as 1 to avoid dividing by zero. The result is cut, not rounded: 899 of
// 1000 gives 89.
int32_t ParamPercent(int32_t value, int32_t maximum) {
    return static_cast<int32_t>(static_cast<int64_t>(value) * 100 / std::max(maximum, 1));
}

// The job ranges include both ends: 4049 gets the expanded effect, 4050 the super novice one. A
// job outside the tested groups falls through to the default.
int32_t ParamLevelUpEffect(const CClientData& data) {
    const int32_t job = data.GetPlayerJobWithMount();
    if (CClientData::IsAnySuperNoviceJob(job) || (job >= 4050 && job <= 4052)) return kParamLevelUpSuperNovice;
    if ((job >= 4046 && job <= 4049) || (job >= 4225 && job <= 4227) || (job >= 4238 && job <= 4244))
        return kParamLevelUpExpanded;
    return kParamLevelUpDefault;
}

// Parameter 24: the new weight (a tenth of the value) against the old.
void ParamApplyWeight(CClientData& data, int32_t value) {
    const int32_t weight = value / 10;
    // Both percentages must be taken before m_weight is overwritten, or old and new would be equal
    // and no crossing would be noticed. A value of 9050 is a weight of 905, which is 90 % of a
    // maximum of 1000.
    const int32_t oldPercent = ParamPercent(data.m_weight, data.m_maxWeight);
    const int32_t newPercent = ParamPercent(weight, data.m_maxWeight);
    data.m_weight = weight;
    data.UpdateAllWindows();
    // Without a known maximum the percentages were measured against 1 and mean nothing, so the
    // weight is stored but no notice is given.
    if (data.m_maxWeight == 0) return;
    const int32_t threshold = g_login.overweightPercent;
    if (newPercent > oldPercent) {
        // Notices mark a crossing, not a state. With a threshold of 50, going from 49 to 50 speaks
        // and from 50 to 60 stays silent. A jump from 40 to 95 crosses both limits and prints both
        // lines.
        if (newPercent >= threshold && oldPercent < threshold)
            ParamRaisedChatLine(FormatMsg(MsgStr(3311), threshold), kParamRed, kParamWeightKind);
        if (newPercent >= 90 && oldPercent < 90) ParamRaisedChatLine(MsgStr(307), kParamRed, kParamWeightKind);
    } else if (newPercent < oldPercent) {
        // The mirror of the rising case: a limit counts as left when the new percentage is
        // strictly below it, so falling from 92 to exactly 90 prints nothing.
        if (newPercent < threshold && oldPercent >= threshold) ParamRaisedChatLine(MsgStr(308), kParamCyan, kParamWeightKind);
        if (newPercent < 90 && oldPercent >= 90) ParamRaisedChatLine(MsgStr(309), kParamCyan, kParamWeightKind);
    }
}

// Parameter 25: a larger maximum can bring the weight back under 50 and 90 %.
void ParamApplyMaxWeight(CClientData& data, int32_t value) {
    const int32_t oldMax = data.m_maxWeight;
    const int32_t newMax = value / 10;
    const int32_t oldPercent = ParamPercent(data.m_weight, oldMax);
    data.m_maxWeight = newMax;
    data.UpdateAllWindows();
    // With no earlier maximum there is no old percentage to compare, and a maximum that stays or
    // shrinks cannot bring the percentage down, so only growth goes on to the notices.
    if (oldMax == 0 || newMax <= oldMax) return;
    // A weight of 1000 against a maximum raised from 1000 to 2500 falls from 100 to 40 %, which
    // passes both limits and prints both lines.
    const int32_t newPercent = ParamPercent(data.m_weight, newMax);
    if (newPercent < 50 && oldPercent >= 50) ParamRaisedChatLine(MsgStr(308), kParamCyan, kParamWeightKind);
    if (newPercent < 90 && oldPercent >= 90) ParamRaisedChatLine(MsgStr(309), kParamCyan, kParamWeightKind);
}

// Stores a value only when it changed, then the HP and SP displays follow.
void ParamStoreHpSp(CClientData& data, int32_t& field, int32_t value) {
    if (field == value) return;
    field = value;
    data.RefreshHpSpDisplay();
}

// The table holds plain function pointers, so these routines stand between it and the member
// functions and pass the raw packet on.
void RoutineStatusParam(CGameMode& mode, const GamePacketArgs& a) { mode.RecvStatusParam(a.packet); }
void RoutineStatusRaiseResult(CGameMode& mode, const GamePacketArgs& a) { mode.RecvStatusRaiseResult(a.packet); }
void RoutineStatusInfo(CGameMode& mode, const GamePacketArgs& a) { mode.RecvStatusInfo(a.packet); }
void RoutinePlayBGM(CGameMode& mode, const GamePacketArgs& a) { mode.RecvPlayBGM(a.packet); }
void RoutineOpenBook(CGameMode& mode, const GamePacketArgs& a) { mode.RecvOpenBook(a.packet); }
void RoutineMapType(CGameMode& mode, const GamePacketArgs& a) { mode.RecvMapType(a.packet); }

// 0x0A4B: the name (16 bytes from offset 2) and x and y as unsigned words.
void RoutineAirplaneMapChange(CGameMode& mode, const GamePacketArgs& a) {
    // The length is bounded by the bytes really present, so a name field shorter than 16 does not
    // make the reader run past its end.
    ByteReader name(a[0].bytes);
    mode.RecvAirplaneMapChange(name.FixedString(std::min<size_t>(16, a[0].bytes.size())),
                               static_cast<uint16_t>(a[1].value), static_cast<uint16_t>(a[2].value));
}

// 0x0A4C: as 0x0A4B with the server's address (network order) and port.
void RoutineAirplaneZoneChange(CGameMode& mode, const GamePacketArgs& a) {
    ByteReader name(a[0].bytes);
    mode.RecvAirplaneZoneChange(name.FixedString(std::min<size_t>(16, a[0].bytes.size())),
                                static_cast<uint16_t>(a[1].value), static_cast<uint16_t>(a[2].value),
                                static_cast<uint32_t>(a[3].value), static_cast<uint16_t>(a[4].value));
}

// Pairs a handler's name with its routine. The name is the key, so a routine added here must carry
// the exact name by which it is looked up.
constexpr GameHandlerRoutine kStatusHandlers[] = {
    {"RecvStatusParam", RoutineStatusParam},
    {"RecvStatusRaiseResult", RoutineStatusRaiseResult},
    {"RecvStatusInfo", RoutineStatusInfo},
    {"RecvMapType", RoutineMapType},
    {"RecvPlayBGM", RoutinePlayBGM},
    {"RecvOpenBook", RoutineOpenBook},
    {"RecvAirplaneMapChange", RoutineAirplaneMapChange},
    {"RecvAirplaneZoneChange", RoutineAirplaneZoneChange},
};

}  // namespace

// The span points at a constant array with static storage, so it stays valid for the whole run and
// callers need not copy it.
std::span<const GameHandlerRoutine> StatusHandlerRoutines() { return kStatusHandlers; }

// Reduces the raw fullness and intimacy to grades, then sends message 148 twice: first the talk
// code made from pet job, situation and fullness, then the emotion, which also depends on
// intimacy.
void CGameMode::PetTalk(int32_t situation) {
    CClientData* data = ParamData();
    if (!data) return;
    const int32_t fullness = CClientData::GetPetFullnessGrade(data->m_petFullness);
    const int32_t intimacy = CClientData::GetPetIntimacyGrade(data->m_petIntimacy);
    SendMsg(148, data->MakePetTalkCode(data->m_petJob, situation, fullness));
    SendMsg(148, data->GetPetEmotion(fullness, intimacy, situation));
}

CGameActor* CGameMode::GetPetActor() {
    const CClientData* data = ParamData();
    // The stored id is signed and must be above zero before the cast, since a negative one would
    // turn into a large unsigned id. The lookup itself may also find no actor, so callers test the
    // result.
    if (!m_world || !data || data->m_petActorId <= 0) return nullptr;
    return m_world->GetGameActorByAID(static_cast<uint32_t>(data->m_petActorId));
}

void CGameMode::RecvStatusParam(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint16_t param = reader.U16();
    const int32_t value = reader.I32();
    CClientData* data = ParamData();
    // One check after the reads covers them all: a packet too short for the 16-bit parameter and
    // the 32-bit value changes nothing.
    if (reader.Failed() || !data) return;
    // May be null while there is no world. The cases below still store the value then and skip
    // just the actor's part.
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    switch (param) {
        case 0:
            // An unchanged speed returns early and spares the refresh of all windows.
            if (data->m_moveSpeed == value) return;
            data->m_moveSpeed = value;
            data->UpdateAllWindows();
            return;
        case 3:
            data->m_statusValue3 = value;
            data->UpdateAllWindows();
            return;
        case 4:
            if (value < 0) {
                // Negated in 64 bits because the lowest int32 has no positive counterpart in 32. A
                // value of -5 is printed as 5.
                ParamChatLine(FormatMsg(MsgStr(664), -static_cast<int64_t>(value)), kParamYellow, 0);
                if (player) player->SendMsg(nullptr, kParamRestrictedActorMsg, 0, kParamRestrictedArg);
            } else {
                ParamChatLine(MsgStr(665), kParamYellow, 0);
                if (player) player->SendMsg(nullptr, kParamFreedActorMsg);
            }
            data->m_statusValue4 = value;
            data->UpdateAllWindows();
            return;
        // The pet may remark on low HP before the new value is stored. 240 of 1000 is 24 % and
        // qualifies, 250 is 25 % and does not. The tests run from left to right, so the random
        // number is drawn only for low HP with a pet present, and readiness is asked only after
        // the draw succeeds. The test on the maximum guards the division.
        case 5:
            // The check reads the HP the packet brings.
            if (data->m_maxHp > 0 && static_cast<int64_t>(value) * 100 / data->m_maxHp < 25 && GetPetActor() &&
                ClientRand() % 100 < 50 && data->IsPetTalkReady())
                PetTalk(kParamPetLowHp);
            ParamStoreHpSp(*data, data->m_hp, value);
            return;
        case 6:
            ParamStoreHpSp(*data, data->m_maxHp, value);
            // Sent even when the maximum did not change, because the early return for equal values
            // leaves only the helper, not this case.
            ParamMessageTo(kParamMessengerGroupWnd, kParamMsgCommand, kParamMessengerControl, static_cast<intptr_t>(data->m_accountId));
            return;
        case 7: ParamStoreHpSp(*data, data->m_sp, value); return;
        case 8: ParamStoreHpSp(*data, data->m_maxSp, value); return;
        case 9:
            data->m_statusPoints = value;
            data->UpdateAllWindows();
            // Follows the store, so the status window places its raise buttons by the new number
            // of points.
            ParamMessageTo(kParamStatusWnd, kParamMsgPlaceButtons);
            return;
        case 11: BaseLevelUp(value); return;
        case 12:
            data->m_skillPoints = value;
            data->UpdateAllWindows();
            data->RefreshSkillWindows();
            return;
        case 24: ParamApplyWeight(*data, value); return;
        case 25: ParamApplyMaxWeight(*data, value); return;
        case 55: JobLevelUp(value); return;
        case 60:
            // The limit itself is silent: -60 prints nothing, -61 does.
            if (value < -60) ParamChatLine(MsgStr(858), kParamYellow, 0);
            return;
        default: break;
    }
    // The range check also keeps the array index in bounds: parameters 13 to 18 become 0 to 5, so
    // 15 writes the third stat.
    if (param >= 13 && param <= 18) {
        data->m_baseStats[param - 13u] = value;
        data->UpdateAllWindows();
    } else if (param >= 41 && param <= 54) {
        // Parameters 41 to 54 become indexes 0 to 13. A parameter outside both ranges and without
        // a case of its own is ignored.
        data->m_derivedValues[param - 41u] = value;
        data->UpdateAllWindows();
    }
}

// Stores the level first, so the windows and effects that follow work with the new one. Without a
// player actor the sound, windows and pet remark still come, and just the actor's copy of the
// level and the effect are left out.
void CGameMode::BaseLevelUp(int32_t level) {
    CClientData* data = ParamData();
    if (!data) return;
    data->m_baseLevel = level;
    data->UpdateAllWindows();
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (player) player->m_baseLevel = static_cast<int16_t>(level);
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave("levelup.wav", 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
    if (player) player->LaunchEffect(ParamLevelUpEffect(*data), C3dVector{}, 0.0f);
    // While a replay plays back, the level-up window is not opened and the basic info window is
    // not laid out again, but sound, effect and pet remark still run.
    if (!ParamPlayingBack()) ParamMakeWindowOf(kParamLevelUpWnd);
    if (GetPetActor()) PetTalk(kParamPetLevelUp);
    if (!ParamPlayingBack()) ParamRelayOutBasicInfo();
    RefreshStateEffects(true);
    ParamMessageTo(kParamMenuIconWnd, kParamMsgCommand, kParamMenuIconControl, kParamMenuIconBaseLevel, 1);
}

// The job counterpart of BaseLevelUp, with no sound, no pet remark and no copy of the level on the
// actor.
void CGameMode::JobLevelUp(int32_t level) {
    CClientData* data = ParamData();
    if (!data) return;
    data->m_jobLevel = level;
    data->UpdateAllWindows();
    // The effect changes above level 50: reaching 50 shows the usual one, reaching 51 the high
    // one.
    if (CPlayer* player = m_world ? m_world->m_player : nullptr)
        player->LaunchEffect(level > 50 ? kParamJobLevelUpHigh : kParamJobLevelUp, C3dVector{}, 0.0f);
    if (!ParamPlayingBack()) {
        ParamMakeWindowOf(kParamJobLevelUpWnd);
        ParamRelayOutBasicInfo();
    }
    ParamMessageTo(kParamMenuIconWnd, kParamMsgCommand, kParamMenuIconControl, kParamMenuIconJobLevel, 1);
}

void CGameMode::RecvStatusRaiseResult(std::span<const uint8_t> packet) {
    // Cleared before the packet is read, so a refused raise or a short packet releases the guard
    // as well. If it were cleared further down, the early return would leave it set.
    m_statusGuard = 0;
    ByteReader reader(packet);
    reader.Skip(2);
    const uint16_t param = reader.U16();
    const uint8_t result = reader.U8();
    const uint8_t value = reader.U8();
    CClientData* data = ParamData();
    // A result of 0 is a refusal: the stored numbers stay as they were.
    if (reader.Failed() || !data || result == 0) return;
    // Same parameter numbering as in RecvStatusParam, but the value here is a single byte, so it
    // ranges from 0 to 255.
    if (param >= 13 && param <= 18) {
        data->m_baseStats[param - 13u] = value;
        data->UpdateAllWindows();
        ParamMessageTo(kParamStatusWnd, kParamMsgPlaceButtons);
    } else if (param >= 41 && param <= 54) {
        data->m_derivedValues[param - 41u] = value;
        data->UpdateAllWindows();
    } else if (param == 55) {
        // Stored directly instead of through JobLevelUp, so this answer opens the window without
        // launching the effect on the player.
        data->m_jobLevel = value;
        data->UpdateAllWindows();
        ParamMakeWindowOf(kParamJobLevelUpWnd);
    }
}

void CGameMode::RecvStatusInfo(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int16_t points = reader.I16();
    // Six pairs of a stat and the cost to raise it. Everything is read into local arrays first, so
    // a packet that ends early cannot leave the status half updated.
    uint8_t pairs[12] = {};
    reader.Bytes(pairs, sizeof pairs);
    int16_t derived[14] = {};
    for (int16_t& v : derived) v = reader.I16();
    CClientData* data = ParamData();
    if (reader.Failed() || !data) return;
    // Even bytes are stats and odd bytes their costs: for i = 2, byte 4 is the stat and byte 5,
    // read in the next loop, its cost.
    for (size_t i = 0; i < 6; ++i) {
        data->m_baseStats[i] = pairs[i * 2];
        data->UpdateAllWindows();
    }
    for (size_t i = 0; i < 6; ++i) {
        data->m_statRaiseCosts[i] = pairs[i * 2 + 1];
        data->UpdateAllWindows();
    }
    data->m_statusPoints = points;
    data->UpdateAllWindows();
    for (size_t i = 0; i < 14; ++i) {
        data->m_derivedValues[i] = derived[i];
        data->UpdateAllWindows();
    }
    // Sent last, when stats, costs and points are all in place for the status window to read.
    ParamMessageTo(kParamStatusWnd, kParamMsgPlaceButtons);
}

void CGameMode::RecvPlayBGM(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const std::string name = reader.FixedString(24);
    CSoundMgr* sound = InstanceCSoundMgr();
    // With music switched off the request is dropped and the name is not kept for later.
    if (reader.Failed() || !sound || !sound->m_musicOn) return;
    // The server names a tune of the music folder, nothing beyond it.
    if (!CFile::IsSafeDataName(name)) return;
    // A name of 01 becomes bgm\01.mp3, so the server sends neither folder nor extension.
    const std::string path = "bgm\\" + name + ".mp3";
    sound->PlayBGM(path.c_str(), 1);
    sound->m_serverMusic = 1;
}

void CGameMode::RecvOpenBook(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int32_t book = reader.I32();
    const int32_t page = reader.I32();
    if (reader.Failed()) return;
    // Kept in a named string because it serves twice, in the path and as the text handed to the
    // book window, and its pointer must stay valid during that SendMsg.
    const std::string number = std::to_string(book);
    std::string path = "book\\" + number + ".txt";
    if (g_serviceType == kParamLanguageFolderService && g_language) path = g_language->GetLanguageFolder() + path;
    CFile file;
    // Opened just to learn whether the book exists. It is closed again unread, and the window is
    // given the book's number and page rather than the text.
    if (!file.Open(path.c_str(), 0, true, false)) {
        ParamRaisedChatLine(kParamNoBookText, kParamRed, 0);
        return;
    }
    file.Close();
    UIWindowMgr* windows = ParamWindows();
    if (UIWindow* window = windows ? windows->MakeWindow(kParamBookWnd) : nullptr)
        window->SendMsg(nullptr, kParamMsgOpenBook, reinterpret_cast<intptr_t>(number.c_str()), kParamBookReadMode, page);
}

void CGameMode::RecvAirplaneMapChange(const std::string& name, int32_t x, int32_t y) {
    AirplaneMoveLoading = 1;
    // A 0x0091 of the name copied with a 16-byte bound (so at most 15
    // characters), x and y.
    uint8_t packet[22] = {0x91, 0x00};
    // Copying at most 15 characters into the zeroed buffer leaves the byte at offset 17 as the
    // terminator.
    const size_t length = std::min<size_t>(name.size(), 15);
    std::copy_n(name.begin(), length, packet + 2);
    // Coordinates go in low byte first: x = 300 is written as 0x2C, 0x01.
    packet[18] = static_cast<uint8_t>(x);
    packet[19] = static_cast<uint8_t>(x >> 8);
    packet[20] = static_cast<uint8_t>(y);
    packet[21] = static_cast<uint8_t>(y >> 8);
    // The rebuilt packet takes the ordinary map change path. AirplaneMoveLoading is set before
    // this call so that it already holds while the change runs.
    RecvMapChange(packet);
}

void CGameMode::RecvAirplaneZoneChange(const std::string& name, int32_t x, int32_t y, uint32_t address,
                                       int32_t port) {
    // Set before ChangeZoneServer for the same reason as in the map change above.
    AirplaneMoveLoading = 1;
    ZoneChangeArgs args;
    args.mapFileName = name;
    args.x = x;
    args.y = y;
    args.address = address;
    args.port = port;
    ChangeZoneServer(args);
}
