// The current map's properties, by the map type the map property packet gave.
#include "3dlib/mappropertymgr.h"
#include "3dlib/world.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"

namespace {
// Answers questions about the current map from two sources: the property manager, searched by the
// stored map type and a property number, and flags on the running game mode's world. The property
// getters hand back the manager's pointer unchanged, so callers test it against null and must not
// take it for a plain bool once they want the value behind it.
const int32_t* CurrentMapProperty(int32_t mapType, int32_t kind) {
    const CMapPropertyMgr* properties = InstanceCMapPropertyMgr();
    return properties != nullptr ? properties->FindProperty(mapType, kind) : nullptr;
}
}  // namespace

const int32_t* CClientData::HasMapProperty7() const { return CurrentMapProperty(m_mapType, 7); }
const int32_t* CClientData::HasMapProperty8() const { return CurrentMapProperty(m_mapType, 8); }
const int32_t* CClientData::HasMapProperty9() const { return CurrentMapProperty(m_mapType, 9); }
const int32_t* CClientData::HasMapProperty15() const { return CurrentMapProperty(m_mapType, 15); }
const int32_t* CClientData::HasMapProperty16() const { return CurrentMapProperty(m_mapType, 16); }
const int32_t* CClientData::HasMapProperty17() const { return CurrentMapProperty(m_mapType, 17); }
const int32_t* CClientData::HasMapProperty18() const { return CurrentMapProperty(m_mapType, 18); }
const int32_t* CClientData::HasMapProperty19() const { return CurrentMapProperty(m_mapType, 19); }

namespace {
// Follows the chain from mode manager to game mode to world and gives null at the first missing
// link, which the two tests below turn into false.
const CWorld* CurrentGameWorld() {
    CModeMgr* modes = CModeMgr::Instance();
    CGameMode* game = modes != nullptr ? modes->GetGameMode() : nullptr;
    return game != nullptr ? game->m_world : nullptr;
}
}  // namespace

bool CClientData::IsGuildWarMap() const {
    const CWorld* world = CurrentGameWorld();
    return world != nullptr && world->m_isGuildWarMap != 0;
}

bool CClientData::IsMapKind19() const {
    const CWorld* world = CurrentGameWorld();
    return world != nullptr && world->m_isMapKind19 != 0;
}
