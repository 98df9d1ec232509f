// The game mode makes the actor object of an NPC class.
#include "actor/npc.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"

std::unique_ptr<CGameActor> CGameMode::NewNpcActor(int32_t classId) {
    if (CClientData::IsPlayerJob(classId)) return std::make_unique<CCharacterNpc>();
    return std::make_unique<CNpc>();
}
