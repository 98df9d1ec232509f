/*
 * Carries calls from the foundation's script links to the program's managers, windows and current
 * mode. Nothing is cached here: each call looks its target up again, because modes and windows
 * come and go while the links stay installed. When the target is absent, the call does nothing or
 * returns a neutral value such as false, 0, -1 or null.
 */
#include "app/programlinks.h"

#include "app/mode.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "clientdata/skilltreescript.h"
#include "contents/entryqueue/entryqueueinfo.h"
#include "effect/effectmgr.h"
#include "effect/mapeffectscript.h"
#include "effect/mapeffecttool.h"
#include "effect/weathermgr.h"
#include "gamemode/gamemode.h"
#include "ui/chatsubwndlist.h"
#include "ui/mapservicelist.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uicashshopparts.h"
#include "ui/windows/uicashshopwnd.h"
#include "ui/windows/uilapineboxwnd.h"
#include "ui/windows/uilapineupgradeboxwnd.h"

bool CProgramScriptLinks::IsGameModeRunning() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes && modes->GetCurrentMode() && modes->GetModeType() == CModeMgr::MODE_GAME;
}

// On false the caller's path is left untouched. An index of -1 means no skin is selected, even if
// some are loaded.
bool CProgramScriptLinks::GetActiveSkinPath(std::string& path) {
    CSkinMgr* skins = InstanceCSkinMgr();
    if (!skins || skins->GetSkinCount() == 0 || skins->GetCurrentIndex() == -1) return false;
    path = skins->GetSkinPath();
    skins->UnpackCurrentSkin();
    return true;
}

// A result of 0 can come from the mode itself or mean that no mode is running. The mode's
// pointer-sized answer is narrowed to int, so it can't carry a pointer on a 64-bit build.
int CProgramScriptLinks::SendModeMsg(int message, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4) {
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    return mode ? static_cast<int>(mode->SendMsg(message, v1, v2, v3, v4)) : 0;
}

void CProgramScriptLinks::SetCmdOption(const char* command, int32_t value) {
    CModeMgr* modes = InstanceCModeMgr();
    if (CGameMode* game = modes ? modes->GetGameMode() : nullptr) game->SetCmdOnOffSwitch(command, value);
}

// The index starts at 3 and is still 3 when no switch was found, which gives -1 just like a null
// value. Masking keeps found values within 0 to 255, so a stored -1 reads as 255 and can't be
// mistaken for a missing option.
int CProgramScriptLinks::FindCmdOptionValue(const char* command) {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    if (!game) return -1;
    int32_t index = 3;
    const int32_t* value = game->GetCmdOnOffSwitch(command, index);
    // The script sees the option's low byte.
    return value && index != 3 ? static_cast<int>(static_cast<uint32_t>(*value) & 0xFF) : -1;
}

// The pointer refers into the client data object, so the caller must not delete it.
CPlayerSkillBundle* CProgramScriptLinks::GetPlayerSkillBundle() {
    CClientData* data = InstanceCClientData();
    return data ? &data->m_skillBundle : nullptr;
}

void CProgramScriptLinks::AddLapineIngredient(int32_t itemId, int32_t amount) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The dynamic_cast yields null both for a window that isn't open and for one of another type,
    // so the ingredient is then dropped.
    if (auto* box = windows ? dynamic_cast<UILapineBoxWnd*>(windows->GetWindow(UILapineBoxWnd::kWindowId)) : nullptr)
        box->AddIngredientType(itemId, amount);
}

void CProgramScriptLinks::AddCashShopBanner(const std::string& imageName, const std::string& linkAddress) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* shop = windows ? dynamic_cast<UICashShopWnd*>(windows->GetWindow(UICashShopWnd::kWindowId)) : nullptr;
    // The banner is a separate part of the shop and may be null while the window exists.
    if (shop && shop->m_banner) shop->m_banner->AddEntry(imageName, linkAddress);
}

void CProgramScriptLinks::AddLapineUpgradeIngredient(int32_t itemId) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (auto* box = windows ? dynamic_cast<UILapineUpgradeBoxWnd*>(windows->GetWindow(UILapineUpgradeBoxWnd::kWindowId))
                            : nullptr)
        box->AddIngredientType(itemId);
}

void CProgramScriptLinks::AddMapWeather(const std::string& mapName, const std::string& weatherName) {
    if (g_weatherMgr) g_weatherMgr->AddMapWeather(mapName, weatherName);
}

void CProgramScriptLinks::SetMapEffectInfo(MapEffectSetter setter, int32_t effectId, int32_t index, int32_t property,
                                           std::span<const ScriptValue> values) {
    // The leading :: is needed because this method hides the free function of the same name.
    if (CEffectMgr* effects = InstanceCEffectMgr())
        ::SetMapEffectInfo(*effects, setter, effectId, index, property, values);
}

void CProgramScriptLinks::RegisterScriptFunctions(lua_State* L) {
    RegisterChatSubWndLuaFunctions(L);
    RegisterSkillTreeLuaFunctions(L);
    RegisterMapEffectLuaFunctions(L);
    RegisterMapServiceLuaFunctions(L);
    RegisterEntryQueueLuaFunctions(L);
}
