// Runs fuzzed bytes as the data scripts whose tables the client reads back
// from a running Lua state: the script data managers (tips, map, item and
// town info, champion monsters, attendance, pet evolution, airplanes,
// achievements), the navigation and world-view tables, the saved options and
// the saved chat layout. The first byte picks the reader.
//
// A script is a program: an endless loop or an ever-growing string in the
// input would only measure the time-out. Every state made in this process
// therefore counts its instructions and stops with a Lua error past a limit,
// and all states together draw on a capped heap, where a failed allocation is
// Lua's own memory error. Both live in this harness alone, by standing in for
// Lua's state constructor; the client's states are made as they always are.
// (The seed replay test links every target into one program: there the
// other targets' scripts run under the same limits, far above what a seed
// needs.)
#include <lua5.1/lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "base/luabridge.h"
#include "clientdata/championmonstermgr.h"
#include "clientdata/checkattendancemgr.h"
#include "clientdata/clientdata.h"
#include "clientdata/iteminfomgr.h"
#include "clientdata/mapinfomgr.h"
#include "clientdata/petevolutionmgr.h"
#include "clientdata/privateairplanemgr.h"
#include "clientdata/tipboxmgr.h"
#include "clientdata/towninfomgr.h"
#include "contents/achievement/achievementmgr.h"
#include "navigation/navimgr.h"
#include "navigation/worldviewdata.h"
#include "platform/path.h"
#include "scratchdir.h"
#include "silentboxes.h"
#include "ui/chatsubwndlist.h"

namespace {

// A data table runs a few thousand instructions; past this a script is
// looping, and its state answers every further step with an error.
constexpr int kInstructionLimit = 200'000;
// What all Lua states of the process may hold at once.
constexpr size_t kLuaHeapLimit = size_t{32} << 20;

size_t g_luaHeapInUse = 0;

void* CappedLuaAlloc(void*, void* block, size_t oldSize, size_t newSize) {
    if (newSize == 0) {
        std::free(block);
        g_luaHeapInUse -= block ? oldSize : 0;
        return nullptr;
    }
    const size_t held = block ? oldSize : 0;
    if (newSize > held && newSize - held > kLuaHeapLimit - g_luaHeapInUse) return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown) g_luaHeapInUse = g_luaHeapInUse - held + newSize;
    return grown;
}

void StopLongRun(lua_State* L, lua_Debug*) { luaL_error(L, "instruction limit"); }

// An error outside every protected call ends the program: a finding.
int UnprotectedError(lua_State* L) {
    std::fprintf(stderr, "unprotected Lua error: %s\n", lua_tostring(L, -1));
    std::abort();
}

}  // namespace

// Stands in for the library's constructor, which the client calls for every
// state it makes.
extern "C" lua_State* luaL_newstate() {
    lua_State* L = lua_newstate(CappedLuaAlloc, nullptr);
    if (!L) return nullptr;
    lua_atpanic(L, UnprotectedError);
    lua_sethook(L, StopLongRun, LUA_MASKCOUNT, kInstructionLimit);
    return L;
}

namespace {

// Writes the input where the reader looks for it; the file layer reads '\\'
// as a folder break.
void WriteScript(std::string path, std::string_view bytes) {
    for (char& c : path)
        if (c == '\\') c = '/';
    const std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    platform::ClearPathCache();
}

template <typename Mgr>
void LoadManager(std::string_view bytes) {
    WriteScript(Mgr::kScriptFile, bytes);
    Mgr mgr;
    mgr.Load();
}

// A fresh script state of the client data's kind with the input run in it,
// as a saved script from beside the program is run.
std::unique_ptr<CLuaBridge> BridgeWith(std::string_view bytes) {
    auto bridge = std::make_unique<CLuaBridge>();
    bridge->Init();
    RegisterChatSubWndLuaFunctions(bridge->GetState());
    WriteScript("fuzzed.lua", bytes);
    bridge->LoadFile("fuzzed", false, true);
    return bridge;
}

void ReadOptions(std::string_view bytes) {
    CClientData& data = *InstanceCClientData();
    data.SetLuaBridge(BridgeWith(bytes));
    data.LoadOptions();
    data.SetLuaBridge(nullptr);
}

void ReadChatLayout(std::string_view bytes) {
    CLuaBridge bridge;
    bridge.Init();
    RegisterChatSubWndLuaFunctions(bridge.GetState());
    WriteScript("SaveData\\ChatWndInfo_U.lua", bytes);
    bridge.LoadSandboxedFile("SaveData\\ChatWndInfo_U");
    bridge.IsTable("ChatSubWnd_1");
    g_chatSubWndOnList.Clear();
    g_chatSubWndOffList.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        SilenceMessageBoxes();
        ScratchDir();
        CClientData::CreateInstance();
        return true;
    }();
    (void)ready;
    if (size < 1) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 13) {
        case 0: LoadManager<CTipBoxMgr>(bytes); break;
        case 1: LoadManager<CMapInfoMgr>(bytes); break;
        case 2: LoadManager<CItemInfoMgr>(bytes); break;
        case 3: LoadManager<CTownInfoMgr>(bytes); break;
        case 4: LoadManager<CChampionMonsterMgr>(bytes); break;
        case 5: LoadManager<CCheckAttendanceMgr>(bytes); break;
        case 6: LoadManager<CPetEvolutionMgr>(bytes); break;
        case 7: LoadManager<CPrivateAirplaneMgr>(bytes); break;
        case 8: LoadManager<CAchievementMgr>(bytes); break;
        case 9: InstanceCNaviMgr().LoadLuaData(*BridgeWith(bytes)); break;
        case 10: {
            CWorldViewData world;
            world.LoadTables(*BridgeWith(bytes));
            break;
        }
        case 11: ReadOptions(bytes); break;
        default: ReadChatLayout(bytes); break;
    }
    return 0;
}
