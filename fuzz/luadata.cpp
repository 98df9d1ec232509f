// Runs fuzzed bytes as the data scripts whose tables the client reads back
// from a running Lua state: the script data managers (tips, map, item and
// town info, champion monsters, attendance, pet evolution, airplanes,
// achievements), the navigation and world-view tables, the saved options and
// the saved chat layout. The first byte picks the reader.
//
// A script is a program: an endless loop or an ever-growing string in the
// input is ended by the same step and memory limits as in the client (the
// bridge's and the managers' states cap their memory, every run counts its
// steps, a saved file gets the saved-file limits), so what a finding shows is
// what the client does.
#include <cstddef>
#include <cstdint>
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
// as a data script from beside the program is run.
std::unique_ptr<CLuaBridge> BridgeWith(std::string_view bytes) {
    auto bridge = std::make_unique<CLuaBridge>();
    bridge->Init();
    RegisterChatSubWndLuaFunctions(bridge->GetState());
    WriteScript("fuzzed.lua", bytes);
    bridge->LoadFile("fuzzed", false, true);
    return bridge;
}

// The saved options, read as the client reads them: in the saved-file
// sandbox, then asked for by name.
void ReadOptions(std::string_view bytes) {
    auto bridge = std::make_unique<CLuaBridge>();
    bridge->Init();
    WriteScript("SaveData\\OptionInfo.lua", bytes);
    bridge->LoadSandboxedFile("SaveData\\OptionInfo");
    CClientData& data = *InstanceCClientData();
    data.SetLuaBridge(std::move(bridge));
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
