#include "effect/effectmgr.h"

CEffectMgr* g_effectMgr = nullptr;

void CEffectMgr::FlushDeleted() {
    // No effect is queued for deletion yet.
}
