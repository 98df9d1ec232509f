#include "app/programlinks.h"

#include "app/modemgr.h"
#include "ui/skinmgr.h"

bool CProgramScriptLinks::IsGameModeRunning() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes && modes->GetCurrentMode() && modes->GetModeType() == CModeMgr::MODE_GAME;
}

bool CProgramScriptLinks::GetActiveSkinPath(std::string& path) {
    CSkinMgr* skins = InstanceCSkinMgr();
    if (!skins || skins->GetSkinCount() == 0 || skins->GetCurrentIndex() == -1) return false;
    path = skins->GetSkinPath();
    skins->UnpackCurrentSkin();
    return true;
}
