// The quest list the server keeps for the character, quests removed, and
// the hunting counts of the quests' objectives (found by monster or by the
// objective's hunt id), told in the chat window and over the game.
#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "contents/quest/vessaquestmgr.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "gamemode/packets/questfields.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr size_t kQuestListHead = 8, kQuestRecordHead = 15, kMostObjectives = 3;
constexpr uint32_t kQuestLineColour = 0x00FFFF;
constexpr int32_t kListQuestKind = 18;
constexpr int32_t kQuestDisplayWnd = 204, kQuestDetailWnd = 322, kQuestDetailReloadMsg = 23;

// 0x09F8 (44-byte objectives) and 0x0AFF (48-byte ones): the quest count is
// bounded by the records the packet holds; a quest already known only
// changes whether it runs.
void ApplyQuestList(std::span<const uint8_t> packet, bool wide) {
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests) return;
    const size_t objectiveSize = wide ? 48 : 44;
    const size_t length = ChatPacketLength(packet);
    const auto count = static_cast<int32_t>(ChatPacketU32(packet, 4));
    size_t at = kQuestListHead;
    for (int32_t i = 0; i < count && at + kQuestRecordHead <= length; ++i) {
        const uint32_t questId = ChatPacketU32(packet, at);
        const uint8_t active = ChatPacketU8(packet, at + 4);
        const auto time = static_cast<int32_t>(ChatPacketU32(packet, at + 9));
        const auto objectives = static_cast<int16_t>(ChatPacketU16(packet, at + 13));
        const size_t objectivesAt = at + kQuestRecordHead;
        const size_t listed = objectives > 0 ? static_cast<size_t>(objectives) : 0;
        at = objectivesAt + listed * objectiveSize;
        if (quests->SetOngoingActive(questId, active)) continue;
        COngoingQuestInfo quest;
        quest.active = active;
        SetQuestDate(quest, static_cast<uint32_t>(std::max(time, 0)));
        const size_t kept = std::min(listed, kMostObjectives);
        quest.huntCount = static_cast<int8_t>(kept);
        for (size_t k = 0; k < kept; ++k) {
            const size_t start = objectivesAt + k * objectiveSize;
            if (start + objectiveSize > length) break;
            ReadQuestTarget(packet.subspan(start, objectiveSize), wide, true, quest.hunts[k]);
        }
        quests->AddOngoingQuest(questId, quest);
    }
    quests->RefreshQuestWindows();
}

void RecvQuestList(CGameMode&, const GamePacketArgs& args) { ApplyQuestList(args.packet, false); }
void RecvQuestList64(CGameMode&, const GamePacketArgs& args) { ApplyQuestList(args.packet, true); }

// 0x02B4: a quest finished or dropped.
void RecvQuestRemoved(CGameMode&, const GamePacketArgs& args) {
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests) return;
    const uint32_t questId = ChatPacketU32(args.packet, 2);
    const std::string title = quests->GetOngoingQuest(questId).title;
    quests->RemoveOngoingQuest(questId);
    quests->RefreshQuestWindows();
    PrintChatLine(FormatMsg(MsgStr(1611), title), kQuestLineColour, kListQuestKind);
}

void TellQuestWindows() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (UIWindow* display = windows->GetWindow(kQuestDisplayWnd)) display->Invalidate();
    if (UIWindow* detail = windows->GetWindow(kQuestDetailWnd)) detail->SendMsg(nullptr, kQuestDetailReloadMsg);
}

// A hunting count belongs to a quest the manager knows by its title: a quest
// stored without one (its script entry missing) takes no counts.
COngoingQuestInfo* KnownQuest(CVessaQuestMgr& quests, uint32_t questId) {
    COngoingQuestInfo* quest = quests.FindOngoingQuest(questId);
    return quest && !quest->title.empty() ? quest : nullptr;
}

