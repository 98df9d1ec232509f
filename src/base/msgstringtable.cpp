#include "base/msgstringtable.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "base/commonobject.h"
#include "base/languagemakers.h"
#include "base/msgformat.h"
#include "base/resourcequery.h"
#include "base/scriptlinks.h"

namespace {

constexpr const char* kNoMsg = "NO MSG";
// Bytes of a tagged text with its zero (longer ones are cut).
constexpr size_t kTaggedTextLimit = 259;
// The overflow text's bytes with its zero.
constexpr size_t kOverflowSize = 20;

constexpr std::array<const char*, kMsgStringCount> MakeEmptyTable() {
    std::array<const char*, kMsgStringCount> table{};
    for (const char*& entry : table) entry = kNoMsg;
    return table;
}

constinit std::array<const char*, kMsgStringCount> g_msgTable = MakeEmptyTable();
constinit char g_overflowText[kOverflowSize] = {};

// The loader that holds the message file's buffer for the whole run.
CCommonObject& MsgLoader() {
    static CCommonObject loader;
    return loader;
}

std::vector<std::string>& TaggedCache() {
    static std::vector<std::string> cache(kMsgStringCount);
    return cache;
}

// The special accounts of the Korean service: four consecutive ids and one more.
constexpr int32_t kSpecialAids[] = {2000001, 2000002, 2000003, 2000004, 2000100};

char Mirror(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>('a' + 'z' - b);
    if (b >= 'A' && b <= 'Z') return static_cast<char>('A' + 'Z' - b);
    if (b >= 0xB0 && b <= 0xBF) return static_cast<char>(0xB0 + 0xBF - b);
    return c;
}

}  // namespace

void LoadMsgStringTable() {
    // The Korean service's texts were compiled into the original program; they
    // are not part of this one, so every service reads the message file.
    CCommonObject& loader = MsgLoader();
    loader.FreeTextBuffers();
    std::vector<char*> fields;
    loader.LoadTextTable(fields, kMsgStringTableFile, 0);
    for (size_t i = 0; i < g_msgTable.size(); ++i) {
        g_msgTable[i] = (i < fields.size() && fields[i]) ? fields[i] : kNoMsg;
    }
}

const char* MsgStr(int32_t id) {
    if (id < 0 || id >= kMsgStringCount) {
        std::string text = FormatMsgCut(kOverflowSize - 1, "NO MSG : %d", id);
        std::memcpy(g_overflowText, text.c_str(), text.size() + 1);
        return g_overflowText;
    }
    const char* entry = g_msgTable[static_cast<size_t>(id)];
    if (!g_charsetTag) return entry;
    if (entry[0] == '/' || std::strcmp(entry, kNoMsg) == 0) return entry;
    std::string& cached = TaggedCache()[static_cast<size_t>(id)];
    if (cached.empty() || g_serviceType == kServiceUae) {
        const std::string tag = LanguageCharsetTag(1);
        cached = FormatMsgCut(kTaggedTextLimit, "%s%s", tag, entry);
    }
    return cached.c_str();
}

const char* GetMsgStrRaw(int32_t id) {
    // Callers pass ids of the table only; anything else gets the empty text
    // rather than a read outside it.
    if (id < 0 || id >= kMsgStringCount) return "";
    return g_msgTable[static_cast<size_t>(id)];
}

char* MirrorLetters(char* text) {
    if (!text || g_serviceType != kServiceKorea) return text;
    for (char* p = text; *p; ++p) *p = Mirror(*p);
    return text;
}

void MirrorLetters(std::string& text) {
    if (g_serviceType != kServiceKorea) return;
    for (char& c : text) c = Mirror(c);
}

bool IsSpecialAid(int32_t aid) {
    if (g_serviceType != kServiceKorea) return false;
    for (int32_t special : kSpecialAids) {
        if (aid == special) return true;
    }
    return false;
}

const char* ResolveUIPath(const char* path) {
    static std::string skinResult;
    static std::string uiResult;
    static std::string localizedResult;
    if (!path || !*path) return path;
    const size_t prefixLength = std::strlen(kUIFolder);
    // A path without the user-interface prefix has no tail to look for.
    const bool prefixed = std::strncmp(path, kUIFolder, prefixLength) == 0;
    if (!prefixed) return path;
    const char* tail = path + prefixLength;
    CScriptLinks& links = ScriptLinks();
    std::string skinPath;
    if (links.IsGameModeRunning() && links.GetActiveSkinPath(skinPath)) {
        std::string candidate = skinPath + tail;
        if (ResourceExists(candidate)) {
            skinResult = std::move(candidate);
            return skinResult.c_str();
        }
    }
    if (g_serviceType != kServiceKorea) {
        std::string localized = LanguageLocalizedPath(path);
        if (ResourceExists(localized)) {
            localizedResult = std::move(localized);
            return localizedResult.c_str();
        }
        std::string candidate = std::string("UI\\") + tail;
        if (ResourceExists(candidate)) {
            uiResult = std::move(candidate);
            return uiResult.c_str();
        }
    }
    return path;
}
