#include "base/luabridge.h"

#include <lua5.1/lua.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "base/luafunctions.h"
#include "platform/path.h"
#include "platform/messagebox.h"

namespace {

// A table in the registry keeps the text results of the last call alive, so
// a result pointer stays valid until the next call even after the stack is
// emptied and the collector runs. It is made once per state and reused.
void AnchorResult(lua_State* L, int anchorRef, int slot, int stackIndex) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, anchorRef);
    lua_pushvalue(L, stackIndex < 0 ? stackIndex - 1 : stackIndex);
    lua_rawseti(L, -2, slot);
    lua_pop(L, 1);
}

bool Matches(char letter, bool result, LuaArg::Kind kind) {
    using K = LuaArg::Kind;
    switch (letter) {
        case 'd': return kind == (result ? K::OutInt : K::Int);
        case 'l': return kind == (result ? K::OutDouble : K::Double);
        case 's': return result ? (kind == K::OutText || kind == K::OutString) : kind == K::Text;
        case 'b': return kind == (result ? K::OutBool : K::Bool);
        default: return false;
    }
}

// Pushes a global without calling metamethods: a script that guards its
// globals with an __index function must not raise an error outside a
// protected call.
void PushGlobal(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
}

void ClearField(lua_State* L, const char* table, const char* field) {
    PushGlobal(L, table);
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        lua_setfield(L, -2, field);
    }
    lua_pop(L, 1);
}

