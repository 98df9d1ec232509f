#include "actor/renderobject.h"

#include "base/crashinfo.h"

CRenderObject* CAbleToMakeEffect::LaunchEffect(int32_t effectId, const C3dVector&, float) {
    RecordEffectLaunch(static_cast<uint32_t>(effectId));
    return nullptr;
}
