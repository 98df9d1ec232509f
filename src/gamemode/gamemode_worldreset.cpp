// Two game-mode steps of the map and name packets: a character's name handed
// to every place that waits for it, and the world started again for a warp
// inside the same map.
#include <string>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "contents/playername/playernamedictionary.h"
#include "effect/weathermgr.h"
#include "gamemode/gamemode.h"
#include "ui/windows/guildinfo.h"

void CGameMode::StoreCharName(uint32_t charId, const std::string& name) {
    if (CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance()) names->SetName(charId, name);
    CModeMgr* modes = InstanceCModeMgr();
    if (CGameMode* game = modes ? modes->GetGameMode() : nullptr)
        game->ResolvePendingName(static_cast<int32_t>(charId), name.c_str());
    g_guildInfo.SetCharName(static_cast<int32_t>(charId), name);
    if (CClientData* data = InstanceCClientData()) {
        data->ResolveChatLinkName(static_cast<int32_t>(charId), name);
        // A name awaited through WaitForCharName goes to the same places.
        data->OnCharNameReceived(charId, name);
        data->SetFriendName(static_cast<int32_t>(charId), name);
    }
}

void CGameMode::ResetWorldForMapChange() {
    if (!m_world) return;
    m_world->ClearObjects();
    m_world->CreatePlayer();
    // The map's effect and sound emitters went with the objects; the map
    // stays, so they come back at once.
    m_world->CreateMapObjects();
    if (g_weatherMgr) g_weatherMgr->ForgetWeatherEffect();
    MakeMousePointer();
    if (m_view && m_world->m_player) m_view->m_lookAt = m_world->m_player->m_pos;
}