// Scripts come from data files, which are untrusted input (loose files in the
// working folder take the archives' place): with these a file could start
// any program or load native code. No data script uses them.
void RemoveUnsafeLibraries(lua_State* L) {
    ClearField(L, "os", "execute");
    ClearField(L, "io", "popen");
    ClearField(L, "package", "loadlib");
    PushGlobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "loaders");
        if (lua_istable(L, -1)) {
            // Entries 3 and 4 load C libraries; the preload and Lua loaders stay.
            for (int i = 4; i >= 3; --i) {
                lua_pushnil(L);
                lua_rawseti(L, -2, i);
            }
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// io.open takes the data's paths: "\\" between folders and any letter case,
// as the client's own files do, so that a script writes the file the client
// reads ("SaveData\\OptionInfo.lua" into the folder made as "savedata").
// Anything but a plain file (a named pipe, a device, a folder) is refused at
// once: opening it could wait for ever. Upvalue 1 is the library's own open.
int OpenDataFile(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    const char* mode = luaL_optstring(L, 2, "r");
    const bool reads = mode[0] == 'r' && std::strchr(mode, '+') == nullptr;
    std::string host = reads ? platform::ResolveDataPath(path) : platform::ResolveDataPathForWrite(path);
    if (host.empty()) {
        host = path;
        std::replace(host.begin(), host.end(), '\\', '/');
    }
    struct stat st {};
    if (::stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        lua_pushnil(L);
        lua_pushfstring(L, "%s: not a plain file", path);
        return 2;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushstring(L, host.c_str());
    lua_pushstring(L, mode);
    lua_call(L, 2, LUA_MULTRET);
    return lua_gettop(L) - 2;
}

void WrapFileOpen(lua_State* L) {
    PushGlobal(L, "io");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "open");
        if (lua_isfunction(L, -1)) {
            lua_pushcclosure(L, OpenDataFile, 1);
            lua_setfield(L, -2, "open");
        } else {
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
}

}  // namespace

void OpenSafeLuaLibraries(lua_State* L) {
    luaL_openlibs(L);
    RemoveUnsafeLibraries(L);
    WrapFileOpen(L);
}

void OpenTableScriptLibraries(lua_State* L) {
    static constexpr luaL_Reg kLibraries[] = {
        {"", luaopen_base}, {LUA_STRLIBNAME, luaopen_string}, {LUA_TABLIBNAME, luaopen_table},
        {LUA_MATHLIBNAME, luaopen_math}};
    for (const luaL_Reg& library : kLibraries) {
        lua_pushcfunction(L, library.func);
        lua_pushstring(L, library.name);
        lua_call(L, 1, 0);
    }
    for (const char* loader : {"dofile", "loadfile", "loadstring", "load"}) {
        lua_pushnil(L);
        lua_setfield(L, LUA_GLOBALSINDEX, loader);
    }
}

int32_t LuaNumberToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

CLuaBridge::~CLuaBridge() { Close(); }

void CLuaBridge::Init() {
    Close();
    lua_State* L = NewBudgetedLuaState(m_budget);
    if (!L) return;
    OpenSafeLuaLibraries(L);
    StoreSavedFileOffer(L);
    RegisterClientLuaFunctions(L);
    lua_newtable(L);
    m_anchorRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_settop(L, 0);
    m_state = L;
}

void CLuaBridge::Close() {
    if (m_state) {
        lua_close(m_state);
        m_state = nullptr;
    }
}

void CLuaBridge::ShowErrorText(const char* caption, const std::string& text) {
    const std::string shown = text.substr(0, kShowErrorLimit);
    const std::string title = caption ? caption : "";
    // A script function that fails the same way on every frame is told once:
    // a repeat brings neither a box nor a line of output, which would
    // otherwise flood the log (one line a frame) for as long as it shows.
    if (!m_shownErrors.insert(title + '\n' + shown).second) return;
    platform::MessageBoxA(nullptr, shown, title, platform::MB_OK);
}

bool CLuaBridge::CallArgs(const char* tableName, const char* functionName, const char* signature,
                          std::span<const LuaArg> args) {
    lua_State* L = m_state;
    if (!L) return false;
    const char* caption = functionName ? functionName : "";
    if (!signature) signature = "";

    // Check the whole signature against the arguments before anything is
    // pushed: a wrong letter or a missing argument never reaches the script.
    int argCount = 0;
    int resultCount = 0;
    bool inResults = false;
    size_t index = 0;
    for (const char* p = signature; *p; ++p) {
        const char letter = *p;
        if (letter == '>' && !inResults) {
            inResults = true;
            continue;
        }
        if (letter != 'd' && letter != 'l' && letter != 's' && letter != 'b') {
            ShowError(caption, "invalid option (%c)", letter);
            return false;
        }
        if (index >= args.size() || !Matches(letter, inResults, args[index].kind())) {
            ShowError(caption, "argument %d does not fit the signature \"%s\"", index + 1, signature);
            return false;
        }
        ++index;
        (inResults ? resultCount : argCount) += 1;
    }
    if (index != args.size()) {
        ShowError(caption, "%d arguments given for the signature \"%s\"", args.size(), signature);
        return false;
    }
    return CallChecked(tableName, functionName, args, argCount, resultCount);
}

bool CLuaBridge::CallChecked(const char* tableName, const char* functionName, std::span<const LuaArg> args,
                             int argCount, int resultCount) {
    lua_State* L = m_state;
    if (!L) return false;
    const char* caption = functionName ? functionName : "";
    const int base = lua_gettop(L);
    // The state always has room for LUA_MINSTACK values above the base of
    // the running function; only a larger call needs the stack to grow.
    const int needed = argCount + resultCount + 3;
    if (base + needed > LUA_MINSTACK && !lua_checkstack(L, needed)) {
        ShowError(caption, "too many arguments");
        return false;
    }
    if (tableName) {
        PushGlobal(L, tableName);
        if (!lua_istable(L, -1)) {
            lua_settop(L, base);
            return false;
        }
        lua_pushstring(L, caption);
        lua_rawget(L, -2);
    } else {
        PushGlobal(L, caption);
    }
    size_t a = 0;
    for (; a < static_cast<size_t>(argCount); ++a) {
        const LuaArg& arg = args[a];
        switch (arg.kind_) {
            case LuaArg::Kind::Int: lua_pushnumber(L, arg.i_); break;
            case LuaArg::Kind::Double: lua_pushnumber(L, arg.d_); break;
            case LuaArg::Kind::Bool: lua_pushboolean(L, arg.b_); break;
            case LuaArg::Kind::Text:
                if (arg.sized_) {
                    lua_pushlstring(L, arg.text_, arg.textLength_);
                } else {
                    lua_pushstring(L, arg.text_);  // a null text arrives as nil
                }
                break;
            default: break;
        }
    }
    int status = 0;
    {
        ScopedStepLimit steps(L, kScriptStepLimit);
        status = lua_pcall(L, argCount, resultCount, 0);
    }
    if (status != 0) {
        const char* message = lua_tostring(L, -1);
        ShowError(caption, "%s\n", message ? message : "(error object is not a string)");
        lua_settop(L, base);
        return false;
    }
    if (resultCount > 0) {
        // Sized before any text is copied, so that no later result moves an
        // earlier one's characters.
        if (m_textResults.size() < static_cast<size_t>(resultCount))
            m_textResults.resize(static_cast<size_t>(resultCount));
        // The call leaves exactly resultCount values where the function was,
        // above the table it came from.
        const int first = base + (tableName ? 2 : 1);
        m_nilResults.assign(static_cast<size_t>(resultCount), false);
        for (int r = 0; r < resultCount; ++r) {
            const LuaArg& out = args[a + static_cast<size_t>(r)];
            const int at = first + r;
            m_nilResults[static_cast<size_t>(r)] = lua_isnil(L, at) != 0;
            switch (out.kind_) {
                case LuaArg::Kind::OutInt:
                    *static_cast<int32_t*>(out.out_) = LuaNumberToInt(lua_tonumber(L, at));
                    break;
                case LuaArg::Kind::OutDouble: *static_cast<double*>(out.out_) = lua_tonumber(L, at); break;
                case LuaArg::Kind::OutBool: *static_cast<bool*>(out.out_) = lua_toboolean(L, at) != 0; break;
                case LuaArg::Kind::OutText:
                case LuaArg::Kind::OutString: {
                    // lua_tolstring turns a number into its text in place and
                    // answers null for any other type.
                    size_t length = 0;
                    const char* text = lua_tolstring(L, at, &length);
                    if (out.kind_ == LuaArg::Kind::OutString) {
                        static_cast<std::string*>(out.out_)->assign(text ? text : "", text ? length : 0);
                    } else if (text) {
                        std::string& kept = m_textResults[static_cast<size_t>(r)];
                        kept.assign(text, length);
                        *static_cast<const char**>(out.out_) = kept.c_str();
                    } else {
                        *static_cast<const char**>(out.out_) = nullptr;
                    }
                    break;
                }
                default: break;
            }
        }
    }
    // A global function that answers nothing leaves the stack as it found it.
    if (tableName || resultCount > 0) lua_settop(L, base);
    return true;
}

int CLuaBridge::GetNumber(const char* name) {
    lua_State* L = m_state;
    if (!L || !name) return 0;
    PushGlobal(L, name);
    int answer = lua_isnumber(L, -1) ? LuaNumberToInt(lua_tonumber(L, -1)) : -1;
    lua_pop(L, 1);
    return answer;
}

bool CLuaBridge::HasFunction(const char* name) const {
    lua_State* L = m_state;
    if (!L || !name) return false;
    PushGlobal(L, name);
    const bool found = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return found;
}

bool CLuaBridge::IsTable(const char* name) {
    lua_State* L = m_state;
    if (!L || !name) return false;
    PushGlobal(L, name);
    bool answer = lua_istable(L, -1);
    lua_pop(L, 1);
    return answer;
}

int CLuaBridge::GetTableValue(const char* tableName, int keyType, int32_t key) {
    return TableValue(tableName, keyType, LuaArg(key));
}

int CLuaBridge::GetTableValue(const char* tableName, int keyType, const char* key) {
    return TableValue(tableName, keyType, LuaArg(key));
}

int CLuaBridge::TableValue(const char* tableName, int keyType, const LuaArg& key) {
    lua_State* L = m_state;
    if (!L || !tableName) return 0;
    int32_t answer = -1;
    const int base = lua_gettop(L);
    PushGlobal(L, tableName);
    if (lua_istable(L, -1)) {
        const char* signature = keyType == 0 ? "dd" : keyType == 1 ? "sd" : nullptr;
        if (signature) ReadTableField(signature, key, LuaArg(&answer));
    }
    lua_settop(L, base);
    return answer;
}

bool CLuaBridge::ReadTableField(const char* signature, const LuaArg& key, const LuaArg& out) {
    lua_State* L = m_state;
    if (!L || !signature || !lua_istable(L, -1)) return true;
    if (signature[0] == 'd' && key.kind_ == LuaArg::Kind::Int) {
        lua_pushnumber(L, key.i_);
    } else if (signature[0] == 's' && key.kind_ == LuaArg::Kind::Text && key.text_) {
        lua_pushstring(L, key.text_);
    } else {
        return true;
    }
    lua_rawget(L, -2);
    const int type = lua_type(L, -1);
    const char valueLetter = signature[1];
    if (valueLetter == 'd' && type == LUA_TNUMBER && out.kind_ == LuaArg::Kind::OutInt) {
        *static_cast<int32_t*>(out.out_) = LuaNumberToInt(lua_tonumber(L, -1));
    } else if (valueLetter == 'l' && type == LUA_TNUMBER && out.kind_ == LuaArg::Kind::OutDouble) {
        *static_cast<double*>(out.out_) = lua_tonumber(L, -1);
    } else if (valueLetter == 's' && (type == LUA_TSTRING || type == LUA_TNUMBER)) {
        if (out.kind_ == LuaArg::Kind::OutString) {
            size_t length = 0;
            const char* text = lua_tolstring(L, -1, &length);
            static_cast<std::string*>(out.out_)->assign(text, length);
        } else if (out.kind_ == LuaArg::Kind::OutText) {
            *static_cast<const char**>(out.out_) = lua_tostring(L, -1);
            // The text made from a number is held by nothing else.
            if (type == LUA_TNUMBER) AnchorResult(L, m_anchorRef, 1, -1);
        }
    }
    lua_pop(L, 1);
    return true;
}

NLuaState::NLuaState() : m_state(NewBudgetedLuaState(m_budget)), m_ok(m_state != nullptr) {}

NLuaState::~NLuaState() {
    if (m_state) lua_close(m_state);
}
