// Loading script files into the bridge's state.
#include <lua5.1/lua.hpp>

#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <strings.h>

#include "base/file.h"
#include "base/filemgr.h"
#include "base/luabridge.h"
#include "base/luabudget.h"
#include "base/luachunk.h"
#include "platform/hostfile.h"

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
// files, modules, code loading, the ways around its environment, the string
// metatable (whose methods every string shares with the data scripts) and the
// protected calls that could catch its stop and go on.
constexpr const char* kSandboxHidden[] = {
    "os",       "io",          "package",  "require",        "module",  "debug",  "dofile",       "loadfile",
    "loadstring", "load",      "getfenv",  "setfenv",        "rawget",  "rawset", "newproxy",     "_G",
    "getmetatable", "setmetatable", "collectgarbage", "pcall", "xpcall", "coroutine"};
// Library tables a saved file may read but never replace or change for the
// scripts after it.
constexpr const char* kSandboxLibraries[] = {"string", "table", "math"};

bool NameIn(lua_State* L, int index, std::span<const char* const> names) {
    if (lua_type(L, index) != LUA_TSTRING) return false;
    const char* name = lua_tostring(L, index);
    for (const char* listed : names)
        if (std::strcmp(name, listed) == 0) return true;
    return false;
}

bool IsSandboxHidden(lua_State* L, int index) { return NameIn(L, index, kSandboxHidden); }
bool IsSandboxLibrary(lua_State* L, int index) { return NameIn(L, index, kSandboxLibraries); }

// Copies the fields of the table at `from` into the table at `to`, raw.
void CopyFields(lua_State* L, int from, int to) {
    from = from < 0 ? lua_gettop(L) + from + 1 : from;
    to = to < 0 ? lua_gettop(L) + to + 1 : to;
    lua_pushnil(L);
    while (lua_next(L, from) != 0) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, to);
    }
}

// Reads of the sandbox see the globals, less the hidden names. A table is
// handed out as a copy kept in the sandbox, so that what the file changes in
// it reaches the real table only when the whole file has run (upvalue 1 maps
// each copy to its original).
int SandboxIndex(lua_State* L) {
    if (IsSandboxHidden(L, 2)) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushvalue(L, 2);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1)) return 1;
    const int original = lua_gettop(L);
    lua_newtable(L);
    const int copy = lua_gettop(L);
    CopyFields(L, original, copy);
    lua_pushvalue(L, copy);
    lua_pushvalue(L, original);
    lua_rawset(L, lua_upvalueindex(1));
    lua_pushvalue(L, 2);
    lua_pushvalue(L, copy);
    lua_rawset(L, 1);
    return 1;
}

// Assignments of the sandbox stay in it until the file has run, except over
// the hidden names, which are dropped.
int SandboxNewIndex(lua_State* L) {
    if (IsSandboxHidden(L, 2)) return 0;
    lua_rawset(L, 1);
    return 0;
}

// Once a file has run, functions it defined go on running in its
// environment: from then on that environment reads and writes the globals
// themselves, less the hidden names.
int LiveSandboxIndex(lua_State* L) {
    if (IsSandboxHidden(L, 2)) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushvalue(L, 2);
    lua_rawget(L, LUA_GLOBALSINDEX);
    return 1;
}

int LiveSandboxNewIndex(lua_State* L) {
    if (IsSandboxHidden(L, 2)) return 0;
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_rawset(L, LUA_GLOBALSINDEX);
    return 0;
}

void MakeSandboxLive(lua_State* L, int environment) {
    lua_pushnil(L);
    while (lua_next(L, environment) != 0) {
        lua_pop(L, 1);
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, environment);
    }
    lua_newtable(L);
    lua_pushcfunction(L, LiveSandboxIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, LiveSandboxNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, environment);
}

// Pushes the table of originals and the sandbox environment, and gives the
// function below them that environment.
void PushSandbox(lua_State* L) {
    lua_newtable(L);  // copy -> original
    lua_newtable(L);  // the environment
    lua_newtable(L);
    lua_pushvalue(L, -3);
    lua_pushcclosure(L, SandboxIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, SandboxNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_setfenv(L, -4);
}

// A file that ran to its end: what it set becomes the globals, and the tables
// it changed are changed in place (other scripts may hold them).
void CommitSandbox(lua_State* L, int originals, int environment) {
    lua_pushnil(L);
    while (lua_next(L, environment) != 0) {
        if (IsSandboxHidden(L, -2) || IsSandboxLibrary(L, -2)) {
            lua_pop(L, 1);
            continue;
        }
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, -1);
            lua_rawget(L, originals);
            if (lua_istable(L, -1)) {
                const int original = lua_gettop(L);
                lua_pushnil(L);
                while (lua_next(L, original) != 0) {
                    lua_pop(L, 1);
                    lua_pushvalue(L, -1);
                    lua_pushnil(L);
                    lua_rawset(L, original);
                }
                CopyFields(L, original - 1, original);
                lua_replace(L, -2);
            } else {
                lua_pop(L, 1);
            }
        }
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, LUA_GLOBALSINDEX);
    }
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
    platform::HostFile file;
    if (!file.OpenRead(candidate)) return false;
    // Larger than the memory the run may take: damaged, and never read whole.
    if (file.Size() > kSavedFileMemoryLimit) {
        ShowError(name, "%s\n", "the saved file is too large");
        return false;
    }
    std::string bytes(static_cast<size_t>(file.Size()), '\0');
    const int64_t read = file.Read(bytes.data(), bytes.size());
    if (read < 0) return false;
    bytes.resize(static_cast<size_t>(read));
    file.Close();
    if (IsCompiledLuaChunk(bytes)) {
        ShowError(name, "%s\n", "compiled scripts are not loaded from the save folder");
        return false;
    }
    return RunChunk(name, bytes, true);
}

bool CLuaBridge::RunChunk(const char* name, const std::string& bytes, bool sandboxed) {
    lua_State* L = m_state;
    const int base = lua_gettop(L);
    std::string stopped;
    int status = 0;
    {
        // A saved file is data: reading it takes a few thousand steps and a
        // little memory. One that runs on or grows past its limits is
        // damaged, and nothing it set is kept.
        std::optional<ScopedMemoryLimit> memory;
        if (sandboxed) memory.emplace(L, m_budget, kSavedFileMemoryLimit);
        status = luaL_loadbuffer(L, bytes.data(), bytes.size(), "buf");
        if (status == 0 && sandboxed) {
            PushSandbox(L);
            lua_pushvalue(L, -3);
            lua_remove(L, -4);  // originals, environment, function
        }
        if (status == 0) {
            ScopedStepLimit steps(L, sandboxed ? kSavedFileStepLimit : kScriptStepLimit);
            status = lua_pcall(L, 0, 0, 0);
        }
        if (status == 0 && sandboxed) {
            CommitSandbox(L, base + 1, base + 2);
            MakeSandboxLive(L, base + 2);
        }
        if (status != 0) {
            const char* message = lua_tostring(L, -1);
            stopped = message ? message : "(error object is not a string)";
        }
        lua_settop(L, base);
    }
    if (status != 0) {
        // A stopped run names its file in the text too: the box may be read
        // long after the loading screen that named it.
        if (stopped.find(ScopedStepLimit::Message()) != std::string::npos) stopped = std::string(name) + ": " + stopped;
        ShowError(name, "%s\n", stopped);
        return false;
    }
    return true;
}
