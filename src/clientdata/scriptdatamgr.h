#pragma once
// The small data managers that take their tables from a data script in the
// "System" folder beside the program. Each one runs its script once in a
// private Lua state: it registers its host functions under fixed global
// names, runs the file, then calls the script's global `main`, which calls
// the host functions once per row and answers a boolean and a text. The state
// is closed when loading ends; nothing of the script stays alive.
//
// A manager derives from CScriptDataMgr (the ok flag and the loader) and from
// ScriptDataMgrInstance<itself> (the one instance and its life cycle):
//
//   class CTownInfoMgr : public CScriptDataMgr, public ScriptDataMgrInstance<CTownInfoMgr> {
//   public:
//       static constexpr bool kLoadAtCreation = false;
//       bool Load();   // returns LoadScript(settings)
//   };
//
// Host functions answer the script through ScriptReply and read their
// arguments through ScriptArgs.
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <string_view>

struct lua_State;

// How the results of the script's `main` are checked.
enum class ScriptResultCheck : uint8_t {
    None,   // whatever `main` answered, loading succeeded
    FormA,  // a refusal is shown as "error : <reason>"
    FormB,  // a refusal is shown as "error found :<reason>"
};

// What a data script may use besides its host functions.
enum class ScriptLibraries : uint8_t {
    Standard,    // the standard libraries less starting programs and native code
    TablesOnly,  // base (without loading code), string, table and math
};

struct ScriptHostFunction {
    const char* name;
    int (*function)(lua_State*);
};

struct ScriptDataSettings {
    const char* title;                             // the title of the manager's error boxes
    std::span<const char* const> files;            // tried in order; the first that loads is run
    std::span<const ScriptHostFunction> functions; // registered in this order
    ScriptResultCheck check = ScriptResultCheck::FormB;
    ScriptLibraries libraries = ScriptLibraries::Standard;
};

class CScriptDataMgr {
public:
    virtual ~CScriptDataMgr() = default;
    CScriptDataMgr(const CScriptDataMgr&) = delete;
    CScriptDataMgr& operator=(const CScriptDataMgr&) = delete;

    bool IsOk() const { return m_ok; }

    // The manager whose script is running in the state (null outside loading).
    static CScriptDataMgr* FromState(lua_State* L);

protected:
    CScriptDataMgr() = default;
    // Derived constructors set it once every member is built.
    void SetOk() { m_ok = true; }

    // Runs the script as described above. Errors are shown in a box titled
    // with settings.title; the answer is false then.
    bool LoadScript(const ScriptDataSettings& settings);

private:
    bool m_ok = false;
};

// The one instance of a manager. Derived must be default-constructible and
// have `static constexpr bool kLoadAtCreation` and `bool Load()`.
template <typename Derived>
class ScriptDataMgrInstance {
public:
    static Derived* GetInstance() { return s_instance; }

    // False when an instance exists already (it is kept) or cannot be made;
    // for the managers that load at creation also when loading fails.
    static bool CreateInstance() {
        if (s_instance) return false;
        s_instance = new (std::nothrow) Derived();
        if (!s_instance || !s_instance->IsOk()) {
            DestroyInstance();
            return false;
        }
        if constexpr (Derived::kLoadAtCreation) {
            if (!s_instance->Load()) {
                DestroyInstance();
                return false;
            }
        }
        return true;
    }

    static void DestroyInstance() {
        Derived* instance = s_instance;
        s_instance = nullptr;
        delete instance;
    }

private:
    static inline Derived* s_instance = nullptr;
};

// Answers the script: a boolean and a text; returns the result count (2).
int ScriptReply(lua_State* L, bool taken, std::string_view message);
// The success answer: true and "good".
int ScriptReplyGood(lua_State* L);

// The arguments of a host function call, numbered from 1. They are found
// from the top of the stack: with `count` expected arguments, argument k is
// at stack index -(count - k + 1), so a call with extra arguments in front
// still finds its own at the end. An argument below the bottom of the call's
// stack (a call with too few arguments) is absent: it is no number, no string
// and no boolean.
class ScriptArgs {
public:
    ScriptArgs(lua_State* L, int count);

    // Numbers and texts that convert to numbers.
    bool IsNumber(int k) const;
    // Texts and numbers.
    bool IsString(int k) const;
    bool IsBoolean(int k) const;

    // The number truncated toward zero; 0 when it is not a number.
    int32_t Int(int k) const;
    // The number as it is; 0 when it is not a number.
    double Number(int k) const;
    // The text (a number as its text); empty when it is not a string.
    std::string Text(int k) const;
    bool Bool(int k) const;

private:
    int Index(int k) const;  // 0 when absent

    lua_State* m_state;
    int m_count;
    int m_top;
};
