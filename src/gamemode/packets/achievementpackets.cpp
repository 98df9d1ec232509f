// The achievement packets of the game mode: the player's list at log-in,
// one achievement's progress or completion, and the answer to taking a
// reward. They keep the client data's records, titles and summary, announce a
// completion seen now with a banner and an effect, and refresh the
// achievement, tracing and menu windows.
#include <algorithm>
#include <memory>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/achievementsummary.h"
#include "clientdata/clientdata.h"
#include "contents/achievement/achievementmgr.h"
#include "effect/effectmgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "platform/clock.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kAchievementWindow = 270;
constexpr int32_t kAchievementTraceWindow = 271;
constexpr int32_t kMenuIconWindow = 307;
constexpr int32_t kMenuIconMark = 6;
constexpr int32_t kMenuAchievementButton = 457;
constexpr int32_t kAchievementRefresh = 60;
constexpr int32_t kCompletedBannerMsg = 2681;
constexpr int32_t kCompletedEffect = 1094;
constexpr int32_t kBannerHeight = 50;
constexpr int32_t kBannerTop = 50;
constexpr int32_t kBannerLineBytes = 72;
constexpr int32_t kBannerFontHeight = 20;
constexpr uint32_t kBannerColour = 0xFFFFFF;

// An achievement as the packets carry it: id, completed flag, ten 32-bit
// counters, completion time, reward-taken flag.
constexpr size_t kAchievementRecordSize = 50;
constexpr size_t kAchievementCountersSize = 40;

// The ten counters: the first eight are the objectives' progress, the last
// two the 64-bit value (low word first).
void ReadAchievementCounters(ByteReader& in, ACHIEVEMENT_RECORD& record) {
    for (int32_t& progress : record.progress) progress = in.I32();
    const uint64_t low = in.U32();
    const uint64_t high = in.U32();
    record.value = static_cast<int64_t>(high << 32 | low);
}

ACHIEVEMENT_RECORD AchievementRecordOf(uint8_t completed, std::span<const uint8_t> counters, uint32_t time,
                                       uint8_t rewardTaken) {
    ACHIEVEMENT_RECORD record;
    record.completed = completed;
    ByteReader in(counters);
    ReadAchievementCounters(in, record);
    record.completionTime = static_cast<int32_t>(time);
    record.flag = rewardTaken;
    return record;
}

AchievementSummary SummaryOf(const GamePacketArgs& args, int32_t first) {
    AchievementSummary summary;
    summary.totalScore = static_cast<int32_t>(args[first].value);
    summary.level = static_cast<uint16_t>(args[first + 1].value);
    summary.gaugeValue = static_cast<int32_t>(args[first + 2].value);
    summary.gaugeMax = static_cast<int32_t>(args[first + 3].value);
    return summary;
}

void RefreshAchievementWindow(UIWindowMgr* windows, intptr_t id = 0) {
    if (UIWindow* window = windows ? windows->GetWindow(kAchievementWindow) : nullptr)
        window->SendMsg(nullptr, kAchievementRefresh, id);
}

// 0x0A23: the summary, then the records; a record whose reward was taken
// already gives its title (owned, not new). Only the records the packet
// holds are read, whatever its count says.
void RecvAchievementList(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    g_achievementSummary = SummaryOf(args, 1);
    const std::span<const uint8_t> records = args[5].bytes;
    const size_t count = std::min<size_t>(static_cast<uint32_t>(args[0].value), records.size() / kAchievementRecordSize);
    ByteReader in(records.first(count * kAchievementRecordSize));
    for (size_t i = 0; i < count; ++i) {
        const auto id = static_cast<int32_t>(in.U32());
        ACHIEVEMENT_RECORD record;
        record.completed = in.U8();
        ReadAchievementCounters(in, record);
        record.completionTime = static_cast<int32_t>(in.U32());
        record.flag = in.U8();
        data->UpdateAchievement(id, record);
        if (record.flag == 1) data->AddAchievementTitle(id);
    }
    RefreshAchievementWindow(InstanceUIWindowMgr());
}

