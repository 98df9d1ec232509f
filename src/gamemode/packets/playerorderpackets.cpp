// The server's orders to the player and the connection: choosing a target
// for a capture, a proposal or an adoption, the partner's name, stopping a
// walk, an action's refusal, the one toggled status icon, dropping what was
// held back for sending, the echo, and a packet taken without effect.
#include <algorithm>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/playermsgid.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "gamemode/statuslists.h"
#include "network/connection.h"

namespace {

// The pseudo skills of the target choices, and the state of choosing one.
constexpr int32_t kOrderChooseTarget = 2;
constexpr int32_t kOrderCaptureSkill = 10000, kOrderProposalSkill = 20000, kOrderAdoptionSkill = 20001;
constexpr int32_t kOrderChoiceLevel = 5;
constexpr int32_t kOrderToggledStatus = 184, kOrderToggledTime = 9999;
constexpr int32_t kOrderHoldCounter = 5;
constexpr uint16_t kOrderEchoAnswer = 0x0A2A;
constexpr size_t kOrderNameBytes = 24;
// The mode's action request (0x0437) and the action it repeats.
constexpr int32_t kOrderActionMsg = 137, kOrderRepeatAction = 3;

void StartTargetChoice(CGameMode& mode, int32_t skillId) {
    mode.m_skillTarget.skillId = skillId;
    mode.m_skillTarget.level = kOrderChoiceLevel;
    mode.m_skillTarget.value = 0;
    mode.m_skillTarget.useKind = kOrderChooseTarget;
}

// 0x019E, 0x01E4, 0x01F8: the player chooses the monster to capture, the one
// to propose to, or the one to adopt.
void RecvStartPetCapture(CGameMode& mode, const GamePacketArgs&) { StartTargetChoice(mode, kOrderCaptureSkill); }
void RecvStartProposal(CGameMode& mode, const GamePacketArgs&) { StartTargetChoice(mode, kOrderProposalSkill); }
void RecvStartAdoption(CGameMode& mode, const GamePacketArgs&) { StartTargetChoice(mode, kOrderAdoptionSkill); }

// 0x01E6: the partner's name, which the partner skill's shout carries.
void RecvPartnerName(CGameMode& mode, const GamePacketArgs& args) {
    if (args.packet.size() < 2 + kOrderNameBytes) return;
    mode.m_castBalloonText = ChatPacketField(args.packet, 2, kOrderNameBytes);
}

// 0x0AB8: the walk in progress ends.
void RecvStopWalking(CGameMode& mode, const GamePacketArgs&) {
    if (mode.m_world && mode.m_world->m_player) mode.m_world->m_player->SendMsg(nullptr, PLAYER_MSG_RESET_PATH);
}

// 0x0A9D: why an action was refused; result 0 lets a player who is not
// standing act on the last attack's target again.
void RecvActionResult(CGameMode& mode, const GamePacketArgs& args) {
    if (args.packet.size() < 4) return;
    const uint16_t result = ChatPacketU16(args.packet, 2);
    if (result == 1) PrintChatLine(MsgStr(3009), kChatRed, 0);
    else if (result != 0) PrintChatLine(MsgStr(3040), kChatRed, 0);
    else if (const CGameActor* player = mode.m_world ? mode.m_world->m_player : nullptr; player && player->m_state != 0)
        mode.SendMsg(kOrderActionMsg, kOrderRepeatAction, player->m_attackTargetId);
}

// 0x0AF5: the one status icon the server switches on and off.
void RecvStatusIconToggle(CGameMode&, const GamePacketArgs& args) {
    if (args[0].value == 1) {
        StatusIconEntry entry;
        entry.id = kOrderToggledStatus;
        entry.endTime = StatusIconEntry::kNoEnd;
        entry.totalTime = kOrderToggledTime;
        entry.remainingTime = kOrderToggledTime;
        AddStatusIcon(entry);
        return;
    }
    const auto first = std::find_if(g_statusIconList.begin(), g_statusIconList.end(),
                                    [](const StatusIconEntry& e) { return e.id == kOrderToggledStatus; });
    if (first != g_statusIconList.end()) g_statusIconList.erase(first);
}

// 0x0B1B: what was held back while sending was on hold is dropped.
void RecvHoldQueueReset(CGameMode&, const GamePacketArgs&) {
    if (CClientData* data = InstanceCClientData()) data->SetUserValue(kOrderHoldCounter, 0);
    InstanceCTevConnection().ResetHoldQueue();
}

// 0x0A29: the value goes back at once.
void RecvEchoRequest(CGameMode&, const GamePacketArgs& args) {
    const auto value = static_cast<uint32_t>(args[0].value);
    uint8_t answer[6] = {static_cast<uint8_t>(kOrderEchoAnswer & 0xFF), static_cast<uint8_t>(kOrderEchoAnswer >> 8)};
    for (int i = 0; i < 4; ++i) answer[2 + i] = static_cast<uint8_t>(value >> (8 * i));
    if (CTevConnection::GetPacketSize(kOrderEchoAnswer) == static_cast<int>(sizeof answer))
        InstanceCTevConnection().SendPacket(sizeof answer, answer);
}

// 0x0AC3: taken, nothing to do.
void RecvIgnoredPacket(CGameMode&, const GamePacketArgs&) {}

constexpr GameHandlerRoutine kPlayerOrderHandlers[] = {
    {"RecvStartPetCapture", RecvStartPetCapture},
    {"RecvStartProposal", RecvStartProposal},
    {"RecvStartAdoption", RecvStartAdoption},
    {"RecvPartnerName", RecvPartnerName},
    {"RecvStopWalking", RecvStopWalking},
    {"RecvActionResult", RecvActionResult},
    {"RecvStatusIconToggle", RecvStatusIconToggle},
    {"RecvHoldQueueReset", RecvHoldQueueReset},
    {"RecvEchoRequest", RecvEchoRequest},
    {"RecvIgnoredPacket", RecvIgnoredPacket},
};

}  // namespace

std::span<const GameHandlerRoutine> PlayerOrderHandlerRoutines() { return kPlayerOrderHandlers; }
