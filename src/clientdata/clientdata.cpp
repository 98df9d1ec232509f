#include "clientdata/clientdata.h"

#include <ctime>

#include "3dlib/displaydevices.h"
#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "base/random.h"
#include "base/xmlnode.h"
#include "clientdata/checkattendancemgr.h"
#include "clientdata/iteminfomgr.h"
#include "clientdata/itemtables.h"
#include "clientdata/mapinfomgr.h"
#include "clientdata/petevolutionmgr.h"
#include "clientdata/privateairplanemgr.h"
#include "clientdata/tipboxmgr.h"
#include "contents/achievement/achievementmgr.h"
#include "contents/barter/bartermarketitemmgr.h"
#include "contents/barter/expandedbartermarketitemmgr.h"
#include "contents/hotkey/userhotkeymgr.h"
#include "contents/webservice/mcstoreinfobackup.h"
#include "network/connection.h"
#include "platform/messagebox.h"
#include "ui/embedfont.h"
#include "ui/uiwindowmgr.h"

namespace {
constexpr const char* kEmptySlotText = "nothing";
// The address the embedded fonts are bound to.
constexpr const char* kFontReference = "http://www.tervalon.example.com";
// The home service's nine embedded faces, in load order.
constexpr const char* kEmbeddedFonts[] = {
    "RixSquirrel_10.eot", "RixLoveangel_10.eot", "RixNHCgogo_10.eot", "RixDiary_10.eot", "RixMiniHeart_10.eot",
    "RixFreshman_10.eot", "RixKid_10.eot",       "RixMagic_10.eot",   "RixJJangu_10.eot",
};

void ShowStartError(const char* text) { platform::MessageBoxA(nullptr, text, "Error", platform::MB_OK); }
int32_t AcceptEveryDevice(platform::DDCAPS*, platform::D3DDEVICEDESC7*) { return 0; }
}  // namespace

CClientData::CClientData()
    : m_storeBackup(std::make_unique<CMCStoreInfoBackup>()) {
    m_namedSlotTexts.fill(kEmptySlotText);
    // The managers this object owns; one that fails to start says so and
    // stays absent, and everything that uses it copes with that.
    if (!CUserHotkeyMgr::CreateInstance()) ShowStartError("CUserHotkeyMgr::CreateInstance()");
    if (!CBarterMarketItemMgr::CreateInstance()) ShowStartError("InstanceCBarterMarketItemMgr::CreateInstance()");
    if (!CExpandedBarterMarketItemMgr::CreateInstance())
        ShowStartError("InstanceCBarterMarketItem2Mgr::CreateInstance()");
    if (!CPetEvolutionMgr::CreateInstance()) ShowStartError("CPetEvolutionMgr file Init");
    if (!CAchievementMgr::CreateInstance()) ShowStartError("CAchievementMgr file init");
    m_newDrawOnTop = 0;
    if (EnumerateDisplayDevices(&AcceptEveryDevice) < 0) ShowStartError("d3denum init");
    m_graphicsFlag = 1;
    m_graphicsFlagValue = 0;
    CPrivateAirplaneMgr::CreateInstance();
    CCheckAttendanceMgr::CreateInstance();
    m_startFlag = 1;
    m_startValues.fill(0);
    CMapInfoMgr::CreateInstance();  // its script runs in Init
    m_userValues.Clear();
}

CClientData::~CClientData() {
    CUserHotkeyMgr::DestroyInstance();
    CBarterMarketItemMgr::DestroyInstance();
    CExpandedBarterMarketItemMgr::DestroyInstance();
    m_chatBanLog.clear();
    if (m_luaState) m_luaState->Close();
    m_luaState.reset();
    m_chatLogs.clear();
    if (m_madeEmbedFont) CEmbedFont::Release();
    if (m_madeItemInfo) {
        // The item tables point into the item information.
        UnloadItemTables();
        CItemInfoMgr::DestroyInstance();
    }
    CPetEvolutionMgr::DestroyInstance();
    CAchievementMgr::DestroyInstance();
    FreeDeviceModeLists();
    m_transparentItems.clear();
    m_startupTables.levelCaps = {};
    CPrivateAirplaneMgr::DestroyInstance();
    CCheckAttendanceMgr::DestroyInstance();
    if (m_madeTipBox) CTipBoxMgr::DestroyInstance();
    CMapInfoMgr::DestroyInstance();
    m_levelUpDisplay.fill(0);
}

bool CClientData::Init() {
    m_madeItemInfo = CItemInfoMgr::CreateInstance();
    if (CItemInfoMgr* info = CItemInfoMgr::GetInstance(); !info || !info->Load()) ShowStartError("ItemInfo file Init");
    m_madeTipBox = CTipBoxMgr::CreateInstance();
    if (CTipBoxMgr* tips = CTipBoxMgr::GetInstance(); !tips || !tips->Load()) ShowStartError("TipBox file Init");
    // Tips, poses and talk chances draw from the client's one generator.
    ClientSrand(static_cast<uint32_t>(std::time(nullptr)));
    ShuffleRandomSlots();
    LoadDataTables();
    if (CMapInfoMgr* maps = CMapInfoMgr::GetInstance()) maps->Load();
    LoadOptions();
    if (g_serviceType != 0) return true;
    m_madeEmbedFont = CEmbedFont::CreateInstance();
    CEmbedFont::SetReferenceString(kFontReference);
    uintptr_t fontRef = 0;
    // Other results are not looked at; a missing file ends the run.
    for (const char* font : kEmbeddedFonts)
        if (CEmbedFont::LoadFontFile(&fontRef, font) == CEmbedFont::kMissingFileEndsRun) return false;
    return true;
}

void CClientData::ClearLoginCaches() {
    m_loginCacheMap.clear();
    m_loginCacheCounter = 0;
    for (auto& entry : m_loginCacheList) entry.clear();  // the entries stay, emptied
    m_loginCacheGroups.clear();
}

int32_t CClientData::GetUserValue(int32_t key) const { return static_cast<int32_t>(m_userValues.GetValue(key)); }

void CClientData::SetUserValue(int32_t key, int64_t value) { m_userValues.SetValue(key, value); }

void CClientData::AckShortcutNotice() {
    const int64_t* pending = m_userValues.Find(kShortcutNoticeKey);
    if (!pending || static_cast<uint32_t>(*pending) == 0) return;
    // The key handling asks again for the next key that differs from it.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->m_shortcutNoticeKey = 0;
    // The answer to the server's shortcut notice: id 0x0B11 with the notice number 2036.
    uint8_t packet[4] = {0x11, 0x0B, 0xF4, 0x07};
    InstanceCTevConnection().SendPacket(sizeof packet, packet);
    m_userValues.SetValue(kShortcutNoticeKey, 0);
}
