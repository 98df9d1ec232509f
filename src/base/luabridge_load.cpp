// Loading script files into the bridge's state.
#include <lua5.1/lua.hpp>

#include <cstdio>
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
#include "platform/path.h"
#include "platform/pathrename.h"

namespace {

// The folder of the data scripts under the data folder.
constexpr const char* kScriptFolder = "LuaFiles514\\";

bool ScriptExists(const std::string& candidate, bool inDataFolder, bool diskOnly) {
    return inDataFolder ? CFile::IsExist(candidate, diskOnly) : CFileMgr::Instance().IsExist(candidate, diskOnly);
}

// The user's save folder is writable by anyone who can write the user's
// files, and its key file is written from the web service's answer. The
// script engine runs a compiled chunk without checking it, so a crafted one
// corrupts the program's memory: compiled chunks are never taken from there.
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
// The plain functions of the base library a saved file is given.
constexpr const char* kSandboxBaseFunctions[] = {"assert", "error",    "ipairs",   "next", "pairs",
                                                 "select", "tonumber", "tostring", "type", "unpack"};
// The registry field holding what a saved file is given: the base functions
// and the libraries as they were before any script ran, so that nothing a
// data script put in the globals or into a library is within its reach.
constexpr const char* kSandboxOfferKey = "tervalon.savedfile.offer";

bool NameIn(lua_State* L, int index, std::span<const char* const> names) {
    if (lua_type(L, index) != LUA_TSTRING) return false;
    const char* name = lua_tostring(L, index);
    for (const char* listed : names)
        if (std::strcmp(name, listed) == 0) return true;
    return false;
}

bool IsSandboxHidden(lua_State* L, int index) { return NameIn(L, index, kSandboxHidden); }
bool IsSandboxLibrary(lua_State* L, int index) { return NameIn(L, index, kSandboxLibraries); }
bool IsSandboxBaseFunction(lua_State* L, int index) { return NameIn(L, index, kSandboxBaseFunctions); }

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

// Pushes what a saved file is given under the name at `name` (a library as a
// copy of its own, which the file may change for itself only), or nil.
void PushSandboxOffer(lua_State* L, int name) {
    name = name < 0 ? lua_gettop(L) + name + 1 : name;
    lua_getfield(L, LUA_REGISTRYINDEX, kSandboxOfferKey);
    if (!lua_istable(L, -1)) return;  // nil: nothing is offered
    lua_pushvalue(L, name);
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (!lua_istable(L, -1)) return;
    lua_newtable(L);
    CopyFields(L, -2, -1);
    lua_remove(L, -2);
}

// Reads of the sandbox see only what it offers; nothing a data script
// defined is reachable. A global table of the name read (the options table a
// data script made, say) is handed out empty: what the file puts into it is
// added to the real table when the whole file has run (upvalue 1 maps each
// such table to the real one).
int SandboxIndex(lua_State* L) {
    if (IsSandboxHidden(L, 2)) {
        lua_pushnil(L);
        return 1;
    }
    PushSandboxOffer(L, 2);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushvalue(L, 2);
        lua_rawget(L, LUA_GLOBALSINDEX);
        if (!lua_istable(L, -1)) {
            lua_pushnil(L);
            return 1;
        }
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_pushvalue(L, -3);
        lua_rawset(L, lua_upvalueindex(1));
    }
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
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
// environment: it keeps what the file set, and reads of other names see what
// the sandbox offers, never the globals.
int LiveSandboxIndex(lua_State* L) {
    if (IsSandboxHidden(L, 2)) {
        lua_pushnil(L);
        return 1;
    }
    PushSandboxOffer(L, 2);
    return 1;
}

void MakeSandboxLive(lua_State* L, int environment) {
    lua_newtable(L);
    lua_pushcfunction(L, LiveSandboxIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, SandboxNewIndex);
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

// A file that ran to its end: what it set becomes the globals, and what it
// put into the tables it was handed for global ones is added to those in
// place (other scripts may hold them).
void CommitSandbox(lua_State* L, int originals, int environment) {
    lua_pushnil(L);
    while (lua_next(L, environment) != 0) {
        // What the sandbox gave is not put back over the globals.
        if (IsSandboxHidden(L, -2) || IsSandboxLibrary(L, -2) || IsSandboxBaseFunction(L, -2)) {
            lua_pop(L, 1);
            continue;
        }
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, -1);
            lua_rawget(L, originals);
            if (lua_istable(L, -1)) {
                CopyFields(L, -2, -1);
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

// While a saved file runs, the methods of its strings are those of its own
// copy of the string library (the real one may hold what data scripts put
// there); put back when it ends.
class ScopedStringMethods {
public:
    ScopedStringMethods(lua_State* L, int environment) : L_(L) {
        lua_pushliteral(L, "");
        if (!lua_getmetatable(L, -1)) {
            lua_pop(L, 1);
            return;
        }
        lua_getfield(L, -1, "__index");
        saved_ = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pushliteral(L, "string");
        PushSandboxOffer(L, -1);
        lua_remove(L, -2);
        lua_pushliteral(L, "string");
        lua_pushvalue(L, -2);
        lua_rawset(L, environment);
        lua_setfield(L, -2, "__index");
        lua_pop(L, 2);
    }
    ~ScopedStringMethods() {
        if (saved_ == LUA_NOREF) return;
        lua_pushliteral(L_, "");
        if (lua_getmetatable(L_, -1)) {
            lua_rawgeti(L_, LUA_REGISTRYINDEX, saved_);
            lua_setfield(L_, -2, "__index");
            lua_pop(L_, 1);
        }
        lua_pop(L_, 1);
        luaL_unref(L_, LUA_REGISTRYINDEX, saved_);
    }
    ScopedStringMethods(const ScopedStringMethods&) = delete;
    ScopedStringMethods& operator=(const ScopedStringMethods&) = delete;

private:
    lua_State* L_;
    int saved_ = LUA_NOREF;
};

// A call a saved file makes of a function it may name: only noted, with its
// plain arguments (upvalue 1 the list of notes, upvalue 2 the name).
int NoteSavedFileCall(lua_State* L) {
    const int count = lua_gettop(L);
    for (int i = 1; i <= count; ++i) {
        const int type = lua_type(L, i);
        if (type != LUA_TNIL && type != LUA_TNUMBER && type != LUA_TSTRING && type != LUA_TBOOLEAN)
            return luaL_error(L, "a saved file passes only plain values");
    }
    lua_createtable(L, count, 2);
    for (int i = 1; i <= count; ++i) {
        lua_pushvalue(L, i);
        lua_rawseti(L, -2, i);
    }
    lua_pushinteger(L, count);
    lua_setfield(L, -2, "n");
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_setfield(L, -2, "name");
    lua_rawseti(L, lua_upvalueindex(1), static_cast<int>(lua_objlen(L, lua_upvalueindex(1))) + 1);
    return 0;
}

// Gives the environment at `environment` a noting stand-in for each name;
// the notes go to the list at `notes`.
void GiveSavedFileCallNotes(lua_State* L, int environment, int notes, std::span<const char* const> calls) {
    for (const char* name : calls) {
        lua_pushstring(L, name);
        lua_pushvalue(L, notes);
        lua_pushstring(L, name);
        lua_pushcclosure(L, NoteSavedFileCall, 2);
        lua_rawset(L, environment);
    }
}

// The stand-ins are not globals for the scripts after the file.
void DropSavedFileCallNotes(lua_State* L, int environment, std::span<const char* const> calls) {
    for (const char* name : calls) {
        lua_pushstring(L, name);
        lua_pushnil(L);
        lua_rawset(L, environment);
    }
}

// A saved file that failed would fail the same way at every start, and its
// box with it: it is moved aside (kept for whoever wants to mend it, never
// deleted) so the next start uses the defaults and writes a sound file.
void SetAsideSavedFile(const std::string& file) {
    const std::string kept = file + ".bad";
    if (platform::RenamePath(file, kept))
        std::fprintf(stderr, "saved file %s could not be read; kept as %s, its defaults are used\n", file.c_str(),
                     kept.c_str());
    else
        std::fprintf(stderr, "saved file %s could not be read; its defaults are used\n", file.c_str());
    platform::ClearPathCache();
}

}  // namespace

void CLuaBridge::StoreSavedFileOffer(lua_State* L) {
    lua_newtable(L);
    for (const char* name : kSandboxBaseFunctions) {
        lua_getfield(L, LUA_GLOBALSINDEX, name);
        lua_setfield(L, -2, name);
    }
    for (const char* name : kSandboxLibraries) {
        lua_getfield(L, LUA_GLOBALSINDEX, name);
        if (lua_istable(L, -1)) {
            lua_newtable(L);
            CopyFields(L, -2, -1);
            lua_setfield(L, -3, name);
        }
        lua_pop(L, 1);
    }
    lua_setfield(L, LUA_REGISTRYINDEX, kSandboxOfferKey);
}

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

bool CLuaBridge::LoadSandboxedFile(const char* name, std::span<const char* const> calls) {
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
        SetAsideSavedFile(candidate);
        return false;
    }
    if (RunChunk(name, bytes, true, calls)) return true;
    SetAsideSavedFile(candidate);
    return false;
}

bool CLuaBridge::RunChunk(const char* name, const std::string& bytes, bool sandboxed,
                          std::span<const char* const> calls) {
    lua_State* L = m_state;
    const int base = lua_gettop(L);
    std::string stopped;
    int status = 0;
    int notesRef = LUA_NOREF;
    {
        // A saved file is data: reading it takes a few thousand steps and a
        // little memory. One that runs on or grows past its limits is
        // damaged, and nothing it set is kept.
        std::optional<ScopedMemoryLimit> memory;
        if (sandboxed) memory.emplace(L, m_budget, kSavedFileMemoryLimit);
        status = luaL_loadbuffer(L, bytes.data(), bytes.size(), "buf");
        if (status == 0 && sandboxed) {
            PushSandbox(L);
            lua_newtable(L);  // the notes of the calls it may make
            GiveSavedFileCallNotes(L, base + 3, base + 4, calls);
            lua_pushvalue(L, base + 1);
            lua_remove(L, base + 1);  // originals, environment, notes, function
        }
        if (status == 0) {
            std::optional<ScopedStringMethods> methods;
            if (sandboxed) methods.emplace(L, base + 2);
            ScopedStepLimit steps(L, sandboxed ? kSavedFileStepLimit : kScriptStepLimit,
                                  sandboxed ? kSavedFileTimeLimitMs : kScriptTimeLimitMs);
            status = lua_pcall(L, 0, 0, 0);
        }
        if (status == 0 && sandboxed) {
            DropSavedFileCallNotes(L, base + 2, calls);
            CommitSandbox(L, base + 1, base + 2);
            MakeSandboxLive(L, base + 2);
            lua_pushvalue(L, base + 3);
            notesRef = luaL_ref(L, LUA_REGISTRYINDEX);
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
    if (notesRef != LUA_NOREF) CallNotedCalls(name, notesRef);
    return true;
}

void CLuaBridge::CallNotedCalls(const char* name, int notesRef) {
    lua_State* L = m_state;
    const int base = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, notesRef);
    luaL_unref(L, LUA_REGISTRYINDEX, notesRef);
    const int notes = lua_gettop(L);
    const int count = static_cast<int>(lua_objlen(L, notes));
    // The calls together run as one script of the program would.
    ScopedStepLimit steps(L, kScriptStepLimit);
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, notes, i);
        const int note = lua_gettop(L);
        lua_getfield(L, note, "n");
        const int args = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        lua_getfield(L, note, "name");
        lua_rawget(L, LUA_GLOBALSINDEX);
        if (!lua_isfunction(L, -1) || args < 0 || !lua_checkstack(L, args + 1)) {
            lua_settop(L, notes);
            continue;
        }
        for (int a = 1; a <= args; ++a) lua_rawgeti(L, note, a);
        if (lua_pcall(L, args, 0, 0) != 0) {
            const char* message = lua_tostring(L, -1);
            ShowError(name, "%s\n", std::string(message ? message : "(error object is not a string)"));
            break;
        }
        lua_settop(L, notes);
    }
    lua_settop(L, base);
}
