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

// Names a script from the save folder never reaches: the operating system,
// files, modules, code loading and the ways around its environment.
constexpr const char* kSandboxHidden[] = {"os",       "io",         "package", "require", "module",
                                          "debug",    "dofile",     "loadfile", "loadstring", "load",
                                          "getfenv",  "setfenv",    "rawget",  "rawset",  "newproxy",
                                          "_G"};

bool IsSandboxHidden(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING) return false;
    const char* name = lua_tostring(L, index);
    for (const char* hidden : kSandboxHidden)
        if (std::strcmp(name, hidden) == 0) return true;
    return false;
}

// Reads of the sandbox see the globals, less the hidden names.
int SandboxIndex(lua_State* L) {
    if (IsSandboxHidden(L, 2)) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushvalue(L, 2);
    lua_rawget(L, LUA_GLOBALSINDEX);
    return 1;
}

// Assignments of the sandbox land in the globals, as a plain run would put
// them, except over the hidden names.
int SandboxNewIndex(lua_State* L) {
    if (IsSandboxHidden(L, 2)) return 0;
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_rawset(L, LUA_GLOBALSINDEX);
    return 0;
}

// Gives the function on the top of the stack a fresh sandbox environment.
void SetSandboxEnvironment(lua_State* L) {
    lua_newtable(L);
    lua_newtable(L);
    lua_pushcfunction(L, SandboxIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, SandboxNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_setfenv(L, -2);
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
    return RunChunk(name, bytes, false);
}

bool CLuaBridge::LoadSandboxedFile(const char* name) {
    lua_State* L = m_state;
    if (!L || !name) return false;
    const std::string candidate = std::string(name) + ".lua";
    if (!CFileMgr::Instance().IsExist(candidate, true)) return false;
    CFile file;
    if (!file.Open(candidate, 0, false, true)) return false;
    const std::string bytes(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
    file.Close();
    if (IsCompiledLuaChunk(bytes)) {
        ShowError(name, "%s\n", "compiled scripts are not loaded from the save folder");
        return false;
    }
    return RunChunk(name, bytes, true);
}

namespace {

// A saved file is data: reading it takes a few thousand steps. One that runs
// on past this (an endless loop written into it) is stopped with an error.
constexpr int kSandboxInstructionLimit = 10'000'000;

void StopLongSandboxRun(lua_State* L, lua_Debug*) { luaL_error(L, "the saved file ran too long"); }

}  // namespace

bool CLuaBridge::RunChunk(const char* name, const std::string& bytes, bool sandboxed) {
    lua_State* L = m_state;
    const int base = lua_gettop(L);
    int status = luaL_loadbuffer(L, bytes.data(), bytes.size(), "buf");
    if (status == 0 && sandboxed) {
        SetSandboxEnvironment(L);
        lua_sethook(L, StopLongSandboxRun, LUA_MASKCOUNT, kSandboxInstructionLimit);
    }
    if (status == 0) status = lua_pcall(L, 0, 0, 0);
    if (sandboxed) lua_sethook(L, nullptr, 0, 0);
    if (status != 0) {
        const char* message = lua_tostring(L, -1);
        ShowError(name, "%s\n", message ? message : "(error object is not a string)");
        lua_settop(L, base);
        return false;
    }
    lua_settop(L, base);
    return true;
}
