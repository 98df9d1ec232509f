// Loading script files into the bridge's state.
#include <lua5.1/lua.hpp>

#include <cstring>
#include <string>
#include <strings.h>

#include "base/file.h"
#include "base/filemgr.h"
#include "base/luabridge.h"
#include "base/luachunk.h"

namespace {

// The folder of the data scripts under the data folder.
constexpr const char* kScriptFolder = "LuaFiles514\\";

bool ScriptExists(const std::string& candidate, bool inDataFolder, bool diskOnly) {
    return inDataFolder ? CFile::IsExist(candidate, diskOnly) : CFileMgr::Instance().IsExist(candidate, diskOnly);
}

// The user's save folder is writable by anyone who can write the user's
// files; compiled chunks are never taken from there.
bool IsSaveFolderScript(const char* name, bool diskOnly) {
    if (diskOnly) return true;
    return strncasecmp(name, "SaveData\\", 9) == 0 || strncasecmp(name, "SaveData/", 9) == 0;
}

}  // namespace

bool CLuaBridge::LoadFile(const char* name, bool inDataFolder, bool diskOnly) {
    lua_State* L = m_state;
    if (!L || !name) return false;
    const std::string folder = diskOnly ? "" : kScriptFolder;
    const bool textOnly = IsSaveFolderScript(name, diskOnly);
    std::string candidate = folder + name + ".lub";
    if (textOnly || !ScriptExists(candidate, inDataFolder, diskOnly)) {
        candidate = folder + name + ".lua";
        if (!ScriptExists(candidate, inDataFolder, diskOnly)) return false;
    }
    CFile file;
    if (!file.Open(candidate, 0, inDataFolder, diskOnly)) return false;
    std::string bytes(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
    file.Close();

    if (IsCompiledLuaChunk(bytes)) {
        if (textOnly) {
            ShowError(name, "%s\n", "compiled scripts are not loaded from the save folder");
            return false;
        }
        std::string native;
        std::string error;
        bool converted = false;
        if (!PrepareLuaChunk(bytes, native, converted, error)) {
            ShowError(name, "%s\n", error);
            return false;
        }
        if (converted) bytes.swap(native);
    }
    const int base = lua_gettop(L);
    int status = luaL_loadbuffer(L, bytes.data(), bytes.size(), "buf");
    if (status == 0) status = lua_pcall(L, 0, 0, 0);
    if (status != 0) {
        const char* message = lua_tostring(L, -1);
        ShowError(name, "%s\n", message ? message : "(error object is not a string)");
        lua_settop(L, base);
        return false;
    }
    lua_settop(L, base);
    return true;
}
