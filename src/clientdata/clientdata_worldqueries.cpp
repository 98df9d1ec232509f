// Questions about the current world (the player's guild, actors by id) and
// the name-table texts the resource name builder reads.
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/renderobject.h"
#include "clientdata/clientdata.h"

namespace {

std::string NameTableEntry(const std::vector<std::string>& table, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : std::string();
}

}  // namespace

bool CClientData::IsMyGuild(int32_t guildId) const {
    // Guild id 0 means no guild: a guildless player is no guild mate of
    // every other guildless character.
    if (guildId == 0) return false;
    const CWorld* world = CurrentWorld();
    const CGameActor* player = world ? world->m_player : nullptr;
    return player && player->GetGuildId() == guildId;
}

CGameActor* CClientData::FindActor(int32_t id) const {
    CWorld* world = CurrentWorld();
    return world ? world->GetGameActorByAID(static_cast<uint32_t>(id)) : nullptr;
}

bool CClientData::IsNpcActor(int32_t actorId, int32_t job) const {
    if (const CGameActor* actor = FindActor(actorId)) {
        const uint8_t type = actor->m_objectType;
        if (type == 1 || type == 6 || type == 12) return true;
    }
    return IsNpcJob(job);
}

std::string CClientData::GetJobSpriteName(int32_t index) const { return NameTableEntry(m_jobNames, index); }

std::string CClientData::GetNameTableText2(int32_t index) const {
    return NameTableEntry(m_startupTables.jobResources.imf, index);
}

std::string CClientData::GetNameTableText3(int32_t index) const {
    return NameTableEntry(m_startupTables.jobResources.weaponFolder, index);
}

std::string CClientData::GetNameTableText4(int32_t job) const {
    return NameTableEntry(m_startupTables.jobResources.bodyPalette, JobTableIndex(job));
}

std::string CClientData::GetNameTableText5(int32_t index) const {
    return NameTableEntry(m_startupTables.jobResources.headgear, index);
}
