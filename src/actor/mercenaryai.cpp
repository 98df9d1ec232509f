// The companion script host: its Lua state, loading the user's script with
// the libraries a shared script may use, the timed call of its "AI", and
// the per-frame life of a companion's host.
#include "actor/mercenaryai.h"

#include <lua5.1/lua.hpp>

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/msgformat.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/plainfile.h"

namespace {

constexpr const char* kAiHostErrorCaption = "AI.lua error";
constexpr size_t kAiHostErrorLimit = 1023;
// Scripts larger than this are refused (a user file read whole).
constexpr std::uintmax_t kAiHostMaxScriptBytes = 4u << 20;
constexpr int32_t kAiHostFeedAction = 29;
constexpr int64_t kAiHostActorMsgAiLoaded = 34;

// The folder of the script a host runs, for the scripts it may include.
std::string AiHostFolderOf(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, "tervalon.ai.folder");
    std::string folder = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return folder;
}

// Reads a script file whole; false when it cannot be read or is too large.
bool AiHostReadScript(const std::filesystem::path& path, std::string& out) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kAiHostMaxScriptBytes) return false;
    std::optional<std::string> read = platform::ReadPlainFile(path.string(), static_cast<size_t>(size) + 1);
    if (!read || read->size() != size) return false;
    out = std::move(*read);
    return true;
}

// Loads a text chunk; compiled chunks are refused. Leaves the function or an
// error message on the stack; 0 on success.
int AiHostLoadTextChunk(lua_State* L, const std::string& text, const std::string& name) {
    if (!text.empty() && text[0] == LUA_SIGNATURE[0]) {
        lua_pushfstring(L, "%s: compiled scripts are not run", name.c_str());
        return LUA_ERRSYNTAX;
    }
    return luaL_loadbuffer(L, text.data(), text.size(), ("@" + name).c_str());
}

// The file of a name the script asks for, inside the script's folder only.
bool AiHostScriptInFolder(lua_State* L, std::string_view name, std::filesystem::path& out) {
    if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/' ||
        name.front() == '\\' || name.find(':') != std::string_view::npos)
        return false;
    std::string relative(name);
    for (char& c : relative)
        if (c == '\\') c = '/';
    out = std::filesystem::path(AiHostFolderOf(L)) / relative;
    return true;
}

// Reads and loads a script of the script's own folder, leaving the function
// or an error message on the stack: LUA_ERRFILE when the name leads outside
// or the file cannot be read. Its own strings are gone when it returns, before
// the caller raises an error or runs the chunk: Lua's errors jump over C++
// destructors.
int AiHostLoadScriptInFolder(lua_State* L, std::string_view name, const std::string& chunkName) {
    std::filesystem::path path;
    std::string text;
    if (!AiHostScriptInFolder(L, name, path) || !AiHostReadScript(path, text)) return LUA_ERRFILE;
    return AiHostLoadTextChunk(L, text, chunkName);
}

// A module name's file ("a.b" is "a/b.lua"), loaded as above.
int AiHostLoadModule(lua_State* L, const char* name) {
    std::string file(name);
    for (char& c : file)
        if (c == '.') c = '/';
    file += ".lua";
    return AiHostLoadScriptInFolder(L, file, file);
}

int AiHostSafeDoFile(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    const int top = lua_gettop(L);
    const int status = AiHostLoadScriptInFolder(L, name, name);
    if (status == LUA_ERRFILE) return luaL_error(L, "cannot read %s", name);
    if (status != 0) return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - top;
}

