#pragma once
// The text-input objects of the languages. So far they carry the language
// services the foundation needs: the charset tag of message texts and the
// language folder's copy of localised files.
#include <cstdint>
#include <string>

class CLanguage {
public:
    CLanguage();
    virtual ~CLanguage();
    CLanguage(const CLanguage&) = delete;
    CLanguage& operator=(const CLanguage&) = delete;

    // "|%02x" with the charset of the user's language (flag set) or of the
    // keyboard layout's language when charset tagging is on; else "".
    std::string GetCharsetTag(int useUserLanguage) const;
    // For services other than 0, 2 and 20: the language folder's copy of the
    // file when it exists; otherwise the name itself.
    std::string GetLocalizedPath(const std::string& name) const;
    // The next character of a zero-terminated text in the service's code page
    // (a double-byte character is one step; the end stays the end).
    virtual const char* CharNext(const char* text) const;

    uint16_t GetKeyboardLanguage() const { return m_keyboardLanguage; }
    void SetKeyboardLanguage(uint16_t language) { m_keyboardLanguage = language; }
    uint16_t GetUserLanguage() const { return m_userLanguage; }
    const std::string& GetLanguageFolder() const { return m_languageFolder; }

private:
    uint16_t m_keyboardLanguage = 0;
    uint16_t m_userLanguage = 9;
    std::string m_languageFolder;
};

class CLanguageTC : public CLanguage {};
class CLanguageTH : public CLanguage {};
class CLanguageARB : public CLanguage {};

// The GDI charset of a language id's primary language.
int CharsetOfLanguage(uint16_t language);
int CodePageOfCharset(int charset);
int CodePageOfLanguage(uint16_t language);
// The next character of a text by the current language's rule (the service's
// code page when no language object exists yet).
const char* LanguageCharNext(const char* text);