// The banner of a completion seen now: made once, as wide as the screen;
// kept as the game mode's second notice balloon, which expires by itself.
void ShowAchievementBanner(CGameMode& mode, int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // The second balloon may hold a chat notice: the banner takes its place.
    if (mode.m_extraBalloon && !dynamic_cast<UIAchBalloonText*>(mode.m_extraBalloon)) {
        windows->PostDelete(mode.m_extraBalloon);
        mode.m_extraBalloon = nullptr;
    }
    if (!mode.m_extraBalloon) {
        auto banner = std::make_unique<UIAchBalloonText>();
        banner->Create(windows->GetScreenWidth(), kBannerHeight);
        mode.m_extraBalloon = banner.get();
        windows->AddWindow(std::move(banner));
    }
    mode.m_extraBalloonTime = platform::timeGetTime();
    auto* banner = static_cast<UIAchBalloonText*>(mode.m_extraBalloon);
    AchievementInfo info;
    if (const CAchievementMgr* achievements = InstanceCAchievementMgr()) achievements->GetAchievementInfo(id, info);
    banner->SplitIntoLines(FormatMsg(MsgStr(kCompletedBannerMsg), info.title).c_str(), kBannerLineBytes);
    banner->SetFontHeight(kBannerFontHeight);
    banner->m_textColor = kBannerColour;
    // Filling fits a balloon to its lines; the banner stays screen wide, its
    // lines centred.
    banner->Resize(windows->GetScreenWidth(), kBannerHeight);
    banner->Move(0, kBannerTop);
}

// 0x0A24: one achievement. A completion seen now (stored not completed, the
// packet completed) is announced before the record is stored.
void RecvAchievementUpdate(CGameMode& mode, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data || args[6].bytes.size() < kAchievementCountersSize) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const auto id = static_cast<int32_t>(args[4].value);
    const auto completed = static_cast<uint8_t>(args[5].value);
    if (data->GetAchievementData(id).completed == 0 && completed == 1) {
        ShowAchievementBanner(mode, id);
        const CPlayer* player = mode.m_world ? mode.m_world->m_player : nullptr;
        if (CEffectMgr* effects = InstanceCEffectMgr(); effects && player)
            effects->CreateEffect(static_cast<int32_t>(data->m_accountId), kCompletedEffect, player->m_pos.x,
                                  player->m_pos.y, player->m_pos.z);
        if (UIWindow* menu = windows ? windows->GetWindow(kMenuIconWindow) : nullptr)
            menu->SendMsg(nullptr, kMenuIconMark, kAchievementWindow, kMenuAchievementButton, 1);
    }
    g_achievementSummary = SummaryOf(args, 0);
    data->UpdateAchievement(id, AchievementRecordOf(completed, args[6].bytes, static_cast<uint32_t>(args[7].value),
                                                    static_cast<uint8_t>(args[8].value)));
    RefreshAchievementWindow(windows, id);
    data->RefreshAchievementTrace(id);
    if (windows && data->HasTracedAchievements())
        if (UIWindow* trace = windows->MakeWindow(kAchievementTraceWindow)) trace->Invalidate();
}

// 0x0A26: a reward taken. The record shows it taken, so that the claim is
// not offered again; its title, when new to the player, is marked new.
void RecvAchievementReward(CGameMode&, const GamePacketArgs& args) {
    if (args[0].value != 0) return;
    CClientData* data = InstanceCClientData();
    const auto id = static_cast<int32_t>(args[1].value);
    if (data) {
        ACHIEVEMENT_RECORD record = data->GetAchievementData(id);
        if (record.completed != 0 && record.flag == 0) {
            record.flag = 1;
            data->UpdateAchievement(id, record);
        }
    }
    RefreshAchievementWindow(InstanceUIWindowMgr());
    if (!data) return;
    const int32_t title = data->AddAchievementTitle(id);
    if (title != -1) data->AddNewTitle(title);
}

constexpr GameHandlerRoutine kAchievementHandlers[] = {
    {"RecvAchievementList", RecvAchievementList},
    {"RecvAchievementUpdate", RecvAchievementUpdate},
    {"RecvAchievementReward", RecvAchievementReward},
};

}  // namespace

std::span<const GameHandlerRoutine> AchievementHandlerRoutines() { return kAchievementHandlers; }