int AiHostSafeRequire(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_getfield(L, -1, name);
    if (lua_toboolean(L, -1)) return 1;
    lua_pop(L, 1);
    const int status = AiHostLoadModule(L, name);
    if (status == LUA_ERRFILE) return luaL_error(L, "module %s not found", name);
    if (status != 0) return lua_error(L);
    lua_pushstring(L, name);
    lua_call(L, 1, 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    lua_pushvalue(L, -1);
    lua_setfield(L, -3, name);
    return 1;
}

int AiHostSafeLoadString(lua_State* L) {
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const char* name = luaL_optstring(L, 2, "=(loadstring)");
    if (length > 0 && text[0] == LUA_SIGNATURE[0]) {
        lua_pushnil(L);
        lua_pushstring(L, "compiled chunks are not run");
        return 2;
    }
    if (luaL_loadbuffer(L, text, length, name) == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// The clock part of the os library only: scripts that keep time (a pause
// measured with os.clock, a log line dated with os.date) run, while starting
// programs, removing or renaming files, reading the environment and ending
// the process stay out of reach.
void AiHostOpenClockLibrary(lua_State* L) {
    lua_pushcfunction(L, luaopen_os);
    lua_call(L, 0, 0);
    lua_getglobal(L, LUA_OSLIBNAME);
    const int full = lua_gettop(L);
    lua_newtable(L);
    for (const char* name : {"time", "clock", "date", "difftime"}) {
        lua_getfield(L, full, name);
        lua_setfield(L, -2, name);
    }
    lua_pushvalue(L, -1);
    lua_setglobal(L, LUA_OSLIBNAME);
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_insert(L, -2);
    lua_setfield(L, -2, LUA_OSLIBNAME);
    lua_settop(L, full - 1);
}

// The base, table, string and math libraries and the os library's clock; no
// files, programs or native code: a shared script includes only text scripts
// of its own folder.
void AiHostOpenScriptLibraries(lua_State* L, const std::string& folder) {
    const lua_CFunction openers[] = {luaopen_base, luaopen_table, luaopen_string, luaopen_math};
    for (lua_CFunction open : openers) {
        lua_pushcfunction(L, open);
        lua_call(L, 0, 0);
    }
    AiHostOpenClockLibrary(L);
    for (const char* name : {"dofile", "loadfile", "load", "module"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_register(L, "dofile", AiHostSafeDoFile);
    lua_register(L, "require", AiHostSafeRequire);
    lua_register(L, "loadstring", AiHostSafeLoadString);
    lua_pushstring(L, folder.c_str());
    lua_setfield(L, LUA_REGISTRYINDEX, "tervalon.ai.folder");
    lua_settop(L, 0);
}

}  // namespace

CMercenaryAI::Shared CMercenaryAI::s_shared;

CMercenaryAI::CMercenaryAI(int32_t kind) : m_kind(kind) {}

CMercenaryAI::~CMercenaryAI() { CloseState(); }

void CMercenaryAI::CloseState() {
    if (m_state) {
        lua_close(m_state);
        m_state = nullptr;
    }
}

void CMercenaryAI::ShowScriptError() {
    const char* message = m_state ? lua_tostring(m_state, -1) : nullptr;
    platform::MessageBoxA(nullptr, FormatMsgCut(kAiHostErrorLimit, "%s\n", message ? message : "?"), kAiHostErrorCaption, 0);
    if (m_state) lua_pop(m_state, 1);
}

int32_t CMercenaryAI::Load(const char* path) {
    if (!path) return LOAD_NO_PATH;
    CloseState();
    m_budget = LuaMemoryBudget{};
    m_state = NewBudgetedLuaState(m_budget);
    if (!m_state) return LOAD_NO_STATE;
    const std::filesystem::path file(path);
    AiHostOpenScriptLibraries(m_state, file.parent_path().string());
    RegisterFunctions();
    std::string text;
    int status = 0;
    if (!AiHostReadScript(file, text)) {
        lua_pushfstring(m_state, "cannot open %s", path);
        status = LUA_ERRFILE;
    } else {
        status = AiHostLoadTextChunk(m_state, text, path);
        if (status == 0) {
            const ScopedStepLimit steps(m_state, kScriptStepLimit);
            status = lua_pcall(m_state, 0, 0, 0);
        }
    }
    if (status != 0) {
        ShowScriptError();
        return LOAD_FAILED;
    }
    return LOAD_OK;
}

int32_t CMercenaryAI::Process(uint32_t companionId) {
    CWorld* world = CurrentWorld();
    CGameActor* actor = world ? world->GetGameActorByAID(companionId) : nullptr;
    if (!actor) return 0;
    if (actor->m_state == 2 || actor->m_state == 7) {
        if (!actor->m_motionFinished) return 0;
        actor->SetState(0, 1);
    }
    const uint32_t now = platform::timeGetTime();
    CClientData* data = InstanceCClientData();
    if (m_kind == KIND_HOMUNCULUS && data) {
        // The feeding result (0x022F) leaves its action in the client data.
        int32_t& pending = data->m_homunValues.feedingMark;
        if (m_pauseStart == 0 && pending != 0) {
            m_pauseStart = now;
            if (pending == kAiHostFeedAction) {
                const int32_t job = actor->GetDisplayJob();
                actor->UpdateMotionSpeed(job >= 6048 && job <= 6052 ? 48 : 56, 0, 0);
                m_pauseLength = kFeedTime;
            }
            return 0;
        }
        if (m_pauseStart != 0 && now - m_pauseStart > m_pauseLength) {
            actor->SetState(0, 1);
            pending = 0;
            m_pauseStart = 0;
            m_pauseLength = 0;
        }
    }
    if (now - m_lastCall < kCallInterval) return 0;
    m_lastCall = now;
    if (!m_state) return 0;
    lua_getglobal(m_state, "AI");
    lua_pushnumber(m_state, static_cast<lua_Number>(companionId));
    int status = 0;
    {
        const ScopedStepLimit steps(m_state, kScriptStepLimit);
        status = lua_pcall(m_state, 1, 0, 0);
    }
    if (status != 0) {
        ShowScriptError();
        CloseState();
        return 1;
    }
    return 0;
}

void ProcessCompanionAi(CGameActor& actor) {
    const CClientData* data = InstanceCClientData();
    if (!data || actor.GetAID() == 0) return;
    int32_t side = -1;
    if (data->IsHomunId(actor.GetAID())) side = CMercenaryAI::KIND_HOMUNCULUS;
    else if (data->IsMercId(actor.GetAID())) side = CMercenaryAI::KIND_MERCENARY;
    if (side < 0) return;
    CMercenaryAI* host = actor.GetAiHost(side);
    if (!host) {
        actor.MakeAiHost(side);
        return;
    }
    if (host->IsLoaded()) {
        host->Process(static_cast<uint32_t>(actor.GetAID()));
        return;
    }
    const CWorld* world = CurrentWorld();
    const CGameMode* mode = world ? world->m_gameMode : nullptr;
    const bool user = mode && (side == 0 ? mode->m_homunUserAi : mode->m_mercUserAi) != 0;
    const char* name = side == 0 ? "AI.lua" : "AI_M.lua";
    std::string path = std::string("./AI_pelmor/") + name;
    if (user) {
        const std::string copy = std::string("./AI_pelmor/USER_AI/") + name;
        std::error_code error;
        std::filesystem::create_directories("./AI_pelmor/USER_AI", error);
        // The user's copy is made once, of a plain file into a new plain file.
        std::string script;
        if (!std::filesystem::exists(copy, error) && AiHostReadScript(path, script))
            platform::WritePlainFile(copy, script, platform::PlainWrite::kCreateNew);
        path = copy;
    }
    host->Load(path.c_str());
    actor.SendMsg(&actor, kAiHostActorMsgAiLoaded);
}
