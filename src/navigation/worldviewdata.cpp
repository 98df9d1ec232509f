#include "navigation/worldviewdata.h"

#include <memory>

#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "ui/uiwindowmgr.h"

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

void CWorldViewData::PrepareDisplay() {
    const UIWindowMgr* windows = InstanceUIWindowMgr();
    const int32_t width = windows ? windows->GetScreenWidth() : 0;
    if (width > 1024) m_screenClass = 3;
    else if (width > 800) m_screenClass = 2;
    else if (width > 640) m_screenClass = 1;
    CClientData* data = InstanceCClientData();
    if (!data || data->Tables().mapPos.scaled) return;
    data->Tables().mapPos.scaled = 1;
    data->ScaleMapPosTable();
}

CWorldViewData& InstanceCWorldViewData() {
    if (!Holder()) Holder() = std::make_unique<CWorldViewData>();
    return *Holder();
}

void DestroyCWorldViewData() { Holder().reset(); }
