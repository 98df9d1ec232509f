#include "clientdata/clientdata.h"

#include <ctime>

#include "3dlib/displaydevices.h"
#include "base/luabridge.h"
#include "base/random.h"
#include "clientdata/iteminfomgr.h"
#include "clientdata/itemtables.h"
#include "platform/messagebox.h"

namespace {
int32_t AcceptEveryDevice(platform::DDCAPS*, platform::D3DDEVICEDESC7*) { return 0; }
}  // namespace

CClientData::CClientData() {
    if (EnumerateDisplayDevices(&AcceptEveryDevice) < 0)
        platform::MessageBoxA(nullptr, "d3denum init", "Error", platform::MB_OK);
}

bool CClientData::Init() {
    m_madeItemInfo = CItemInfoMgr::CreateInstance();
    if (CItemInfoMgr* info = CItemInfoMgr::GetInstance(); !info || !info->Load())
        platform::MessageBoxA(nullptr, "ItemInfo file Init", "Error", platform::MB_OK);
    // Tips are picked at random; every draw goes through the client's one generator.
    ClientSrand(static_cast<uint32_t>(std::time(nullptr)));
    LoadDataTables();
    return true;
}

void CClientData::ClearLoginCaches() {
    m_loginCacheMap.clear();
    m_loginCacheCounter = 0;
    for (auto& entry : m_loginCacheList) entry.clear();  // the entries stay, emptied
    m_loginCacheGroups.clear();
}

CClientData::~CClientData() {
    FreeDeviceModeLists();
    if (!m_madeItemInfo) return;
    UnloadItemTables();
    CItemInfoMgr::DestroyInstance();
}

int32_t CClientData::GetOptionValue(const std::string& name, int32_t defaultValue) const {
    auto it = m_options.find(name);
    return it == m_options.end() ? defaultValue : it->second;
}

void CClientData::AckShortcutNotice() {
    auto it = m_noticeFlags.find(2);
    if (it != m_noticeFlags.end()) it->second = 0;
}

int32_t CClientData::GetNoticeFlag(int32_t key) const {
    auto it = m_noticeFlags.find(key);
    return it == m_noticeFlags.end() ? 0 : it->second;
}
