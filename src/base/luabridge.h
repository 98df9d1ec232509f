#pragma once
// The client's main script host: one Lua 5.1 state with the standard
// libraries and the client's own C functions. Subsystems call global script
// functions by name with a signature string, e.g.
//
//   const char* name = nullptr;
//   bridge.Call("GetSkillName", "d>s", skillId, &name);
//
// The letters before ">" are the arguments, those after it the results:
//   d  int32 argument          / int32_t* result (truncated toward zero)
//   l  double argument         / double* result
//   s  const char* or string   / const char** (valid until the next call on
//                                the bridge) or std::string* result
//   b  bool argument           / bool* result
// The arguments given must match the signature letter for letter; a call
// whose signature holds another letter or does not match its arguments is
// refused with an error box and nothing is called.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/luabudget.h"
#include "base/msgformat.h"

struct lua_State;

namespace luabridge_detail {

// The signature letter of one argument type, and whether it is a result.
struct Letter {
    char letter = '?';  // '?': a type no signature letter stands for
    bool result = false;
};

template <typename T>
constexpr Letter LetterOf() {
    using U = std::decay_t<std::remove_cvref_t<T>>;
    if constexpr (std::is_same_v<U, bool>) return {'b', false};
    else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) return {'d', false};
    else if constexpr (std::is_same_v<U, double> || std::is_same_v<U, float>) return {'l', false};
    else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*> || std::is_same_v<U, std::string>)
        return {'s', false};
    else if constexpr (std::is_same_v<U, int32_t*>) return {'d', true};
    else if constexpr (std::is_same_v<U, double*>) return {'l', true};
    else if constexpr (std::is_same_v<U, const char**> || std::is_same_v<U, std::string*>) return {'s', true};
    else if constexpr (std::is_same_v<U, bool*>) return {'b', true};
    else return {};
}

// The one plain signature that fits a list of argument types, worked out
// when the call is compiled: the values' letters, then ">" and the result
// pointers' letters. A call whose signature reads the same needs no check
// at run time; any other goes through the full check.
template <typename... A>
struct FittingSignature {
    static constexpr size_t kCount = sizeof...(A);
    static constexpr std::array<Letter, kCount> kLetters = {LetterOf<A>()...};
    static constexpr bool Fits() {
        bool inResults = false;
        for (const Letter& l : kLetters) {
            if (l.letter == '?' || (inResults && !l.result)) return false;
            inResults = inResults || l.result;
        }
        return true;
    }
    static constexpr int Results() {
        int n = 0;
        for (const Letter& l : kLetters) n += l.result ? 1 : 0;
        return n;
    }
    static constexpr std::array<char, kCount + 2> Text() {
        std::array<char, kCount + 2> text{};
        size_t n = 0;
        bool inResults = false;
        for (const Letter& l : kLetters) {
            if (l.result && !inResults) {
                text[n++] = '>';
                inResults = true;
            }
            text[n++] = l.letter;
        }
        return text;
    }
    static constexpr bool kFits = Fits();
    static constexpr int kResults = Results();
    static constexpr int kArguments = static_cast<int>(kCount) - kResults;
    static constexpr std::array<char, kCount + 2> kText = Text();
};

// Whether a signature reads exactly as a fitting one, compared in line: it
// stops at the first difference, so a shorter text is never read past its end.
template <size_t N>
inline bool SameSignature(const char* signature, const std::array<char, N>& fitting) {
    if (!signature) return false;
    for (size_t i = 0; i < N; ++i) {
        if (signature[i] != fitting[i]) return false;
        if (fitting[i] == '\0') return true;
    }
    return false;
}

}  // namespace luabridge_detail

// One argument or result pointer of a script call.
class LuaArg {
public:
    enum class Kind : uint8_t { Int, Double, Text, Bool, OutInt, OutDouble, OutText, OutString, OutBool };

