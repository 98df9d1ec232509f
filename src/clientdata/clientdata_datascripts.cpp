// The data scripts of the client data's script state, loaded once at
// start-up in a fixed order (later scripts rely on what earlier ones define),
// with the service's ExternalSettings script and the navigation scripts.
#include <array>
#include <string>

#include "app/mainwindow.h"
#include "base/clientinfo.h"
#include "base/errormsg.h"
#include "base/luabridge.h"
#include "base/msgformat.h"
#include "clientdata/clientdata.h"
#include "contents/hotkey/userhotkeymgr.h"
#include "navigation/navimgr.h"
#include "navigation/worldviewdata.h"
#include "platform/folderops.h"
#include "platform/messagebox.h"
#include "ui/chatsubwndlist.h"

namespace {

// A script under the data folder ("LuaFiles514\<name>"), archives first.
bool LoadData(CLuaBridge& lua, const char* name) { return lua.LoadFile(name, true, false); }
// A script beside the program (the player's saved files), loose files only.
bool LoadDisk(CLuaBridge& lua, const char* name) { return lua.LoadFile(name, false, true); }

// Loads in the order of the list and ignores the results, so a script that cannot be loaded does
// not stop the ones after it.
void LoadDataList(CLuaBridge& lua, std::initializer_list<const char*> names) {
    for (const char* name : names) LoadData(lua, name);
}

// "알림" ("notice") and "읽기 실패" ("read failed") in CP949.
constexpr const char* kNoticeCaption = "\xbe\xcb\xb8\xb2";
constexpr const char* kTransparentItemFailFormat = "querytransparentiteminfo // %d \xc0\xd0\xb1\xe2 \xbd\xc7\xc6\xd0";
// Bounds the query loop in LoadDataScripts in case the script does not answer with id 0 to end its
// list.
constexpr int kTransparentItemLimit = 999;

// Pairs a service type with its two settings scripts. Service type 0 has no row because
// ExternalSettingsScript handles it in its own branches.
struct ServiceScripts {
    int32_t serviceType;
    const char* testServer;  // server type 1
    const char* other;
};

// A service type without a row here, such as 8, gets no settings script at all. The rows are
// searched from the top and the first match is used.
constexpr ServiceScripts kServiceScripts[] = {
    {1, "Lua Files\\service_usa\\ExternalSettings_usa_plm", "Lua Files\\service_usa\\ExternalSettings_usa"},
    {2, "Lua Files\\service_japan\\ExternalSettings_jp_plm", "Lua Files\\service_japan\\ExternalSettings_jp"},
    {3, "Lua Files\\service_china\\ExternalSettings_ch_plm", "Lua Files\\service_china\\ExternalSettings_ch"},
    {4, "Lua Files\\service_taiwan\\ExternalSettings_tw_plm", "Lua Files\\service_taiwan\\ExternalSettings_tw"},
    {5, "Lua Files\\service_thailand\\ExternalSettings_th_plm", "Lua Files\\service_thailand\\ExternalSettings_th"},
    {6, "Lua Files\\service_indonesia\\ExternalSettings_id_plm",
     "Lua Files\\service_indonesia\\ExternalSettings_id"},
    {7, "Lua Files\\service_philippine\\ExternalSettings_ph_plm",
     "Lua Files\\service_philippine\\ExternalSettings_ph"},
    {12, "Lua Files\\service_brazil\\ExternalSettings_br_plm", "Lua Files\\service_brazil\\ExternalSettings_br"},
    {15, "Lua Files\\service_vietnam\\ExternalSettings_vn_plm", "Lua Files\\service_vietnam\\ExternalSettings_vn"},
    {18, "Lua Files\\service_france\\ExternalSettings_fr_plm", "Lua Files\\service_france\\ExternalSettings_fr"},
};

// Finds the word anywhere in the launch tag and minds upper and lower case, so "Dev" does not
// match "dev".
bool LaunchTagHas(const char* word) { return std::string(g_launchTag).find(word) != std::string::npos; }

// The ExternalSettings script of the service, or null when it has none.
const char* ExternalSettingsScript() {
    // Service type 0 has more variants than a table row can hold: server types 0 and 1 also depend
    // on the launch tag, type 2 has its own script, and other types share the plain one. This
    // branch returns in all cases, so the table below is for the other services.
    if (g_serviceType == 0) {
        if (g_serverType == 1)
            return LaunchTagHas("KvPelmor") ? "Lua Files\\service_korea\\ExternalSettings_kr_plm_kv"
                                            : "Lua Files\\service_korea\\ExternalSettings_kr_plm";
        if (g_serverType == 0)
            return LaunchTagHas("Dev") ? "Lua Files\\service_korea\\ExternalSettings_kr_kv"
                                       : "Lua Files\\service_korea\\ExternalSettings_kr";
        if (g_serverType == 2) return "Lua Files\\service_korea\\ExternalSettings_kr_indoor";
        return "Lua Files\\service_korea\\ExternalSettings_kr";
    }
    for (const ServiceScripts& entry : kServiceScripts)
        if (entry.serviceType == g_serviceType) return g_serverType == 1 ? entry.testServer : entry.other;
    // LoadExternalSettings takes null as "load nothing" and goes on to read its values from the
    // Lua state as it stands.
    return nullptr;
}

// Asks a Lua function for table[key]: the signature passes two strings in and takes one integer
// out. The function has to exist in the state before this is called. The call's result is not
// checked here, and LoadExternalSettings looks for -1 in the field instead.
void ReadTableInt(CLuaBridge& lua, const char* table, const char* key, int32_t& field) {
    lua.Call("GetTableIntValueForC", "ss>d", table, key, &field);
}

}  // namespace

