// The companion script host: its Lua state, loading the user's script with
// the standard libraries, the timed call of its "AI", and the per-frame life
// of a companion's host.
#include "actor/mercenaryai.h"

#include <lua5.1/lua.hpp>

#include <cstdio>
#include <filesystem>
#include <optional>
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
constexpr int32_t kAiHostFeedAction = 29;
constexpr int64_t kAiHostActorMsgAiLoaded = 34;

// Reads a script file whole (for the user's copy); false when it is no
// plain file or cannot be read.
bool AiHostReadScript(const std::filesystem::path& path, std::string& out) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return false;
    std::optional<std::string> read = platform::ReadPlainFile(path.string(), static_cast<size_t>(size) + 1);
    if (!read || read->size() != size) return false;
    out = std::move(*read);
    return true;
}

// The Lua library's file loader, over a stream opened as a plain file (a
// named pipe in the script's place would hold a plain open for ever): a
// first line that starts with "#" is skipped and counted, the rest is read
// in blocks.
struct AiHostFileReader {
    std::FILE* file = nullptr;
    bool extraLine = false;
    char buffer[LUAL_BUFFERSIZE];
};

const char* AiHostReadBlock(lua_State*, void* data, size_t* size) {
    auto* reader = static_cast<AiHostFileReader*>(data);
    if (reader->extraLine) {
        reader->extraLine = false;
        *size = 1;
        return "\n";
    }
    if (std::feof(reader->file)) return nullptr;
    *size = std::fread(reader->buffer, 1, sizeof(reader->buffer), reader->file);
    return *size > 0 ? reader->buffer : nullptr;
}

// Loads the script file, leaving its function or an error message on the
// stack; 0 on success. A compiled chunk is refused: Lua 5.1 runs its
// bytecode unchecked, so a damaged or crafted one corrupts the client's
// memory instead of failing with an error.
int AiHostLoadFile(lua_State* L, const char* path) {
    const std::string chunkName = std::string("@") + path;
    platform::PlainFileStream stream = platform::OpenPlainFileStream(path);
    if (!stream) {
        lua_pushfstring(L, "cannot open %s", path);
        return LUA_ERRFILE;
    }
    AiHostFileReader reader;
    reader.file = stream.get();
    int c = std::getc(reader.file);
    if (c == '#') {
        reader.extraLine = true;
        while ((c = std::getc(reader.file)) != EOF && c != '\n') {
        }
        if (c == '\n') c = std::getc(reader.file);
    }
    if (c == LUA_SIGNATURE[0]) {
        lua_pushfstring(L, "%s: compiled scripts are not run", path);
        return LUA_ERRSYNTAX;
    }
    if (c != EOF) std::ungetc(c, reader.file);
    const int status = lua_load(L, AiHostReadBlock, &reader, chunkName.c_str());
    if (std::ferror(reader.file)) {
        lua_pop(L, 1);
        lua_pushfstring(L, "cannot read %s", path);
        return LUA_ERRFILE;
    }
    return status;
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
    m_state = luaL_newstate();
    if (!m_state) return LOAD_NO_STATE;
    luaL_openlibs(m_state);
    RegisterFunctions();
    int status = AiHostLoadFile(m_state, path);
    if (status == 0) status = lua_pcall(m_state, 0, 0, 0);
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
    if (lua_pcall(m_state, 1, 0, 0) != 0) {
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