    template <typename T>
        requires((std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>)
    LuaArg(T v) : kind_(Kind::Int), i_(static_cast<int32_t>(v)) {}
    LuaArg(bool v) : kind_(Kind::Bool), b_(v) {}
    LuaArg(double v) : kind_(Kind::Double), d_(v) {}
    LuaArg(float v) : kind_(Kind::Double), d_(v) {}
    LuaArg(const char* s) : kind_(Kind::Text), text_(s) {}
    LuaArg(char* s) : kind_(Kind::Text), text_(s) {}
    LuaArg(const std::string& s) : kind_(Kind::Text), sized_(true), text_(s.c_str()), textLength_(s.size()) {}
    LuaArg(int32_t* p) : kind_(Kind::OutInt), out_(p) {}
    LuaArg(double* p) : kind_(Kind::OutDouble), out_(p) {}
    LuaArg(const char** p) : kind_(Kind::OutText), out_(p) {}
    LuaArg(std::string* p) : kind_(Kind::OutString), out_(p) {}
    LuaArg(bool* p) : kind_(Kind::OutBool), out_(p) {}

    Kind kind() const { return kind_; }

private:
    friend class CLuaBridge;
    // One value per kind, so an argument list stays small enough that
    // building it costs next to nothing beside the call.
    Kind kind_;
    bool sized_ = false;  // Text: textLength_ holds the length (the text may hold zero bytes)
    union {
        int32_t i_;
        bool b_;
        double d_;
        const char* text_;
        void* out_;
    };
    size_t textLength_ = 0;
};

class CLuaBridge {
public:
    CLuaBridge() = default;
    ~CLuaBridge();
    CLuaBridge(const CLuaBridge&) = delete;
    CLuaBridge& operator=(const CLuaBridge&) = delete;

    // Starts a new state (closing any earlier one) with the standard libraries,
    // less the parts that run programs or load native code, and the client's
    // C functions.
    void Init();
    void Close();
    bool IsOpen() const { return m_state != nullptr; }
    lua_State* GetState() const { return m_state; }

    // Loads and runs "LuaFiles514\<name>.lub" or, when there is none, ".lua"
    // (without the folder when diskOnly). inDataFolder looks under the data
    // folder (archives first); diskOnly reads the disk only (the user's saved
    // scripts, which are never taken in compiled form).
    bool LoadFile(const char* name, bool inDataFolder, bool diskOnly);
    // Runs "<name>.lua" from the disk (never a compiled chunk) in a sandbox:
    // it reads and sets the globals like any script, but the operating
    // system, files, modules, code loading and the global table itself stay
    // out of its reach. It runs under a step and a memory limit, and what it
    // sets reaches the globals only when it ran to its end: a damaged file
    // leaves the state as it was. For every file the client writes and reads
    // back. A file whose form is a list of calls (the player's key bindings,
    // as the hot-key script writes them) names them in `calls`: there the
    // file is given stand-ins that only note their plain arguments, and the
    // real functions are called with them once the whole file has run.
    bool LoadSandboxedFile(const char* name, std::span<const char* const> calls = {});

    template <typename... A>
    bool Call(const char* functionName, const char* signature, const A&... args) {
        return CallTableFunc(nullptr, functionName, signature, args...);
    }
    // tableName null: a global function.
    template <typename... A>
    bool CallTableFunc(const char* tableName, const char* functionName, const char* signature, const A&... args) {
        const LuaArg list[] = {LuaArg(args)..., LuaArg(0)};
        const std::span<const LuaArg> span(list, sizeof...(A));
        using Fit = luabridge_detail::FittingSignature<A...>;
        if (Fit::kFits && luabridge_detail::SameSignature(signature, Fit::kText))
            return CallChecked(tableName, functionName, span, Fit::kArguments, Fit::kResults);
        return CallArgs(tableName, functionName, signature, span);
    }
    // Whether result r of the last call that succeeded was nil (the script
    // gave fewer results): its output then holds 0 or no text, and a caller
    // whose default differs can tell the two apart.
    bool LastResultWasNil(size_t r) const { return r >= m_nilResults.size() || m_nilResults[r]; }
    // Checks the signature against the arguments, then calls.
    bool CallArgs(const char* tableName, const char* functionName, const char* signature,
                  std::span<const LuaArg> args);

