// The companion commands the input writes into a companion's actor and the
// companion's script host, both kept by the actor.
#include "actor/gameactor.h"
#include "actor/mercenaryai.h"

namespace {

bool AiCmdIsCompanionSide(int32_t side) { return side == 0 || side == 1; }

}  // namespace

void CGameActor::SetAiCommand(const AI_COMMAND& command, int32_t side) {
    if (AiCmdIsCompanionSide(side)) m_aiCommands[side] = command;
}

void CGameActor::SetAiReservedCommand(const AI_COMMAND& command, int32_t side) {
    if (AiCmdIsCompanionSide(side)) m_aiReservedCommands[side] = command;
}

AI_COMMAND* CGameActor::GetAiCommand(int32_t side) {
    return AiCmdIsCompanionSide(side) ? &m_aiCommands[side] : nullptr;
}

AI_COMMAND* CGameActor::GetAiReservedCommand(int32_t side) {
    return AiCmdIsCompanionSide(side) ? &m_aiReservedCommands[side] : nullptr;
}

CMercenaryAI* CGameActor::GetAiHost(int32_t side) const {
    return AiCmdIsCompanionSide(side) ? m_aiHosts[side].get() : nullptr;
}

CMercenaryAI* CGameActor::MakeAiHost(int32_t side) {
    if (!AiCmdIsCompanionSide(side)) return nullptr;
    if (!m_aiHosts[side]) m_aiHosts[side] = std::make_unique<CMercenaryAI>(side);
    return m_aiHosts[side].get();
}

void CGameActor::DropAiHost(int32_t side) {
    if (AiCmdIsCompanionSide(side)) m_aiHosts[side].reset();
}

bool CGameActor::HasHomunAi() const { return m_aiHosts[0] && m_aiHosts[0]->IsLoaded(); }

bool CGameActor::HasMercAi() const { return m_aiHosts[1] && m_aiHosts[1]->IsLoaded(); }
