/*
 * Drops cached paths, archives and the old manager first, then registers the resource types on the
 * new one.
 */
#include "support/fresh_resources.h"

#include "base/filemgr.h"
#include "platform/path.h"
#include "resource/resmgr.h"
#include "resource/resourcetypes.h"

bool MakeFreshResourceManager() {
    platform::ClearPathCache();
    CFileMgr::Instance().RemoveAllPaks();
    CResMgr::DestroyInstance();
    if (!CResMgr::CreateInstance()) return false;
    RegisterResourceTypes();
    return true;
}
