#include "effect/forcerender.h"

#include "base/luabridge.h"
#include "clientdata/clientdata.h"

bool IsForceRenderEffect(int32_t effectId) {
    const CClientData* data = InstanceCClientData();
    CLuaBridge* bridge = data ? data->GetLuaBridge() : nullptr;
    if (!bridge || !bridge->IsOpen()) return false;
    bool force = false;
    if (!bridge->Call("IsForceRenderEffect", "d>b", effectId, &force)) return false;
    return force;
}