void CClientData::LoadDataScripts() {
    // The state is made on the first call and kept. A later call runs the scripts again in the
    // same state, so globals set earlier are still there until a script replaces them.
    if (!m_luaState) {
        m_luaState.reset(new CLuaBridge());
        m_luaState->Init();
    }
    CLuaBridge& lua = *m_luaState;
    LoadDataList(lua, {"Lua Files\\DataInfo\\ChangeDirectoryList", "Lua Files\\MsgString_KR_S", "Lua Files\\Common",
                       "Lua Files\\wndInfo", "Lua Files\\HotKey_v2"});
    if (!platform::PathExists("data")) platform::MakeFolder("data");
    // The player's bindings, written from settings the web service keeps:
    // run as data, out of reach of files and programs.
    lua.LoadSandboxedFile(CUserHotkeyMgr::kUserKeyScript, CUserHotkeyMgr::kUserKeyFileCalls);
    // The hot-key table, with the player's keys in it now, resets its two
    // fixed bindings.
    ResetTheHotKey();
    LoadDataList(lua, {"Lua Files\\Emotion\\EmotionList_F", "Lua Files\\Emotion\\EmotionList",
                       "Lua Files\\DataInfo\\NPCIdentity", "Lua Files\\DataInfo\\jobName_F",
                       "Lua Files\\DataInfo\\jobName", "Lua Files\\DataInfo\\PetInfo",
                       "Lua Files\\DataInfo\\AccessoryId", "Lua Files\\DataInfo\\accName_F",
                       "Lua Files\\DataInfo\\accName", "xofyldas"});

    // The player's saved chat layout, or the default one when it is missing
    // or defines no chat window. It holds tab names the player typed, so it
    // runs as data: no files, programs or code loading within its reach.
    // A reload builds the same lists again, not more of them.
    g_chatSubWndOnList.Clear();
    g_chatSubWndOffList.Clear();
    if (!lua.LoadSandboxedFile("SaveData\\ChatWndInfo_U") || !lua.IsTable("ChatSubWnd_1"))
        LoadData(lua, "Lua Files\\ChatWndInfo\\ChatWndInfo");
    // Runs after whichever layout was loaded, the player's or the default one. CanDragWnd is read
    // after both, so that either script can set it.
    LoadData(lua, "Lua Files\\ChatWndInfo\\ChatWndInfo_F");
    // Exactly 1 turns dragging on; other numbers give 0.
    m_bCanDragWnd = lua.GetNumber("CanDragWnd") == 1 ? 1 : 0;

    LoadDataList(lua, {"Lua Files\\SkillInfoz\\jobinheritlist", "Lua Files\\SkillInfoz\\SkillID",
                       "Lua Files\\SkillInfoz\\SkillInfoList", "Lua Files\\SkillInfoz\\SkillDescript",
                       "Lua Files\\SkillInfoz\\SkillInfo_F", "Lua Files\\SkillInfoz\\skilltreeview",
                       "Lua Files\\StateIcon\\EFSTIDs", "Lua Files\\StateIcon\\StateIconInfo",
                       "Lua Files\\StateIcon\\StateIconInfo_F", "Lua Files\\StateIcon\\StateIconImgInfo",
                       "lua files\\seekparty\\party_booking_config", "lua files\\seekparty\\party_booking_function"});
    // Has to follow the two party booking scripts at the end of the list above, since it reads
    // from the state they have just run in.
    m_partyBooking.PartyBookingLoadMapList(lua);

    // The options come in three steps: this loose file, the packed command and function scripts,
    // and last the player's saved options. The saved ones run last so that their assignments
    // replace values set before them.
    LoadDisk(lua, "System\\LuaFiles514\\OptionInfo");
    LoadDataList(lua, {"Lua Files\\OptionInfo\\CmdInfo", "Lua Files\\OptionInfo\\OptionInfo_F"});
    // The options the client saved last time: data, run out of reach of
    // files and programs like the other saved files.
    lua.LoadSandboxedFile("SaveData\\OptionInfo");

    LoadDataList(lua, {"Lua Files\\DataInfo\\SpriteRobeId", "Lua Files\\DataInfo\\SpriteRobeName_F",
                       "Lua Files\\DataInfo\\SpriteRobeName", "Lua Files\\SprEditInfo\\2DLayerDir_F",
                       "Lua Files\\SprEditInfo\\BigLayerDir_male", "Lua Files\\SprEditInfo\\BigLayerDir_female",
                       "Lua Files\\SprEditInfo\\SmallLayerDir_male",
                       "Lua Files\\SprEditInfo\\SmallLayerDir_female"});
    // The function script decides whether the new layer tables are used. The flag is set once it
    // has loaded, and the results of the four table scripts are not looked at. If it fails, a box
    // is shown, the flag keeps its value and loading goes on.
    if (LoadData(lua, "Lua Files\\SprEditInfo\\_New_2DLayerDir_F")) {
        LoadDataList(lua, {"Lua Files\\SprEditInfo\\_New_BigLayerDir_male",
                           "Lua Files\\SprEditInfo\\_New_BigLayerDir_female",
                           "Lua Files\\SprEditInfo\\_New_SmallLayerDir_male",
                           "Lua Files\\SprEditInfo\\_New_SmallLayerDir_female"});
        m_bNew2DLayerTable = 1;
    } else {
        platform::MessageBoxA(nullptr, "NO!! 2D_LAYER_NEW_TABLE", kNoticeCaption, platform::MB_OK);
    }

    LoadDataList(lua, {"Lua Files\\DataInfo\\NpcLocationRadius", "Lua Files\\DataInfo\\NpcLocationRadius_F",
                       "Lua Files\\EffectTool\\effectmsgid", "Lua Files\\EffectTool\\effectfunc",
                       "Lua Files\\EffectTool\\EffectToolUtil_ver_2", "Lua Files\\SkillEffectInfo\\EffectID",
                       "Lua Files\\SkillEffectInfo\\ActorState", "Lua Files\\SkillEffectInfo\\SkillEffectInfoList",
                       "Lua Files\\SkillEffectInfo\\SkillEffectInfo_F",
                       "Lua Files\\DataInfo\\ZovidMoveMapServiceList",
                       "Lua Files\\DataInfo\\ZovidMoveMapServiceList_F"});
    // Works on the same Lua state. If it gives up early because its function script is missing,
    // the scripts below are still loaded.
    LoadNavigationScripts();
    LoadDataList(lua, {"Lua Files\\DataInfo\\HelpMsgStr", "Lua Files\\EntryQueue\\EntryQueueList",
                       "Lua Files\\DataInfo\\WeaponTable", "Lua Files\\DataInfo\\WeaponTable_F",
                       "Lua Files\\DataInfo\\JobIdentity", "Lua Files\\DataInfo\\ShadowTable",
                       "Lua Files\\DataInfo\\ShadowTable_F"});
    // Reads the state as it is at this point, with the navigation scripts and the lists above
    // loaded and those below not yet. Moving this call changes what it can see.
    InstanceCWorldViewData().Load(lua);
    LoadDataList(lua, {"Lua Files\\DataInfo\\EnumVAR", "Lua Files\\DataInfo\\AddRandomOptionNameTable",
                       "Lua Files\\DataInfo\\AddRandomOption_F", "Lua Files\\DressRoom\\Dress_f",
                       "Lua Files\\DressRoom\\jobDressList", "Lua Files\\DataInfo\\TitleTable",
                       "Lua Files\\HatEffectInfo\\HatEffectInfo", "Lua Files\\SignBoardList_F",
                       "Lua Files\\SignBoardList", "Lua Files\\StylingShop\\StylingShopInfo_F",
                       "Lua Files\\StylingShop\\StylingShopInfo", "Lua Files\\EffectTool\\ForceRenderEffect",
                       "Lua Files\\OffsetItemPos\\OffsetItemPos_F", "Lua Files\\OffsetItemPos\\OffsetItemPos",
                       "Lua Files\\datainfo\\LapineDdukDDakBox", "Lua Files\\datainfo\\LapineUpgradeBox",
                       "Lua Files\\transparentItem\\transparentItem",
                       "Lua Files\\transparentItem\\transparentItem_f"});

    // Asks the script for one entry at a time, counting from 1, until it answers with id 0. With
    // three entries, indices 1 to 3 fill the map and index 4 ends the loop without a message. A
    // failed call shows its index in a box and also ends the loop, keeping the entries read so
    // far.
    for (int i = 1; i <= kTransparentItemLimit; ++i) {
        // Declared inside the loop so that values from the previous entry cannot carry over into
        // this one.
        int32_t id = 0, first = 0, second = 0, period = 0;
        if (!lua.Call("querytransparentiteminfo", "d>dddd", i, &id, &first, &second, &period)) {
            platform::MessageBoxA(g_hMainWnd, FormatMsgCut(259, kTransparentItemFailFormat, i), "Error",
                                  platform::MB_OK);
            break;
        }
        if (id == 0) break;
        // try_emplace keeps the entry that is already there, so the first of two entries with the
        // same id counts. For the same reason a reload adds new ids but does not change known
        // ones.
        m_transparentItems.try_emplace(id, BlinkEntry{first, second, period});
    }

    LoadExternalSettings();
    LoadDataList(lua, {"Lua Files\\DataInfo\\TB_Layer_Priority", "Lua Files\\datainfo\\tb_cashshop_banner",
                       "Lua Files\\Agit\\AgitConfig", "Lua Files\\Agit\\AgitConfig_F"});
}

