/*
 * Decodes a raw ranking packet and prints it as a framed chat table. SetRankingData stores the
 * bytes, and each OnTime then checks whether the ranked names are known; ShowRanking runs once
 * they are, or once timeout seconds have passed. Both data and a positive timeout must be set
 * before the first run, or the schedule ends without printing. Byte offsets are fixed: type at 2,
 * ten ids from 4, ten point values from 44, the player's own points at 84.
 */
#include "contents/schedule/showrankingscheduler.h"

#include <algorithm>
#include <string>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "contents/playername/playernamedictionary.h"
#include "contents/schedule/schedulechat.h"

namespace {
constexpr int32_t kNamesPendingMsg = 3481;
constexpr int32_t kUnknownNameMsg = 581;

struct RankingStyle {
    const char* header;
    uint32_t frameColour;
    uint32_t entryColour;
};

constexpr const char* kRankingFrameLine = "===========================================";

RankingStyle RankingStyleOf(int32_t type) {
    switch (type) {
        case 0: return {"========== BLACKSMITH RANK ============", ScheduleRgb(155, 155, 155), ScheduleRgb(205, 205, 205)};
        case 1: return {"=========== ALCHEMIST RANK =============", ScheduleRgb(155, 205, 155), ScheduleRgb(205, 255, 205)};
        case 2: return {"============ TAEKWON RANK =============", ScheduleRgb(155, 155, 205), ScheduleRgb(205, 205, 255)};
        case 3: return {"=========== KILLER RANK ==============", ScheduleRgb(155, 155, 155), ScheduleRgb(205, 205, 205)};
        // An unknown type still prints its rows, under a plain frame line and in colour 0.
        default: return {kRankingFrameLine, 0, 0};
    }
}

int32_t ReadRankingI32(const std::array<uint8_t, CShowRankingScheduler::kRankingSize>& data, size_t at) {
    // Low byte first: 2C 01 00 00 gives 300. The shifts are done unsigned so that a high byte
    // above 127 does not overflow a signed int.
    return static_cast<int32_t>(static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
                                static_cast<uint32_t>(data[at + 2]) << 16 | static_cast<uint32_t>(data[at + 3]) << 24);
}

// The dictionary answers the placeholder for a name it does not hold yet and
// never an empty text, so the placeholder counts as a name still missing:
// otherwise the display would never wait and would list every uncached
// player as unknown although the answer is a frame away.
bool IsNameUnknown(const std::string& name) { return name.empty() || name == MsgStr(kUnknownNameMsg); }

uint32_t RankedId(const std::array<uint8_t, CShowRankingScheduler::kRankingSize>& data, int place) {
    // Place 0 is read at offset 4 and place 9 at offset 40, just before the points begin.
    return static_cast<uint32_t>(ReadRankingI32(data, 4 + static_cast<size_t>(place) * 4));
}
}  // namespace

CShowRankingScheduler::CShowRankingScheduler(int32_t lastTimeValue, int32_t intervalValue, int32_t kindValue)
    : CSchedule(lastTimeValue, intervalValue, kindValue) {}

void CShowRankingScheduler::SetRankingData(std::span<const uint8_t> packet) {
    // Clearing first keeps an earlier, longer packet from showing through a short one; the missing
    // ids then read as 0, an empty place.
    rankingData.fill(0);
    std::copy_n(packet.begin(), std::min(packet.size(), kRankingSize), rankingData.begin());
}

void CShowRankingScheduler::OnTime(int32_t now) {
    const uint16_t packetId = static_cast<uint16_t>(rankingData[0] | rankingData[1] << 8);
    if (packetId == 0 || timeout <= 0) {
        active = false;
        return;
    }
    // lastTime is not moved by this override, so the wait is measured from when the schedule was
    // added. The sum is 64-bit so that a large timeout cannot wrap.
    if (static_cast<int64_t>(lastTime) + timeout <= now) {
        ShowRanking();
        active = false;
        return;
    }
    bool allKnown = true;
    for (int place = 0; place < 10; ++place) {
        const uint32_t id = RankedId(rankingData, place);
        // Empty places (id 0) do not hold up the display. The loop goes on after a missing name,
        // so each ranked id is looked up in each waiting run.
        if (id != 0 && IsNameUnknown(GetPlayerName(id))) allKnown = false;
    }
    if (allKnown) {
        ShowRanking();
        active = false;
    } else {
        ScheduleChatLine(MsgStr(kNamesPendingMsg), ScheduleRgb(255, 255, 0));
    }
}

void CShowRankingScheduler::ShowRanking() const {
    const int16_t type = static_cast<int16_t>(rankingData[2] | rankingData[3] << 8);
    const RankingStyle style = RankingStyleOf(type);
    ScheduleChatLine(style.header, style.frameColour);
    for (int place = 0; place < 10; ++place) {
        const uint32_t id = RankedId(rankingData, place);
        std::string name = id != 0 ? GetPlayerName(id) : std::string();
        // Empty places are printed too, so the table has ten rows whatever the packet holds.
        if (id == 0 || name.empty() || name.find("<NAMELESS>") != std::string::npos) name = MsgStr(kUnknownNameMsg);
        const int32_t points = ReadRankingI32(rankingData, 44 + static_cast<size_t>(place) * 4);
        ScheduleChatLine(FormatMsg("[ %2d ] %s  :  %4d POINT", place + 1, name.c_str(), points), style.entryColour);
    }
    ScheduleChatLine(kRankingFrameLine, style.frameColour);
    ScheduleChatLine(FormatMsg("MY POINT    :  %4d POINT ", ReadRankingI32(rankingData, 84)), style.entryColour);
    ScheduleChatLine(kRankingFrameLine, style.frameColour);
}
