/*
 * Hands the foundation one constant table that picks a text-input object by language kind and
 * forwards three questions to it.
 */
#include "ui/languagemakers.h"

#include "base/languagemakers.h"
#include "ui/language.h"
#include "ui/languagearb.h"
#include "ui/languagetc.h"
#include "ui/languageth.h"

namespace {

// All four objects are built together on the first call, whatever kind is asked for, so that call
// also tries to load the Thai lexicon.
CLanguage* LanguageOfKind(LanguageKind kind) {
    static CLanguage base;
    static CLanguageTC tc;
    static CLanguageTH th;
    static CLanguageARB arb;
    switch (kind) {
        case LanguageKind::TraditionalChinese: return &tc;
        case LanguageKind::Thai: return &th;
        case LanguageKind::Arabic: return &arb;
        case LanguageKind::Base: break;
    }
    return &base;
}

constexpr LanguageMakers kLanguageMakers{
    LanguageOfKind,
    [](const CLanguage& language, int useUserLanguage) { return language.GetCharsetTag(useUserLanguage); },
    [](const CLanguage& language, const std::string& name) { return language.GetLocalizedPath(name); },
    [](const CLanguage& language) { return language.GetUserLanguage(); },
};

}  // namespace

void InstallLanguageMakers() { SetLanguageMakers(&kLanguageMakers); }
