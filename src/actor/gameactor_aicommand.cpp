// The companion commands the input writes into a companion's actor and the
// companion's script host, both kept by the actor among its rare parts.
#include <memory>

#include "actor/actorrareparts.h"
#include "actor/gameactor.h"
#include "actor/mercenaryai.h"

namespace {

// Keeps a command, a reserved command and a script host for each of sides 0 and 1, all in one
// ActorRareParts block. Setters, command getters and MakeAiHost go through RareParts(), which
// allocates the block on first need, while GetAiHost and DropAiHost test m_rareParts themselves,
// so asking allocates nothing. Any other side is ignored or answered with nullptr.
bool AiCmdIsCompanionSide(int32_t side) { return side == 0 || side == 1; }

}  // namespace

void CGameActor::SetAiCommand(const AI_COMMAND& command, int32_t side) {
    if (AiCmdIsCompanionSide(side)) RareParts().aiCommands[side] = command;
}

void CGameActor::SetAiReservedCommand(const AI_COMMAND& command, int32_t side) {
    if (AiCmdIsCompanionSide(side)) RareParts().aiReservedCommands[side] = command;
}

AI_COMMAND* CGameActor::GetAiCommand(int32_t side) {
    return AiCmdIsCompanionSide(side) ? &RareParts().aiCommands[side] : nullptr;
}

AI_COMMAND* CGameActor::GetAiReservedCommand(int32_t side) {
    return AiCmdIsCompanionSide(side) ? &RareParts().aiReservedCommands[side] : nullptr;
}

CMercenaryAI* CGameActor::GetAiHost(int32_t side) const {
    return AiCmdIsCompanionSide(side) && m_rareParts ? m_rareParts->aiHosts[side].get() : nullptr;
}

CMercenaryAI* CGameActor::MakeAiHost(int32_t side) {
    if (!AiCmdIsCompanionSide(side)) return nullptr;
    // A reference to the stored pointer, so the new host lands in the rare parts, which own it;
    // callers get a bare pointer that DropAiHost makes invalid.
    std::unique_ptr<CMercenaryAI>& host = RareParts().aiHosts[side];
    if (!host) host = std::make_unique<CMercenaryAI>(side);
    return host.get();
}

void CGameActor::DropAiHost(int32_t side) {
    if (AiCmdIsCompanionSide(side) && m_rareParts) m_rareParts->aiHosts[side].reset();
}

bool CGameActor::HasHomunAi() const {
    // Side 0 here and side 1 in HasMercAi; a host that exists but has not loaded counts as none.
    const CMercenaryAI* host = GetAiHost(0);
    return host && host->IsLoaded();
}

bool CGameActor::HasMercAi() const {
    const CMercenaryAI* host = GetAiHost(1);
    return host && host->IsLoaded();
}

ActorRareParts& CGameActor::RareParts() {
    if (!m_rareParts) m_rareParts = std::make_unique<ActorRareParts>();
    return *m_rareParts;
}
