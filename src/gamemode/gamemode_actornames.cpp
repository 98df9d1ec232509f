// The game mode's name cards: what the displays read and the packet handlers fill.
#include <algorithm>

#include "actor/actornamecard.h"
#include "gamemode/gamemode.h"

void CGameMode::GetActorName(int32_t actorId, std::string& name) {
    name = m_nameCards->GetName(static_cast<uint32_t>(actorId));
}

void CGameMode::SetActorName(int32_t actorId, const std::string& name) {
    m_nameCards->SetName(static_cast<uint32_t>(actorId), name);
}

const CActorNameCard& CGameMode::GetActorNameCard(int32_t actorId) {
    const CActorNameCard& card = m_nameCards->GetCard(static_cast<uint32_t>(actorId));
    if (!card.complete) {
        std::erase(m_nameDisplayWaitIds, actorId);
        // Only the first occurrence goes; the list keeps its order.
        const auto it = std::find(m_listedAccountIds.begin(), m_listedAccountIds.end(), static_cast<uint32_t>(actorId));
        if (it != m_listedAccountIds.end()) m_listedAccountIds.erase(it);
    }
    return card;
}
