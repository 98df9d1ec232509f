/*
 * Looks the script function up afresh on each call and keeps no answer, so the caller's flag is
 * the only state that lasts between calls.
 */
#include "effect/forcerender.h"

#include "base/luabridge.h"
#include "clientdata/clientdata.h"

namespace {
constexpr const char* kForceRenderFunction = "IsForceRenderEffect";
}  // namespace

bool IsForceRenderEffect(int32_t effectId, bool* missingReported) {
    const CClientData* data = InstanceCClientData();
    CLuaBridge* bridge = data ? data->GetLuaBridge() : nullptr;
    if (!bridge || !bridge->IsOpen()) return false;
    if (!bridge->HasFunction(kForceRenderFunction)) {
        // With a null flag the missing function is not reported.
        if (missingReported && !*missingReported) {
            *missingReported = true;
            bridge->ShowErrorText(kForceRenderFunction, "attempt to call a nil value");
        }
        return false;
    }
    bool force = false;
    if (!bridge->Call(kForceRenderFunction, "d>b", effectId, &force)) return false;
    return force;
}
