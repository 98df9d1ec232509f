// A quest added to the player's quest list (or one already listed switched
// on or off), with up to three hunting targets whose names come from the
// packet or the monster name table by the monster's id.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <span>
#include <string>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/quest/vessaquestmgr.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "gamemode/packets/questfields.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr size_t kQuestNameField = 24;
constexpr uint32_t kQuestAddedColour = 0xFFFF;
constexpr int32_t kQuestKind = 18, kQuestListWnd = 143, kQuestAddedText = 1374;
// Where the quest packets' targets start, how many there are at most.
constexpr size_t kTargetsAt = 17, kMostTargets = 3;
// The job-name table the hunted monsters' names come from.
constexpr int32_t kMonsterNameTable = 99;

// Monsters whose name the quest packet carries itself.
bool NamedByPacket(uint32_t monster) { return (monster > 1000 && monster < 3999) || (monster >= 20021 && monster <= 31999); }

}  // namespace

std::string QuestTargetName(uint32_t monster, const std::string& packetName) {
    if (NamedByPacket(monster)) return packetName;
    if (monster == 4249) return MsgStr(3558);
    if (monster == 4250) return MsgStr(3559);
    const CClientData* data = InstanceCClientData();
    const char* name = data ? data->LookupJobSpriteName(static_cast<int32_t>(monster), kMonsterNameTable) : nullptr;
    return name ? name : "";
}

// The quest's end as the local calendar shows it; no time of day when there is no end.
void SetQuestDate(COngoingQuestInfo& quest, uint32_t end) {
    const std::time_t when = static_cast<std::time_t>(end);
    std::tm local{};
    if (!localtime_r(&when, &local)) return;
    quest.endYear = static_cast<int16_t>(local.tm_year + 1900);
    quest.endMonth = static_cast<int16_t>(local.tm_mon + 1);
    quest.endDay = static_cast<int16_t>(local.tm_mday);
    quest.endHour = static_cast<int16_t>(end != 0 ? local.tm_hour : 0);
    quest.endMinute = static_cast<int16_t>(end != 0 ? local.tm_min : 0);
}

std::string FormatQuestObjective(const COngoingQuestInfo& quest, int32_t index) {
    constexpr int32_t kQuestDoneText = 2030;
    if (index < 0 || index >= COngoingQuestInfo::kHuntSlots) return {};
    const QuestHuntSlot& target = quest.hunts[index];
    std::string name(target.name, strnlen(target.name, sizeof target.name));
    if (name.empty()) name = CVessaQuestMgr::BuildTargetName(target);
    if (target.current == target.goal) return FormatMsg("%s [ %s ]", name, MsgStr(kQuestDoneText));
    return FormatMsg("%s [ %d / %d ]", name, static_cast<int32_t>(target.current), static_cast<int32_t>(target.goal));
}

void ReadQuestTarget(std::span<const uint8_t> entry, bool wideKey, bool withRequired, QuestHuntSlot& target) {
    const size_t at = wideKey ? 4 : 0;
    const uint32_t low = ChatPacketU32(entry, 0);
    target.huntKey = wideKey ? static_cast<int64_t>(uint64_t{ChatPacketU32(entry, 4)} << 32 | low)
                             : static_cast<int64_t>(static_cast<int32_t>(low));
    target.conditionFlags = ChatPacketU32(entry, 4 + at);
    const uint32_t monster = ChatPacketU32(entry, 8 + at);
    target.mobId = monster;
    target.minLevel = static_cast<int16_t>(ChatPacketU16(entry, 12 + at));
    target.maxLevel = static_cast<int16_t>(ChatPacketU16(entry, 14 + at));
    target.current = static_cast<int16_t>(ChatPacketU16(entry, 16 + at));
    if (withRequired) target.goal = static_cast<int16_t>(ChatPacketU16(entry, 18 + at));
    const size_t nameAt = (withRequired ? 20 : 18) + at;
    // At most 50 characters and the zero.
    const std::string name = QuestTargetName(monster, ChatPacketField(entry, nameAt, kQuestNameField));
    std::memset(target.name, 0, sizeof target.name);
    std::memcpy(target.name, name.data(), std::min(name.size(), sizeof target.name - 1));
}

namespace {

// A quest added (0x09F9 with 42-byte targets, 0x0B0C with 46-byte targets
// whose key is 64 bits wide).
void AddQuest(std::span<const uint8_t> packet, bool wideKey) {
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests) return;
    const uint32_t questId = ChatPacketU32(packet, 2);
    const uint8_t active = ChatPacketU8(packet, 6);
    if (quests->SetOngoingActive(questId, active)) {
        quests->RefreshQuestWindows();
        return;
    }
    COngoingQuestInfo quest;
    quest.active = active;
    const auto listed = static_cast<int16_t>(ChatPacketU16(packet, 15));
    SetQuestDate(quest, ChatPacketU32(packet, 11));
    const size_t entrySize = wideKey ? 46 : 42;
    // The record has three hunt slots.
    const size_t count = listed > 0 ? std::min<size_t>(static_cast<size_t>(listed), kMostTargets) : 0;
    quest.huntCount = static_cast<int8_t>(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t start = kTargetsAt + i * entrySize;
        if (start + entrySize > packet.size()) break;
        ReadQuestTarget(packet.subspan(start, entrySize), wideKey, false, quest.hunts[i]);
    }
    quests->AddOngoingQuest(questId, quest);
    quests->RefreshQuestWindows();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->MakeWindow(kQuestListWnd);
    PrintChatLine(MsgStr(kQuestAddedText), kQuestAddedColour, kQuestKind);
}

void RecvQuestAdd(CGameMode&, const GamePacketArgs& args) { AddQuest(args.packet, false); }

void RecvQuestAdd2(CGameMode&, const GamePacketArgs& args) { AddQuest(args.packet, true); }

constexpr GameHandlerRoutine kQuestHandlers[] = {
    {"RecvQuestAdd", RecvQuestAdd},
    {"RecvQuestAdd2", RecvQuestAdd2},
};

}  // namespace

std::span<const GameHandlerRoutine> QuestHandlerRoutines() { return kQuestHandlers; }