// The records of a hunting packet: as many whole ones as its length holds.
template <typename Apply>
void ForEachHuntRecord(std::span<const uint8_t> packet, size_t head, size_t size, Apply apply) {
    const size_t length = ChatPacketLength(packet);
    if (length <= head) return;
    for (size_t at = head; at + size <= length; at += size) apply(packet.subspan(at, size));
}

// 0x08FE: counts by monster; the first objective hunting that monster takes them.
void RecvQuestHuntByMonster(CGameMode&, const GamePacketArgs& args) {
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests) return;
    ForEachHuntRecord(args.packet, 4, 12, [&](std::span<const uint8_t> record) {
        COngoingQuestInfo* known = KnownQuest(*quests, ChatPacketU32(record, 0));
        if (!known) return;
        const uint32_t monster = ChatPacketU32(record, 4);
        for (QuestHuntSlot& target : known->hunts) {
            if (target.mobId != monster) continue;
            target.goal = static_cast<int16_t>(ChatPacketU16(record, 8));
            target.current = static_cast<int16_t>(ChatPacketU16(record, 10));
            break;
        }
    });
    quests->RefreshQuestWindows();
    TellQuestWindows();
}

// 0x09FA (32-bit hunt ids, 12-byte records) and 0x0AFE (64-bit, 16-byte):
// each count found is told in the chat window, and all of them over the game.
void ApplyQuestHunt(CGameMode& mode, std::span<const uint8_t> packet, bool wide) {
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests) return;
    std::vector<std::string> texts;
    ForEachHuntRecord(packet, 6, wide ? 16 : 12, [&](std::span<const uint8_t> record) {
        COngoingQuestInfo* known = KnownQuest(*quests, ChatPacketU32(record, 0));
        if (!known) return;
        COngoingQuestInfo& quest = *known;
        const uint64_t huntId = wide ? (uint64_t{ChatPacketU32(record, 8)} << 32 | ChatPacketU32(record, 4))
                                     : uint64_t{ChatPacketU32(record, 4)};
        const size_t countAt = wide ? 12 : 8;
        for (size_t k = 0; k < std::size(quest.hunts); ++k) {
            QuestHuntSlot& target = quest.hunts[k];
            if (static_cast<uint64_t>(target.huntKey) != huntId) continue;
            target.goal = static_cast<int16_t>(ChatPacketU16(record, countAt));
            target.current = static_cast<int16_t>(ChatPacketU16(record, countAt + 2));
            texts.push_back(FormatQuestObjective(quest, static_cast<int32_t>(k)));
            std::string name(target.name, strnlen(target.name, sizeof target.name));
            if (name.empty())
                name = CVessaQuestMgr::GetConditionText(target.conditionFlags, target.minLevel, target.maxLevel);
            PrintChatLine(FormatMsg(MsgStr(1610), quest.title, name, target.current, target.goal),
                          kQuestLineColour, kListQuestKind);
            break;
        }
    });
    if (!texts.empty()) mode.ShowQuestHuntBalloon(texts);
    quests->RefreshQuestWindows();
    TellQuestWindows();
}

void RecvQuestHunt(CGameMode& mode, const GamePacketArgs& args) { ApplyQuestHunt(mode, args.packet, false); }
void RecvQuestHunt64(CGameMode& mode, const GamePacketArgs& args) { ApplyQuestHunt(mode, args.packet, true); }

constexpr GameHandlerRoutine kQuestListHandlers[] = {
    {"RecvQuestList", RecvQuestList},
    {"RecvQuestList64", RecvQuestList64},
    {"RecvQuestRemoved", RecvQuestRemoved},
    {"RecvQuestHuntByMonster", RecvQuestHuntByMonster},
    {"RecvQuestHunt", RecvQuestHunt},
    {"RecvQuestHunt64", RecvQuestHunt64},
};

}  // namespace

std::span<const GameHandlerRoutine> QuestListHandlerRoutines() { return kQuestListHandlers; }
