// The map-type packet: what kind of map the player stands on (player fights,
// guild war, team battle), the effects kept small on such maps, and the
// player's status effects made again for the map.
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"

namespace {

bool MapTypeHas(const int32_t* property) { return property && *property != 0; }

constexpr int kMapTypePlayerFightFlag = CWorld::kPvpFlag;
constexpr int kMapTypeGuildWarFlag = CWorld::kGuildWarFlag;
constexpr int kMapTypeTeamBattleFlag = CWorld::kBattlegroundFlag;

}  // namespace

void CGameMode::RecvMapType(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const auto type = static_cast<int16_t>(reader.U16());
    if (reader.Failed()) return;
    CClientData* data = InstanceCClientData();
    if (data) {
        data->m_minimalEffects = data->m_minimalEffectsSetting;
        data->m_mapKind = type;
    }
    // A map of type 19 shows the team scoreboard whatever else the type sets.
    if (type == 19 && m_world) m_world->m_isMapKind19 = 1;
    switch (type) {
    case 5:
    case 6:
        if (m_world) m_world->m_mapModeFlags[kMapTypePlayerFightFlag] = 1;
        m_continuousAttack = 1;
        break;
    case 11:
    case 12:
        break;
    default:
        if ((data && MapTypeHas(data->HasMapProperty9())) || type == 8 || type == 18) {
            if (m_world) m_world->m_mapModeFlags[kMapTypeGuildWarFlag] = 1;
            if (data) data->m_minimalEffects = 1;
        } else if (type == 19 && m_world) {
            m_world->m_mapModeFlags[kMapTypeTeamBattleFlag] = 1;
            m_world->m_mapModeFlags[kMapTypePlayerFightFlag] = 1;
        }
        break;
    }
    if (data && MapTypeHas(data->HasMapProperty15())) data->m_minimalEffects = 1;
    // The map's effects (status 339 among them) now follow the flag; while the
    // world is still being made the player does this itself.
    if (!m_startupFlag && m_world && m_world->m_player) m_world->m_player->RefreshStatusDisplay();
}