// Runs the service's settings script and then copies level caps, the Doram switch and the aura
// numbers from Lua tables into fields. The script has to run before the reads, or they would see
// older values. Without a Lua state it does nothing, so the fields keep what they had.
void CClientData::LoadExternalSettings() {
    if (!m_luaState) return;
    CLuaBridge& lua = *m_luaState;
    if (const char* script = ExternalSettingsScript()) LoadData(lua, script);

    static constexpr const char* kMaxLevel = "MaxLevelTable";
    // A reference, so the pointers in the list below write straight into the start-up tables.
    LevelCaps& caps = m_startupTables.levelCaps;
    // The array size has to match the number of rows. With fewer rows than the size, the rest
    // would be null pointers, and the loop below writes through each pointer. Change the 12
    // together with the rows.
    const std::array<std::pair<const char*, int32_t*>, 12> limits = {{
        {"BaseLevel", &caps.baseLevel},
        {"BaseLevel3rd", &caps.baseLevel3rd},
        {"BaseLevelExtend2", &caps.baseLevelExtend2},
        {"BaseLevelUpperJob", &caps.baseLevelUpperJob},
        {"BaseLevelHomun", &caps.baseLevelHomun},
        {"JobLevelNovice", &caps.jobLevelNovice},
        {"JobLevelSuperNovice", &caps.jobLevelSuperNovice},
        {"JobLevelBase", &caps.jobLevelBase},
        {"JobLevel2nd", &caps.jobLevel2nd},
        {"JobLevel3rd", &caps.jobLevel3rd},
        {"JobLevelExtend2", &caps.jobLevelExtend2},
        {"JobLevelUpperJob", &caps.jobLevelUpperJob},
    }};
    // Gathers the result over all twelve caps, so that several missing values give one message and
    // not one each.
    bool missing = false;
    for (const auto& [key, field] : limits) {
        ReadTableInt(lua, kMaxLevel, key, *field);
        // A value of -1 stands for a missing entry. The loop goes on after one, so the remaining
        // caps are still read.
        missing = missing || *field == -1;
    }
    if (missing) ErrorMsg("Error ExternSettings Value");
    // The Doram caps are read apart from the twelve above. A missing job cap has its own message,
    // so two messages can appear in one call.
    ReadTableInt(lua, kMaxLevel, "BaseLevelDoram", caps.baseLevelDoram);
    ReadTableInt(lua, kMaxLevel, "JobLevelDoram", caps.jobLevelDoram);
    if (caps.jobLevelDoram == -1) ErrorMsg("Error ExternSettings Value");

    // The call writes a bool while the member is a number, so a local stands between them. The
    // member changes when the call succeeds and otherwise keeps its earlier value.
    bool doram = m_bDoramMakeable != 0;
    if (lua.Call("GetTableBoolValueForC", "ss>b", "MakeableRace", "Doram", &doram)) m_bDoramMakeable = doram ? 1 : 0;

    static constexpr const char* kAura99 = "Level99AuraTable";
    static constexpr const char* kAuraMax = "MaxLevelAuraTable";
    // As with the caps, the size 9 must equal the number of rows. The aura values are not tested
    // for -1.
    const std::array<std::pair<const char*, int32_t*>, 9> aura99 = {{
        {"Default99LvAura", &m_Default99LvAura},
        {"Default99LvAura_sub", &m_Default99LvAura_sub},
        {"Baby99LvAura", &m_Baby99LvAura},
        {"Baby99LvAura_sub", &m_Baby99LvAura_sub},
        {"SecondHigh99LvAura", &m_SecondHigh99LvAura},
        {"SecondHigh99LvAura_sub", &m_SecondHigh99LvAura_sub},
        {"Homun99LvAura", &m_Homun99LvAura},
        {"Homun99LvAura_sub", &m_Homun99LvAura_sub},
        {"Boss99LvAura_sub", &m_Boss99LvAura_sub},
    }};
    for (const auto& [key, field] : aura99) ReadTableInt(lua, kAura99, key, *field);
    // These eight come from the other aura table. A key placed in the wrong list would be looked
    // up in the wrong Lua table.
    const std::array<std::pair<const char*, int32_t*>, 8> auraMax = {{
        {"Default150LvAura", &m_Default150LvAura},
        {"Default150LvAura_sub", &m_Default150LvAura_sub},
        {"Default160LvAura", &m_Default160LvAura},
        {"Default160LvAura_sub", &m_Default160LvAura_sub},
        {"HomunMaxLvAura", &m_HomunMaxLvAura},
        {"HomunMaxLvAura_sub", &m_HomunMaxLvAura_sub},
        {"Default185LvAura", &m_Default185LvAura},
        {"Default185LvAura_sub", &m_Default185LvAura_sub},
    }};
    for (const auto& [key, field] : auraMax) ReadTableInt(lua, kAuraMax, key, *field);
}

