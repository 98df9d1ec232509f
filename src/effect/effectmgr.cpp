#include "effect/effectmgr.h"

CEffectMgr* g_effectMgr = nullptr;

void CEffectMgr::FlushDeleted() {
    // No effect is queued for deletion yet.
}

bool CEffectMgr::CreateInstance() {
    if (g_effectMgr) return false;
    g_effectMgr = new CEffectMgr;
    return true;
}

void CEffectMgr::DestroyInstance() {
    CEffectMgr* mgr = g_effectMgr;
    g_effectMgr = nullptr;
    delete mgr;
}
