/*
 * Forwards language questions to function pointers in an installed table, with a neutral answer
 * when the table, the needed pointer or the current g_language is null. MakeLanguage alone does
 * not need g_language.
 */
#include "base/languagemakers.h"

#include <atomic>

#include "base/clientinfo.h"

namespace {

// Text tables may be read on the model loader's thread.
std::atomic<const LanguageMakers*> g_makers{nullptr};

}  // namespace

void SetLanguageMakers(const LanguageMakers* makers) { g_makers.store(makers); }

CLanguage* MakeLanguage(LanguageKind kind) {
    // Loaded once, so the tests and the call use the same table even if another thread replaces it
    // meanwhile.
    const LanguageMakers* makers = g_makers.load();
    return makers && makers->make ? makers->make(kind) : nullptr;
}

std::string LanguageCharsetTag(int useUserLanguage) {
    const LanguageMakers* makers = g_makers.load();
    if (!g_language || !makers || !makers->charsetTag) return std::string();
    return makers->charsetTag(*g_language, useUserLanguage);
}

std::string LanguageLocalizedPath(const std::string& name) {
    const LanguageMakers* makers = g_makers.load();
    if (!g_language || !makers || !makers->localizedPath) return name;
    return makers->localizedPath(*g_language, name);
}

uint16_t LanguageUserLanguage() {
    const LanguageMakers* makers = g_makers.load();
    if (!g_language || !makers || !makers->userLanguage) return 0;
    return makers->userLanguage(*g_language);
}
