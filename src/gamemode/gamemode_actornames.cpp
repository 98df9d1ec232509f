#include "gamemode/gamemode.h"

void CGameMode::GetActorName(int32_t actorId, std::string& name) const {
    const auto it = m_actorNames.find(actorId);
    name = it != m_actorNames.end() ? it->second : std::string();
}
