#include "navigation/worldviewdata.h"

#include <memory>

#include "base/luabridge.h"

namespace {
std::unique_ptr<CWorldViewData>& Holder() {
    static std::unique_ptr<CWorldViewData> instance;
    return instance;
}

constexpr const char* kScripts[CWorldViewData::kScriptCount] = {
    "Lua Files\\worldviewdata\\worldviewdata_Language", "Lua Files\\worldviewdata\\worldviewdata_list",
    "Lua Files\\worldviewdata\\worldviewdata_table",    "Lua Files\\worldviewdata\\worldviewdata_f",
    "Lua Files\\worldviewdata\\worldviewdata_Info",
};
}  // namespace

bool CWorldViewData::Load(CLuaBridge& lua) {
    m_loadedScripts = 0;
    for (const char* script : kScripts) {
        if (!lua.LoadFile(script, true, false)) return false;
        ++m_loadedScripts;
    }
    return true;
}

CWorldViewData& InstanceCWorldViewData() {
    if (!Holder()) Holder() = std::make_unique<CWorldViewData>();
    return *Holder();
}

void DestroyCWorldViewData() { Holder().reset(); }