    // The global number truncated toward zero; -1 when it is not a number, 0
    // when the state is closed.
    int GetNumber(const char* name);
    bool IsTable(const char* name);
    // Whether the state holds a global function of that name.
    bool HasFunction(const char* name) const;
    // One number field of a global table: keyType 0 takes an int key, 1 a
    // text key. -1 when the field is missing or not a number; 0 when closed.
    int GetTableValue(const char* tableName, int keyType, int32_t key);
    int GetTableValue(const char* tableName, int keyType, const char* key);
    // Reads one field of the table on the top of the stack (signature: key
    // letter "d" or "s", then value letter "d", "s" or "l"); `out` is left
    // untouched when the value has another type. Always true.
    bool ReadTableField(const char* signature, const LuaArg& key, const LuaArg& out);

    // A box titled `caption` with the formatted text (at most 499 bytes). The
    // same caption and text once more in this bridge's life shows nothing: a
    // script function that fails on every frame or chat line would otherwise
    // hold the program in one modal box after another, for ever.
    template <typename... A>
    void ShowError(const char* caption, std::string_view format, const A&... args) {
        ShowErrorText(caption, FormatMsgCut(kShowErrorLimit, format, args...));
    }
    void ShowErrorText(const char* caption, const std::string& text);
    static constexpr size_t kShowErrorLimit = 499;

private:
    // The call itself, for arguments known to fit their signature: the first
    // argCount are values, the next resultCount result pointers.
    bool CallChecked(const char* tableName, const char* functionName, std::span<const LuaArg> args, int argCount,
                     int resultCount);
    int TableValue(const char* tableName, int keyType, const LuaArg& key);
    // Loads and runs a chunk; its error goes to a box titled `name`.
    bool RunChunk(const char* name, const std::string& bytes, bool sandboxed,
                  std::span<const char* const> calls = {});
    // Calls the functions a saved file noted calls of (a registry reference
    // to the notes, let go here), with their arguments, after the file ran.
    void CallNotedCalls(const char* name, int notesRef);
    // Keeps the base functions and libraries a saved file is given, as they
    // are before any script ran.
    static void StoreSavedFileOffer(lua_State* L);

    // What the state holds; a saved file's run may add only so much to it.
    LuaMemoryBudget m_budget;
    lua_State* m_state = nullptr;
    int m_anchorRef = 0;  // registry table holding the last table read's text made from a number
    // The last call's text results, copied out of the state: the pointers a
    // call hands back stay valid until the next call whatever the collector
    // does, and no registry write is needed to keep them.
    std::vector<std::string> m_textResults;
    std::vector<bool> m_nilResults;  // per result of the last call
    std::set<std::string> m_shownErrors;  // caption and text of every error boxed
};

// A bare second state for the managers that load their own table scripts and
// register their own functions; it opens no libraries. Its memory is capped
// like the bridge's.
class NLuaState {
public:
    NLuaState();
    virtual ~NLuaState();
    NLuaState(const NLuaState&) = delete;
    NLuaState& operator=(const NLuaState&) = delete;

    lua_State* GetState() const { return m_state; }
    bool IsOk() const { return m_ok; }

private:
    LuaMemoryBudget m_budget;  // before the state, which allocates through it
    lua_State* m_state = nullptr;
    bool m_ok = false;
};

// Opens the standard libraries in a state, less the parts that start
// programs or load native code (scripts come from data files).
void OpenSafeLuaLibraries(lua_State* L);

// Opens only what a script that describes table rows needs: the base
// library without the functions that load further code (dofile, loadfile,
// loadstring, load), and the string, table and math libraries. No files,
// no operating system, no module loaders.
void OpenTableScriptLibraries(lua_State* L);

// Truncates a script number toward zero into an int; values beyond the range
// of an int stop at its ends and NaN gives 0.
int32_t LuaNumberToInt(double value);
