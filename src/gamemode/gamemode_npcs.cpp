// The game mode makes the actor object of an NPC class, and the corpse of a
// 3D model actor.
#include <memory>
#include <string>

#include "3dlib/world.h"
#include "actor/grannyactor.h"
#include "actor/npc.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"

// A player job wins over the sprite test. Without client data, a sprite name or ".gr2" in that
// name, the result is a plain CNpc. The search is case-sensitive.
std::unique_ptr<CGameActor> CGameMode::NewNpcActor(int32_t classId) {
    if (CClientData::IsPlayerJob(classId)) return std::make_unique<CCharacterNpc>();
    const CClientData* data = InstanceCClientData();
    const char* sprite = data ? data->LookupJobSpriteName(classId, -1) : nullptr;
    if (sprite && std::string(sprite).find(".gr2") != std::string::npos)
        return std::make_unique<C3dGrannyGameActor>(sprite);
    return std::make_unique<CNpc>();
}

// The world takes ownership of the corpse, so the caller must not delete the returned pointer;
// without a world it is null.
CGameObject* CGameMode::MakeGrannyCorpse(float x, float y, float z, float rotation, const std::string& modelName) {
    if (!m_world) return nullptr;
    auto corpse = std::make_unique<CGrannyCorpse3d>(modelName);
    corpse->m_pos = {x, y, z};
    corpse->m_modelRotation = rotation;
    return m_world->AddGameObject(std::move(corpse));
}