// Loads the navigation functions first, then the eight data parts, and hands the state to the
// navigation manager last. If the function script cannot be loaded it returns at once, and the
// manager is not called.
void CClientData::LoadNavigationScripts() {
    if (!m_luaState) return;
    CLuaBridge& lua = *m_luaState;
    // Server type 1 gives "krPlm", so the first script is "Navi_f_krPlm" and the first part
    // "Navi_Map_krPlm". Types other than 0 and 1 share "krLoc".
    const std::string suffix = g_serverType == 0 ? "krpri" : g_serverType == 1 ? "krPlm" : "krLoc";
    const std::string folder = "Lua Files\\Navigation\\";
    if (!LoadData(lua, (folder + "Navi_f_" + suffix).c_str())) return;
    for (const char* part : {"Navi_Map_", "Navi_Npc_", "Navi_Mob_", "Navi_Link_", "Navi_LinkDistance_",
                             "Navi_NpcDistance_", "Navi_Scroll_", "navi_picknpc_"}) {
        std::string name = folder + part + suffix;
        // The local service's distance script is spelled with a small letter.
        if (suffix == "krLoc" && std::string(part) == "Navi_NpcDistance_") name = folder + "Navi_npcDistance_krLoc";
        // The result is ignored, so a missing part does not keep the others from loading.
        LoadData(lua, name.c_str());
    }
    // Comes after the loop because the manager takes its data from what the parts have left in the
    // state.
    InstanceCNaviMgr().LoadLuaData(lua);
}
