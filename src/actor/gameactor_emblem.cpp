// The actor's guild: its id, the emblem version the guild manager keeps and
// the emblem window shown over the actor on guild-war maps.
#include <memory>

#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "contents/guild/guildmgr.h"
#include "gamemode/gamemode.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiemblemwnd.h"

namespace {

CGameMode* EmblemGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

bool EmblemOnGuildWarMap() {
    const CClientData* data = InstanceCClientData();
    return data && data->IsGuildWarMap();
}

// Services that never show emblems over characters.
bool EmblemServiceShowsNone(int32_t service) {
    return service == 0 || service == 3 || service == 4 || service == 8 || service == 9;
}

// Jobs whose guild id and emblem version come with their appearance.
bool EmblemJobKeepsVersion(int32_t job, int32_t version) {
    if (job == 20269) return true;
    if (job != 722 && version <= 0) return false;
    return CClientData::IsNpcJob(job) || CClientData::IsPlayerJob(job) || CClientData::IsGuildMonsterJob(job) ||
           job == 722 || job == 1288;
}

}  // namespace

void CGameActor::SetGuildInfo(int32_t guildId, int32_t emblemVersion) {
    if (guildId <= 0) return;
    m_guildId = guildId;
    if (g_guildMgr && EmblemJobKeepsVersion(GetDisplayJob(), emblemVersion))
        g_guildMgr->SetEmblemVersion(guildId, emblemVersion);
}

int32_t CGameActor::ShowEmblem() {
    if (!EmblemOnGuildWarMap() || EmblemServiceShowsNone(g_serviceType)) return 0;
    CGameMode* mode = EmblemGameMode();
    if (!mode) return 0;
    // The window asks the guild manager for the emblem of the guild id and
    // version it is given.
    const int32_t emblem[2] = {m_guildId, g_guildMgr ? g_guildMgr->GetEmblemVersion(m_guildId) : 0};
    mode->MakeEmblemWnd(this, emblem);
    return 1;
}

void CGameActor::HideEmblem() {
    if (!m_emblemWnd || !EmblemOnGuildWarMap()) return;
    if (CGameMode* mode = EmblemGameMode()) mode->RemoveActorWindow(m_emblemWnd);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(m_emblemWnd);
    m_emblemWnd = nullptr;
}
