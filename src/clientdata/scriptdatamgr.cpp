#include "clientdata/scriptdatamgr.h"

#include <lua5.1/lua.hpp>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/file.h"
#include "base/luabridge.h"
#include "base/luabudget.h"
#include "base/luachunk.h"
#include "platform/messagebox.h"

namespace {

// The registry key under which the loading manager is kept while its script
// runs; its address is unique to this file.
const char kOwnerKey = 0;

void ShowScriptError(const char* title, const std::string& text) {
    platform::MessageBoxA(nullptr, text, title ? title : "", platform::MB_OK);
}

std::string ErrorText(lua_State* L) {
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    return text ? std::string(text, length) : std::string("(error object is not a string)");
}

// Reads a script file from the disk, relative to the working folder (never
// from the archives), and puts its chunk on the stack. Compiled chunks of the
// 32-bit layout are translated first. On failure the error text is on the
// stack instead and the answer is false.
bool LoadScriptFile(lua_State* L, const char* name) {
    CFile file;
    errno = 0;
    if (!file.Open(name, CFile::MODE_READ, false, true)) {
        // The loader's own text: the file, then why it could not be opened.
        const int reason = errno != 0 ? errno : ENOENT;
        lua_pushfstring(L, "cannot open %s: %s", name, std::strerror(reason));
        return false;
    }
    std::string bytes(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
    file.Close();
    if (IsCompiledLuaChunk(bytes)) {
        std::string native;
        std::string error;
        bool converted = false;
        if (!PrepareLuaChunk(bytes, native, converted, error)) {
            lua_pushfstring(L, "%s: %s", name, error.c_str());
            return false;
        }
        if (converted) bytes.swap(native);
    }
    const std::string chunkName = std::string("@") + name;
    return luaL_loadbuffer(L, bytes.data(), bytes.size(), chunkName.c_str()) == 0;
}

int RunLimited(lua_State* L, int arguments, int results) {
    ScopedStepLimit steps(L, kScriptStepLimit);
    return lua_pcall(L, arguments, results, 0);
}

// The error text of a failed run; a stopped one names its file even when the
// chunk was compiled under another name.
std::string RunErrorText(lua_State* L, const char* file) {
    std::string text = ErrorText(L);
    if (file && text.find(ScopedStepLimit::Message()) != std::string::npos && text.find(file) == std::string::npos)
        text = std::string(file) + ": " + text;
    return text;
}

}  // namespace

CScriptDataMgr* CScriptDataMgr::FromState(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&kOwnerKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    void* owner = lua_touserdata(L, -1);
    lua_pop(L, 1);
    return static_cast<CScriptDataMgr*>(owner);
}

bool CScriptDataMgr::LoadScript(const ScriptDataSettings& settings) {
    NLuaState state;
    if (!state.IsOk()) return false;
    lua_State* L = state.GetState();
    if (settings.libraries == ScriptLibraries::TablesOnly)
        OpenTableScriptLibraries(L);
    else
        OpenSafeLuaLibraries(L);
    lua_pushlightuserdata(L, const_cast<char*>(&kOwnerKey));
    lua_pushlightuserdata(L, this);
    lua_rawset(L, LUA_REGISTRYINDEX);
    for (const ScriptHostFunction& host : settings.functions) {
        lua_pushcclosure(L, host.function, 0);
        lua_setfield(L, LUA_GLOBALSINDEX, host.name);
    }
    lua_settop(L, 0);

    // The first file that loads is the one that runs; the error of the last
    // one tried is the one shown.
    bool loaded = false;
    const char* loadedFile = nullptr;
    for (const char* file : settings.files) {
        lua_settop(L, 0);
        if (file && LoadScriptFile(L, file)) {
            loaded = true;
            loadedFile = file;
            break;
        }
    }
    if (!loaded && lua_gettop(L) == 0) lua_pushstring(L, "no script file");
    // A table script that loops for ever ends with an error naming its
    // file, not with a program that never shows its window.
    if (!loaded) {
        ShowScriptError(settings.title, ErrorText(L));
        return false;
    }
    if (RunLimited(L, 0, 0) != 0) {
        ShowScriptError(settings.title, RunErrorText(L, loadedFile));
        return false;
    }

    // Read without metamethods: a script that guards its globals must not
    // raise an error outside a protected call.
    lua_settop(L, 0);
    lua_pushstring(L, "main");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (RunLimited(L, 0, 2) != 0) {
        ShowScriptError(settings.title, RunErrorText(L, loadedFile));
        return false;
    }
    if (settings.check == ScriptResultCheck::None) return true;
    if (!lua_isstring(L, -1)) {
        ShowScriptError(settings.title, "second return value is not string...");
        return false;
    }
    if (!lua_toboolean(L, -2)) {
        size_t length = 0;
        const char* reason = lua_tolstring(L, -1, &length);
        const std::string text(reason, length);
        if (settings.check == ScriptResultCheck::FormA)
            ShowScriptError(settings.title, FormatMsg("error : %s", text));
        else
            ShowScriptError(settings.title, "error found :" + text);
        return false;
    }
    return true;
}

int ScriptReply(lua_State* L, bool taken, std::string_view message) {
    lua_pushboolean(L, taken ? 1 : 0);
    lua_pushlstring(L, message.data(), message.size());
    return 2;
}

int ScriptReplyGood(lua_State* L) { return ScriptReply(L, true, "good"); }

ScriptArgs::ScriptArgs(lua_State* L, int count) : m_state(L), m_count(count), m_top(lua_gettop(L)) {}

int ScriptArgs::Index(int k) const {
    const int fromTop = m_count - k + 1;
    if (k < 1 || k > m_count || fromTop > m_top) return 0;
    return -fromTop;
}

bool ScriptArgs::IsNumber(int k) const {
    const int i = Index(k);
    return i != 0 && lua_isnumber(m_state, i);
}

bool ScriptArgs::IsString(int k) const {
    const int i = Index(k);
    return i != 0 && lua_isstring(m_state, i);
}

bool ScriptArgs::IsBoolean(int k) const {
    const int i = Index(k);
    return i != 0 && lua_isboolean(m_state, i);
}

int32_t ScriptArgs::Int(int k) const {
    const int i = Index(k);
    if (i == 0 || !lua_isnumber(m_state, i)) return 0;
    return LuaNumberToInt(lua_tonumber(m_state, i));
}

double ScriptArgs::Number(int k) const {
    const int i = Index(k);
    if (i == 0 || !lua_isnumber(m_state, i)) return 0;
    return lua_tonumber(m_state, i);
}

std::string ScriptArgs::Text(int k) const {
    const int i = Index(k);
    if (i == 0 || !lua_isstring(m_state, i)) return {};
    // A copy is converted, so a number argument stays a number on the stack.
    lua_pushvalue(m_state, i);
    size_t length = 0;
    const char* text = lua_tolstring(m_state, -1, &length);
    std::string result(text, length);
    lua_pop(m_state, 1);
    return result;
}

bool ScriptArgs::Bool(int k) const {
    const int i = Index(k);
    return i != 0 && lua_toboolean(m_state, i);
}
