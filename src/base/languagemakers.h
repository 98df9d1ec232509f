#pragma once
// The text-input objects (CLanguage and its kinds) belong to the window layer
// above the foundation. The client configuration picks one by service type
// through this table, and the foundation asks the chosen one (g_language) for
// its charset tag and its language folder's copy of a file through it too.
// The text-input code fills the table at start-up; without it no object is
// chosen and every answer is the one for no language object.
#include <cstddef>
#include <cstdint>
#include <string>

class CLanguage;

// The text-input classes that a service can use.
enum class LanguageKind : uint8_t { Base, TraditionalChinese, Thai, Arabic };

struct LanguageMakers {
    // The one object of a kind.
    CLanguage* (*make)(LanguageKind kind) = nullptr;
    std::string (*charsetTag)(const CLanguage& language, int useUserLanguage) = nullptr;
    std::string (*localizedPath)(const CLanguage& language, const std::string& name) = nullptr;
    uint16_t (*userLanguage)(const CLanguage& language) = nullptr;
};

// Installs the table, which lives as long as the program (null removes it).
void SetLanguageMakers(const LanguageMakers* makers);

// The object of a kind; null without a table.
CLanguage* MakeLanguage(LanguageKind kind);
// The current object's charset tag ("" without one).
std::string LanguageCharsetTag(int useUserLanguage);
// The current object's copy of a data file (the name itself without one).
std::string LanguageLocalizedPath(const std::string& name);
// The current object's user language id (0 without one).
uint16_t LanguageUserLanguage();
