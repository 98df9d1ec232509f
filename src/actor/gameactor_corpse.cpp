// What stays of a dead actor: the game mode's corpse, its last pose fading.
#include <string>

#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "gamemode/gamemode.h"
#include "resource/actres.h"
#include "resource/sprres.h"

// Hands the actor's position, resource names, action, motion and facing to the game mode, which
// builds the corpse. Without a game mode the result is null, and a missing resource or name is
// passed as an empty string. The monster job is copied only when it is positive.
CGameObject* CGameActor::MakeCorpse() {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* mode = modes ? modes->GetGameMode() : nullptr;
    if (!mode) return nullptr;
    const std::string actName = m_actRes && m_actRes->GetName() ? m_actRes->GetName() : "";
    const std::string sprName = m_sprRes && m_sprRes->GetName() ? m_sprRes->GetName() : "";
    CRenderObject* corpse = mode->MakeCorpse(m_pos.x, m_pos.y, m_pos.z, actName, sprName, m_baseAction,
                                             m_curMotion, GetDirection(m_dirAngle));
    if (corpse && m_monsterJob > 0) corpse->m_monsterJob = m_monsterJob;
    return corpse;
}
